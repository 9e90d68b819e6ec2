/*
 * Builds the sentence for an ADPInspectorError from its kind. Kinds with a sentence of their own
 * go through the translation lookup, with the detail put in for %1 where the sentence has that
 * marker; the others return the detail itself.
 */
#include "ADPInspectorError.h"

#include "TranslatedText.h"

#include <QCoreApplication>

namespace vantor {

namespace {

// The detail may be a path that is not UTF-8: it goes in byte for byte.
std::string text(const char *message, const std::string &detail = {})
{
    return translatedText("ADPInspectorError", message, {detail});
}

} // namespace

std::string ADPInspectorError::message() const
{
    switch (m_kind) {
    case Kind::UnzipFailed:
        // With no detail the longer sentence would end in a bare colon and full stop, so a shorter
        // one is used.
        return m_detail.empty() ? text(QT_TRANSLATE_NOOP("ADPInspectorError", "Could not unzip the ADP package."))
                                : text(QT_TRANSLATE_NOOP("ADPInspectorError", "Could not unzip the ADP package: %1."),
                                       m_detail);
    case Kind::NoManifest: return text(QT_TRANSLATE_NOOP("ADPInspectorError", "No manifest.json was found in the ADP package."));
    case Kind::MalformedManifest:
        return text(QT_TRANSLATE_NOOP("ADPInspectorError", "The ADP's manifest.json could not be parsed."));
    case Kind::FolderNotTrashed:
        return text(QT_TRANSLATE_NOOP("ADPInspectorError", "The ADP package was not unpacked because \"%1\" already "
                                                           "exists and could not be moved to the trash."),
                    m_detail);
    // The detail is already the whole text for these kinds, so an empty detail gives an empty
    // message.
    case Kind::MoveFailed:
    case Kind::TooLarge:
    case Kind::NotEnoughSpace:
    case Kind::ManifestTooLarge: return m_detail;
    }
    return {};
}

} // namespace vantor
