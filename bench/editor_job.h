#pragma once
// A job opened for the editor's benchmarks as the editor opens it: the
// header, the model, and the view direction and fill factor the editor's
// start gives a job that has none (without a fill factor the scale is 0 and
// every node lands on one pixel).

#include <string>

#include "vavez/state/editor_state.h"

namespace tarvo::bench {

// The job's path as given, without ".OGL".
std::string editorJobBase(std::string argument);
// Reads the header and the model into `state`, whose drawing area becomes
// width x height; false after a message on stderr.
bool loadEditorJob(EditorState& state, int width, int height);
// Extents, projection and centring of the whole model in the drawing area.
void projectEditorJob(EditorState& state);

}  // namespace tarvo::bench
