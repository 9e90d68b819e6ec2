/*
 * Makes a randomly named hidden folder beside a zip and deletes it with its contents when the
 * object is destroyed. If none can be made, the path stays empty, the reason is kept in m_error
 * and the destructor removes nothing.
 */
#include "ScratchFolder.h"

#include "TranslatedText.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <system_error>
#include <vector>

namespace vantor {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const fs::path &zip)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::string prefix = "." + zip.stem().string() + ".unzip-";
    std::error_code error;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        // sizeof counts the closing null as well, so 63 - 1 gives 62 and the index runs from 0 to
        // 61.
        for (int i = 0; i < 6; ++i) name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
        const fs::path candidate = zip.parent_path() / name;
        // Fails on anything already there, so the folder is ours and empty.
        if (fs::create_directory(candidate, error)) {
            m_path = candidate;
            return;
        }
        // A taken name is worth another try; other errors, such as a folder that cannot be
        // written, would only repeat.
        if (error && error != std::errc::file_exists) break;
    }
    m_error = error ? error.message() : translatedText("ScratchFolder", QT_TRANSLATE_NOOP("ScratchFolder", "no free name"));
}

ScratchFolder::~ScratchFolder()
{
    if (isValid()) removeTree(m_path);
}

void ScratchFolder::removeTree(const fs::path &root)
{
    std::error_code error;
    // The status of the link itself is asked for, so a link given as root is removed and its
    // target is left alone.
    if (!fs::is_directory(fs::symlink_status(root, error))) {
        fs::remove(root, error);
        return;
    }
    // A folder without write or search permission keeps its entries, so
    // every folder is opened up before anything is removed.
    std::vector<fs::path> folders{root};
    // The list grows during the loop, so it is walked by index; a parent is opened up before its
    // subfolders are looked for.
    for (size_t i = 0; i < folders.size(); ++i) {
        fs::permissions(folders[i], fs::perms::owner_all, fs::perm_options::add, error);
        for (fs::directory_iterator it(folders[i], error), end; !error && it != end; it.increment(error))
            if (it->is_directory(error) && !it->is_symlink(error)) folders.push_back(it->path());
        error.clear();
    }
    fs::remove_all(root, error);
}

} // namespace vantor
