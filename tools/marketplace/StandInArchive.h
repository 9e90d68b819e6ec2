#pragma once

#include "Result.h"

#include <QByteArray>

#include <string>

namespace vantor {

// The ADP zip that the stand-in hands out: a manifest.json with version
// facts at the top, and a small variant file whose size the manifest gives.
class StandInArchive {
public:
    struct BuildError {
        std::string text;
        const std::string &message() const { return text; }
    };

    // Zips the files with /usr/bin/zip (run directly, no shell).
    static Result<QByteArray, BuildError> build();

    static QByteArray manifest(qint64 variantSize);
};

} // namespace vantor
