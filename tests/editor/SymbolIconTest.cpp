/*
 * Compares symbol icons with reference icons whose pixmaps are all rendered beforehand, pixel by
 * pixel. Both are asked for the same sizes, scales and modes, once as pixmaps and once painted
 * into an image. One lazy icon serves all requests of a case, so what it drew for earlier requests
 * is also put to the test.
 */
#include "SymbolIcon.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <gtest/gtest.h>

using namespace vantor;

namespace {

// A symbol as an icon of all seven pixmaps, each rendered up front: what a
// symbol icon must look like at every size, in every mode.
QIcon renderedUpFront(const QString &name, const QColor &color)
{
    QFile file(":/symbols/" + name + ".svg");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray svg = file.readAll();
    // The symbols are drawn in black, which is swapped for the wanted colour. HexRgb leaves out
    // the alpha, so that is applied as the painter's opacity below.
    svg.replace("#000000", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    QIcon icon;
    for (int side : {16, 18, 24, 32, 36, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(color.alphaF());
        renderer.render(&painter);
        // Painting must be finished before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QImage painted(const QIcon &icon, const QRect &rect, qreal ratio, QIcon::Mode mode)
{
    // The image is 90 logical units wide and high, so at ratio 2 it has 180 pixels a side.
    QImage image(QSize(90, 90) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined contents, which would make equal drawings compare as different.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, rect, Qt::AlignCenter, mode);
    painter.end();
    return image;
}

} // namespace

// Drawn when first asked for, a symbol looks as it did when all its sizes
// were drawn at once: at every size, scale and mode, in either order of
// asking, painted or taken as a pixmap.
TEST(SymbolIconTest, LooksTheSameAsWithEverySizeRenderedUpFront)
{
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    struct Case {
        const char *symbol;
        QColor color;
        bool largestFirst;
    };
    // The second colour is translucent, which covers the opacity, and its sizes are asked for in
    // reverse order.
    const Case cases[] = {
        {"folder", QColor(0, 122, 255), false},
        {"plus.square", QColor(255, 255, 255, 140), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol);
        const QIcon lazy = SymbolIcon::icon(QString::fromLatin1(c.symbol), c.color);
        const QIcon eager = renderedUpFront(QString::fromLatin1(c.symbol), c.color);
        ASSERT_FALSE(lazy.isNull());
        EXPECT_EQ(lazy.availableSizes(), eager.availableSizes());
        QList<QSize> sizes;
        // The range takes in sizes between the seven rendered ones as well as sizes below and
        // above them.
        for (int side = 1; side <= 80; ++side) sizes.append(QSize(side, side));
        sizes << QSize(18, 40) << QSize(40, 18) << QSize(100, 30) << QSize(7, 90);
        if (c.largestFirst) std::reverse(sizes.begin(), sizes.end());
        for (const QSize &size : sizes) {
            SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
            EXPECT_EQ(lazy.actualSize(size), eager.actualSize(size));
            for (QIcon::Mode mode : modes) {
                for (qreal ratio : {1.0, 2.0}) {
                    const QPixmap a = lazy.pixmap(size, ratio, mode, QIcon::On);
                    const QPixmap b = eager.pixmap(size, ratio, mode, QIcon::On);
                    ASSERT_EQ(a.size(), b.size());
                    ASSERT_EQ(a.devicePixelRatio(), b.devicePixelRatio());
                    ASSERT_EQ(a.toImage(), b.toImage()) << "mode " << mode << ", ratio " << ratio;
                }
            }
            // Larger sizes would not fit the image: at offset 5 a height of 80 ends at 85, but 90
            // would end at 95.
            if (size.width() > 80 || size.height() > 80) continue;
            for (qreal ratio : {1.0, 2.0}) {
                const QRect rect(QPoint(3, 5), size);
                ASSERT_EQ(painted(lazy, rect, ratio, QIcon::Normal), painted(eager, rect, ratio, QIcon::Normal))
                    << "ratio " << ratio;
                ASSERT_EQ(painted(lazy, rect, ratio, QIcon::Disabled), painted(eager, rect, ratio, QIcon::Disabled))
                    << "ratio " << ratio;
            }
        }
    }
    // An unknown name must give a null icon, not one that merely draws nothing.
    EXPECT_TRUE(SymbolIcon::icon(QStringLiteral("no.such.symbol"), Qt::black).isNull());
}
