#pragma once

#include <QUrl>

#include <optional>

class QNetworkReply;

namespace vantor {

// How many redirects a fetch follows before it gives up.
inline constexpr int maxFollowedRedirects = 5;

// Whether an address is on the web: http or https, with a host.
bool isWebAddress(const QUrl &address);

// Whether a redirect from `from` to `to` is followed: only to an address on
// the web, and never from https down to http. Every fetch of ours asks this
// for each redirect it sees; the verdict says why one is not followed.
enum class RedirectVerdict { Follow, NotWeb, LessSafe };
RedirectVerdict redirectVerdict(const QUrl &from, const QUrl &to);

// Where a finished reply pointed when the network layer did not follow its
// redirect (to another scheme, or from https to http): a 3xx status with a
// Location, resolved against the reply's address. Nothing for any other
// answer.
std::optional<QUrl> unfollowedRedirect(const QNetworkReply &reply);

} // namespace vantor
