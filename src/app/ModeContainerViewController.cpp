#include "ModeContainerViewController.h"

#include "ModeEditorFactory.h"
#include "SourceStore.h"

#include <QVBoxLayout>

namespace vantor {

ModeContainerViewController::ModeContainerViewController(SourceStore &store, QWidget *parent)
    : QWidget(parent), m_store(store)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_store, &SourceStore::modeDidChange, this, &ModeContainerViewController::modeChanged);
    showEditor(m_store.mode());
}

void ModeContainerViewController::modeChanged()
{
    showEditor(m_store.mode());
}

void ModeContainerViewController::showEditor(AppMode mode)
{
    if (m_current) {
        layout()->removeWidget(m_current);
        // Deleted now rather than later: its controls must not answer
        // notifications of the store once it is gone from the screen.
        delete m_current.data();
    }
    m_current = makeModeEditor(m_store, mode, this);
    layout()->addWidget(m_current);
}

} // namespace vantor
