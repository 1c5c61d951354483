#include "postra/core/combination/combination_sets.h"

#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_table.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/record_bytes.h"
#include "postra/core/combination/variant_choice.h"
#include "postra/core/state/later_routines.h"

namespace tarvo {

namespace {

void resizeInputs(VariantInputs& v, std::size_t count) {
  v.VariantNames.assign(count, std::string());
  v.PlusFactors.assign(count, 0.0);
  v.MinusFactors.assign(count, 0.0);
  v.LoadMultipliers.assign(count, 0.0);
  v.VariantAttributes.assign(count, 0);
  for (auto& g : v.ExclusionGroups) g.clear();
  v.Dependencies.clear();
}

void fallBack(ResultsState& state, UserInterface& ui) {
  VariantInputs& v = state.variants;
  state.JobHeader.currentCombinationSet = 0;
  state.JobHeader.highestCombinationSet = 0;
  const std::size_t base = static_cast<std::size_t>(std::max(state.schemeCount(), 0));
  for (std::size_t i = 0; i < v.VariantNames.size(); ++i) {
    v.VariantNames[i].clear();
    v.PlusFactors[i] = v.MinusFactors[i] = v.LoadMultipliers[i] = 1.0;
    v.VariantAttributes[i] = static_cast<std::uint8_t>(i < base ? SchemeAttribute::Permanent : SchemeAttribute::Excluded);
  }
  showWarning(ui, "Nie można odczytać zestawu");
}

template <typename T>
std::vector<std::uint8_t> encodeAll(const std::vector<T>& records) {
  std::vector<std::uint8_t> bytes(records.size() * T::kSize);
  for (std::size_t i = 0; i < records.size(); ++i) records[i].encode(bytes.data() + i * T::kSize);
  return bytes;
}

}  // namespace

void AddDependencies(ResultsState& state, std::int32_t variant, const TLoadSchemeRec& record) {
  if (record.leaders.empty()) return;
  std::string text = record.leaders;
  VariantInputs& v = state.variants;
  ParseNumberList(v, text, state.variantCount());
  for (std::int32_t leader : v.ParsedNumbers) {
    if (leader < 1 || leader > state.variantCount() || leader == variant) continue;
    v.Dependencies.push_back({variant, leader, static_cast<std::uint8_t>(record.followsAllLeaders != 0 ? 1 : 0)});
  }
}

namespace {

void readSetInputs(ResultsState& state, ResultsContext& context) {
  VariantInputs& v = state.variants;
  const std::size_t count = static_cast<std::size_t>(std::max(state.variantCount(), 0));
  resizeInputs(v, count);
  if (!state.job.exists("WAR")) return fallBack(state, context.ui);
  auto table = readSchemeTable(state.job, state.JobHeader);
  const std::size_t set = state.JobHeader.currentCombinationSet;
  if (!table || set >= table->blocks.size() || table->blocks[set].size() < count) return fallBack(state, context.ui);
  const std::vector<TLoadSchemeRec>& block = table->blocks[set];
  for (std::size_t i = 0; i < count; ++i) {
    const TLoadSchemeRec& r = block[i];
    const auto variant = static_cast<std::int32_t>(i + 1);
    v.VariantNames[i] = r.name;
    v.PlusFactors[i] = r.plusFactor;
    v.MinusFactors[i] = r.minusFactor;
    v.LoadMultipliers[i] = r.participationMultiplier;
    v.VariantAttributes[i] = r.attribute;
    if (r.attribute == static_cast<std::uint8_t>(SchemeAttribute::Conditional))
      for (std::uint8_t g : r.exclusionGroups)
        if (g != 0) AddToExclusionGroup(v, g, variant);
    if (r.attribute == static_cast<std::uint8_t>(SchemeAttribute::Dependent)) AddDependencies(state, variant, r);
  }
  const std::vector<std::string> names = combinationSetNames(state);
  v.CurrentSetName = set < names.size() ? names[set] : std::string();
}

}  // namespace

void ReadCombinationSet(ResultsState& state, ResultsContext& context) {
  readSetInputs(state, context);
  // Other variants may enter now, or their results may have changed.
  state.variants.Scales.forget();
}

std::vector<std::string> combinationSetNames(const ResultsState& state) {
  std::vector<std::string> names;
  auto records = state.job.readAll(files::kZES);
  if (records)
    for (const TCombinationSetRec& r : *records) names.push_back(r.name);
  return names;
}

VariantLoad SelectCombinationSet(ResultsState& state, ResultsContext& context, int index) {
  if (index < 0 || index > state.JobHeader.highestCombinationSet) return VariantLoad::Loaded;
  state.JobHeader.currentCombinationSet = static_cast<std::uint8_t>(index);
  ReadCombinationSet(state, context);
  WriteJobHeader(state, context);
  if (state.variants.CurrentVariant[0] == 0) state.variants.CurrentVariant[0] = state.variants.CurrentVariant[1];
  return SwitchToEnvelope(state, context);
}

void DeleteCombinationSets(ResultsState& state, ResultsContext& context, SetDeletion which) {
  TJobHeaderRec& h = state.JobHeader;
  const std::size_t current = h.currentCombinationSet;
  auto names = state.job.readAll(files::kZES);
  const std::string name = names && current < names->size() ? (*names)[current].name : std::string();
  const bool all = which == SetDeletion::AllButCurrent;
  const bool yes = all ? askQuestion(context.ui, "Usunąć wszystkie zestawy?", "Zostanie tylko (" + name + ")")
                       : askQuestion(context.ui, "Usunąć aktualny zestaw?", "(" + name + ")");
  if (!yes) return;
  auto table = readSchemeTable(state.job, h);
  if (!table || current >= table->blocks.size()) {
    showError(context.ui, table ? "Nie można odczytać zestawu" : table.message());
    return;
  }
  TJobHeaderRec changed = h;
  std::vector<TLoadSchemeRec> war;
  FileSetCommit commit;
  if (all) {
    war = table->blocks[current];
    changed.highestCombinationSet = 0;
    commit.remove(state.job.path("ZES"));
  } else {
    for (std::size_t k = 0; k < table->blocks.size(); ++k)
      if (k != current) war.insert(war.end(), table->blocks[k].begin(), table->blocks[k].end());
    std::vector<TCombinationSetRec> kept;
    if (names)
      for (std::size_t k = 0; k < names->size(); ++k)
        if (k != current) kept.push_back((*names)[k]);
    commit.replaceKeepingEmpty(state.job.path("ZES"), encodeAll(kept));
    changed.highestCombinationSet = static_cast<std::uint8_t>(h.highestCombinationSet > 0 ? h.highestCombinationSet - 1 : 0);
  }
  changed.currentCombinationSet = 0;
  commit.replace(state.job.path("WAR"), encodeAll(war));
  commit.replace(state.job.path("OGL"), encodeRecord(changed));
  if (Status s = commit.commit(); !s) {
    showError(context.ui, s.message());
    return;
  }
  h = changed;
  ReadCombinationSet(state, context);
}

}  // namespace tarvo
