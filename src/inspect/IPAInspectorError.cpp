/*
 * Maps each kind of IPAInspectorError to a fixed sentence, looked up when message() is called, so
 * the text follows the translators installed at that moment.
 */
#include "IPAInspectorError.h"

#include <QCoreApplication>

namespace vantor {

namespace {

// The context has to match the one in the QT_TRANSLATE_NOOP marks; otherwise the lookup finds
// nothing and the English source text comes back.
std::string text(const char *message) { return QCoreApplication::translate("IPAInspectorError", message).toStdString(); }

} // namespace

std::string IPAInspectorError::message() const
{
    switch (m_kind) {
    case Kind::NotReadable: return text(QT_TRANSLATE_NOOP("IPAInspectorError", "Could not read the .ipa file."));
    case Kind::NoAppBundle: return text(QT_TRANSLATE_NOOP("IPAInspectorError", "No Payload/*.app found inside the .ipa."));
    case Kind::NoInfoPlist: return text(QT_TRANSLATE_NOOP("IPAInspectorError", "No Info.plist found inside the app bundle."));
    case Kind::MalformedInfoPlist: return text(QT_TRANSLATE_NOOP("IPAInspectorError", "The Info.plist could not be parsed."));
    case Kind::PropertyListUnreadable:
        return text(QT_TRANSLATE_NOOP("IPAInspectorError", "The app's Info.plist is not a property list (neither XML nor binary)."));
    }
    return {};
}

} // namespace vantor
