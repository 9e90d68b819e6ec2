/*
 * Parses an answer with simdjson, checks that the top level is an object, and copies the wanted
 * members into plain optional fields. A `Reader` walks the members and keeps the first failure,
 * after which its remaining reads do nothing; the decode methods look at that failure once, at the
 * end. Missing and null members are not errors, while a member of the wrong type fails the whole
 * answer. The parser owns the memory behind every simdjson value, so each decode method keeps it
 * alive until the copying is done.
 */
#include "NimbaryResponseDecoder.h"

#include "JsonTypeName.h"
#include "TranslatedText.h"

#include <simdjson.h>

#include <QCoreApplication>
#include <QRegularExpression>

namespace vantor {

namespace dom = simdjson::dom;

namespace {

// Why an answer could not be read, in the user's language.
std::string failureText(const char *message, std::initializer_list<std::string_view> values = {})
{
    return translatedText("NimbaryResponseDecoder", message, values);
}

// `expected` is marked for translation in the context "JsonTypeName".
std::string mismatch(std::string_view key, dom::element e, const char *expected)
{
    // Names the key and both types but not the value, so nothing from the answer's content reaches
    // the message.
    return failureText(QT_TRANSLATE_NOOP("NimbaryResponseDecoder", "\"%1\": expected %2, found %3"),
                {key, translatedText("JsonTypeName", expected), translatedText("JsonTypeName", jsonTypeName(e))});
}

// The member's value, or nothing when the key is missing or null.
std::optional<dom::element> member(dom::object object, std::string_view key)
{
    dom::element value;
    // Any lookup error counts as absent, so callers can't tell a missing key from an explicit
    // null, and both leave their field unset.
    if (object.at_key(key).get(value) != simdjson::SUCCESS) return std::nullopt;
    if (value.is_null()) return std::nullopt;
    return value;
}

// The object returned points into `parser`, so the caller must keep the parser alive and must not
// parse with it again while reading. Syntax errors come back in simdjson's own wording, without
// translation.
Result<dom::object, NimbaryResponseDecoder::Failure> parseObject(dom::parser &parser, std::string_view json)
{
    dom::element root;
    if (auto error = parser.parse(json.data(), json.size()).get(root))
        return NimbaryResponseDecoder::Failure{simdjson::error_message(error)};
    if (!root.is_object())
        return NimbaryResponseDecoder::Failure{
            failureText(QT_TRANSLATE_NOOP("NimbaryResponseDecoder", "expected a JSON object at the top level, found %1"),
                 {translatedText("JsonTypeName", jsonTypeName(root))})};
    // `value_unsafe` skips the error check, which is sound only because `is_object` was tested
    // above.
    return dom::object(root.get_object().value_unsafe());
}

// Reads members one after another without a check between calls. `failure` doubles as the stop
// flag: once it is not empty, later reads return at once, so the message describes the first bad
// member in reading order.
struct Reader {
    dom::object object;
    std::string failure;

    void text(std::string_view key, std::optional<std::string> &out)
    {
        if (!failure.empty()) return;
        auto value = member(object, key);
        if (!value) return;
        // There is no conversion: a number such as 5 is a failure, not the text "5".
        if (!value->is_string()) { failure = mismatch(key, *value, QT_TRANSLATE_NOOP("JsonTypeName", "a string")); return; }
        out = std::string(value->get_string().value_unsafe());
    }

    void flag(std::string_view key, std::optional<bool> &out)
    {
        if (!failure.empty()) return;
        auto value = member(object, key);
        if (!value) return;
        // Only true and false pass; 0, 1 and "true" are mismatches.
        if (!value->is_bool()) { failure = mismatch(key, *value, QT_TRANSLATE_NOOP("JsonTypeName", "a boolean")); return; }
        out = value->get_bool().value_unsafe();
    }

