#pragma once

#include <QDropEvent>
#include <QMimeData>

namespace vantor {

// An item view whose drags only reorder it: drops are taken only from the
// view itself, always as moves, and handed to dropAt.
template <typename View>
class ReorderingView : public View {
public:
    using View::View;

    bool isOwnDrag(const QObject *source) const { return source == this || source == this->viewport(); }

protected:
    // Takes in the drop at `pos` (viewport coordinates); false refuses it.
    virtual bool dropAt(const QMimeData &data, const QObject *source, const QPoint &pos) = 0;

    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (!isOwnDrag(event->source())) {
            event->ignore();
            return;
        }
        View::dragEnterEvent(event);
        acceptAsMove(event);
    }

    void dragMoveEvent(QDragMoveEvent *event) override
    {
        if (!isOwnDrag(event->source())) {
            event->ignore();
            return;
        }
        View::dragMoveEvent(event); // the drop indicator and scrolling near the edges
        acceptAsMove(event);
    }

    void dropEvent(QDropEvent *event) override
    {
        this->stopAutoScroll();
        this->setState(View::NoState);
        this->viewport()->update();
        if (!isOwnDrag(event->source()) || !dropAt(*event->mimeData(), event->source(), event->position().toPoint())) {
            event->ignore();
            return;
        }
        acceptAsMove(event);
    }

private:
    static void acceptAsMove(QDropEvent *event)
    {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
};

} // namespace vantor
