#include "HostedInput.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>

namespace vantor::cli {

bool isAddress(std::string_view argument)
{
    // A scheme as RFC 3986 has it: a letter, then letters, digits, "+", "-" or ".".
    const size_t end = argument.find("://");
    if (end == std::string_view::npos || end == 0) return false;
    const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isAlpha(argument[0])) return false;
    return std::all_of(argument.begin() + 1, argument.begin() + std::ptrdiff_t(end), [&](char c) {
        return isAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    });
}

std::optional<std::string> downloadInput(const std::string &address, std::string &error, uint64_t maxBytes,
                                         HostedSourceFetcher::Limits limits)
{
    limits.maxBytes = qint64(std::min<uint64_t>(maxBytes, uint64_t(limits.maxBytes)));
    std::optional<Result<std::string, HostedSourceError>> outcome;
    QObject context;
    HostedSourceFetcher::fetch(
        QUrl(QString::fromStdString(address), QUrl::StrictMode), &context,
        [&outcome](Result<std::string, HostedSourceError> arrived) {
            outcome = std::move(arrived);
            QCoreApplication::exit(0);
        },
        limits);
    // The commands otherwise run without an event loop: the application's
    // runs here, until the outcome ends it (which is never before fetch
    // returns).
    while (!outcome) QCoreApplication::exec();
    if (!*outcome) {
        error = outcome->error().message();
        return std::nullopt;
    }
    return std::move(*outcome).value();
}

} // namespace vantor::cli
