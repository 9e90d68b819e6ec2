#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vantor {

QString installTranslations()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) return {};
    // The catalogues are built into the program (see translations/).
    auto *own = new QTranslator(app);
    if (!own->load(QLocale(), QStringLiteral("vantor"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete own;
        return {};
    }
    QCoreApplication::installTranslator(own);
    // Qt's own texts (Cancel, the file dialog) follow in the language found
    // above, not in whatever other language the user lists first, so that one
    // window never mixes two of them. They are optional: without them those
    // texts stay English.
    auto *qt = new QTranslator(app);
    if (qt->load(QLocale(own->language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return own->language();
}

} // namespace vantor
