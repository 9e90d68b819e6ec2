#pragma once

// Shared by the editor tests: a document with one selected app, packages built
// on disk, and the marketplace stand-in as the configured API.
#include "TestFolder.h"
#include "SourceStore.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace vantor::test {

// A store whose only app is selected.
struct StoreWithApp {
    StoreWithApp();
    StoreApp app() const { return *store.selectedApp(); }

    SourceStore store;
};

// An .ipa zipped by the real zip tool from Payload/<app>.app/Info.plist;
// `strings` become the plist's text entries.
std::filesystem::path buildIPA(const ScratchFolder &folder, const std::string &fileName,
                               const std::map<std::string, std::string> &strings);

// Makes the API client talk to `baseURL` (the preference a user would set).
void useMarketplace(const QUrl &baseURL);

} // namespace vantor::test


namespace vantor::test {

// A shown, active top-level window holding one editor, so that focus moves
// as it does for a user.
template <typename Editor>
class EditorWindow {
public:
    explicit EditorWindow(SourceStore &store) : window(std::make_unique<QWidget>())
    {
        editor = new Editor(store, window.get());
        window->resize(900, 1400);
        editor->resize(900, 1400);
        window->show();
        QApplication::setActiveWindow(window.get());
    }

    // The control that the form row labelled `label` names (its buddy).
    template <typename T = QWidget>
    T *labelled(const QString &label) const
    {
        for (QLabel *title : window->findChildren<QLabel *>())
            if (title->text() == label && title->buddy() && title->isVisible())
                if (auto *control = qobject_cast<T *>(title->buddy())) return control;
        return nullptr;
    }

    template <typename T = QWidget>
    T *named(const QString &objectName) const
    {
        for (T *widget : window->findChildren<T *>(objectName))
            if (widget->isVisible()) return widget;
        return nullptr;
    }

    std::unique_ptr<QWidget> window;
    Editor *editor;
};

} // namespace vantor::test
