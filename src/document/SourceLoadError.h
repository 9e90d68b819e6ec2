#pragma once

#include "SourceRepair.h"

#include <string>
#include <vector>

namespace vantor {

// Why a file could not be opened as a document: it could not be read, or its
// content is not a source. A file that is not quite a source may still open
// with repairs; those are listed here.
class SourceLoadError {
public:
    enum class Kind { UnreadableFile, InvalidSource };

    SourceLoadError(Kind kind, std::string message, std::vector<SourceRepair> repairs = {})
        : m_kind(kind), m_message(std::move(message)), m_repairs(std::move(repairs))
    {
    }

    Kind kind() const { return m_kind; }
    const std::string &message() const { return m_message; }
    // What SourceStore::loadWithRepairs would do to open the file; empty when
    // even that cannot open it.
    const std::vector<SourceRepair> &repairs() const { return m_repairs; }
    bool operator==(const SourceLoadError &) const = default;

private:
    Kind m_kind;
    std::string m_message;
    std::vector<SourceRepair> m_repairs;
};

} // namespace vantor
