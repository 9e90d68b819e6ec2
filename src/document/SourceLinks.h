#pragma once

#include "Source.h"
#include "ValidationIssue.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vantor {

// One field of a source that holds an address the marketplace's clients
// fetch, with where it is: for the texts of findings, and for going to it.
struct SourceLink {
    std::size_t address = 0; // index into SourceLinks::addresses
    // What holds the field, as findings name it: "Source", an app's name
    // ("App 3" when it has none), a version ("Name 1.0 (1)"), a news entry.
    std::string where;
    // The field's JSON key, with its position where it is one of several:
    // "iconURL", "screenshots[1].imageURL", "screenshots.ipad[0].imageURL".
    std::string field;
    // Within its app (for app fields) or the source: the field's JSON path,
    // e.g. "versions[2].downloadURL" or "news[0].url".
    std::string path;
    bool image = false; // an icon, header or screenshot: its answer should be an image
    int appIndex = -1;
    int versionIndex = -1;
    FindingField findingField = FindingField::None;
    std::optional<std::string> appBundleID;
};

// Every link of a source, each distinct address once.
struct SourceLinks {
    std::vector<std::string> addresses; // in the order they first appear
    std::vector<SourceLink> links;      // in file order

    // The source's iconURL, headerURL, website and patreonURL, then each
    // app's iconURL, screenshot imageURLs and versions' downloadURLs (for
    // Tesk sources the address of the package's manifest.json), then each
    // news entry's imageURL and url. Absent optional fields are left out;
    // present ones count even when blank, required ones always.
    static SourceLinks of(const Source &source);
};

} // namespace vantor
