#pragma once
// The steps the line-load and pressure commands share: the number format,
// the loads toolbar, the open scheme's lists read when they are not in
// memory, the pickable items, the selection tools hidden, "Układy
// wsp.belek", and a type refused by its checks.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "vavez/loads/line_load_context.h"

namespace tarvo::line_load_steps {

NumberFormat formatOf(LineLoadContext& c);
void toolbar(LineLoadContext& c, bool on);
ModelKind modelKind(const EditorState& s);
// A list that holds entries keeps them (they are the unsaved edits); a
// damaged file is shown.
void loadLists(LineLoadContext& c);
void setPickable(EditorState& s, std::vector<std::uint8_t> nodes, std::vector<std::uint8_t> bars);
void hideTools(LineLoadContext& c, std::initializer_list<const char*> items);
void tickBarAxes(LineLoadContext& c, bool on);
// Nothing is stored and the window is given back.
void refuseType(LineLoadContext& c);

}  // namespace tarvo::line_load_steps
