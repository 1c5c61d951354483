#pragma once
// The steps the temperature, shrinkage and tensioning commands share: the
// texts of values, the pickable items, the places of nodes and bar
// midpoints, the entries of picked items, and the kind file rewritten at
// once without the open scheme.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "jobfiles/scheme_kind_files.h"
#include "jobfiles/scheme_savers.h"
#include "vavez/loads/thermal_context.h"
#include "vavez/loads/value_fields.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo::thermal_steps {

NumberFormat formatOf(ThermalContext& c);
void toolbar(ThermalContext& c, bool on);
void prompterTopic(ThermalContext& c, std::string_view topic);
// A value as prompts and dialogs show it.
std::string valueText(double value, const NumberFormat& format);

// The pick that just ended; empty when it found nothing.
const std::vector<std::int32_t>& pickedItems(EditorState& s);
void setPickable(EditorState& s, std::vector<std::uint8_t> nodes, std::vector<std::uint8_t> bars);
// One flag per item of `count`, 1 for the 1-based numbers in `items`.
std::vector<std::uint8_t> flagsOf(std::size_t count, const std::vector<std::int32_t>& items);
std::vector<std::int32_t> shownNodes(const EditorState& s);
std::vector<std::int32_t> barsOnScreenList(const EditorState& s);
Vec3 nodePlace(const EditorState& s, std::int32_t node);
Vec3 barMidpoint(const EditorState& s, std::int32_t bar);
// The place of the n-th clicked point (a node's own, else the point).
std::optional<Vec3> pickPointPlace(const EditorState& s, std::size_t n);

// The pick of a field: nodes or elements with `tool`. The constant field
// offers "Cofnij" with `restart`; a segment or an arc "Odchyłka" and
// "Zakończ"; the shown nodes or bars may be picked.
struct FieldPick {
  bool* flag;
  FieldMode mode;
  PickTarget target;
  SelectionTool tool;
  std::string prompt;
  const char* restart;
};
void startFieldPick(ThermalContext& c, const FieldPick& pick);
// The shares of `places` in the template's mode, the reference points I, J,
// K taken from the pick; nullopt when they are missing, or, after "Trzy
// węzły na prostej", when they lie on a line.
std::optional<std::vector<double>> pickedFieldShares(ThermalContext& c, FieldMode mode, const std::vector<Vec3>& places,
                                                     FieldGeometry g);
// "Usuń wszystko" done: the scheme changed, its buttons and the picture follow.
void afterDeleteAll(ThermalContext& c);

// The dialog was left without a value: no pick runs and the window is given back.
void endWithoutPick(ThermalContext& c, bool& pending);
// The scheme takes `name` when it has none, its caption and kind buttons follow.
void nameAndRefresh(ThermalContext& c, const char* name);
// "Usuń wszystko": the kind files lose the open scheme's records at once; false,
// with the error shown and nothing changed in memory, when one cannot be written.
template <typename Rec>
bool dropSchemeRecords(ThermalContext& c, const SchemeKindFile<Rec>& file) {
  const JobFiles& job = c.state.store.job;
  if (!job.exists(file.extension)) return true;
  TLoadSchemeRec rec = c.state.scheme.CurrentSchemeRecord;
  if (Status st = saveKindRecords(job, file, c.state.data.CurrentScheme, std::vector<Rec>{}, rec); !st) {
    showError(c.ui, st.message());
    return false;
  }
  return true;
}

// Every item takes values: the first entry with its number is rewritten,
// else an entry of the scheme is appended. `write(entry, i)` sets the
// values of item i. True when an entry was written.
template <typename Rec, typename Write>
bool putOnItems(std::vector<Rec>& list, std::int32_t Rec::*key, const std::vector<std::int32_t>& items,
                std::int32_t scheme, Write write) {
  std::unordered_map<std::int32_t, std::size_t> index;
  for (std::size_t e = 0; e < list.size(); ++e)
    if (list[e].*key > 0) index.try_emplace(list[e].*key, e);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto found = index.find(items[i]);
    if (found != index.end()) {
      write(list[found->second], i);
      continue;
    }
    Rec r{};
    r.*key = items[i];
    r.scheme = scheme;
    write(r, i);
    list.push_back(r);
    index.emplace(items[i], list.size() - 1);
  }
  return !items.empty();
}

// The first entry of every item loses its number, so it is not saved.
template <typename Rec>
void dropFirstEntries(std::vector<Rec>& list, std::int32_t Rec::*key, const std::vector<std::int32_t>& items) {
  for (std::int32_t item : items)
    for (Rec& r : list)
      if (r.*key == item) {
        r.*key = 0;
        break;
      }
}

// The items holding an entry.
template <typename Rec>
std::vector<std::int32_t> itemsWithEntries(const std::vector<Rec>& list, std::int32_t Rec::*key) {
  std::vector<std::int32_t> items;
  for (const Rec& r : list)
    if (r.*key > 0) items.push_back(r.*key);
  return items;
}

}  // namespace tarvo::thermal_steps
