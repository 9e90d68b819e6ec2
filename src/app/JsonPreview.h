#pragma once

#include "DocumentText.h"

#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QToolButton;

namespace vantor {

class LargeTextView;
class SourceStore;

// The right pane of a document window: the JSON text that saving would write
// now, read-only, under a header naming the source type, with a Copy button.
// The text follows every change of the source or its type; it comes from the
// document's kept text, which writes again only the apps an edit changed.
// It owns the Copy JSON action, which its button and the window's menu show.
class JsonPreview : public QWidget {
    Q_OBJECT

public:
    explicit JsonPreview(SourceStore &store, QWidget *parent = nullptr);
    ~JsonPreview() override;

    LargeTextView *textView() const { return m_textView; }
    QLabel *headerLabel() const { return m_headerLabel; }
    QToolButton *copyButton() const { return m_copyButton; }
    QAction *copyAction() const { return m_copyAction; }
    // The document's kept text, which the view shows.
    const DocumentText &documentText() const { return m_text; }

public slots:
    void refresh();
    // Puts a freshly made text on the clipboard, whatever the view shows.
    void copyJson();

signals:
    // Asked before the document is read, so that a field being edited is
    // committed first.
    void aboutToReadDocument();

private:
    class DocumentLines;

    void showHeader();
    void showChange();

    SourceStore &m_store;
    DocumentText m_text;
    std::unique_ptr<DocumentLines> m_lines;
    LargeTextView *m_textView;
    QLabel *m_headerLabel;
    QAction *m_copyAction;
    QToolButton *m_copyButton;
};

} // namespace vantor
