/*
 * Carries new node and bar numbers, and a limit on load schemes, into the job files whose records
 * refer to them. The table says where the references lie in each record, NumberMap translates
 * them, and renumberDependentFiles walks the table and stages the files that change in the
 * caller's commit. It writes nothing to disk itself, so the caller must commit.
 */
#include "vavez/core/dependent_files.h"

#include "jobfiles/bound_files.h"
#include "platform/core/byte_codec.h"
#include "platform/core/record_file.h"

namespace tarvo {

// Closes the gaps left by removed items: kept = {true, false, true} gives {1, 0, 2}, so old 1
// stays 1, old 2 is gone and old 3 becomes 2.
NumberMap NumberMap::fromKept(const std::vector<bool>& kept) {
  NumberMap m;
  m.identity_ = false;
  m.newNumber_.resize(kept.size());
  std::int32_t next = 0;
  for (std::size_t i = 0; i < kept.size(); ++i) m.newNumber_[i] = kept[i] ? ++next : 0;
  return m;
}

// Entry i holds the new number of old number i + 1; 0 marks a removed item.
NumberMap NumberMap::fromNumbers(std::vector<std::int32_t> newNumbers) {
  NumberMap m;
  m.identity_ = false;
  m.newNumber_ = std::move(newNumbers);
  return m;
}

// The identity map passes any number through, even 0 or a negative one. Otherwise a number outside
// 1..size has no counterpart, just like a removed one.
std::optional<std::int32_t> NumberMap::map(std::int32_t number) const {
  if (identity_) return number;
  if (number < 1 || static_cast<std::size_t>(number) > newNumber_.size()) return std::nullopt;
  const std::int32_t mapped = newNumber_[static_cast<std::size_t>(number) - 1];
  if (mapped == 0) return std::nullopt;
  return mapped;
}

namespace {

constexpr auto N = ReferenceTarget::Node;
constexpr auto B = ReferenceTarget::Bar;
constexpr auto S = ReferenceTarget::SubsoilElement;
constexpr auto Own = ReferenceRole::Owner;
constexpr auto Opt = ReferenceRole::Optional;

// The record size comes from the file's binding, so the table cannot give a
// file another file's layout.
template <typename T>
DependentFile dependent(const JobFile<T>& file, std::vector<ReferenceField> references,
                        std::optional<std::size_t> loadSchemeOffset, bool subsoilElements = false) {
  return {file.extension(), T::kSize, std::move(references), loadSchemeOffset, subsoilElements};
}

// Plane elements are never removed by a purge of bars, so their references
// (.ZME, .CIS, the element of .LIP, .TEP, .SKP) stay as they are; .TEP and
// .SKP are listed for the scheme limit only. Taper points (.KIZ) and the
// forces of .SRU, .SPR and .DRU are given by position and never change.
const std::vector<DependentFile>& table() {
  // Each reference is a byte offset, a target and a role; the last number is the offset of the
  // load scheme. Order matters: .EGR must precede .ZMG, whose owners are translated by the map
  // that the .EGR pass produces.
  static const std::vector<DependentFile> entries = {
      dependent(files::kPOD, {{0, N, Own}, {4, N, Opt}, {8, N, Opt}, {12, N, Opt}, {16, N, Opt}}, {}),
      dependent(files::kZMP, {{4, N, Own}}, {}),
      dependent(files::kNPD, {{0, N, Own}}, {}),
      dependent(files::kWIE, {{0, N, Own}, {4, N, Opt}}, {}),
      dependent(files::kZAL, {{0, N, Own}, {4, N, Own}}, {}),
      dependent(files::kEGR, {{0, B, Own}, {4, N, Opt}, {8, N, Opt}}, {}, true),
      dependent(files::kKIW, {{0, N, Own}}, {}),
      dependent(files::kZMB, {{0, B, Own}}, {}),
      dependent(files::kZMG, {{0, S, Own}}, {}),
      dependent(files::kMAS, {{0, N, Own}}, {}),
      dependent(files::kIMP, {{8, N, Own}}, {}),
      dependent(files::kSKU, {{0, N, Own}}, 4),
      dependent(files::kLIP, {{4, N, Own}, {8, N, Own}}, 12),
      dependent(files::kTEW, {{0, N, Own}}, 4),
      dependent(files::kTEO, {{0, N, Own}}, 4),
      dependent(files::kPRW, {{0, N, Own}}, 4),
      dependent(files::kLIB, {{0, B, Own}}, 12),
      dependent(files::kTEB, {{0, B, Own}}, 4),
      dependent(files::kSKB, {{0, B, Own}}, 4),
      dependent(files::kMON, {{0, B, Own}}, 4),
      dependent(files::kTEP, {}, 4),
      dependent(files::kSKP, {}, 4),
  };
  return entries;
}

}  // namespace

std::span<const DependentFile> dependentFiles() { return table(); }

Status renumberDependentFiles(const JobFiles& job, ModelKind modelKind, const Renumbering& renumbering,
                              FileSetCommit& commit) {
  // Stays the identity when .EGR is absent or skipped for a model that is not a bar model, so .ZMG
  // keeps its numbers.
  NumberMap subsoil = NumberMap::identity();
  for (const DependentFile& file : table()) {
    if (file.subsoilElements && !isBarModel(modelKind)) continue;
    const auto path = job.path(file.extension);
    std::vector<std::uint8_t> source;
    // Content already staged in this commit wins over the file on disk; reading the disk would
    // lose those earlier changes.
    if (const auto* pending = commit.pending(path)) {
      source = *pending;
    } else {
      if (!job.exists(file.extension)) continue;
      auto bytes = RecordFile(path, file.recordSize).readAll();
      if (!bytes) return bytes.status();
      source = std::move(*bytes);
    }
    std::vector<std::uint8_t> result;
    std::vector<bool> kept;
    for (std::size_t at = 0; at + file.recordSize <= source.size(); at += file.recordSize) {
      std::vector<std::uint8_t> record(source.begin() + static_cast<std::ptrdiff_t>(at),
                                       source.begin() + static_cast<std::ptrdiff_t>(at + file.recordSize));
      bool keep = true;
      // With a limit of 3 a record of scheme 4 is dropped and one of scheme 3 stays.
      if (file.loadSchemeOffset && renumbering.schemeLimit &&
          decodeI32(record.data() + *file.loadSchemeOffset) > *renumbering.schemeLimit)
        keep = false;
      for (const ReferenceField& ref : file.references) {
        if (!keep) break;
        const NumberMap& map = ref.target == N ? renumbering.nodes : ref.target == B ? renumbering.bars : subsoil;
        const std::int32_t number = decodeI32(record.data() + ref.offset);
        // Zero or less means no reference in an optional field and is left alone. An optional
        // reference to a removed item becomes 0, while a lost owner drops the whole record.
        if (ref.role == Opt && number <= 0) continue;
        const auto mapped = map.map(number);
        if (!mapped && ref.role == Own) keep = false;
        encodeI32(record.data() + ref.offset, mapped.value_or(0));
      }
      // One flag per old record, in file order, because a subsoil element's number is its record's
      // position in .EGR.
      kept.push_back(keep);
      if (keep) result.insert(result.end(), record.begin(), record.end());
    }
    if (file.subsoilElements) subsoil = NumberMap::fromKept(kept);
    // An unchanged file is not staged; one that lost all its records is staged empty.
    if (result != source) commit.replace(path, std::move(result));
  }
  return Status::ok();
}

}  // namespace tarvo
