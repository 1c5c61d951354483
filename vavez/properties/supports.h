#pragma once
// The supports of the job: the types of <job>.TYP (a type equal to a stored
// one in every value is never stored twice) and the supports of <job>.POD (at
// most one per node), with the "Podpory" menu as it opens, the three type
// dialogs' outcome, the placement pick, deletion of supports or single
// components, removal of unused types, replacement of a type and the type
// and stiffness read-outs. Every command writes the files it changes and the
// header as one set: a failed write leaves all of them as they were. The type
// being placed is CommandData::CurrentSupportType with its number
// CommandData::CurrentTypeNumber.

#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/core/status.h"
#include "vavez/properties/support_lists.h"
#include "vavez/properties/support_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

struct SupportContext {
  EditorState& state;
  SupportWindow& window;
  UserInterface& ui;
  Settings& settings;
};

// The records of .TYP, and of .POD as many as the header counts.
Result<std::vector<TSupportTypeRec>> readSupportTypes(const ModelStore& store);
Result<std::vector<TSupportRec>> readSupports(const ModelStore& store);

// The menu.
void BuildSupportsMenu(SupportContext& c);

// The type dialogs, new mode (a type is stored and placed) or edit mode
// (only the description is taken, into EditedDescription).
void DefineRigidSupport(SupportContext& c, bool isNew);
void DefineElasticSupport(SupportContext& c, bool isNew);
void DefineFoundationSupport(SupportContext& c, bool isNew);
// "Cofnij" during a placement: the rigid or elastic dialog of the current
// type again, in new mode.
void RestartSupportDialog(SupportContext& c);

// Makes `type` current: reuses an equal stored type or appends it; builds its
// prompt and, when empty, its description. False when nothing was stored (a
// 256th type, a failed write), after telling the user.
bool StoreSupportType(SupportContext& c, TSupportTypeRec type);
void StartSupportPick(SupportContext& c);
void FinishSupportPick(SupportContext& c);
void PickSupportTypeFromMenu(SupportContext& c, int number);
void SelectSupportTypeFromList(SupportContext& c);

// Deletion, unused types, replacement.
void DeleteSupports(SupportContext& c, bool all);
void DeleteSupportsOfPicked(SupportContext& c);
void DeleteUnusedSupportTypes(SupportContext& c);
void ReplaceSupportType(SupportContext& c);

// Read-outs.
void StartSupportReadout(SupportContext& c);
void EditSupportOfPickedNode(SupportContext& c);
void ShowSupportTypeFromMenu(SupportContext& c, int number);
void StartSupportListing(SupportContext& c);

}  // namespace tarvo
