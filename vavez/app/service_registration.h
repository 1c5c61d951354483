#pragma once
// Where the editor's service slots get their routines: one function per
// command family, each filling that family's struct, called once at start.
// The routines that open dialogs reach the window through `window`, which is
// made after the services and is there whenever a routine runs.

#include <functional>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class TFormDane;

struct ServiceSources {
  EditorState& state;
  std::function<TFormDane*()> window;
  Settings& settings;
  UserInterface& ui;
  UndoState& undo;
};

// New models, the undo snapshots, the text files of the model, the copy of
// the job and the underlay, the picture and the printed pages.
void registerGeneralServices(const ServiceSources& from);
// The pick tools, fragments, groups, the show menu, read-outs and lists.
void registerSelectionServices(const ServiceSources& from);
// The bar drawing, the elements menu, the read-outs of nodal systems and
// imperfections, the nodal systems drawn over the picture, hiding and
// showing picked elements.
void registerGeometryServices(const ServiceSources& from);
// The materials and the read-outs of hinges and supports.
void registerPropertyServices(const ServiceSources& from);
// The load schemes, and the read-outs of loads, boundary conditions and
// moving forces, which only repaint: the redraw draws them while their
// flags are on.
void registerLoadServices(const ServiceSources& from);

// All five, in the order above.
void registerEditorServices(const ServiceSources& from);

}  // namespace tarvo
