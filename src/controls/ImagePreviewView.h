#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <QNetworkReply>

namespace vantor {

class Spinner;

// A preview of the image behind a URL field, updated as the user types: the
// text that stays unchanged for 0.4 seconds is fetched (web or file URL), and
// a result that arrives for an older text is dropped. Anything that gives no
// image shows the placeholder, without a message.
class ImagePreviewView : public QWidget {
    Q_OBJECT

public:
    enum class Style { Icon, Header };

    explicit ImagePreviewView(Style style, QWidget *parent = nullptr);

    // Takes the current text of the URL field.
    void load(const QString &urlText);

    static constexpr int debounceMilliseconds = 400;

    Style style() const { return m_style; }
    const QString &loadedURL() const { return m_loadedURL; }
    bool isWaiting() const { return m_debounce.isActive(); }
    bool isFetching() const;
    bool showsImage() const { return !m_image.isNull(); }
    const QImage &image() const { return m_image; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fetch();
    void apply(const QString &urlText, const QImage &image);
    void showPlaceholder();

    Style m_style;
    QString m_loadedURL;
    QImage m_image;
    QTimer m_debounce;
    QPointer<QNetworkReply> m_task;
    Spinner *m_spinner;
};

} // namespace vantor
