#pragma once
// A dialog is never narrower than its title needs in the title bar: the
// fixed layouts were drawn for a narrower font than some systems use.

#include <QWidget>

namespace tarvo {

// Room the title bar takes beside the title: the icon, the close button and
// the frame's margins.
inline constexpr int kTitleBarRoom = 100;

// The width a title needs to show whole in the title bar (bold, as most
// window managers draw it).
int titleBarWidth(const QWidget& window);

}  // namespace tarvo
