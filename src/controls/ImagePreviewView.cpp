/*
 * Turns the changing text of a URL field into a picture, a spinner or a placeholder. load()
 * records the text and restarts a single-shot timer, whose timeout runs fetch(); the loader's
 * answer comes back through apply(). The recorded text ties these steps together, since an answer
 * counts only while it still matches. Painting reads the image and the spinner to decide what to
 * draw.
 */
#include "ImagePreviewView.h"

#include "FieldStyle.h"
#include "ImageLoader.h"
#include "Spinner.h"
#include "Symbols.h"

#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vantor {

namespace {

QSize sizeFor(ImagePreviewView::Style style)
{
    return style == ImagePreviewView::Style::Icon ? QSize(64, 64) : QSize(240, 160);
}

qreal cornerRadiusFor(ImagePreviewView::Style style)
{
    return style == ImagePreviewView::Style::Icon ? 14 : 10;
}

// Web URLs need a host, file URLs a path; every other text gives nothing.
QUrl previewURL(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QUrl url(text);
    return ImageLoader::isLoadable(url) ? url : QUrl();
}

} // namespace

ImagePreviewView::ImagePreviewView(Style style, QWidget *parent)
    : QWidget(parent), m_style(style), m_spinner(new Spinner(this))
{
    setFixedSize(sizeFor(style));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_debounce.setSingleShot(true);
    m_debounce.setTimerType(Qt::PreciseTimer);
    m_debounce.setInterval(debounceMilliseconds);
    connect(&m_debounce, &QTimer::timeout, this, &ImagePreviewView::fetch);
}

QSize ImagePreviewView::sizeHint() const
{
    return sizeFor(m_style);
}

bool ImagePreviewView::isFetching() const
{
    return m_spinner->isSpinning();
}

// Text that differs from the last one only in outer spaces changes nothing, so a running wait or
// fetch goes on. The old picture stays up until the new answer arrives, unless the text is no
// loadable URL.
void ImagePreviewView::load(const QString &urlText)
{
    const QString text = urlText.trimmed();
    if (text == m_loadedURL)
        return;
    m_loadedURL = text;
    m_debounce.stop();
    if (m_task) {
        m_task->abort();
        m_task = nullptr;
    }
    if (previewURL(text).isEmpty()) {
        showPlaceholder();
        return;
    }
    m_debounce.start();
}

void ImagePreviewView::fetch()
{
    const QString text = m_loadedURL;
    const QUrl url = previewURL(text);
    if (url.isEmpty())
        return;
    m_spinner->start();
    m_task = ImageLoader::shared().fetch(url, this, [this, text](const QImage &image) { apply(text, image); });
}

void ImagePreviewView::apply(const QString &urlText, const QImage &image)
{
    if (urlText != m_loadedURL)
        return;
    m_task = nullptr;
    m_spinner->stop();
    // A null image is stored like any other and makes paintEvent() draw the placeholder, now that
    // the spinner has stopped.
    m_image = image;
    update();
}

void ImagePreviewView::showPlaceholder()
{
    m_spinner->stop();
    m_image = QImage();
    update();
}

void ImagePreviewView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal radius = cornerRadiusFor(m_style);
    // Half a pixel in on each side, so the one-pixel border drawn along this path stays inside the
    // widget.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(bounds, radius, radius);

    painter.fillPath(shape, FieldStyle::quaternaryLabelColor(palette()));
    if (!m_image.isNull()) {
        painter.save();
        painter.setClipPath(shape);
        // The whole image fits inside, centred: in the 240 by 160 style the bounds are 239 by 159,
        // so a 400 by 200 image becomes 239 by 119.5 and starts 20.25 from the top.
        QSizeF fitted = QSizeF(m_image.size()).scaled(bounds.size(), Qt::KeepAspectRatio);
        const QRectF target(bounds.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.drawImage(target, m_image);
        // Drops the clip, which would cut off the outer half of the border stroke.
        painter.restore();
    } else if (!m_spinner->isSpinning()) {
        const qreal side = m_style == Style::Icon ? 24 : 36;
        const QRectF symbol(bounds.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        Symbols::paint(painter, Symbols::Symbol::Photo, symbol, FieldStyle::tertiaryLabelColor(palette()));
    }
    painter.setPen(QPen(FieldStyle::separatorColor(palette()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

} // namespace vantor
