/*
 * Scrolls a control's content back to its start by setting its horizontal and vertical scroll bars
 * to their minimum values.
 */
#include "platform/ui/ContentScroll.h"

#include "platform/ui/Controls.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

void ScrollContentToStart(TWinControl& control) {
  if (!control.HasWidget()) return;
  auto* area = qobject_cast<QAbstractScrollArea*>(control.Widget());
  if (!area) return;
  // The minimum rather than zero, since a bar's range need not start at zero.
  for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
    bar->setValue(bar->minimum());
}