    void date(std::string_view key, std::optional<QDateTime> &out)
    {
        if (!failure.empty()) return;
        auto value = member(object, key);
        if (!value) return;
        if (!value->is_string()) {
            failure = mismatch(key, *value, QT_TRANSLATE_NOOP("JsonTypeName", "an ISO 8601 date-time string"));
            return;
        }
        // A string of the wrong form leaves `out` empty, which is told apart from a missing key by
        // the failure set next.
        out = NimbaryResponseDecoder::parseDateTime(value->get_string().value_unsafe());
        if (!out)
            failure = failureText(QT_TRANSLATE_NOOP("NimbaryResponseDecoder",
                                                    "\"%1\": expected an ISO 8601 date-time with a time zone and "
                                                    "whole seconds, such as 2025-03-01T12:00:00Z"),
                                  {key});
    }
};

} // namespace

std::optional<QDateTime> NimbaryResponseDecoder::parseDateTime(std::string_view text)
{
    // The pattern checks the shape and `QDateTime` checks the calendar. 2025-03-01T12:00:00.5Z
    // fails here because of its fraction, while 2025-02-30T12:00:00Z has the right shape and is
    // turned down by `isValid`.
    static const QRegularExpression form(QStringLiteral(
        "^[0-9]{4}-[0-9]{2}-[0-9]{2}T([0-9]{2}):[0-9]{2}:[0-9]{2}(Z|[+-][0-9]{2}:[0-9]{2})$"));
    const QString string = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const QRegularExpressionMatch match = form.match(string);
    // Qt would read 24:00:00 as the next midnight; the internet form stops at 23.
    if (!match.hasMatch() || match.capturedView(1).toInt() > 23) return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(string, Qt::ISODate);
    if (!parsed.isValid()) return std::nullopt;
    // Normalised so that results compare and display alike: 13:00:00+01:00 becomes 12:00:00 UTC.
    return parsed.toUTC();
}

Result<ADPStatus, NimbaryResponseDecoder::Failure> NimbaryResponseDecoder::decodeStatus(std::string_view json)
{
    // Declared before the object that points into it, and so destroyed after it.
    dom::parser parser;
    auto object = parseObject(parser, json);
    if (!object) return object.error();

    ADPStatus status;
    Reader r{object.value(), {}};
    r.text("id", status.id);
    r.text("status", status.status);
    r.date("created", status.created);
    r.date("updated", status.updated);
    r.text("operationID", status.operationID);
    r.date("downloadExpiration", status.downloadExpiration);
    r.flag("downloadExpired", status.downloadExpired);
    // The service has spelt this key three ways; a later spelling counts only
    // when the earlier ones are missing or null.
    for (std::string_view key : {"downloadURL", "downloadUrl", "url"}) {
        r.text(key, status.downloadURL);
        // Tests presence, not content: an empty "downloadURL" still ends the search. With
        // "downloadURL" null and "url" set, the third pass fills the field. A spelling of the
        // wrong type sets the failure, and the later passes then read nothing.
        if (status.downloadURL) break;
    }
    // All or nothing: one bad member discards the fields already read.
    if (!r.failure.empty()) return Failure{r.failure};
    return status;
}

Result<NimbaryResponseDecoder::Resp, NimbaryResponseDecoder::Failure> NimbaryResponseDecoder::decodeResp(std::string_view json)
{
    dom::parser parser;
    auto object = parseObject(parser, json);
    if (!object) return object.error();

    Resp resp;
    Reader r{object.value(), {}};
    r.text("token", resp.token);
    r.text("securityToken", resp.securityToken);
    if (!r.failure.empty()) return Failure{r.failure};
    return resp;
}

Result<std::string, NimbaryResponseDecoder::Failure> NimbaryResponseDecoder::decodeToken(std::string_view json)
{
    // Both members are type-checked before either is chosen, so a good "token" beside a numeric
    // "securityToken" is still a failure.
    auto resp = decodeResp(json);
    if (!resp) return resp.error();
    if (resp->token) return *resp->token;
    if (resp->securityToken) return *resp->securityToken;
    return Failure{failureText(QT_TRANSLATE_NOOP("NimbaryResponseDecoder", "No token in response"))};
}

} // namespace vantor
