#pragma once
// Tests name the items of the result-mode menus by the caption the user
// sees; the row of that caption gives the id the window hands the core.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "postra/core/state/result_modes.h"

namespace tarvo::test {

inline ModeItem modeItem(ResultMenu menu, std::string_view caption) {
  for (const ResultMenuRow& row : resultMenuRows(menu))
    if (row.caption == caption) return row.id;
  ADD_FAILURE() << "no item \"" << caption << "\" in menu " << static_cast<int>(menu);
  return ModeItem::None;
}

}  // namespace tarvo::test
