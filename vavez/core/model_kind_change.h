#pragma once
// Changing the kind of a stored model ("Zmień model") and moving a plane job
// of the old layout (in the XY plane) into the XZ plane. Each change is
// written as one set of files: a failure, or a refusal, leaves the job and
// the store as they were.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/codes.h"
#include "platform/core/status.h"
#include "vavez/core/model_store.h"

namespace tarvo {

// What the change-of-kind dialog offers for the current kind.
struct ModelKindChoices {
  std::string_view word;  // in the caption after "Model: "
  std::vector<ModelKind> offered;
  ModelKind selected;
};
// Nothing for the kinds that cannot be changed (the beam and kinds 7 to 10).
std::optional<ModelKindChoices> modelKindChoices(ModelKind current);
// The caption of a kind's button: "Krata 2D", "Krata 3D", "Rama 2D", "Ruszt", "Vodeza".
std::string_view modelKindButtonCaption(ModelKind kind);

// Every active bar gets the axis code of its own plane (3 when the plane
// through the bar and +Z exists, else 1 when +X gives one, else 2) and no
// direction point; hidden bars keep theirs.
void SetDefaultBarAxisCodes(ModelStore& store);

// Converts the model to `target` (one of the kinds modelKindChoices offers)
// and writes the bars, nodes, header and the files the new kind drops. Plane
// trusses and frames lie in XZ and grillages in XY, so a change between them
// turns the model a quarter turn about X with everything that has a
// direction. An error names a file that could not be read or written, or
// the files that keep the model from being turned.
Status ChangeModelKind(ModelStore& store, ModelKind target);

// A plane truss or frame still in the XY plane (header byte 242 is 0).
bool isOldPlaneJob(const TJobHeaderRec& header);

// Turns an old plane job into the XZ plane (Y up becomes Z up): nodes and
// every file with coordinates or components, moments and rotations with
// their signs; the header is marked converted and changed, with the XZ
// projection as its view.
Status ConvertPlaneJobToXZ(ModelStore& store);

// The message of a refused turn, naming the files.
std::string refusedTurnMessage(const std::vector<std::string>& extensions);

}  // namespace tarvo
