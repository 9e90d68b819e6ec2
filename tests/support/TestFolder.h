#pragma once

// A scratch folder for a test, as std::filesystem paths; removed with it.
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vantor::test {

class ScratchFolder {
public:
    std::filesystem::path path(const std::string &name = {}) const
    {
        const std::filesystem::path root(m_dir.path().toStdString());
        return name.empty() ? root : root / name;
    }

    bool isValid() const { return m_dir.isValid(); }

    // Names of the entries directly inside, hidden ones too.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace vantor::test
