#pragma once

#include <QStyleOptionViewItem>

class QPainter;

namespace vantor {

// Paints only what the style draws behind a list row (selection, hover,
// alternating colour), for delegates that lay out the row's content themselves.
// `option` is the row's option as the delegate initialised it.
void paintRowBackground(QPainter *painter, QStyleOptionViewItem option);

} // namespace vantor
