#include "SymbolIcon.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QSvgRenderer>

namespace vantor {

namespace {

QString resourcePath(const QString &name)
{
    return QStringLiteral(":/symbols/%1.svg").arg(name);
}

} // namespace

bool SymbolIcon::exists(const QString &name)
{
    return QFile::exists(resourcePath(name));
}

QIcon SymbolIcon::icon(const QString &name, const QColor &color)
{
    // Rows and buttons ask for the same few symbols and colours each time
    // they paint; an icon is rendered once for each pair.
    static QHash<QString, QIcon> rendered;
    const QString key = name + QLatin1Char(' ') + color.name(QColor::HexArgb);
    if (auto found = rendered.constFind(key); found != rendered.constEnd())
        return *found;
    QFile file(resourcePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The drawings are made in black; painting them in another colour is a
    // matter of replacing it before rendering.
    QByteArray svg = file.readAll();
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
        painter.end();
        icon.addPixmap(pixmap);
    }
    rendered.insert(key, icon);
    return icon;
}

} // namespace vantor
