#pragma once

#include "CalloutTooltipController.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QWidget;

namespace vantor {

class SourceStore;

// The field help of one window. It remembers the last form field with an
// anchor identifier that took the focus in that window, and shows one help
// callout at a time: for the focused field, else for the remembered one while
// it is still shown, else a note beside the help button on how to ask.
class FieldHelp : public QObject {
    Q_OBJECT

public:
    // The steps of `store` say which fields have help and what it is.
    FieldHelp(QWidget *window, SourceStore *store, QObject *parent = nullptr);

    // Where the note on how to ask points.
    void setHelpButton(QWidget *button) { m_helpButton = button; }

    // The last form field with an anchor identifier that took the focus.
    QString lastFocusedID() const { return m_lastFocusedID; }
    // The callout shown now, if any.
    CalloutTooltipController *callout() const { return m_callout; }

public slots:
    void showFieldHelp();

private slots:
    void rememberFocusedField(QWidget *focused);

private:
    // Every anchor identifier that a tour step of the store names.
    const QSet<QString> &allAnchorIDs();
    CalloutTooltipController *newCallout(QWidget *anchor, TourPlacement placement);

    QPointer<QWidget> m_window;
    SourceStore *m_store;
    QPointer<QWidget> m_helpButton;
    QPointer<CalloutTooltipController> m_callout;
    QPointer<QWidget> m_lastFocusedField;
    QString m_lastFocusedID;
    QSet<QString> m_allAnchorIDs;
};

} // namespace vantor
