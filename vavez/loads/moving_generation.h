#pragma once
// Generation of moving-load schemes without windows: the set on view is
// stepped along a picked straight or arc track, every position that puts a
// force on the model becomes one scheme of moving forces (<job>.SRU), and a
// rail set adds schemes of distributed wagon load.

#include <cstdint>
#include <vector>

#include "common/core/force_losses.h"
#include "common/geometry/vec3.h"
#include "jobfiles/codes.h"
#include "jobfiles/load_records.h"
#include "jobfiles/load_scheme_record.h"
#include "jobfiles/load_type_records.h"
#include "platform/core/status.h"

namespace tarvo {

class ModelStore;

// N positions `spacing` apart cover `distance` (the track's length and the
// set's extent along it), the spacing never above `step`. A distance of 0
// gives one position. `step` must be positive.
struct TrackPositions {
  std::int32_t count = 1;
  double spacing = 0;  // m
};
TrackPositions trackPositions(double distance, double step);

// Where a force stands: the direction of travel and the horizontal across
// it (outwards from the centre on an arc), both unit vectors.
struct TrackDirections {
  Vec3 along;
  Vec3 across;
};

// Appends to `list` the global force record of force `i` (0-based) of `set`
// standing at `point` in scheme `scheme`: a rail set's force takes the
// class factor and has the wagon load `wagonShare` metres long (the part of
// the wagons' load the locomotive stands on) deducted. Plane models take
// the braking along X and the vertical along Z (kinds 1, 4) or Y (kinds 3,
// 8); other models resolve braking and lateral components in `directions`.
void AddMovingForceRecord(const TMovingLoadRec& set, std::size_t i, ModelKind kind, const TrackDirections& directions,
                          const Vec3& point, double wagonShare, std::int32_t scheme,
                          std::vector<TMovingForceRec>& list);

// Whether the picked points make a track: 2 for a straight track, 3 for an
// arc, with the end at the start's height (a straight track of a solid
// model may slope).
enum class TrackCheck { Accepted, WrongPointCount, NotLevel };
TrackCheck checkTrack(const std::vector<Vec3>& points, bool straight, ModelKind kind);

// The forces of one scheme that stand on the track but on no bar of the
// model, so the scheme carries less than its vehicle or wagons bring.
using OffModelForces = SchemeForceLoss;

// The schemes of one track in their order: their records and their forces,
// numbered from `firstScheme`. A force off the model is left out of its
// scheme; `offModel` names the schemes that lost any while the force stood
// on the track (not the forces of a vehicle still entering or leaving it).
struct GeneratedSchemes {
  std::vector<TLoadSchemeRec> schemes;
  std::vector<TMovingForceRec> forces;
  std::vector<OffModelForces> offModel;
  std::int32_t positions = 0;  // vehicle positions tried, with or without a scheme
};
GeneratedSchemes generatePositions(const ModelStore& store, const TMovingLoadRec& set,
                                   const std::vector<Vec3>& points, bool straight, std::int32_t firstScheme);

// A checked track of `set` (its last track slot, taken by the dialog's
// "OK") generated into the job: the track's points stored in that slot, the
// schemes appended after the header's scheme count in <job>.WAR with their
// forces in <job>.SRU, the set written to <job>.DRU (a user set as record
// `recordNumber`, a road or rail set as the only one) and the header with
// the new scheme count. Without any scheme the track is taken back. Gives
// the number of new schemes and the schemes that lost forces off the model;
// on an error the job's files and `store`'s header are as they were.
struct TrackGeneration {
  std::int32_t added = 0;
  std::vector<OffModelForces> offModel;
};
Result<TrackGeneration> generateMovingLoadSchemes(ModelStore& store, TMovingLoadRec& set,
                                                  const std::vector<Vec3>& points, bool straight);


// Removes every moving load: the schemes holding moving forces leave every
// kind file and the later schemes move down, then <job>.DRU and <job>.SRU
// go, with the added variants and combination sets; the header (moving-load
// state 0) is written last.
Status deleteMovingLoads(ModelStore& store);

}  // namespace tarvo
