#pragma once

#include <QLabel>

namespace vantor {

// A one-line label that shortens its text in the middle when it does not
// fit; the whole text stays its tooltip and accessible value.
class MiddleElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit MiddleElidedLabel(const QString &text, QWidget *parent = nullptr);

    QString fullText() const { return m_fullText; }
    void setFullText(const QString &text);

    // As wide as the whole text, so that a label shortened once grows
    // again when there is room.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elide();

    QString m_fullText;
};

} // namespace vantor
