#include "ModeEditorPane.h"

#include "SourceStore.h"
#include "TeskModeEditor.h"
#include "WendModeEditor.h"

#include <QVBoxLayout>

namespace vantor {

ModeEditorPane::ModeEditorPane(SourceStore &store, QWidget *parent)
    : QWidget(parent), m_store(store)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_store, &SourceStore::modeDidChange, this, &ModeEditorPane::rebuildEditor);
    showEditor(m_store.mode());
}

void ModeEditorPane::rebuildEditor()
{
    showEditor(m_store.mode());
}

void ModeEditorPane::showEditor(AppMode mode)
{
    if (m_current) {
        layout()->removeWidget(m_current);
        // Deleted now rather than later: its controls must not answer
        // notifications of the store once it is gone from the screen.
        delete m_current.data();
    }
    if (mode == AppMode::Wend)
        m_current = new WendModeEditor(m_store, this);
    else
        m_current = new TeskModeEditor(m_store, this);
    layout()->addWidget(m_current);
}

} // namespace vantor
