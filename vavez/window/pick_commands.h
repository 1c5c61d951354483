#pragma once
// The slots of the pick routines the main window and the model store
// already hold.

#include <functional>

namespace tarvo {

class TFormDane;
struct EditorState;

// The distance read-out and the element descriptions (selection slots). They
// reach the window through `window` when they run.
void registerPickReadouts(EditorState& state, std::function<TFormDane*()> window);
// Hiding and showing again the picked elements (geometry slots).
void registerElementHiding(EditorState& state, std::function<TFormDane*()> window);

}  // namespace tarvo
