#pragma once
// The show menu as it opens: which items the job and the "M" toggle offer,
// which stay checked, and the captions that carry a value.

#include "vavez/selection/selection_tools.h"

namespace tarvo {

void PrepareShowMenu(SelectionContext& c);

}  // namespace tarvo
