#pragma once
// Nonlinear supports (<job>.NPD, one record per node): one-sided, limited
// or gap conditions on the translations of a support and friction on its
// tangential components. "Zadaj" picks supported nodes and opens
// "Nieliniowa podpora" on the work record CommandData::CurrentNonlinearSupport;
// "Odczyt" and "Usuń" pick nodes that have a record. Every write of .NPD
// goes with the header, whose model-changed byte it sets, so results
// computed without the change are not taken for current.

#include <array>

#include "vavez/properties/boundary_context.h"

namespace tarvo {

// The dialog's rules, kept here so they hold without widgets.

// The kind chosen for a component (None: no radio button checked).
enum class NonlinearKind { None, OneSided, Limited, Gap };

// Whether the friction box is offered for `kind` chosen on component
// `chosen` (1 X, 2 Y, 3 Z) when the radio buttons of X, Y, Z are `enabled`.
bool frictionOffered(ModelKind model, NonlinearKind kind, int chosen, const std::array<bool, 3>& enabled);

// The component the dialog shows first: the first edited block of a
// defined record, else the only one of X, Y, Z the supports fix, else 0.
int firstNonlinearComponent(const TNonlinearSupportRec& record, const ComponentFlags& supported);

// What the dialog holds for one component.
struct NonlinearComponentInput {
  NonlinearKind kind = NonlinearKind::OneSided;
  float limit = 0;                   // one-sided, kN, <= 0
  float capacity = 1, liftLimit = -1;  // limited, kN
  float upperGap = -1, lowerGap = 1;   // gap, mm
  bool friction = false;
  float coefficient = 0.1f;
};
// Block c (1..3) of `record` from the input: the component number, the
// kind byte and the values of that kind (the values of the other kinds
// stay); the friction fields follow the component stored last.
void storeNonlinearComponent(TNonlinearSupportRec& record, int c, const NonlinearComponentInput& input);

// The dialog's numeric edits.
enum class NonlinearEdit { Jedn, GranPl, GranMi, LuzPl, LuzMi, Mi };
// The value Enter leaves in the edit.
double nonlinearEnterValue(NonlinearEdit edit, double value);
// One step of the edit's up-down (direction +1 or -1), within its bound.
double nonlinearStepValue(NonlinearEdit edit, double value, int direction, double minimumNumber);

// The commands.
void StartNonlinearSupport(BoundaryContext& c);
void EditNonlinearSupport(BoundaryContext& c);
// `remove`: the picked nodes' records are deleted; otherwise they are read
// out.
void StartNonlinearSupportReadout(BoundaryContext& c, bool remove);
void FinishNonlinearSupportPick(BoundaryContext& c);

}  // namespace tarvo
