#pragma once
// Moving-load sets without windows: the sets of <job>.DRU and the user files
// of one set, both checked where they enter; the user-defined set built from
// its dialog's values and the "OK" step that adds its track; the dialog's
// list of forces. The road and rail vehicles are in vehicle_loads.h.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "jobfiles/codes.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/load_type_records.h"
#include "platform/core/status.h"
#include "vavez/loads/user_force.h"

namespace tarvo {

// The scheme record holds exclusion groups 1..10 and the exclusion group of
// a set's positions is its number: more sets, or S vehicles, would combine
// as independent schemes.
inline constexpr std::uint8_t kMaxExclusionGroups = 10;
inline constexpr const char* kDefaultUserSetName = "Siły ruchome";

// A file of whole 4840-byte records (at least one for a user file) whose
// sets have 1..80 forces, at most 20 tracks, a name of at most 50
// characters, a kind 1..3, a step of at least kMinimumStep and, for a rail
// set with wagon load, a wagon span above 0; anything else is damaged and
// named.
Result<std::vector<TMovingLoadRec>> decodeMovingLoadSets(const std::vector<std::uint8_t>& bytes,
                                                         const std::filesystem::path& file);

// Every set of <job>.DRU; a missing file holds none.
Result<std::vector<TMovingLoadRec>> readMovingLoadSets(const JobFiles& job);
// Set n (record n - 1); missing file or record: an error naming the file.
Result<TMovingLoadRec> readMovingLoadSet(const JobFiles& job, std::size_t n);
// The number of the last set of <job>.DRU; 0 without the file.
Result<std::uint8_t> lastSetNumber(const JobFiles& job);

// The user file of one set ("*.DRU" chosen in the dialog): its first record.
Result<TMovingLoadRec> readUserSetFile(const std::filesystem::path& file);
// Rewrites the file whole with the one record.
Status writeUserSetFile(const std::filesystem::path& file, const TMovingLoadRec& set);

// The values of the user-set dialog that go into the record.
struct UserSetValues {
  std::string name;  // empty: kDefaultUserSetName
  double loadFactor = 0;
  double dynamicFactor = 0;
  double step = 0;  // m
  std::vector<UserForce> forces;
};

// The new track and its force model, taken by every "OK".
struct TrackChoice {
  bool straight = true;
  double tolerance = 0;         // m
  std::uint8_t forceModel = 0;  // item of " Model oddziaływania siły "
  double areaSide = 0;          // m, taken when forceModel > 0
};

// Why an "OK" keeps its dialog open; nothing is changed then.
enum class SetRefusal {
  None,
  ZeroArea,        // "Nie może być zerowe pole" / "oddziaływania siły ruchomej"
  TracksFull,      // the record's 20 track slots are taken
  VehiclesFull,    // "Max.liczba pojazdów=10"
  StepTooShort,    // a step below kMinimumStep would never end the positions
  NoWagonSpan,     // wagon load without a span would never end the wagon segments
};

inline constexpr double kMinimumStep = 0.01;  // m
// The message a dialog shows for a refusal of its values; null for the
// refusals that have their own handling.
const char* refusalMessage(SetRefusal refusal);
// The step and the wagon span a set can be generated with.
SetRefusal checkStepAndSpan(double step, double wagonLoad, double wagonSpan);

// A set cleared whole and filled from the dialog: kind 3, the name cut to
// 50 characters, number `lastNumber` (the "OK" adds one for a new set).
TMovingLoadRec buildUserSet(const UserSetValues& values, std::uint8_t lastNumber);

// "OK" of the user-set dialog on the set being made or extended and the
// header's moving-load state: a new set (or one whose job file went) is
// rebuilt from the dialog and numbered after the last set; every "OK" adds
// one track and takes the tolerance and force model.
SetRefusal userSetOk(TMovingLoadRec& set, std::uint8_t& movingLoadState, bool existingUserSet,
                     const UserSetValues& values, const TrackChoice& track, std::uint8_t lastNumber);

// The spread area of a force model above one force must not be 0.
bool zeroArea(const TrackChoice& track);
// Adds one track of the kind chosen; false when the 20 slots are taken.
bool addTrack(TMovingLoadRec& set, bool straight);

// The dialog's list of forces.
inline constexpr std::size_t kMaxUserForces = TMovingLoadRec::kMaxForces;
// Appends `force`; with braking ticked its Xs is `brakingPercent` of Zs.
// False with 80 forces already there ("Max.liczba sił=80").
bool addUserForce(std::vector<UserForce>& list, UserForce force, std::optional<double> brakingPercent);
void removeUserForce(std::vector<UserForce>& list, std::size_t index);
// Every force's Xs becomes `percent` of its Zs.
void applyBraking(std::vector<UserForce>& list, double percent);
std::vector<UserForce> forcesOfSet(const TMovingLoadRec& set);

// The set number of a menu item's caption "n.name": "&" left out, the
// digits before the first "."; nothing when there are none.
std::optional<std::size_t> setNumberOfCaption(const std::string& caption);

}  // namespace tarvo
