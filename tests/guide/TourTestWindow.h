#pragma once

#include "GuidedTourController.h"

#include <QMainWindow>
#include <QScrollArea>
#include <QPointer>

class QBoxLayout;

namespace vantor {

class SourceStore;

// A small document window for the guidance tests and screenshots: toolbar-like
// buttons and a scrolling form that carry the tour's anchors, rebuilt on the
// store's selection, type and load notifications as the real editors are.
class TourTestWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit TourTestWindow(SourceStore *store);

    // Finds elements by anchor identifier, holding the window weakly.
    GuidedTourController::AnchorProvider anchorProvider();
    QWidget *anchor(const char *anchorID);
    QScrollArea *scrollArea() const { return m_scrollArea; }
    QWidget *form() const { return m_form; }

private:
    void replaceEditor();
    void rebuildForm();

    SourceStore *m_store;
    QBoxLayout *m_column;
    QPointer<QScrollArea> m_scrollArea;
    QPointer<QWidget> m_form;
};

} // namespace vantor
