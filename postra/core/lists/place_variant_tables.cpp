// The tables of read-out places across the variants: the full read-outs of
// the envelope (every lead component's maximum and minimum with all
// components), the values of one place in the variants that make an
// extreme, and every place in every variant.

#include <cmath>
#include <functional>
#include <numbers>

#include "postra/core/lists/result_tables.h"
#include "postra/core/lists/table_columns.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/state/variant_status.h"

namespace tarvo {

namespace {

// Solid models share the member-axis names of space frames. The other kinds print one name for
// both shears and one for both bending moments, so slots 1 and 2 both read T there.
bool spaceKind(ModelKind k) { return k == ModelKind::SpaceFrame || k == ModelKind::Solid; }

// The slot is not range-checked: c must be 0 to 5, which the loops and the check in
// chosenComponent keep to. The order N, two shears, Ms, two moments has to match forceName and the
// component flags.
std::string forceHead(ModelKind kind, std::size_t c) {
  const bool space = spaceKind(kind);
  const char* const heads[6] = {"N[kN]", space ? "Ty[kN]" : "T[kN]", space ? "Tz[kN]" : "T[kN]",
                                "Ms[kNm]", space ? "My[kNm]" : "Mg[kNm]", space ? "Mz[kNm]" : "Mg[kNm]"};
  return heads[c];
}

std::string forceName(ModelKind kind, std::size_t c) {
  constexpr const char* kSpace[6] = {"N", "Ty", "Tz", "Ms", "My", "Mz"};
  constexpr const char* kPlane[6] = {"N", "T", "T", "Ms", "Mg", "Mg"};
  return spaceKind(kind) ? kSpace[c] : kPlane[c];
}

// Here only slots 0 to 4 exist, one fewer than for forces, so a loop over stress components has to
// stop at 5.
std::string stressHead(ModelKind kind, std::size_t c) {
  const bool space = spaceKind(kind);
  const char* const heads[5] = {"n(+)[MPa]", "n(-)[MPa]", space ? "ty[MPa]" : "t[MPa]", space ? "tz[MPa]" : "t[MPa]",
                                "ts[MPa]"};
  return heads[c];
}

// Three translations, then three rotations. The full list scales its values to these units by the
// same split at slot 3.
constexpr const char* kDisplacementHeads[6] = {"X[mm]", "Y[mm]", "Z[mm]", "Xx[°]", "Yy[°]", "Zz[°]"};

// Reactions in global axes, or in the node's own axes with the grave accent.
std::string reactionName(std::size_t c, bool nodal) {
  constexpr const char* kGlobal[6] = {"RX", "RY", "RZ", "MX", "MY", "MZ"};
  constexpr const char* kNodal[6] = {"Rx", "Ry", "Rz", "Mx", "My", "Mz"};
  return nodal ? std::string(kNodal[c]) + "`" : kGlobal[c];
}

std::string reactionHead(std::size_t c, bool nodal) { return reactionName(c, nodal) + (c < 3 ? "[kN]" : "[kNm]"); }

// c is 0 to 2. The all-variants heads depend on the model kind alone, while the other heads also
// look at the subsoil kind.
std::string subgradeHead(const ResultsState& s, std::size_t c, bool allVariants) {
  const int kind = static_cast<int>(s.JobHeader.kind());
  if (allVariants) {
    if (c == 0) return kind == 6 ? "Stx[kPa]" : "St[kPa]";
    if (c == 1) return "Od[kPa]";
    return kind == 5 ? "Od[kPa]" : "Stz[kPa]";
  }
  const bool layered = s.JobHeader.subsoilKind == 3;
  if (c == 0) return layered ? "Stx[kPa]" : "StX[kPa]";
  if (c == 1) {
    if (kind == 3 || kind == 4 || kind == 6 || kind == 7 || kind == 8) return "[kPa]";
    return layered ? "Sty[kPa]" : "StY[kPa]";
  }
  return "[kPa]";
}

// The force components a model kind lists in full.
std::array<bool, 6> kindForceComponents(ModelKind kind) {
  // The flags are indexed by force slot: kinds 3 and 4, for instance, give slots 0, 1 and 5. A
  // kind without a case gives no flags, so a table built from them has no value columns.
  switch (static_cast<int>(kind)) {
    case 3: case 4: return {true, true, false, false, false, true};
    case 5: return {false, false, true, true, true, false};
    case 6: case 10: return {true, true, true, true, true, true};
    default: return {};
  }
}

// The displacement components a model kind lists when a lead envelopes them.
std::array<bool, 6> kindDisplacementComponents(ModelKind kind) {
  // The third flag triple holds rotations, which variantValueColumns may still drop for the list
  // window. A kind without a case lists nothing.
  switch (static_cast<int>(kind)) {
    case 1: case 7: case 8: return {true, true, false, false, false, false};
    case 2: return {true, true, true, false, false, false};
    case 3: case 4: return {true, true, false, false, false, true};
    case 5: case 9: return {false, false, true, true, true, false};
    case 6: return {true, true, true, true, true, true};
    default: return {};
  }
}

// The support record of a calculation node in the shown variant.
const TReactionRec* supportOf(const ResultsState& s, std::int32_t calcNode) {
  // calcNodeOf counts from 0 and calcNode from 1, hence the + 1. The first match wins, and the
  // pointer refers into ShownReactions, so it must not outlive a change of that vector. A node
  // without a record gives null, which fixes() accepts.
  for (const TReactionRec& r : s.shown.ShownReactions)
    if (s.model.calcNodeOf(r.node) + 1 == calcNode) return &r;
  return nullptr;
}

// A node with no support record counts as free in every component.
bool fixes(const TReactionRec* support, std::size_t c) { return support && support->states[c] != 0; }

// The row buffers may be shorter than the places or picks they belong to. A null result lets the
// caller print a dash, skip the row or stop instead of reading past the end.
const ListValues* rowAt(const std::vector<ListValues>& rows, std::size_t r) {
  return r < rows.size() ? &rows[r] : nullptr;
}

std::string attributeCell(const ResultsState& s, std::int32_t v) {
  const auto& attributes = s.variants.VariantAttributes;
  // Variants count from 1, so variant 1 reads entry 0. A number outside the stored attributes
  // leaves the cell empty.
  if (v < 1 || static_cast<std::size_t>(v) > attributes.size()) return {};
  std::string_view word = attributeWord(attributes[static_cast<std::size_t>(v - 1)]);
  // Only one leading blank is dropped, and the test for an empty word must come first because
  // front() needs a character.
  if (!word.empty() && word.front() == ' ') word.remove_prefix(1);
  return std::string(word);
}

// The item of place p: the caller's label when it gave one per place, else
// the read-out place's node or bar.
std::int32_t placeItem(const ResultsState& s, std::size_t p, bool bar) {
  // The fallback works place by place: with two labels and three places, place 2 takes its
  // read-out place. An index beyond both lists gives 0.
  if (p < s.lists.ListNumbers.size()) return s.lists.ListNumbers[p];
  const auto& places = s.later.ReadoutPlaces;
  if (p >= places.size()) return 0;
  return bar ? places[p].bar : places[p].node;
}

// One row pair per lead component of each place, the place's number in its
// first row and "-" under it, a dash line after each place of several.
struct ReadoutPair {
  // lead is a component slot. A pair with shown unset is not printed but still stands for one
  // entry in the row buffers.
  std::size_t lead;
  bool shown;
};

// Formats the pairs of both full read-outs. The max and min buffers hold one entry per pair, place
// after place, so the row counter runs on across places and pairs must list the leads in the order
// the buffers were filled. placeNumbers and pairs need the same length.
ResultTable fullReadout(const ResultsState& s, const TextMeasurer& measurer, const std::vector<std::string>& heads,
                        const std::vector<std::size_t>& columns, const std::vector<std::string>& placeNumbers,
                        const std::vector<std::vector<ReadoutPair>>& pairs,
                        const std::function<std::string(std::size_t)>& leadName) {
  const ListState& l = s.lists;
  TableColumns table(heads);
  const ListNumberText text(s);
  std::size_t row = 0;
  for (std::size_t p = 0; p < placeNumbers.size(); ++p) {
    bool first = true;
    for (const ReadoutPair& pair : pairs[p]) {
      const ListValues* max = rowAt(l.ListRowsMax, row);
      const ListValues* min = rowAt(l.ListRowsMin, row);
      // Counting happens before the skip so that hidden pairs use up their entry. With pairs {0,
      // hidden} and {2, shown} at each of two places, the printed entries are 1 and 3.
      ++row;
      if (!pair.shown || !max) continue;
      // The number goes to the first pair that is printed, even if hidden pairs of the same place
      // come before it.
      const std::string number = first ? placeNumbers[p] : "-";
      first = false;
      // A missing minimum still gives a line, with dashes for its values, whereas a missing
      // maximum drops the whole pair above.
      auto cells = [&](const ListValues* values) {
        std::vector<std::string> out{number, leadName(pair.lead)};
        for (std::size_t c : columns) out.push_back(values ? text((*values)[c]) : "-");
        return out;
      };
      table.add(cells(max));
      table.add(cells(min), true);
    }
    if (placeNumbers.size() > 1) table.addRule(true);
  }
  return table.finish(measurer);
}

}  // namespace

ResultTable ListFullReadoutTable(const ResultsState& s, const TextMeasurer& measurer) {
  const ModelKind kind = s.JobHeader.kind();
  // The same options supply the leads and, without the outline flag, the value columns. With only
  // components 0 and 4 chosen, each place gets two pairs over two columns; the outline flag widens
  // the columns to the set of the model kind but leaves the leads as they are.
  const TReadoutOptionsRec& options = s.later.readoutOptions.forces;
  // "Składowe" of a full read-out shares the box of the section outline.
  const std::array<bool, 6> shown = options.sectionOutline ? kindForceComponents(kind) : options.components;
  std::vector<std::string> heads{" Ne", "Wg"};
  std::vector<std::size_t> columns;
  for (std::size_t c = 0; c < 6; ++c)
    if (shown[c]) {
      columns.push_back(c);
      heads.push_back(forceHead(kind, c));
    }
  std::vector<ReadoutPair> leads;
  for (std::size_t c = 0; c < 6; ++c)
    if (options.components[c]) leads.push_back({c, true});
  const std::size_t places = s.lists.ListNumbers.empty() ? s.later.ReadoutPlaces.size() : s.lists.ListNumbers.size();
  std::vector<std::string> numbers;
  for (std::size_t p = 0; p < places; ++p) numbers.push_back(std::to_string(ownBarNumber(s, placeItem(s, p, true))));
  // Each place gets a copy of the same leads, so the entry of lead k at place p is p *
  // leads.size() + k. With two leads, the second place starts at entry 2.
  return fullReadout(s, measurer, heads, columns, numbers, std::vector(places, leads),
                     [kind](std::size_t c) { return forceName(kind, c); });
}

ResultTable ListFullReactionReadoutTable(const ResultsState& s, const TextMeasurer& measurer) {
  const ListState& l = s.lists;
  const TReadoutOptionsRec& options = s.later.readoutOptions.reactions;
  const bool nodal = options.nodalAxes;
  std::array<bool, 6> shown = options.components;
  // Here the outline flag replaces the chosen columns by the union of the marks: a component
  // marked at one place gets a column for all places.
  if (options.sectionOutline) {
    shown = {};
    for (const auto& marks : l.ListComponentMarks)
      for (std::size_t c = 0; c < 6; ++c) shown[c] = shown[c] || marks[c] != 0;
  }
  std::vector<std::string> heads{" Nw", "Wg"};
  std::vector<std::size_t> columns;
  for (std::size_t c = 0; c < 6; ++c)
    if (shown[c]) {
      columns.push_back(c);
      heads.push_back(reactionHead(c, nodal));
    }
  std::vector<std::string> numbers;
  std::vector<std::vector<ReadoutPair>> pairs;
  for (std::size_t p = 0; p < l.ListComponentMarks.size(); ++p) {
    numbers.push_back(std::to_string(ownNodeNumber(s, placeItem(s, p, false))));
    // The leads can differ from place to place. Marks on 0 and 2 with only 2 asked for give {0,
    // hidden} and {2, shown}, and the values of 2 are then found in the second entry of the place.
    std::vector<ReadoutPair> marked;
    // A marked component takes its rows even when its lead is not asked for.
    for (std::size_t c = 0; c < 6; ++c)
      if (l.ListComponentMarks[p][c] != 0) marked.push_back({c, options.components[c]});
    pairs.push_back(std::move(marked));
  }
  return fullReadout(s, measurer, heads, columns, numbers, pairs,
                     [nodal](std::size_t c) { return reactionName(c, nodal); });
}

namespace {

enum class PlaceQuantity { Deflections, Forces, Stresses, Reactions, Subgrade };

// The two vectors run in parallel: heads[k] titles the value read from slots[k].
struct ValueColumns {
  std::vector<std::size_t> slots;
  std::vector<std::string> heads;
};

ValueColumns chosenComponent(const ResultsState& s, PlaceQuantity q) {
  // The choice counts from 1. Outside 1 to 6 there is no value column, and the table keeps just
  // the variant number and the attribute.
  const int choice = s.later.ComponentChoice;
  if (choice < 1 || choice > 6) return {};
  const auto c = static_cast<std::size_t>(choice - 1);
  const ModelKind kind = s.JobHeader.kind();
  switch (q) {
    case PlaceQuantity::Deflections: return {{c}, {kDisplacementHeads[c]}};
    case PlaceQuantity::Forces: return {{c}, {forceHead(kind, c)}};
    case PlaceQuantity::Stresses: return {{c}, {"MPa"}};
    case PlaceQuantity::Reactions: return {{c}, {reactionHead(c, false)}};
    case PlaceQuantity::Subgrade: break;
  }
  return {};
}

// An envelope lead of 0 means a single component is listed, the chosen one. Otherwise several
// columns appear, picked by model kind for deflections and by the read-out options for forces and
// reactions. Stresses have the single column in both cases, and subgrade goes by its options
// alone.
ValueColumns variantValueColumns(const ResultsState& s, PlaceQuantity q) {
  const ModelKind kind = s.JobHeader.kind();
  const TJobHeaderRec& h = s.JobHeader;
  const ReadoutOptionsSet& o = s.later.readoutOptions;
  ValueColumns out;
  switch (q) {
    case PlaceQuantity::Deflections: {
      if (h.displacementEnvelopeLead == 0) return chosenComponent(s, q);
      const std::array<bool, 6> shown = kindDisplacementComponents(kind);
      for (std::size_t c = 0; c < 6; ++c)
        if (shown[c] && (c < 3 || s.lists.ListWindowTag <= 0)) {
          out.slots.push_back(c);
          out.heads.push_back(kDisplacementHeads[c]);
        }
      return out;
    }
    case PlaceQuantity::Forces:
      if (static_cast<int>(kind) < 3 || h.forceEnvelopeLead == 0) return chosenComponent(s, q);
      for (std::size_t c = 0; c < 6; ++c)
        if (o.forces.components[c]) {
          out.slots.push_back(c);
          out.heads.push_back(forceHead(kind, c));
        }
      return out;
    case PlaceQuantity::Stresses: return chosenComponent(s, q);
    case PlaceQuantity::Reactions: {
      if (h.reactionEnvelopeLead == 0) return chosenComponent(s, q);
      const auto& places = s.later.ReadoutPlaces;
      // The last read-out place decides which reaction columns exist. Without a place, or without
      // a support there, none pass fixes().
      const TReactionRec* support = places.empty() ? nullptr : supportOf(s, places.back().node);
      for (std::size_t c = 0; c < 6; ++c)
        if (o.reactions.components[c] && fixes(support, c)) {
          out.slots.push_back(c);
          out.heads.push_back(reactionHead(c, false));
        }
      return out;
    }
    case PlaceQuantity::Subgrade:
      for (std::size_t c = 0; c < 3; ++c)
        if (o.subgrade.components[c]) {
          out.slots.push_back(c);
          out.heads.push_back(subgradeHead(s, c, false));
        }
      return out;
  }
  return out;
}

// Entry r of ListRowsMax belongs to PickedItems[r], so the two must be filled in the same order. A
// pick without an entry keeps its line with dashes. The values are printed without a unit factor,
// unlike in the full list.
ResultTable variantValues(const ResultsState& s, const TextMeasurer& measurer, PlaceQuantity q) {
  const ValueColumns columns = variantValueColumns(s, q);
  std::vector<std::string> heads{"Nr"};
  heads.insert(heads.end(), columns.heads.begin(), columns.heads.end());
  heads.push_back("Atrybut");
  TableColumns table(heads);
  table.setLeftAligned(heads.size() - 1);
  const ListNumberText text(s);
  const auto& picked = s.pick.PickedItems;
  for (std::size_t r = 0; r < picked.size(); ++r) {
    std::vector<std::string> cells{std::to_string(picked[r])};
    const ListValues* row = rowAt(s.lists.ListRowsMax, r);
    for (std::size_t c : columns.slots) cells.push_back(row ? text((*row)[c]) : "-");
    cells.push_back(attributeCell(s, picked[r]));
    table.add(std::move(cells));
  }
  return table.finish(measurer);
}

}  // namespace

// Several flags may be set at once, and each adds its lines to one table. With none set the result
// is an empty table.
ResultTable ListVariantValuesTable(const ResultsState& s, const TextMeasurer& measurer) {
  // The read-out whose place the governing variants were asked for.
  constexpr std::pair<PendingAction, PlaceQuantity> kReadouts[] = {
      {PendingAction::DeflectionReadout, PlaceQuantity::Deflections},
      {PendingAction::ForceReadout, PlaceQuantity::Forces},
      {PendingAction::StressReadout, PlaceQuantity::Stresses},
      {PendingAction::ReactionReadout, PlaceQuantity::Reactions},
      {PendingAction::SubgradeReadout, PlaceQuantity::Subgrade},
  };
  ResultTable out;
  bool any = false;
  for (const auto& [action, quantity] : kReadouts) {
    if (!s.pick.flag(action)) continue;
    ResultTable part = variantValues(s, measurer, quantity);
    // The lines gathered so far go in front of the new part, which keeps the order of kReadouts.
    // The titles and widths of the result are those of the last part.
    if (any) part.table.lines.insert(part.table.lines.begin(), out.table.lines.begin(), out.table.lines.end());
    out = std::move(part);
    any = true;
  }
  return out;
}

namespace {

// slots, heads and factors run in parallel and are filled together by the add lambda below.
struct AllVariantsMember {
  std::string itemHead;                  // empty: no item column
  std::vector<std::size_t> slots;
  std::vector<std::string> heads;
  std::vector<double> factors;           // per listed slot
  int ruleExtra = 0;
};

}  // namespace

// Lists place by place, with one line per variant. The switch chooses the item labels and value
// columns of the kind, and the loop at the end formats them alike for all kinds.
ResultTable ListAllVariantsTable(const ResultsState& s, const TextMeasurer& measurer, ListKind kind) {
  const ListState& l = s.lists;
  const ModelKind model = s.JobHeader.kind();
  const ReadoutOptionsSet& o = s.later.readoutOptions;
  // The clamp keeps a negative count from turning into a huge unsigned number. The return for 0
  // also guards the division that follows.
  const std::size_t V = static_cast<std::size_t>(std::max(s.variantCount(), 0));
  if (V == 0) return {};
  // Without labels the number of places follows from the buffer: 12 rows and 4 variants make 3
  // places.
  std::size_t places = l.ListNumbers.empty() ? l.ListRowsMax.size() / V : l.ListNumbers.size();

  AllVariantsMember m;
  auto add = [&m](std::size_t c, std::string head, double factor = 1.0) {
    m.slots.push_back(c);
    m.heads.push_back(std::move(head));
    m.factors.push_back(factor);
  };
  std::vector<std::string> items(places);
  // With nodal axes a component the node's support leaves free has no value.
  std::vector<const TReactionRec*> supports(places, nullptr);
  bool freeIsDash = false;
  switch (kind) {
    case ListKind::AllDeflections:
      // Deflections without labels have no item column at all; the empty head also switches off
      // the label loop and the item cell below.
      if (!l.ListNumbers.empty()) m.itemHead = "Nw";
      // The factors turn metres into millimetres and radians into degrees, as the heads say: 0.002
      // prints as 2 and 0.01 as about 0.573. Only window tag 1 drops the rotations here.
      for (std::size_t c = 0; c < 6; ++c)
        if (o.deflections.components[c] && (c < 3 || l.ListWindowTag != 1))
          add(c, kDisplacementHeads[c], c < 3 ? 1000.0 : 180.0 / std::numbers::pi);
      for (std::size_t p = 0; p < places && !m.itemHead.empty(); ++p) {
        const std::int32_t node = l.ListNumbers[p];
        items[p] = node > 0 ? std::to_string(ownNodeNumber(s, node)) : "-";
      }
      break;
    case ListKind::AllForces:
    case ListKind::AllStresses: {
      m.itemHead = "Ne";
      const bool forces = kind == ListKind::AllForces;
      for (std::size_t c = 0; c < (forces ? 6u : 5u); ++c) {
        // While an envelope is shown, choosing n(+) brings in n(-) as well, even if slot 1 itself
        // is not chosen.
        const bool on = forces ? o.forces.components[c]
                               : o.stresses.components[c] || (c == 1 && envelopeShown(s) && o.stresses.components[0]);
        if (on) add(c, forces ? forceHead(model, c) : stressHead(model, c));
      }
      for (std::size_t p = 0; p < places; ++p) items[p] = std::to_string(ownBarNumber(s, placeItem(s, p, true)));
      break;
    }
    case ListKind::AllReactions: {
      m.itemHead = "Nw";
      m.ruleExtra = 2;
      bool anyNodalSystem = false;
      for (std::size_t p = 0; p < places; ++p) {
        const std::int32_t node = placeItem(s, p, false);
        items[p] = std::to_string(ownNodeNumber(s, node));
        supports[p] = supportOf(s, node);
        anyNodalSystem = anyNodalSystem || hasNodalSystem(s, node);
      }
      // The heads with the grave accent need both the option and at least one listed node with its
      // own axes. The dashes for free components depend on the option alone.
      const bool nodalHeads = o.reactions.nodalAxes && anyNodalSystem;
      freeIsDash = o.reactions.nodalAxes;
      for (std::size_t c = 0; c < 6; ++c) {
        if (!o.reactions.components[c]) continue;
        // Under global heads each chosen component gets its column. Under nodal heads it needs a
        // listed support that fixes it, so that no column consists of dashes only.
        bool fixedSomewhere = !nodalHeads;
        for (const TReactionRec* support : supports) fixedSomewhere = fixedSomewhere || fixes(support, c);
        if (fixedSomewhere) add(c, reactionHead(c, nodalHeads));
      }
      break;
    }
    case ListKind::AllSubgrade:
      m.itemHead = "Nwe";
      m.ruleExtra = 2;
      for (std::size_t c = 0; c < 3; ++c)
        if (o.subgrade.components[c]) add(c, subgradeHead(s, c, true));
      for (std::size_t p = 0; p < places; ++p) {
        const std::int32_t item = placeItem(s, p, false);
        // The sign tells nodes from bars: a positive item is a node, and -12 is labelled E with
        // the own number of bar 12.
        items[p] = item > 0 ? "W" + std::to_string(ownNodeNumber(s, item))
                            : "E" + std::to_string(ownBarNumber(s, std::abs(item)));
      }
      break;
    default:
      return {};
  }

  std::vector<std::string> heads;
  if (!m.itemHead.empty()) heads.push_back(m.itemHead);
  heads.push_back("Nr");
  heads.insert(heads.end(), m.heads.begin(), m.heads.end());
  heads.push_back("Atrybut");
  TableColumns table(heads);
  table.setLeftAligned(heads.size() - 1);
  const ListNumberText text(s);
  for (std::size_t p = 0; p < places; ++p) {
    for (std::size_t v = 1; v <= V; ++v) {
      // Rows are grouped by place and variants count from 1. With 3 variants, variant 2 of the
      // second place (p = 1) is at 1 * 3 + 2 - 1 = 4. A buffer that ends early cuts the list short
      // there.
      const ListValues* row = rowAt(l.ListRowsMax, p * V + v - 1);
      if (!row) break;
      std::vector<std::string> cells;
      // The label stands only in the line of the first variant; the other lines need an empty cell
      // to keep the columns aligned.
      if (!m.itemHead.empty()) cells.push_back(v == 1 ? items[p] : std::string());
      cells.push_back(variantNumberText(s, static_cast<std::int32_t>(v)));
      for (std::size_t k = 0; k < m.slots.size(); ++k) {
        const std::size_t c = m.slots[k];
        // The factor is indexed by column k but the value by slot c; they differ once a component
        // is left out. freeIsDash is set for reactions only, so other kinds never consult the
        // supports.
        cells.push_back(freeIsDash && !fixes(supports[p], c) ? "-" : text((*row)[c] * m.factors[k]));
      }
      cells.push_back(attributeCell(s, static_cast<std::int32_t>(v)));
      table.add(std::move(cells));
    }
    if (places > 1) table.addRule(false, m.ruleExtra);
  }
  return table.finish(measurer);
}

}  // namespace tarvo
