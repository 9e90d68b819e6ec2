#pragma once

#include "Source.h"
#include "ValidationIssue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor {

// One field of a source that holds an address the marketplace's clients
// fetch, with where it is: for the texts of findings, and for going to it.
// A source may have tens of thousands: each is kept small, and what only a
// finding needs is made from the list when there is one.
struct SourceLink {
    std::size_t address = 0; // index into SourceLinks::addresses
    // Within its app (for app fields) or the source: the field's JSON path,
    // e.g. "iconURL", "screenshots.ipad[0].imageURL", "versions[2].downloadURL"
    // or "news[0].url".
    std::string path;
    bool image = false; // an icon, header or screenshot: its answer should be an image
    int appIndex = -1;
    int versionIndex = -1;
    int newsIndex = -1;
    FindingField findingField = FindingField::None;

    // The field as findings name it: its path within the version or news
    // entry that holds it ("downloadURL", "url"), else the whole path.
    std::string_view field() const;
};

// Every link of a source, each distinct address once.
struct SourceLinks {
    std::vector<std::string> addresses; // in the order they first appear
    std::vector<SourceLink> links;      // in file order
    // What holds the links, as findings name it: each app by its name ("App 3"
    // when it has none), each news entry by its identifier.
    std::vector<std::string> appPlaces;
    std::vector<std::string> newsPlaces;
    // Each app's version and build, for the versions' places.
    std::vector<std::vector<std::pair<std::string, std::string>>> versionNames;

    // The source's iconURL, headerURL, website and patreonURL, then each
    // app's iconURL, screenshot imageURLs and versions' downloadURLs (for
    // Tesk sources the address of the package's manifest.json), then each
    // news entry's imageURL and url. Absent optional fields are left out;
    // present ones count even when blank, required ones always.
    static SourceLinks of(const Source &source);

    // What holds the link, as findings name it: "Source", an app, a version
    // ("Name 1.0 (1)"), a news entry ("News “launch”").
    std::string place(const SourceLink &link) const;

    // The value the field at `path` (SourceLink::path) holds now, in the app
    // at `appIndex` or, for -1, in the source; null when there is no such
    // field (absent, or the app, version, screenshot or entry is gone).
    static const std::string *valueAt(const Source &source, int appIndex, std::string_view path);
};

} // namespace vantor
