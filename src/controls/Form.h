#pragma once

#include <QString>

#include <utility>

class QLabel;
class QLayout;
class QScrollArea;
class QWidget;

namespace vantor {

// Helpers with which the forms are put together: a scrolling column of rows,
// label-and-control rows, headings, hints and separator lines.
namespace Form {

inline constexpr int labelWidth = 160;
inline constexpr int spacing = 8;

enum class RowAlignment { FirstBaseline, Top, Center };

// A vertical stack (spacing 8, insets 18 at the top and 20 elsewhere) whose
// content starts at the top, inside a scroll area that scrolls vertically.
std::pair<QWidget *, QScrollArea *> makeScrollingStack(QWidget *parent = nullptr);

// A row: the label, 160 wide, then the control taking the remaining width.
// The label is the control's buddy, and its text the control's accessible
// name unless it already has one.
QWidget *row(const QString &label, QWidget *control, RowAlignment alignment = RowAlignment::FirstBaseline);
// The label of a row made by row().
QLabel *rowLabel(QWidget *row);

QLabel *sectionHeader(const QString &title);
QLabel *hint(const QString &text);
QWidget *separator();

// Appends a view to a stack made by makeScrollingStack, as wide as the
// stack's content; add() appends it at its own width, on the leading edge.
void addFullWidth(QWidget *stack, QWidget *view);
void add(QWidget *stack, QWidget *view);

// Takes every item out of layout; its views are hidden at once and deleted
// later (the caller may be running inside a handler of one of them).
void clear(QLayout *layout);

} // namespace Form

} // namespace vantor
