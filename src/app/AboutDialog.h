#pragma once

#include <QDialog>

class QLabel;

namespace vantor {

// The About box: icon, name, version and the credits with the maker's link.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);

    QLabel *creditsLabel() const { return m_credits; }

    // The credits as rich text: the line, then the link when its target is a
    // valid web address.
    static QString creditsHtml(const QString &credits, const QString &linkText, const QString &linkTarget);

private:
    QLabel *m_credits;
};

} // namespace vantor
