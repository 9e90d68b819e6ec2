#include "SymbolIcon.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSharedPointer>
#include <QString>
#include <QSvgRenderer>

#include <algorithm>
#include <array>

namespace vantor {

namespace {

QString resourcePath(const QString &name)
{
    return QStringLiteral(":/symbols/%1.svg").arg(name);
}

// The sides a symbol is drawn at; other sizes are scaled from the nearest
// larger one (or the largest), as Qt does for an icon of pixmaps.
constexpr std::array<int, 7> sides{16, 18, 24, 32, 36, 48, 64};

// One symbol in one colour: each side is rendered the first time something
// asks for a size that uses it, into an icon of pixmaps that then answers as
// if it held all seven. Most users paint one size, so a window's first paint
// renders one pixmap per symbol instead of seven.
class SymbolDrawing {
public:
    SymbolDrawing(QByteArray svg, qreal opacity) : m_renderer(svg), m_opacity(opacity) {}

    // The side that an icon holding all seven would take for `size`: the
    // smallest whose area covers it, else the largest.
    static int sideFor(const QSize &size)
    {
        const qint64 area = qint64(size.width()) * size.height();
        for (int side : sides)
            if (qint64(side) * side >= area)
                return side;
        return sides.back();
    }

    const QIcon &iconFor(const QSize &size)
    {
        const int side = sideFor(size);
        const size_t index = size_t(std::find(sides.begin(), sides.end(), side) - sides.begin());
        if (!m_rendered[index]) {
            QPixmap pixmap(side, side);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setOpacity(m_opacity);
            m_renderer.render(&painter);
            painter.end();
            m_icon.addPixmap(pixmap);
            m_rendered[index] = true;
        }
        return m_icon;
    }

private:
    QSvgRenderer m_renderer;
    qreal m_opacity;
    QIcon m_icon;
    std::array<bool, sides.size()> m_rendered{};
};

class SymbolIconEngine : public QIconEngine {
public:
    explicit SymbolIconEngine(QSharedPointer<SymbolDrawing> drawing) : m_drawing(std::move(drawing)) {}

    QIconEngine *clone() const override { return new SymbolIconEngine(m_drawing); }
    QString key() const override { return QStringLiteral("SymbolIconEngine"); }
    bool isNull() override { return false; }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        QSize actual(SymbolDrawing::sideFor(size), SymbolDrawing::sideFor(size));
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (int side : sides) sizes.append(QSize(side, side));
        return sizes;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // At a ratio of 1 the icon of pixmaps answers in device pixels, as an
        // engine must; the caller sets the ratio it paints at.
        return m_drawing->iconFor(size).pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : qreal(1);
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

private:
    QSharedPointer<SymbolDrawing> m_drawing;
};

} // namespace

bool SymbolIcon::exists(const QString &name)
{
    return QFile::exists(resourcePath(name));
}

QIcon SymbolIcon::icon(const QString &name, const QColor &color)
{
    // Rows and buttons ask for the same few symbols and colours each time
    // they paint; a symbol is read once for each pair.
    static QHash<QString, QIcon> drawn;
    const QString key = name + QLatin1Char(' ') + color.name(QColor::HexArgb);
    if (auto found = drawn.constFind(key); found != drawn.constEnd())
        return *found;
    QFile file(resourcePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The drawings are made in black; painting them in another colour is a
    // matter of replacing it before rendering.
    QByteArray svg = file.readAll();
    svg.replace("#000000", color.name(QColor::HexRgb).toLatin1());
    QIcon icon(new SymbolIconEngine(QSharedPointer<SymbolDrawing>::create(svg, color.alphaF())));
    drawn.insert(key, icon);
    return icon;
}

} // namespace vantor
