/*
 * Compares dotted version texts and derives the newest-first order of a version list.
 * compareVersions() splits both texts into components and walks them pair by pair, using integers
 * where it can and compareNumerically() for mixed text such as "0b2". newestFirstOrder() sorts row
 * indexes with it and leaves the list alone; sortNewestFirst() then moves the versions into that
 * order.
 */
#include "VersionOrder.h"

#include "DecimalText.h"

#include <algorithm>
#include <numeric>

namespace vantor::VersionOrder {

namespace {

std::vector<std::string_view> components(std::string_view text)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    // An empty text gives one empty component, and "1..2" gives "1", "" and "2".
    while (true) {
        const size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digit runs compare by value (longer run without leading zeros is larger),
// everything else byte by byte, which for UTF-8 is code point order.
int compareNumerically(std::string_view a, std::string_view b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(a[ei]))
                ++ei;
            while (ej < b.size() && isDigit(b[ej]))
                ++ej;
            std::string_view runA = a.substr(i, ei - i), runB = b.substr(j, ej - j);
            // The last digit is kept, so "000" becomes "0" and not an empty run; "007" against
            // "12" becomes "7" against "12", and the shorter run is smaller.
            while (runA.size() > 1 && runA.front() == '0')
                runA.remove_prefix(1);
            while (runB.size() > 1 && runB.front() == '0')
                runB.remove_prefix(1);
            if (runA.size() != runB.size())
                return runA.size() < runB.size() ? -1 : 1;
            // At equal length, text order is value order, so long runs compare without being
            // converted to an integer type they might overflow.
            if (const int c = runA.compare(runB))
                return c < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        // Plain char may be signed, which would put bytes from 0x80 up before ASCII.
        const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // Everything matched so far, so the text with characters left is larger, as "0b1" is against
    // "0b".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace

int compareVersions(std::string_view a, std::string_view b)
{
    const auto partsA = components(a), partsB = components(b);
    const size_t n = std::max(partsA.size(), partsB.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string_view x = i < partsA.size() ? partsA[i] : "0";
        const std::string_view y = i < partsB.size() ? partsB[i] : "0";
        const auto numberX = parseSignedDecimal(x), numberY = parseSignedDecimal(y);
        if (numberX && numberY) {
            if (*numberX != *numberY)
                return *numberX < *numberY ? -1 : 1;
            continue;
        }
        if (x == y)
            continue;
        return compareNumerically(x, y);
    }
    return 0;
}

std::vector<size_t> newestFirstOrder(const std::vector<AppVersion> &versions)
{
    std::vector<size_t> order(versions.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Builds decide only between equal versions: "1.2" with build "10" comes before "1.2" with
    // build "9".
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int byVersion = compareVersions(versions[a].version, versions[b].version);
        if (byVersion != 0)
            return byVersion > 0;
        return compareVersions(versions[a].buildVersion, versions[b].buildVersion) > 0;
    });
    return order;
}

void sortNewestFirst(std::vector<AppVersion> &versions)
{
    std::vector<AppVersion> sorted;
    sorted.reserve(versions.size());
    // The order names each index once, so no version is moved from twice.
    for (size_t from : newestFirstOrder(versions))
        sorted.push_back(std::move(versions[from]));
    versions = std::move(sorted);
}

} // namespace vantor::VersionOrder
