#pragma once

#include <QObject>
#include <QString>

namespace vantor {

class SourceStore;

// What the app list of a document window is filtered by: the one text that
// its sidebar's filter field and its app grid share. A filter whose text is
// blank shows every app.
class AppFilter : public QObject {
    Q_OBJECT

public:
    // The filter of the views that show a store's apps, made on first use
    // and owned by the store.
    static AppFilter &of(SourceStore &store);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // The trimmed text, folded as searches compare it; empty when the filter
    // shows every app.
    const QString &foldedText() const { return m_folded; }
    bool isActive() const { return !m_folded.isEmpty(); }

signals:
    // After each change of the text.
    void changed();

private:
    explicit AppFilter(SourceStore &store);

    QString m_text;
    QString m_folded;
};

} // namespace vantor
