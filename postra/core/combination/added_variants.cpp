/*
 * Keeps user-defined load variants in step across a job's files: checks, stores, deletes, lists
 * and computes them. A definition is turned into new .DOD, .WAR and header contents that go to
 * disk in one commit, and the result blocks are then summed with the factors read back from .DOD.
 * The header in memory changes after a successful commit, so a failed one leaves it as it was.
 * Added variants are numbered from B + 1, after the B base variants, and their sums read base
 * blocks alone, so they can be recomputed in any order.
 */
#include "postra/core/combination/added_variants.h"

#include <algorithm>
#include <cmath>

#include "common/core/number_format.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_table.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/record_bytes.h"
#include "postra/core/combination/combination_sets.h"
#include "postra/core/combination/variant_choice.h"
#include "postra/core/state/file_faults.h"

namespace tarvo {

namespace {

constexpr std::size_t kNameLength = 40;

// Factor of each base variant 1..B (index c - 1) in added variant v.
Result<std::vector<double>> componentFactors(const ResultsState& state, std::int32_t variant) {
  // Factors start at 0, so a base variant that the records do not name contributes nothing. With B
  // = 3 and the records (4, 1, 1.5) and (4, 3, 0.9), variant 4 gets {1.5, 0, 0.9}.
  std::vector<double> factors(countOf(state.schemeCount()), 0.0);
  auto records = state.job.readAll(files::kDOD);
  if (!records) return records.status();
  for (const TAddedVariantRec& r : *records) {
    // Leaving early relies on .DOD being in ascending order of variant: a record placed after a
    // higher number would not be found. Code that rewrites the file has to keep that order.
    if (r.variant > variant) break;
    if (r.variant == variant && r.component >= 1 && static_cast<std::size_t>(r.component) <= factors.size())
      factors[static_cast<std::size_t>(r.component - 1)] = r.factor;
  }
  return factors;
}

// Reads base blocks 1..B of `file` (count records each), one at a time,
// handing each to `add` with its variant number; then writes `sum` at the
// variant's block.
template <typename T, typename Add>
Status combineFile(const ResultsState& state, const JobFile<T>& file, std::size_t count, std::int32_t variant,
                   std::vector<T>& sum, Add add) {
  // Blocks lie back to back, so with count = 10 variant 4 starts at record 30. One base block is
  // held at a time, which keeps memory use independent of B. The write comes after the last read,
  // so a read error leaves the variant's block in this file untouched.
  const TypedFile<T> typed = state.job.typed(file);
  for (std::int32_t c = 1; c <= state.schemeCount(); ++c) {
    auto block = typed.readRange(static_cast<std::size_t>(c - 1) * count, count);
    if (!block) return block.status();
    add(c, *block);
  }
  return typed.writeRange(static_cast<std::size_t>(variant - 1) * count, sum);
}

}  // namespace

std::string factorText(double factor) {
  std::string text = FormatReal(RealMode::Variable, 4, factor, 2, NumberFormat{});
  // Text with a comma is already a decimal, and a suffix after an exponent would garble it, so
  // ",0" goes only on text with neither.
  if (text.find_first_of(",E") == std::string::npos) text += ",0";
  return text;
}

bool CheckAddedVariantFile(const ResultsState& state, UserInterface& ui) {
  const TJobHeaderRec& h = state.JobHeader;
  // Without added variants the file is not looked at, so its absence is no error then.
  if (h.addedVariantCount <= 0) return true;
  if (!state.job.exists("DOD")) {
    reportMissingFile(state, ui, "DOD");
    return false;
  }
  const std::string file = "Uszkodzony plik: " + state.job.path("DOD").string();
  auto records = state.job.readAll(files::kDOD);
  if (!records) {
    showError(ui, file, "Powtórz obliczenia");
    return false;
  }
  if (records->empty()) {
    showError(ui, file, "Brak rekordów");
    return false;
  }
  // The sum is formed in 64 bits so that large counts in a damaged header cannot overflow. With B
  // = 3 and A = 2 the valid variants are 4 and 5, the valid components 1 to 3.
  const std::int64_t base = h.schemeCount, last = std::int64_t{h.schemeCount} + h.addedVariantCount;
  for (std::size_t k = 0; k < records->size(); ++k) {
    const TAddedVariantRec& r = (*records)[k];
    // A single NaN or infinite factor would spread into every sum it multiplies. The first bad
    // record ends the check and is shown by its number counted from 1.
    if (!std::isfinite(r.factor) || r.component < 1 || r.component > base || r.variant <= base || r.variant > last) {
      showError(ui, file, "Rekord " + std::to_string(k + 1));
      return false;
    }
  }
  return true;
}

// `variant` must lie above B, or the write would replace a base block. A quantity whose count is 0
// is skipped without opening its file. An error returns at once, so files earlier in the order may
// already hold the new block; running again is enough to redo them, as the base blocks are
// unchanged.
Status ComputeAddedVariants(const ResultsState& state, std::int32_t variant) {
  const TJobHeaderRec& h = state.JobHeader;
  auto factorsOrError = componentFactors(state, variant);
  if (!factorsOrError) return factorsOrError.status();
  const std::vector<double>& factor = *factorsOrError;
  auto f = [&](std::int32_t c) { return factor[static_cast<std::size_t>(c - 1)]; };

  const std::size_t nodes = countOf(h.calcNodeCount);
  if (nodes > 0) {
    std::vector<TNodeDisplacementRec> sum(nodes);
    Status s = combineFile(state, files::kPRS, nodes, variant, sum, [&](std::int32_t c, const auto& block) {
      for (std::size_t i = 0; i < nodes; ++i)
        for (std::size_t k = 0; k < 6; ++k) sum[i].values[k] += block[i].values[k] * f(c);
    });
    if (!s) return s;
  }
  const std::size_t bars = countOf(h.activeBarCount);
  if (bars > 0) {
    std::vector<TBarForcesRec> sum(bars);
    Status s = combineFile(state, files::kSWB, bars, variant, sum, [&](std::int32_t c, const auto& block) {
      for (std::size_t i = 0; i < bars; ++i)
        for (std::size_t k = 0; k < 12; ++k) {
          sum[i].intensities[k] += block[i].intensities[k] * f(c);
          sum[i].endForces[k] += block[i].endForces[k] * f(c);
        }
    });
    if (!s) return s;
  }
  const std::size_t supports = countOf(h.elasticSupportCount);
  if (supports > 0) {
    std::vector<TReactionRec> sum(supports);
    Status s = combineFile(state, files::kSWR, supports, variant, sum, [&](std::int32_t c, const auto& block) {
      for (std::size_t i = 0; i < supports; ++i) {
        // The identification and states stay those of the last base variant.
        sum[i].node = block[i].node;
        sum[i].supportWord = block[i].supportWord;
        sum[i].states = block[i].states;
        for (std::size_t k = 0; k < 6; ++k) sum[i].reactions[k] += block[i].reactions[k] * f(c);
      }
    });
    if (!s) return s;
  }
  const std::size_t elements = countOf(h.subsoilElementCount);
  if (elements > 0) {
    std::vector<TFoundationResultRec> sum(elements);
    // The record stores forces as float, so the totals are gathered in double and rounded once at
    // the end instead of at every term.
    std::vector<std::array<double, 15>> forces(elements);
    const TypedFile<TFoundationResultRec> swg = state.job.typed(files::kSWG);
    for (std::int32_t c = 1; c <= h.schemeCount; ++c) {
      auto block = swg.readRange(static_cast<std::size_t>(c - 1) * elements, elements);
      if (!block) return block.status();
      // The first base block supplies the fields other than the forces. Its own forces are
      // overwritten by the totals after the loop, so they are not counted twice.
      if (c == 1) sum = *block;
      for (std::size_t i = 0; i < elements; ++i)
        for (std::size_t k = 0; k < 15; ++k) forces[i][k] += static_cast<double>((*block)[i].forces[k]) * f(c);
    }
    for (std::size_t i = 0; i < elements; ++i)
      for (std::size_t k = 0; k < 15; ++k) sum[i].forces[k] = static_cast<float>(forces[i][k]);
    if (Status s = swg.writeRange(static_cast<std::size_t>(variant - 1) * elements, sum); !s) return s;
  }
  return Status::ok();
}

// A read failure gives the same empty list as a variant without records, so a caller cannot tell
// the two apart. A repeated component is listed each time it occurs.
std::vector<TAddedVariantRec> componentsOf(const ResultsState& state, std::int32_t variant) {
  std::vector<TAddedVariantRec> out;
  auto records = state.job.readAll(files::kDOD);
  if (!records) return out;
  for (const TAddedVariantRec& r : *records) {
    if (r.variant > variant) break;
    if (r.variant == variant) out.push_back(r);
  }
  return out;
}

DefinitionResult StoreAddedVariant(ResultsState& state, ResultsContext& context,
                                   const AddedVariantDefinition& definition) {
  TJobHeaderRec& h = state.JobHeader;
  const std::int32_t v = definition.variant;
  const std::int32_t base = h.schemeCount;
  // Decided before the header changes, because it selects between appending a .WAR record and
  // renaming one, and whether A grows.
  const bool isNew = v > state.variantCount();
  // A component beyond the base variants would be stored and add nothing.
  for (const AddedComponent& c : definition.components)
    if (c.component < 1 || c.component > base) {
      showError(context.ui, "Składnik " + std::to_string(c.component) + " nie jest wariantem bazowym (1.." +
                                std::to_string(base) + ")");
      return DefinitionResult::Refused;
    }
  std::vector<TAddedVariantRec> lines;
  // The test is made on the value as it will be stored: 1e-50 is not 0 as a double but becomes 0
  // as a float, and is dropped.
  for (const AddedComponent& c : definition.components)
    if (static_cast<float>(c.factor) != 0.0f) lines.push_back({v, c.component, static_cast<float>(c.factor)});
  if (lines.empty()) {
    showError(context.ui, "Nie zdefiniowano nowego wariantu");
    return DefinitionResult::Refused;
  }

  std::vector<TAddedVariantRec> dod;
  if (h.addedVariantCount > 0) {
    auto old = state.job.readAll(files::kDOD);
    if (!old) {
      showError(context.ui, old.message());
      return DefinitionResult::Failed;
    }
    bool inserted = false;
    // The new lines take the place of the variant's first old record and its other old records are
    // dropped, which keeps the order by variant. Old records for 4, 5, 5, 6 and one new line for 5
    // give 4, 5, 6.
    for (const TAddedVariantRec& r : *old) {
      if (r.variant != v) {
        dod.push_back(r);
      } else if (!inserted) {
        dod.insert(dod.end(), lines.begin(), lines.end());
        inserted = true;
      }
    }
    // A new variant has no old record, and as the highest number it belongs at the end.
    if (!inserted) dod.insert(dod.end(), lines.begin(), lines.end());
  } else {
    dod = lines;
  }

  auto table = readSchemeTable(state.job, h);
  if (!table) {
    showError(context.ui, table.message());
    return DefinitionResult::Failed;
  }
  const std::string name = definition.description.substr(0, kNameLength);
  std::vector<TLoadSchemeRec> war;
  // Each block holds one record per variant, so all of them get the change; growing just one would
  // break the common stride.
  for (std::vector<TLoadSchemeRec>& block : table->blocks) {
    if (isNew) {
      TLoadSchemeRec added;
      added.name = name;
      added.plusFactor = added.minusFactor = added.participationMultiplier = 1.0f;
      // Being neither permanent nor variable, the new variant is left out by the envelope's passes
      // by attribute.
      added.attribute = static_cast<std::uint8_t>(SchemeAttribute::Excluded);
      block.push_back(added);
    } else if (v >= 1 && static_cast<std::size_t>(v) <= block.size()) {
      block[static_cast<std::size_t>(v - 1)].name = name;
    }
    war.insert(war.end(), block.begin(), block.end());
  }
  // The change is made on a copy, so the state's header still matches the files if the commit
  // fails.
  TJobHeaderRec changed = h;
  if (isNew) changed.addedVariantCount = h.addedVariantCount + 1;
  FileSetCommit commit;
  commit.replace(state.job.path("DOD"), encodeRecords(dod));
  commit.replace(state.job.path("WAR"), encodeRecords(war));
  commit.replace(state.job.path("OGL"), encodeRecord(changed));
  if (Status s = commit.commit(); !s) {
    showError(context.ui, s.message());
    return DefinitionResult::Failed;
  }
  h = changed;
  DefinitionResult result = DefinitionResult::Stored;
  // This has to follow the commit, because the factors are read from .DOD on disk. The definition
  // stays stored if the computation fails: only the returned result differs, and the refresh below
  // still runs.
  if (Status s = ComputeAddedVariants(state, v); !s) {
    showError(context.ui, s.message());
    result = DefinitionResult::Failed;
  }
  // Bar forces held from before may belong to the variant's former definition.
  state.blocks.barForcesOfVariants.clear();
  ReadCombinationSet(state, context);
  state.variants.CurrentVariant[0] = v;
  return result;
}

// Builds the shortened files in memory, commits them and then recomputes what is left. Loaded is
// also returned when the user declines or a file cannot be read or replaced, because the shown
// variant then needs no reload.
VariantLoad DeleteAddedVariants(ResultsState& state, ResultsContext& context, AddedDeletion which) {
  TJobHeaderRec& h = state.JobHeader;
  VariantInputs& in = state.variants;
  const std::int32_t base = h.schemeCount;
  const std::int32_t shown = in.CurrentVariant[0];
  const bool all = which == AddedDeletion::All;
  // A base variant cannot be deleted here, so there is nothing to ask about.
  if (!all && shown <= base) return VariantLoad::Loaded;
  context.view.showPrompterTopic(all ? "Wariant dodany/Usuń wszystkie" : "Wariant dodany/Usuń aktualny", false);
  const std::string name = shown >= 1 && static_cast<std::size_t>(shown) <= in.VariantNames.size()
                               ? in.VariantNames[static_cast<std::size_t>(shown - 1)]
                               : std::string();
  const bool yes = all ? askQuestion(context.ui, "Usunąć wszystkie dodane warianty?")
                       : askQuestion(context.ui, "Usunąć aktualny wariant?", "(" + name + ")");
  if (!yes) return VariantLoad::Loaded;
  // Keeping A when .WAR cannot be read keeps every block readable with its
  // stride of B + A records.
  auto table = readSchemeTable(state.job, h);
  if (!table) {
    showError(context.ui, table.message());
    return VariantLoad::Loaded;
  }
  std::vector<TLoadSchemeRec> war;
  for (const std::vector<TLoadSchemeRec>& block : table->blocks)
    for (std::size_t i = 0; i < block.size(); ++i) {
      const auto variant = static_cast<std::int32_t>(i + 1);
      if (all ? variant <= base : variant != shown) war.push_back(block[i]);
    }
  TJobHeaderRec changed = h;
  FileSetCommit commit;
  if (all) {
    changed.addedVariantCount = 0;
    commit.remove(state.job.path("DOD"));
  } else {
    auto old = state.job.readAll(files::kDOD);
    if (!old) {
      showError(context.ui, old.message());
      return VariantLoad::Loaded;
    }
    std::vector<TAddedVariantRec> dod;
    for (TAddedVariantRec r : *old) {
      if (r.variant == shown) continue;
      // Variants above the deleted one move down to close the gap: with B = 3 and A = 4, deleting
      // 5 turns 4, 6, 7 into 4, 5, 6. Component numbers stay, since they name base variants, which
      // do not move.
      if (r.variant > shown) --r.variant;
      dod.push_back(r);
    }
    changed.addedVariantCount = h.addedVariantCount - 1;
    // CheckAddedVariantFile accepts a missing file only with a count of 0, and an empty one is an
    // error while variants are counted, so the file goes with its last variant.
    if (changed.addedVariantCount > 0) commit.replace(state.job.path("DOD"), encodeRecords(dod));
    else commit.remove(state.job.path("DOD"));
  }
  commit.replace(state.job.path("WAR"), encodeRecords(war));
  commit.replace(state.job.path("OGL"), encodeRecord(changed));
  if (Status s = commit.commit(); !s) {
    showError(context.ui, s.message());
    return VariantLoad::Loaded;
  }
  h = changed;
  // Result blocks are placed by variant number, so after the renumbering the later ones would be
  // found one block too far on. They are computed anew from the base blocks instead of being
  // moved.
  if (!all)
    for (std::int32_t v = base + 1; v <= state.variantCount(); ++v)
      if (Status s = ComputeAddedVariants(state, v); !s) {
        showError(context.ui, s.message());
        break;
      }
  ReadCombinationSet(state, context);
  // After deleting all, a shown base variant is still valid and stays. Otherwise the shown number
  // is gone or now means another variant, so the display returns to variant 1.
  if (!all || shown > base) {
    in.CurrentVariant[0] = 1;
    return reloadVariant(state, context);
  }
  return VariantLoad::Loaded;
}

ComponentList ListVariantComponents(const ResultsState& state) {
  ComponentList list;
  const std::int32_t v = state.variants.CurrentVariant[0];
  // With B = 3, variant 5 is captioned "5/2".
  list.caption = "Składniki wariantu: " + std::to_string(v) + "/" + std::to_string(v - state.schemeCount());
  const auto& names = state.variants.VariantNames;
  for (const TAddedVariantRec& r : componentsOf(state, v)) {
    // A component without an entry in the name table is listed with an empty name.
    const std::string name = r.component >= 1 && static_cast<std::size_t>(r.component) <= names.size()
                                 ? names[static_cast<std::size_t>(r.component - 1)]
                                 : std::string();
    list.lines.push_back(std::to_string(r.component) + ".(" + factorText(r.factor) + ")" + name);
  }
  return list;
}

}  // namespace tarvo
