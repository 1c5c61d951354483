/*
 * Checks moving-load sets on their way in from files and turns dialog values into such sets. Bytes
 * of the job file and of a user's own file pass through one decoder, which stops at the first bad
 * record, so a caller gets either every set or an error. In the dialog's direction a set is built
 * or copied, given one more track and handed back only if nothing was refused. Both directions
 * share the step and span check.
 */
#include "vavez/loads/moving_sets.h"

#include <algorithm>
#include <cctype>

#include "common/core/number_format.h"
#include "jobfiles/bound_files.h"
#include "platform/core/file_system.h"

namespace tarvo {

namespace {

constexpr std::size_t kSetSize = TMovingLoadRec::kSize;
// Offsets into the raw record, so kind and counts can be tested before decode is called; byte 0
// holds the length of the name.
constexpr std::size_t kKindByte = 51;
constexpr std::size_t kForceCountByte = 168;
constexpr std::size_t kTrackCountByte = 3376;

Status damagedSet(const std::filesystem::path& file, std::size_t record, const std::string& what) {
  return Status::damaged("Plik " + file.string() + ", zestaw " + std::to_string(record + 1) + ": " + what);
}

}  // namespace

Result<std::vector<TMovingLoadRec>> decodeMovingLoadSets(const std::vector<std::uint8_t>& bytes,
                                                         const std::filesystem::path& file) {
  // With records of 4840 bytes, 9680 bytes give two sets and 5000 are refused. Zero bytes pass and
  // give an empty list, so a caller that needs a set must check for that.
  if (bytes.size() % kSetSize != 0)
    return Status::damaged("Plik " + file.string() + ": " + std::to_string(bytes.size()) +
                           " bajtów to nie całe zestawy sił ruchomych po " + std::to_string(kSetSize));
  std::vector<TMovingLoadRec> sets;
  for (std::size_t k = 0; k < bytes.size() / kSetSize; ++k) {
    const std::uint8_t* b = bytes.data() + k * kSetSize;
    if (b[0] > TMovingLoadRec::kNameField - 1)
      return damagedSet(file, k, "opis o długości " + std::to_string(b[0]) + ", najwyżej 50");
    if (b[kKindByte] < 1 || b[kKindByte] > 3)
      return damagedSet(file, k, "rodzaj " + std::to_string(b[kKindByte]) + " poza 1..3");
    if (b[kForceCountByte] < 1 || b[kForceCountByte] > TMovingLoadRec::kMaxForces)
      return damagedSet(file, k, "liczba sił " + std::to_string(b[kForceCountByte]) + " poza 1..80");
    if (b[kTrackCountByte] > TMovingLoadRec::kMaxTracks)
      return damagedSet(file, k, "liczba torów " + std::to_string(b[kTrackCountByte]) + ", najwyżej 20");
    TMovingLoadRec set = TMovingLoadRec::decode(b);
    // Only a rail set has its wagon load tested; the other kinds pass 0, which switches the span
    // check off.
    const bool rail = set.kind == static_cast<std::uint8_t>(MovingLoadKind::Rail);
    switch (checkStepAndSpan(set.stepLength, rail ? set.wagonLoad : 0, set.spanLength)) {
      case SetRefusal::StepTooShort:
        return damagedSet(file, k, "długość kroku " + std::to_string(set.stepLength) + " m, najmniej 0.01 m");
      case SetRefusal::NoWagonSpan:
        return damagedSet(file, k, "obciążenie wagonami bez długości przęsła");
      default: break;
    }
    sets.push_back(set);
  }
  return sets;
}

SetRefusal checkStepAndSpan(double step, double wagonLoad, double wagonSpan) {
  // The comparisons are negated so that a NaN is refused too, since NaN >= 0.01 is false. The span
  // matters only with a wagon load: load 0 with span 0 passes.
  if (!(step >= kMinimumStep)) return SetRefusal::StepTooShort;
  if (wagonLoad != 0 && !(wagonSpan > 0)) return SetRefusal::NoWagonSpan;
  return SetRefusal::None;
}

const char* refusalMessage(SetRefusal refusal) {
  switch (refusal) {
    case SetRefusal::StepTooShort: return "Długość kroku nie może być mniejsza od 0.01 m";
    case SetRefusal::NoWagonSpan: return "Długość przęsła musi być większa od zera";
    default: return nullptr;
  }
}

Result<std::vector<TMovingLoadRec>> readMovingLoadSets(const JobFiles& job) {
  if (!job.exists(files::kDRU.extension())) return std::vector<TMovingLoadRec>{};
  const std::filesystem::path file = job.path(files::kDRU.extension());
  auto bytes = readWholeFile(file);
  if (!bytes) return bytes.status();
  return decodeMovingLoadSets(*bytes, file);
}

Result<TMovingLoadRec> readMovingLoadSet(const JobFiles& job, std::size_t n) {
  auto sets = readMovingLoadSets(job);
  if (!sets) return sets.status();
  if (n < 1 || n > sets->size())
    return Status::notFound("Plik " + job.path(files::kDRU.extension()).string() + ": brak zestawu " +
                            std::to_string(n));
  return (*sets)[n - 1];
}

Result<std::uint8_t> lastSetNumber(const JobFiles& job) {
  auto sets = readMovingLoadSets(job);
  if (!sets) return sets.status();
  return sets->empty() ? std::uint8_t{0} : sets->back().recordNumber;
}

Result<TMovingLoadRec> readUserSetFile(const std::filesystem::path& file) {
  auto bytes = readWholeFile(file);
  if (!bytes) return bytes.status();
  // The decoder accepts zero bytes, and front() on an empty vector is undefined, so an empty file
  // has to stop here.
  if (bytes->empty()) return Status::damaged("Plik " + file.string() + ": pusty, brak zestawu sił ruchomych");
  auto sets = decodeMovingLoadSets(*bytes, file);
  if (!sets) return sets.status();
  return sets->front();
}

Status writeUserSetFile(const std::filesystem::path& file, const TMovingLoadRec& set) {
  std::vector<std::uint8_t> bytes(kSetSize);
  set.encode(bytes.data());
  return writeFileAtomically(file, bytes);
}

TMovingLoadRec buildUserSet(const UserSetValues& values, std::uint8_t lastNumber) {
  TMovingLoadRec set;
  set.name = values.name.empty() ? kDefaultUserSetName : cutToCharacters(values.name, TMovingLoadRec::kNameField - 1);
  set.kind = static_cast<std::uint8_t>(MovingLoadKind::UserDefined);
  set.recordNumber = lastNumber;
  set.loadMultiplier = values.loadFactor;
  set.dynamicMultiplier = values.dynamicFactor;
  set.stepLength = values.step;
  // Forces past the 80th are left out, which keeps the index inside the record's arrays and the
  // count within its one byte.
  const std::size_t n = std::min(values.forces.size(), kMaxUserForces);
  set.forceCount = static_cast<std::uint8_t>(n);
  for (std::size_t k = 0; k < n; ++k) {
    const UserForce& f = values.forces[k];
    set.forces[k] = {f.vertical, f.braking, f.lateral};
    set.forcePositions[k] = {f.xr, f.yr};
  }
  return set;
}

bool zeroArea(const TrackChoice& track) { return track.forceModel > 0 && track.areaSide == 0; }

bool addTrack(TMovingLoadRec& set, bool straight) {
  if (set.trackCount >= TMovingLoadRec::kMaxTracks) return false;
  set.straightTracks[set.trackCount] = straight ? 1 : 0;
  ++set.trackCount;
  return true;
}

SetRefusal userSetOk(TMovingLoadRec& set, std::uint8_t& movingLoadState, bool existingUserSet,
                     const UserSetValues& values, const TrackChoice& track, std::uint8_t lastNumber) {
  if (zeroArea(track)) return SetRefusal::ZeroArea;
  const bool rebuild = movingLoadState == 0 || !existingUserSet;
  // A stored set keeps its step, which its reader has checked.
  if (rebuild)
    if (SetRefusal r = checkStepAndSpan(values.step, 0, 0); r != SetRefusal::None) return r;
  // The changes go to a copy, so a refusal, even TracksFull further down, leaves the caller's set
  // and state untouched.
  TMovingLoadRec next = rebuild ? buildUserSet(values, lastNumber) : set;
  if (!addTrack(next, track.straight)) return SetRefusal::TracksFull;
  // buildUserSet stored the last number as it was, so a last number of 2 makes the new set 3. A
  // further track on a stored set that is not rebuilt keeps its number.
  if (!existingUserSet) ++next.recordNumber;
  next.pickTolerance = track.tolerance;
  next.distribution = track.forceModel;
  if (track.forceModel > 0) next.spreadSide = track.areaSide;
  set = next;
  if (rebuild) movingLoadState = static_cast<std::uint8_t>(MovingLoadKind::UserDefined);
  return SetRefusal::None;
}

bool addUserForce(std::vector<UserForce>& list, UserForce force, std::optional<double> brakingPercent) {
  if (list.size() >= kMaxUserForces) return false;
  // Braking of 20 percent on a vertical force of 50 gives 10 and replaces the value the force came
  // with; without a percentage that value stays.
  if (brakingPercent) force.braking = *brakingPercent * force.vertical / 100;
  list.push_back(force);
  return true;
}

void removeUserForce(std::vector<UserForce>& list, std::size_t index) {
  if (index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

void applyBraking(std::vector<UserForce>& list, double percent) {
  for (UserForce& f : list) f.braking = percent * f.vertical / 100;
}

std::vector<UserForce> forcesOfSet(const TMovingLoadRec& set) {
  std::vector<UserForce> list;
  const std::size_t n = std::min<std::size_t>(set.forceCount, TMovingLoadRec::kMaxForces);
  // The record keeps vertical, braking and lateral in slots 0, 1 and 2, while UserForce is filled
  // here in the order braking, lateral, vertical. Changing either order alone would mix up the
  // components.
  for (std::size_t k = 0; k < n; ++k)
    list.push_back({set.forces[k][1], set.forces[k][2], set.forces[k][0], set.forcePositions[k][0],
                    set.forcePositions[k][1]});
  return list;
}

std::optional<std::size_t> setNumberOfCaption(const std::string& caption) {
  std::string text;
  for (char ch : caption)
    if (ch != '&') text += ch;
  // "&3.Name" gives 3. Without a dot, find returns npos and the whole text is taken, so "12" gives
  // 12 and "Name" gives nothing.
  const std::size_t dot = text.find('.');
  const std::string digits = text.substr(0, dot);
  // all_of is true for an empty range, so empty text needs its own test. The cast is there because
  // isdigit is undefined for negative char values, which non-ASCII letters can have.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); }))
    return std::nullopt;
  return static_cast<std::size_t>(std::stoul(digits));
}

}  // namespace tarvo
