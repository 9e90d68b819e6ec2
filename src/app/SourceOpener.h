#pragma once

#include "Prompter.h"
#include "SourceLoadError.h"

#include <QUrl>

#include <string>

class QWidget;

namespace vantor {

class SourceStore;

// Opening a file, or what a server sent, into a new document's store. A
// source that does not open is reported in the standard error alert; when it
// can be read with repairs, the alert says so, lists them in its details and
// offers "Open with Repairs…" beside OK. Repairing writes nothing: the
// document opens with unsaved changes and the file changes only when the
// user saves.
class SourceOpener {
public:
    SourceOpener() = delete;

    // Whether the store now holds the file; every failure has been shown.
    static bool open(SourceStore &store, const QUrl &fileURL, QWidget *dialogParent);
    // The same for what the server at `address` sent.
    static bool openDownloaded(SourceStore &store, const QUrl &address, const std::string &bytes,
                               QWidget *dialogParent);

    // Where what failed to open came from; a repaired download changes
    // nothing on its server.
    enum class Origin { File, Download };
    // The alert for a failed open, with the offer when there are repairs.
    static Alert failureAlert(const SourceLoadError &error, Origin origin = Origin::File);
    // The index of "Open with Repairs…" in failureAlert's buttons.
    static constexpr int openWithRepairsButton = 1;
};

} // namespace vantor
