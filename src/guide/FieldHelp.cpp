/*
 * Shows help for the field the user is in, or was last in, as a callout beside it. Focus changes
 * feed a memory of the last field in this window whose object name is a tour anchor.
 * showFieldHelp() tries the current focus first, then that memory, and falls back to a general
 * hint at the help button.
 */
#include "FieldHelp.h"

#include "FieldHelpTable.h"
#include "GuidedTourController.h"

#include <QApplication>
#include <QWidget>

namespace vantor {

FieldHelp::FieldHelp(QWidget *window, SourceStore *store, QObject *parent)
    : QObject(parent), m_window(window), m_store(store)
{
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { rememberFocusedField(now); });
}

const QSet<QString> &FieldHelp::allAnchorIDs()
{
    // Built on first use and then kept, while showFieldHelp() makes its steps anew on each call.
    if (m_allAnchorIDs.isEmpty()) {
        for (const TourStep &step : GuidedTourController::makeSteps(m_store)) {
            m_allAnchorIDs.insert(step.anchorID);
            for (const QString &extra : step.extraAnchorIDs)
                m_allAnchorIDs.insert(extra);
        }
    }
    return m_allAnchorIDs;
}

void FieldHelp::rememberFocusedField(QWidget *focused)
{
    if (!focused || !m_window || focused->window() != m_window)
        return;
    // Focus may sit on an inner widget, so the nearest ancestor with a known name counts; when
    // none matches, the earlier field stays remembered.
    for (QWidget *w = focused; w && w != m_window; w = w->parentWidget()) {
        if (allAnchorIDs().contains(w->objectName())) {
            m_lastFocusedField = w;
            m_lastFocusedID = w->objectName();
            return;
        }
    }
}

CalloutTooltipController *FieldHelp::newCallout(QWidget *anchor, TourPlacement placement)
{
    m_callout = new CalloutTooltipController(m_window, anchor, placement, this);
    // Connected before the card is shown, since showing dismisses at once when the anchor is
    // hidden; deleteLater keeps the returned pointer valid through that call.
    connect(m_callout, &CalloutTooltipController::dismissed, m_callout, &QObject::deleteLater);
    return m_callout;
}

void FieldHelp::showFieldHelp()
{
    if (!m_window)
        return;
    if (m_callout)
        m_callout->dismiss();
    const QHash<QString, TourStep> table = fieldHelpTable(GuidedTourController::makeSteps(m_store));

    QWidget *target = nullptr;
    QString targetID;
    for (QWidget *w = m_window->focusWidget(); w && w != m_window; w = w->parentWidget()) {
        if (table.contains(w->objectName())) {
            target = w;
            targetID = w->objectName();
            break;
        }
    }
    if (!target && m_lastFocusedField && m_lastFocusedField->window() == m_window && m_lastFocusedField->isVisible()) {
        target = m_lastFocusedField;
        targetID = m_lastFocusedID;
    }

    // A remembered name was checked against the anchor set, not against this table, so it is
    // looked up again here.
    if (target && table.contains(targetID)) {
        const TourStep &step = table.value(targetID);
        newCallout(target, step.placement)->showHelp(step.title, step.instruction, step.why, step.inApp);
        return;
    }
    if (!m_helpButton)
        return;
    const QString secondary = m_window->palette().color(QPalette::PlaceholderText).name();
    newCallout(m_helpButton, TourPlacement::below)
        ->showMessage(tr("Field help"),
                      QStringLiteral("<p style=\"font-size: 12.5pt; color: %1; line-height: 150%;\">%2</p>")
                          .arg(secondary, tr("Click into a field, then press ? to see guidance for it.").toHtmlEscaped()));
}

} // namespace vantor
