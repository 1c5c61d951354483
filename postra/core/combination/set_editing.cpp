#include "postra/core/combination/set_editing.h"

#include <algorithm>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_table.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/record_bytes.h"
#include "postra/core/combination/combination_sets.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

namespace {

constexpr std::uint8_t kPermanent = static_cast<std::uint8_t>(SchemeAttribute::Permanent);
constexpr std::uint8_t kExcluded = static_cast<std::uint8_t>(SchemeAttribute::Excluded);
constexpr std::size_t kLeadersLength = 50;

std::size_t characterCount(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string padOrCut(const std::string& text, std::size_t width, bool right) {
  std::string cut = cutToCharacters(text, width);
  const std::string blanks(width - characterCount(cut), ' ');
  return right ? blanks + cut : cut + blanks;
}

TLoadSchemeRec* editedRecord(ResultsState& state, std::int32_t v) {
  auto& records = state.dialogs.EditedSetRecords;
  if (v < 1 || static_cast<std::size_t>(v) > records.size()) return nullptr;
  return &records[static_cast<std::size_t>(v - 1)];
}

void setLeaders(TLoadSchemeRec& r, const VariantAssignment& a) {
  if (a.attribute == kDependent) {
    r.leaders = cutToCharacters(a.leaders, kLeadersLength);
    r.followsAllLeaders = a.allLeaders ? 1 : 0;
  } else {
    r.leaders.clear();
    r.followsAllLeaders = 0;
  }
}

}  // namespace

std::uint8_t largestExclusionGroup(const std::vector<TLoadSchemeRec>& records) {
  std::uint8_t largest = 0;
  for (const TLoadSchemeRec& r : records)
    for (std::uint8_t g : r.exclusionGroups)
      if (g <= kExclusionGroupCount) largest = std::max(largest, g);
  return largest;
}

Status LoadSetRecords(ResultsState& state) {
  auto table = readSchemeTable(state.job, state.JobHeader);
  if (!table) return table.status();
  const std::size_t set = state.JobHeader.currentCombinationSet;
  const auto count = static_cast<std::size_t>(std::max(state.variantCount(), 0));
  if (set >= table->blocks.size() || table->blocks[set].size() < count)
    return Status::damaged(state.job.path("WAR").filename().string() + ": brak zestawu " + std::to_string(set));
  state.dialogs.EditedSetRecords.assign(table->blocks[set].begin(), table->blocks[set].begin() + static_cast<long>(count));
  state.dialogs.ExclusionGroupCount = largestExclusionGroup(state.dialogs.EditedSetRecords);
  return Status::ok();
}

std::string FormatVariantLine(const ResultsState& state, std::int32_t v) {
  const auto& records = state.dialogs.EditedSetRecords;
  if (v < 1 || static_cast<std::size_t>(v) > records.size()) return {};
  const TLoadSchemeRec& r = records[static_cast<std::size_t>(v - 1)];
  const std::int32_t base = state.schemeCount();
  std::string line = std::to_string(v);
  if (v > base) line.append("/").append(std::to_string(v - base));
  line = padOrCut(line + "." + cutToCharacters(r.name, 13), 15, false);
  line += padOrCut(variableText(state, r.plusFactor), 6, true);
  line += padOrCut(variableText(state, r.minusFactor), 6, true);
  line += padOrCut(variableText(state, r.participationMultiplier), 5, true);
  switch (r.attribute) {
    case 0: line += "  Wyłączony"; break;
    case 1: line += "  Stały"; break;
    case 2: line += "  Zmienny"; break;
    case 3: line += "  Warunkowy"; break;
    case 4: line += "  Zależny  "; break;
    default: break;
  }
  const auto& g = r.exclusionGroups;
  if (r.attribute == kConditional && std::any_of(g.begin(), g.end(), [](std::uint8_t b) { return b != 0; }))
    line += "(" + std::to_string(g[0]) + "/" + std::to_string(g[1]) + "/" + std::to_string(g[2]) + "/" +
            std::to_string(g[3]) + ")";
  if (r.attribute == kDependent) line += "(" + r.leaders + ")";
  return line;
}

bool ApplyToVariant(ResultsState& state, std::int32_t v, const VariantAssignment& a) {
  TLoadSchemeRec* r = editedRecord(state, v);
  if (!r) return false;
  if (a.factorsOnly) {
    r->plusFactor = static_cast<float>(a.plus);
    r->minusFactor = static_cast<float>(a.minus);
    r->participationMultiplier = static_cast<float>(a.share);
    return true;
  }
  r->attribute = a.attribute;
  r->exclusionGroups = {static_cast<std::uint8_t>(a.attribute == kConditional ? 1 : 0), 0, 0, 0};
  setLeaders(*r, a);
  return true;
}

bool applyAttributeAndFactors(ResultsState& state, std::int32_t v, const VariantAssignment& a) {
  TLoadSchemeRec* r = editedRecord(state, v);
  if (!r) return false;
  r->plusFactor = static_cast<float>(a.plus);
  r->minusFactor = static_cast<float>(a.minus);
  r->participationMultiplier = static_cast<float>(a.share);
  r->attribute = a.attribute;
  r->exclusionGroups = {0, 0, 0, 0};
  setLeaders(*r, a);
  return true;
}

bool ValidateDependentList(UserInterface& ui, const VariantAssignment& a) {
  if (a.factorsOnly || a.attribute != kDependent || !a.leaders.empty()) return true;
  showError(ui, "Brak listy numerów obciążeń");
  return false;
}

void NormalizeFactors(ResultsState& state, UserInterface& ui) {
  auto& records = state.dialogs.EditedSetRecords;
  for (TLoadSchemeRec& r : records)
    if (r.attribute != kExcluded && r.plusFactor == 0 && r.minusFactor == 0) r.attribute = kExcluded;
  auto differs = [](const TLoadSchemeRec& r) { return r.attribute > kPermanent && r.plusFactor != r.minusFactor; };
  if (std::none_of(records.begin(), records.end(), differs)) return;
  if (!askQuestion(ui, "Różne mnożniki (+) i (-) obc.zmiennych.", "Zmienić na takie same?")) return;
  for (TLoadSchemeRec& r : records)
    if (differs(r)) r.minusFactor = r.plusFactor;
}

void resetForNewSet(ResultsState& state) {
  for (TLoadSchemeRec& r : state.dialogs.EditedSetRecords) {
    r.plusFactor = r.minusFactor = r.participationMultiplier = 1.0f;
    r.attribute = kPermanent;
    r.exclusionGroups = {0, 0, 0, 0};
    r.leaders.clear();
    r.followsAllLeaders = 0;
  }
}

bool newSetAllowed(const ResultsState& state) { return state.JobHeader.highestCombinationSet < 255; }

Status SaveCombinationSet(ResultsState& state, ResultsContext& context, const SetSaving& saving) {
  TJobHeaderRec changed = state.JobHeader;
  auto fail = [&](const Status& s) {
    showError(context.ui, s.message());
    return s;
  };
  if (saving.newSet && !newSetAllowed(state)) return fail(Status::invalid(kTooManySets));
  auto table = readSchemeTable(state.job, state.JobHeader);
  if (!table) return fail(table.status());
  const auto& edited = state.dialogs.EditedSetRecords;
  if (edited.size() != static_cast<std::size_t>(std::max(state.variantCount(), 0)))
    return fail(Status::invalid("Nie można zapisać zestawu"));
  std::size_t set = changed.currentCombinationSet;
  if (saving.newSet) set = static_cast<std::size_t>(changed.highestCombinationSet) + 1;
  if (set > table->blocks.size()) return fail(Status::damaged(state.job.path("WAR").filename().string() + ": brak zestawu"));
  if (set == table->blocks.size()) table->blocks.push_back(edited);
  else table->blocks[set] = edited;
  changed.currentCombinationSet = static_cast<std::uint8_t>(set);
  changed.highestCombinationSet = static_cast<std::uint8_t>(std::max<std::size_t>(changed.highestCombinationSet, set));
  if (saving.factorsAssigned) changed.combinationDataChanged = 1;

  FileSetCommit commit;
  commit.replace(state.job.path("WAR"), encodeRecords(table->records()));
  if (changed.highestCombinationSet != 0) {
    std::vector<TCombinationSetRec> names(static_cast<std::size_t>(changed.highestCombinationSet) + 1);
    if (state.job.exists("ZES")) {
      auto old = state.job.readAll(files::kZES);
      if (!old) return fail(old.status());
      for (std::size_t k = 0; k < old->size() && k < names.size(); ++k) names[k] = (*old)[k];
    }
    names[set].name = cutToCharacters(saving.name, 50);
    if (names[0].name.empty()) names[0].name = "Bazowy";
    commit.replace(state.job.path("ZES"), encodeRecords(names));
  }
  commit.replace(state.job.path("OGL"), encodeRecord(changed));
  if (state.job.exists("OBW")) commit.remove(state.job.path("OBW"));
  if (Status s = commit.commit(); !s) return fail(s);
  state.JobHeader = changed;
  ReadCombinationSet(state, context);
  return Status::ok();
}

void StoreExclusionGroups(ResultsState& state, UserInterface& ui, const std::array<std::vector<bool>, 10>& ticks) {
  auto& records = state.dialogs.EditedSetRecords;
  for (TLoadSchemeRec& r : records) {
    if (r.attribute == kConditional) r.attribute = kPermanent;
    r.exclusionGroups = {0, 0, 0, 0};
  }
  std::uint8_t stored = 0;
  bool tooMany = false;
  for (std::size_t g = 0; g < ticks.size(); ++g) {
    const auto& column = ticks[g];
    const auto count = std::count(column.begin(), column.end(), true);
    if (count == 1) {
      showWarning(ui, "Grupa nr " + std::to_string(g + 1) + " nie może zawierać", "jednego wariantu");
      continue;
    }
    if (count < 2) continue;
    ++stored;
    for (std::size_t v = 0; v < column.size() && v < records.size(); ++v) {
      if (!column[v]) continue;
      TLoadSchemeRec& r = records[v];
      r.attribute = kConditional;
      auto slot = std::find(r.exclusionGroups.begin(), r.exclusionGroups.end(), std::uint8_t{0});
      if (slot == r.exclusionGroups.end()) tooMany = true;
      else *slot = stored;
    }
  }
  state.dialogs.ExclusionGroupCount = stored;
  if (tooMany) showWarning(ui, "Jeden wariant nie może należeć do", "więcej niż czterech różnych grup");
}

Status writeEditedSet(ResultsState& state, ResultsContext& context) {
  const auto count = static_cast<std::size_t>(std::max(state.variantCount(), 0));
  Status s = state.dialogs.EditedSetRecords.size() == count
                 ? state.job.typed(files::kWAR).writeRange(count * state.JobHeader.currentCombinationSet,
                                                           state.dialogs.EditedSetRecords)
                 : Status::invalid("Nie można zapisać zestawu");
  if (!s) {
    showError(context.ui, s.message());
    return s;
  }
  ReadCombinationSet(state, context);
  return Status::ok();
}

LeaderCheck checkLeaderList(const std::string& text, std::int32_t variant) {
  LeaderCheck check;
  if (text.empty()) {
    check.kind = LeaderCheck::Kind::Empty;
    return check;
  }
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, comma - start);
    start = comma + 1;
    if (item.empty() || item[0] < '1' || item[0] > '9' || std::count(item.begin(), item.end(), '-') > 1) {
      check.kind = LeaderCheck::Kind::Invalid;
      return check;
    }
    const auto dash = item.find('-');
    const std::int32_t a = static_cast<std::int32_t>(std::min(ParseReal(item.substr(0, dash)), 1e9));
    const std::int32_t b =
        dash == std::string::npos ? a : static_cast<std::int32_t>(std::min(ParseReal(item.substr(dash + 1)), 1e9));
    check.largest = std::max({check.largest, a, b});
    if (variant >= a && variant <= b) check.ownNumber = true;
    if (comma == text.size()) break;
  }
  return check;
}

Result<TLoadSchemeRec> readVariantRecord(const ResultsState& state, std::int32_t v) {
  const auto count = static_cast<std::size_t>(std::max(state.variantCount(), 0));
  auto records = state.job.typed(files::kWAR).readRange(count * state.JobHeader.currentCombinationSet +
                                                            static_cast<std::size_t>(v - 1), 1);
  if (!records) return records.status();
  return records->front();
}

Status storeVariantRecord(ResultsState& state, ResultsContext& context, std::int32_t v, const TLoadSchemeRec& record) {
  const auto count = static_cast<std::size_t>(std::max(state.variantCount(), 0));
  Status s = state.job.typed(files::kWAR).writeRange(
      count * state.JobHeader.currentCombinationSet + static_cast<std::size_t>(v - 1), {record});
  if (!s) {
    showError(context.ui, s.message());
    return s;
  }
  ReadCombinationSet(state, context);
  return Status::ok();
}

}  // namespace tarvo
