// The editor's start with a file, whole process: vantor's own start
// (runApplication, as `vantor FILE` runs it), ended without tearing down as
// soon as the document window has painted its text: the preview with the
// document's lines, the sidebar's list and the form. bench/start-time.sh
// times it from the shell against a bare Qt window and `vantor-cli format`.
//   start-document FILE
// Built as start-first-screen, it ends once the window's first screen is
// painted: also the one a large file shows while it is still being read.
#include "AppSidebar.h"
#include "AppStart.h"
#include "DocumentWindow.h"
#include "JsonPreview.h"
#include "LargeTextView.h"
#include "ModeEditorPane.h"

#include <QApplication>
#include <QEvent>
#include <QListView>
#include <QWindow>

#include <algorithm>

#include <unistd.h>

namespace {

class TextPaintExit : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window that comes on screen is painted and handed to the screen
        // as its exposure is handled, without waiting for an update request.
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
            const auto widgets = QApplication::topLevelWidgets();
            const bool document = std::any_of(widgets.begin(), widgets.end(), [&](QWidget *widget) {
                return widget->windowHandle() == watched && qobject_cast<vantor::DocumentWindow *>(widget);
            });
            if (!document)
                return false;
            watched->event(event);
            if (m_text && m_list && m_form)
                _exit(0);
            return true;
        }
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        auto *window = qobject_cast<vantor::DocumentWindow *>(widget->window());
        if (!window)
            return false;
        // The window paints what needs it and hands that to the screen in
        // one go: once that is done with the text among it, the process ends.
        if (event->type() == QEvent::UpdateRequest && widget == window) {
            watched->event(event);
            if (m_text && m_list && m_form)
                _exit(0);
            return true;
        }
        if (event->type() != QEvent::Paint)
            return false;
        vantor::LargeTextView *text = window->preview()->textView();
        if (window->isOpening()) {
#ifdef FIRST_SCREEN
            // The waiting window's panel with its progress bar.
            if (window->openingPanel()->isAncestorOf(widget))
                m_text = m_list = m_form = true;
#endif
        } else if (widget == text->viewport() && text->lineCount() > 1)
            m_text = true;
        else if (widget == window->sidebar()->listView()->viewport())
            m_list = true;
        else if (window->modeEditorPane()->current() && window->modeEditorPane()->current()->isAncestorOf(widget))
            m_form = true;
        return false;
    }

private:
    bool m_text = false, m_list = false, m_form = false;
};

} // namespace

int main(int argc, char **argv)
{
    TextPaintExit exitOnPaint;
    return vantor::runApplication(argc, argv, [&](QApplication &app) { app.installEventFilter(&exitOnPaint); });
}
