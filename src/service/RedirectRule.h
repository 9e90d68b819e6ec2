#pragma once

#include <QUrl>

namespace vantor {

// How many redirects a fetch follows before it gives up.
inline constexpr int maxFollowedRedirects = 5;

// Whether a redirect from `from` to `to` may be followed: only to an http or
// https address with a host, and never from https down to http.
enum class RedirectVerdict { Follow, NotWeb, LessSafe };
RedirectVerdict redirectVerdict(const QUrl &from, const QUrl &to);

} // namespace vantor
