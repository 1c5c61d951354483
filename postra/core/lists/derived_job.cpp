/*
 * Builds a new job on disk from one load variant of the shown job and makes it the current one.
 * CreateDerivedJob resolves and checks the target name, copies the shown job's files into a
 * temporary folder, lets derive rewrite that copy, then moves it to the target. While deriving,
 * the shown job is only read, and every write goes through the JobFiles of the copy. A Status is
 * passed along the whole chain, so the first failure stops the remaining steps and the state keeps
 * its old path.
 */
#include "postra/core/lists/derived_job.h"

#include <algorithm>
#include <array>

#include "jobfiles/bound_files.h"
#include "platform/core/byte_codec.h"
#include "platform/core/file_system.h"

namespace tarvo {

namespace {

// A load-kind file as the derivation filters it: the flag of the scheme
// record, the files it reads (the second only when the first is missing),
// their record size and the offset of the scheme number, and the files
// that go when the new scheme has no loads of the kind.
struct KindFile {
  LoadKind flag;
  std::array<std::string_view, 2> read;
  std::size_t size, schemeAt;
  // May name a companion that is never filtered: TYC goes with CIS, and TYW with PRW, only when
  // the scheme lacks the kind.
  std::array<std::string_view, 2> dropped;
};
// Records are walked as raw bytes, so size must equal the stride in the file. The scheme number
// lies at offset 12 in the two line-load files and at 4 in the others.
constexpr KindFile kKindFiles[] = {
    {LoadKind::NodalForces, {"SKU", ""}, 32, 4, {"SKU", ""}},
    {LoadKind::BarLineLoads, {"LIB", ""}, 28, 12, {"LIB", ""}},
    {LoadKind::PlateLineLoads, {"LIP", ""}, 28, 12, {"LIP", ""}},
    {LoadKind::PressureLoads, {"CIS", ""}, 24, 4, {"TYC", "CIS"}},
    {LoadKind::NodeTemperatures, {"TEM", ""}, 16, 4, {"TEM", ""}},
    {LoadKind::BarTemperatureIncrements, {"TEB", ""}, 16, 4, {"TEB", ""}},
    {LoadKind::PlateTemperatureIncrements, {"TEP", ""}, 16, 4, {"TEP", ""}},
    {LoadKind::BarShrinkage, {"SKB", ""}, 12, 4, {"SKB", ""}},
    {LoadKind::PlateShrinkage, {"SKP", ""}, 12, 4, {"SKP", ""}},
    {LoadKind::Tensioning, {"MON", "MOS"}, 16, 4, {"MON", "MOS"}},
    {LoadKind::InitialDisplacements, {"PRW", ""}, 36, 4, {"PRW", "TYW"}},
};

constexpr std::uint8_t kCableLimitedByEuler = 2, kCableWithLimit = 3;

Status removeFiles(const JobFiles& job, const std::array<std::string_view, 2>& extensions) {
  for (std::string_view e : extensions)
    if (!e.empty())
      if (Status s = job.remove(e); !s) return s;
  return Status::ok();
}

// The records of one kind file that `keep` accepts, their scheme number
// renumbered by `renumber` (0 keeps it).
template <typename Keep>
Status filterKindFile(const JobFiles& job, const KindFile& k, TLoadSchemeRec& scheme, Keep keep, std::int32_t renumber) {
  // A kind not flagged in the scheme loses its files even if they hold records. A flagged kind
  // without a file loses its flag instead, so scheme is also an output here.
  if (!scheme.hasLoadKind(k.flag)) return removeFiles(job, k.dropped);
  std::string_view ext = k.read[0];
  if (!job.exists(ext) && !k.read[1].empty() && job.exists(k.read[1])) ext = k.read[1];
  if (!job.exists(ext)) {
    scheme.setLoadKind(k.flag, false);
    return Status::ok();
  }
  const RecordFile file(job.path(ext), k.size);
  auto bytes = file.readAll();
  if (!bytes) return bytes.status();
  std::vector<std::uint8_t> kept;
  // An incomplete record at the end of the file fails this condition and is left out of the
  // rewritten file.
  for (std::size_t at = 0; at + k.size <= bytes->size(); at += k.size) {
    std::uint8_t* record = bytes->data() + at;
    if (!keep(decodeI32(record + k.schemeAt))) continue;
    if (renumber != 0) encodeI32(record + k.schemeAt, renumber);
    kept.insert(kept.end(), record, record + k.size);
  }
  return file.rewrite(kept);
}

// Counts UTF-8 characters by their lead bytes so that the cut never splits one: "żółw" with limit
// 2 steps over two 2-byte letters and returns the first 4 bytes.
std::string cutToCharacters(const std::string& text, std::size_t limit) {
  std::size_t count = 0, at = 0;
  while (at < text.size()) {
    if (count == limit) return text.substr(0, at);
    const auto lead = static_cast<unsigned char>(text[at]);
    at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    ++count;
  }
  return text;
}

// The files of the new job in `work`, copied from the shown job, turned
// into the derived job.
Status derive(const ResultsState& s, const JobFiles& work, const DerivedJobRequest& r) {
  const TJobHeaderRec& source = s.JobHeader;
  TJobHeaderRec h = source;
  h.title = cutToCharacters(r.description, 80);
  h.staticIterationLimit = static_cast<std::uint8_t>(std::clamp(r.iterations, 0, 255));
  h.analysisKind = r.analysisKind;
  h.iterationAccuracy = static_cast<float>(r.accuracy);
  h.loadMultiplier = static_cast<float>(r.multiplier);
  // Only a source with analysis kind 0 has a variant to extract. For other sources the variant is
  // ignored, and the copied loads stay as they are under the new header settings.
  if (source.analysisKind == 0) {
    const std::int32_t b = source.schemeCount, v = r.variant;
    if (v < 1 || v > source.schemeCount + source.addedVariantCount) return Status::invalid("Nie ma takiego wariantu");
    h.schemeCount = 1;
    // The sign tells the two sorts apart: with 3 schemes, variant 2 is stored as -2 and added
    // variant 5 as 5.
    h.derivedFromVariant = v > b ? v : -v;
    h.naturalVibration = 0;
    h.addedVariantCount = 0;
    h.readOnly = 0;
    if (source.subsoilKind == 1) h.subsoilKind = 4;
    auto schemes = s.job.readAll(files::kWAR);
    if (!schemes) return schemes.status();
    // WAR is indexed by variant number, added variants following the schemes, so a file shorter
    // than the header promises must be caught before the access below.
    if (static_cast<std::size_t>(v) > schemes->size()) return Status::damaged(s.job.path("WAR").string());
    const TLoadSchemeRec& chosen = (*schemes)[static_cast<std::size_t>(v - 1)];
    TLoadSchemeRec scheme;
    if (v <= b) {
      scheme = chosen;
      // For variant 2, only records numbered 2 survive and become 1, the only scheme of the new
      // job.
      for (const KindFile& k : kKindFiles)
        if (Status st = filterKindFile(work, k, scheme, [v](std::int32_t n) { return n == v; }, 1); !st) return st;
      // A stale factor file of the shown job means nothing for one scheme.
      if (Status st = work.remove("DEF"); !st) return st;
    } else {
      h.readOnly = 1;
      if (!s.job.exists("DOD")) return Status::notFound(s.job.path("DOD").string());
      auto added = s.job.readAll(files::kDOD);
      if (!added) return added.status();
      // One factor per scheme, at index number minus 1. Schemes the variant does not mention stay
      // at 0 and contribute nothing.
      std::vector<double> factors(static_cast<std::size_t>(std::max(b, 0)), 0.0);
      for (const TAddedVariantRec& a : *added)
        if (a.variant == v && a.component >= 1 && a.component <= b)
          factors[static_cast<std::size_t>(a.component - 1)] = a.factor;
      // The merged scheme carries the united flags, which no longer tell whose loads they were.
      // These per-scheme copies keep out line-load and pressure records of a contributing scheme
      // that has the kind switched off.
      std::vector<std::uint8_t> edgeLoads(factors.size()), pressures(factors.size());
      for (std::size_t k = 0; k < factors.size() && k < schemes->size(); ++k) {
        const TLoadSchemeRec& base = (*schemes)[k];
        edgeLoads[k] = base.hasLoadKind(LoadKind::PlateLineLoads);
        pressures[k] = base.hasLoadKind(LoadKind::PressureLoads);
        if (factors[k] == 0) continue;
        // Gravity is summed already multiplied: factors 1.35 and 1.5 on components -1 and 0 give
        // -1.35. The load records keep their values, and their factors go to DEF.
        for (std::size_t c = 0; c < 3; ++c)
          scheme.gravity[c] = static_cast<float>(scheme.gravity[c] + factors[k] * base.gravity[c]);
        for (std::size_t f = 1; f < kLoadKindCount; ++f) scheme.loadKinds[f] |= base.loadKinds[f];
      }
      auto contributes = [&](std::int32_t n) {
        return n >= 1 && n <= b && factors[static_cast<std::size_t>(n - 1)] != 0;
      };
      for (const KindFile& k : kKindFiles) {
        auto keep = [&](std::int32_t n) {
          if (!contributes(n)) return false;
          if (k.flag == LoadKind::PlateLineLoads) return edgeLoads[static_cast<std::size_t>(n - 1)] != 0;
          if (k.flag == LoadKind::PressureLoads) return pressures[static_cast<std::size_t>(n - 1)] != 0;
          return true;
        };
        // Renumbering is off here because the records must keep their old scheme numbers: record n
        // of DEF, written below, holds the factor of scheme n.
        if (Status st = filterKindFile(work, k, scheme, keep, 0); !st) return st;
      }
      std::vector<TDerivedLoadFactorRec> records;
      for (double f : factors) records.push_back({f});
      if (Status st = work.typed(files::kDEF).rewrite(records); !st) return st;
      if (Status st = work.remove("DOD"); !st) return st;
    }
    // Must follow the filtering, which may have removed either file; TYL stays as long as one of
    // the two line-load files does.
    if (!work.exists("LIB") && !work.exists("LIP"))
      if (Status st = work.remove("TYL"); !st) return st;
    scheme.plusFactor = scheme.minusFactor = 1.0f;
    scheme.name = chosen.name;
    // Leaves a single record in WAR, matching the scheme count of 1 set in the header.
    if (Status st = work.typed(files::kWAR).rewrite({scheme}); !st) return st;
    // Cables slack in the first case (no axial force) start switched off.
    std::vector<TSwitchedBarRec> slack;
    const RecordFile forces(s.job.path("SWB"), TBarForcesRec::kSize);
    // The smaller of the model's bar count and the header's active count, a negative one taken as
    // 0, keeps both the read and the CalcBars index in range.
    const auto bars = std::min<std::size_t>(s.model.CalcBars.size(), static_cast<std::size_t>(std::max(source.activeBarCount, 0)));
    auto first = forces.exists() ? forces.readRange(0, bars) : Result<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{});
    // A missing, failed or short read does not stop the derivation; it only means that no cable is
    // switched off here.
    if (first && first->size() == bars * TBarForcesRec::kSize)
      for (std::size_t k = 0; k < bars; ++k) {
        const std::uint8_t cable = s.model.CalcBars[k].kind;
        if (cable != kCableLimitedByEuler && cable != kCableWithLimit) continue;
        if (TBarForcesRec::decode(first->data() + k * TBarForcesRec::kSize).endForces[0] == 0)
          slack.push_back({static_cast<std::int32_t>(k + 1), 1});
      }
    if (!slack.empty())
      if (Status st = work.typed(files::kZMC).rewrite(slack); !st) return st;
  }
  // Outside the branch above, so these files also go when the source is itself a derived job.
  for (std::string_view e : {"PRS", "PRD", "SWP", "SWR", "SWG"})
    if (Status st = work.remove(e); !st) return st;
  // Holds both for kind 1 changed to 4 above and for a source that already had 4.
  if (h.subsoilKind == 4)
    for (std::string_view e : {"TGR", "EGR"})
      if (Status st = work.remove(e); !st) return st;
  // The header comes last, once the files it describes have been rewritten without error.
  return writeJobHeader(work.path("OGL"), h);
}

}  // namespace

