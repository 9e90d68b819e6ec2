#pragma once

#include "AppMode.h"

#include <QPointer>
#include <QWidget>

namespace vantor {

class SourceStore;

// The middle pane of a document window: the form editor for the source type.
// Every real type change replaces it with a freshly built one, so nothing of
// the old editor (scroll position, focus, fetched state) carries over.
class ModeEditorPane : public QWidget {
    Q_OBJECT

public:
    explicit ModeEditorPane(SourceStore &store, QWidget *parent = nullptr);

    QWidget *current() const { return m_current; }

private slots:
    void rebuildEditor();

private:
    void showEditor(AppMode mode);

    SourceStore &m_store;
    QPointer<QWidget> m_current;
};

} // namespace vantor
