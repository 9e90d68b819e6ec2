/*
 * Turns the outcome of a link check into a verdict, a keyword for programs and a sentence for the
 * user. The three functions draw the same line: a link that is not Reachable is a problem, and so
 * is a reachable image field whose Content-Type names no image. A change to that rule has to be
 * made in each of them, or a finding could have a keyword and no message.
 */
#include "LinkOutcome.h"

#include "TranslatedText.h"

#include <QtGlobal>

#include <algorithm>
#include <cctype>

namespace vantor {

namespace {

// The context here has to match the one in the QT_TRANSLATE_NOOP marks below, under which the
// messages are collected for translation.
std::string text(const char *message, std::initializer_list<std::string_view> values)
{
    return translatedText("LinkCheck", message, values);
}

} // namespace

bool LinkOutcome::isImageType() const
{
    // Parameters, leading blanks and case are put aside: " Image/PNG; q=1" becomes "image/png". A
    // bare "image/" is refused, as its 6 characters leave no subtype. An empty type gives false.
    std::string type = contentType.substr(0, contentType.find(';'));
    type.erase(0, type.find_first_not_of(" \t"));
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return type.size() > 6 && type.compare(0, 6, "image/") == 0;
}

bool linkHasProblem(bool image, const LinkOutcome &outcome)
{
    return outcome.broken() || (image && !outcome.isImageType());
}

// The results view string literals, so callers may keep them. Each kind has its case; the return
// after the switch serves only a value outside the enum.
std::string_view linkProblemName(bool image, const LinkOutcome &outcome)
{
    using Kind = LinkOutcome::Kind;
    switch (outcome.kind) {
    case Kind::Reachable: return image && !outcome.isImageType() ? "not-image" : "";
    case Kind::HttpError: return "http";
    case Kind::Timeout: return "timeout";
    case Kind::Unreachable: return "unreachable";
    case Kind::Tls: return "tls";
    case Kind::RedirectLoop: return "redirect-loop";
    case Kind::TooManyRedirects: return "too-many-redirects";
    case Kind::InsecureRedirect: return "insecure-redirect";
    case Kind::RedirectNotWeb: return "redirect-not-web";
    case Kind::Empty: return "empty";
    case Kind::NotWeb: return "not-web";
    }
    return "";
}

std::optional<std::string> linkFindingMessage(std::string_view where, std::string_view field, std::string_view address,
                                              bool image, const LinkOutcome &outcome)
{
    using Kind = LinkOutcome::Kind;
    // A named string, because the list handed to text() holds only views. A 404 on an icon field
    // reads "Source: iconURL answers 404", followed by the address in brackets.
    const std::string status = std::to_string(outcome.status);
    switch (outcome.kind) {
    case Kind::Reachable:
        if (!image || outcome.isImageType()) return std::nullopt;
        // Has a message of its own, since the general one would show a gap where the type belongs.
        if (outcome.contentType.empty())
            return text(QT_TRANSLATE_NOOP("LinkCheck", "%1: %2 answers without a Content-Type, not as an image (%3)"),
                        {where, field, address});
        return text(QT_TRANSLATE_NOOP("LinkCheck", "%1: %2 answers with Content-Type %3, not an image (%4)"),
                    {where, field, outcome.contentType, address});
    case Kind::HttpError:
        return text(QT_TRANSLATE_NOOP("LinkCheck", "%1: %2 answers %3 (%4)"), {where, field, status, address});
    case Kind::Timeout:
        return text(QT_TRANSLATE_NOOP("LinkCheck", "%1: %2 did not answer in time (%3)"), {where, field, address});
    case Kind::Unreachable:
        return text(QT_TRANSLATE_NOOP("LinkCheck", "%1: %2 could not be reached: %3 (%4)"),
                    {where, field, outcome.detail, address});
    case Kind::Tls:
        return text(QT_TRANSLATE_NOOP("LinkCheck", "%1: %2 has no secure connection: %3 (%4)"),
                    {where, field, outcome.detail, address});
    case Kind::RedirectLoop:
        return text(QT_TRANSLATE_NOOP("LinkCheck", "%1: %2 redirects in a loop (%3)"), {where, field, address});
    case Kind::TooManyRedirects:
        return text(QT_TRANSLATE_NOOP("LinkCheck", "%1: %2 redirects too many times (%3)"), {where, field, address});
    case Kind::InsecureRedirect:
        return text(QT_TRANSLATE_NOOP("LinkCheck", "%1: %2 redirects from https to http, which is not followed: %3 (%4)"),
                    {where, field, outcome.detail, address});
    case Kind::RedirectNotWeb:
        return text(QT_TRANSLATE_NOOP("LinkCheck", "%1: %2 redirects to an address that is not http or https: %3 (%4)"),
                    {where, field, outcome.detail, address});
    case Kind::Empty:
        return text(QT_TRANSLATE_NOOP("LinkCheck", "%1: %2 is empty."), {where, field});
    case Kind::NotWeb:
        return text(QT_TRANSLATE_NOOP("LinkCheck", "%1: %2 is not an http or https address (%3)"),
                    {where, field, address});
    }
    return std::nullopt;
}

} // namespace vantor
