#pragma once

#include <QString>

namespace vantor {

// Installs the translation of Vantor's own texts for the user's language (the
// first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that Vantor has a
// translation for), together with Qt's translation of its own dialogs and
// buttons in the same language. Without a translation for the user's language
// nothing is installed and every text stays English. Needs the application
// object; returns the language installed ("de"), or an empty text.
QString installTranslations();

} // namespace vantor
