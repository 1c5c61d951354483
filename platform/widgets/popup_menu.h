#pragma once
// Popup menus opened by a click at the cursor. The menu opens under the
// cursor, its first item there; until the mouse moves off the place it was
// opened at, no click picks an item, so the release (or a second click) of
// the click that opened it never takes that first item. The keys work at
// once.

#include <QPoint>

class QMenu;

namespace tarvo {

// Opens `menu` at `globalPoint`, the cursor's place, without waiting for it
// to close.
void popupMenuAt(QMenu& menu, const QPoint& globalPoint);

}  // namespace tarvo
