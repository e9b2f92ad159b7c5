#pragma once

class QWidget;

// The side a control keeps to inside its parent, as the program's layouts place it: top and
// bottom controls take the full width, left and right ones the height that remains.
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Stored on the widget, so that a sibling (a splitter looking for its neighbour) can read it.
void SetWidgetAlign(QWidget* aWidget, TAlign aAlign);
[[nodiscard]] TAlign WidgetAlign(const QWidget* aWidget);
