#pragma once
// "Odczyt sił" of moving loads: the start of its window pick and the pick
// step that reads out the forces inside the window.

#include <functional>

namespace tarvo {

class TFormDane;
struct EditorState;

// Reads out the scheme's moving forces while it has any, else the forces
// placed from a file.
void StartReadMovingForces(TFormDane& form);

// Fills the start slot and the two read-out slots of the dispatcher.
void registerMovingForceReadout(EditorState& s, std::function<TFormDane*()> window);

}  // namespace tarvo