// A bare "hala2" is placed in JobFolder, while "nowe/hala2" has a parent and stays as typed. The
// result can be passed through again, as CreateDerivedJob does.
std::filesystem::path derivedJobPath(const ResultsState& s, const std::string& text) {
  std::filesystem::path p(text);
  if (!p.has_parent_path() && !s.JobFolder.empty()) p = s.JobFolder / p;
  return p;
}

// An empty name is refused with the same message as an occupied one.
std::optional<std::string> derivedJobTaken(const ResultsState& s, const std::filesystem::path& path) {
  const JobFiles target(path);
  if (target.name().empty()) return "Takie zadanie już jest";
  if (!listJobFileSet(target).empty()) return "Takie zadanie już jest";
  std::error_code e;
  // With the error code overload a folder that cannot be compared gives false instead of throwing,
  // and the comparison with the shown job's name is then skipped.
  const bool sameFolder = std::filesystem::equivalent(target.folderOrCurrent(), s.job.folderOrCurrent(), e);
  if (sameFolder && namesJobFile(target.name() + ".OGL", s.job.name())) return "Takie zadanie już jest";
  return std::nullopt;
}

bool CreateDerivedJob(ResultsState& s, ResultsContext& c, const DerivedJobRequest& r) {
  const std::filesystem::path path = derivedJobPath(s, r.path.string());
  if (auto taken = derivedJobTaken(s, path)) {
    showWarning(c.ui, *taken, "(" + path.string() + ")");
    return false;
  }
  const JobFiles target(path);
  FileSystem& fs = fileSystem();
  // For target "hala2" this is ".hala2.nowe" in the same folder. The files inside already bear the
  // target's name.
  const std::filesystem::path temporary = target.folderOrCurrent() / ("." + target.name() + ".nowe");
  // Clears what an interrupted run may have left, so that old files cannot mix with the new copy.
  Status st = fs.removeAll(temporary);
  if (st) st = fs.createFolders(temporary);
  const JobFiles work(temporary, target.name());
  if (st) st = copyJobFileSet(s.job, work);
  if (st) st = derive(s, work, r);
  // Reached only when copying and deriving both succeeded, so a half-derived job never gets to the
  // target.
  if (st) st = renameJobFileSet(work, target);
  (void)fs.removeAll(temporary);
  if (!st) {
    showError(c.ui, "Nie można utworzyć nowego zadania", st.message());
    return false;
  }
  // Only the paths are switched; s.job is not reassigned here.
  s.JobPath = path;
  s.JobFolder = path.has_parent_path() ? path.parent_path() : std::filesystem::current_path();
  return true;
}

}  // namespace tarvo
