#pragma once
// Hinges and bar end zones: the hinge types of <job>.TYG (a type equal to a
// stored one is never stored twice) with the "Przeguby" menu, the pick that
// puts a hinge or a zone on the ends of picked bars at picked nodes, the
// deletions, the removal of unused types, the read-out, the display
// settings, the zones of <job>.KON and "Zastąp". Hinges and zones change the
// bar table in memory; the model's save writes it. Where a command rewrites
// a type file that renumbers the bars (unused types), the type file, the bar
// file and the header go as one set.

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "vavez/properties/hinge_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

struct HingeContext {
  EditorState& state;
  HingeWindow& window;
  UserInterface& ui;
  Settings& settings;
};

// The menu.
void BuildHingesMenu(HingeContext& c);

// A new type of `kind` (fresh: from the kind's releases, a defined hinge
// from the previous type), or the stored type already in the template
// (fresh false); then the pick.
void DefineHingeType(HingeContext& c, HingeKind kind, bool fresh);
// Makes CurrentHingeType the number of the template in .TYG, appending it
// when no equal type is stored. False when nothing was stored (a 100th type,
// a failed write), after telling the user.
bool StoreHingeType(HingeContext& c);
// The new-bar command's hinge at one end (1 or 2) of `bar`: the end takes
// CurrentHingeType; the hinges are shown and the button turns purple.
void SetBarEndHinge(HingeContext& c, std::int32_t bar, int end);
void ShowHingeType(HingeContext& c, int number);
void AssignHingeType(HingeContext& c, int number);
void DeleteUnusedHingeTypes(HingeContext& c);
void SetHingeMinDistance(HingeContext& c);
void SetHingeIconSize(HingeContext& c);

// The pick.
void StartHingePick(HingeContext& c);
void PickHingeNodes(HingeContext& c);
void FinishHingePick(HingeContext& c);
void StartNodeHingePick(HingeContext& c);
void UpdateHingesButtonColour(HingeContext& c);
void DeleteHinges(HingeContext& c, bool all);
void FinishHingeDeletePick(HingeContext& c);
void StartHingeReadout(HingeContext& c);

// End zones.
void DefineBarEnds(HingeContext& c);
// Makes CurrentHingeType 100 + the number of BarEndTemplate in .KON,
// appending it when no equal zone is stored. False when nothing was stored
// (a 156th zone, a failed write), after telling the user.
bool StoreBarEndRecord(HingeContext& c);
void ReplaceBeamHingesWithElastic(HingeContext& c);

}  // namespace tarvo
