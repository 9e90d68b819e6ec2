#pragma once

#include "ADPStatus.h"

#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace vantor {

// What the ADP status card says about one status record, and whether the
// package can be downloaded. Colours are named by their meaning; the card
// resolves them under its palette.
class ADPStatusCardRows {
public:
    enum class Tone { label, secondary, green, red, orange };

    struct Row {
        QString name;
        QString value;
        Tone tone = Tone::label;
        bool operator==(const Row &) const = default;
    };

    ADPStatusCardRows() = delete;

    // The rows under the card's title, in order; "Download" always last.
    static std::vector<Row> rows(const ADPStatus &status);

    // Every word's first letter upper case, the rest lower case.
    static QString capitalized(const QString &text);
    static Tone statusTone(const QString &status);

    // A download URL that is present and not blank, and not expired.
    static bool isReady(const ADPStatus &status);
    // The address to fetch: the trimmed text as a URL, else percent-encoded as
    // a query would be. Only http and https are fetched.
    static std::optional<QUrl> downloadURL(const ADPStatus &status);
};

} // namespace vantor
