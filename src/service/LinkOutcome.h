#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// What asking one address gave. Reachable is the only good end; an image
// that is reachable may still not be one (isImageType).
struct LinkOutcome {
    enum class Kind {
        Reachable,        // a 2xx answer
        HttpError,        // any other final status: `status`
        Timeout,          // no answer within the time allowed
        Unreachable,      // no connection, or it broke: `detail` says why
        Tls,              // the secure connection failed: `detail` says why
        RedirectLoop,     // a redirect back to an address already asked
        TooManyRedirects, // more redirects than are followed
        InsecureRedirect, // from https to http: `detail` is the target
        RedirectNotWeb,   // to an address that is not http or https: `detail`
        Empty,            // the field is blank; not asked
        NotWeb,           // the field holds no http or https address; not asked
    };

    Kind kind = Kind::Reachable;
    int status = 0; // the last HTTP status seen; 0 when none
    std::string contentType;
    std::string detail;

    bool broken() const { return kind != Kind::Reachable; }
    // Whether the answer's Content-Type names an image ("image/…").
    bool isImageType() const;

    bool operator==(const LinkOutcome &) const = default;
};

// The one line a finding about one field says, in the user's language:
// `where` names what holds the field ("Source", an app), `field` the field
// ("iconURL"). Nothing when the link is fine; a reachable image field whose
// answer is no image gets a warning too.
std::optional<std::string> linkFindingMessage(std::string_view where, std::string_view field, std::string_view address,
                                              bool image, const LinkOutcome &outcome);
// Whether a field's link counts as broken or, for an image, as no image.
bool linkHasProblem(bool image, const LinkOutcome &outcome);
// A fixed keyword for the kind of problem, for programs to read: "http",
// "timeout", "unreachable", "tls", "redirect-loop", "too-many-redirects",
// "insecure-redirect", "redirect-not-web", "empty", "not-web", "not-image";
// empty when there is none.
std::string_view linkProblemName(bool image, const LinkOutcome &outcome);

} // namespace vantor
