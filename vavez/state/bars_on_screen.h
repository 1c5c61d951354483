#pragma once
// One flag per bar: 1 for a bar drawn on the sketch as the view now stands.
// The commands that offer only the bars the user can see pick from these.

#include <cstdint>
#include <vector>

#include "common/picture/view_state.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

inline std::vector<std::uint8_t> barsOnScreen(const EditorState& s) {
  const ModelStore& store = s.store;
  const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
  std::vector<std::uint8_t> on(store.BarTable().size(), 0);
  for (std::size_t b = 0; b < on.size(); ++b)
    on[b] = IsBarOnScreen(s.view, tables, s.view.area.width, s.view.area.height, static_cast<std::int32_t>(b + 1));
  return on;
}

}  // namespace tarvo
