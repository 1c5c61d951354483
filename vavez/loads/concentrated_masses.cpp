/*
 * Edits the list of node masses, writes it to its file and sums the mass of the bars for the
 * summary texts. Deleting only sets an entry's node to 0; the other list functions pass over such
 * entries, and writeMasses finally drops them. ComputeModelMass takes areas and unit weights from
 * BarWeights, and massSummary adds the concentrated mass its caller hands in.
 */
#include "vavez/loads/concentrated_masses.h"

#include <algorithm>
#include <cmath>

#include "jobfiles/bound_files.h"
#include "vavez/core/model_writers.h"
#include "vavez/loads/bar_weights.h"

namespace tarvo {

namespace {

// An empty table shows every node, while a number outside a filled table counts as hidden. The
// flag lambda in ComputeModelMass differs: there an empty table shows nothing.
bool shown(const std::vector<std::uint8_t>& visible, std::int32_t node) {
  if (visible.empty()) return true;
  return node >= 1 && static_cast<std::size_t>(node) <= visible.size() && visible[static_cast<std::size_t>(node - 1)];
}

double distance(const TNodeRec& a, const TNodeRec& b) {
  return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
}

NumberFormat fourDecimals(NumberFormat format) {
  format.decimals = 4;
  return format;
}

}  // namespace

void assignMass(std::vector<TMassRec>& list, const std::vector<std::int32_t>& nodes, float mass) {
  for (std::int32_t n : nodes) {
    // Without this test a node number 0 would match an entry that deleteMassesAt has blanked and
    // bring a mass back on no node.
    if (n <= 0) continue;
    // The search also sees entries added earlier in this call, so a node picked twice still gets
    // one entry.
    auto it = std::find_if(list.begin(), list.end(), [n](const TMassRec& m) { return m.node == n; });
    if (it != list.end()) it->mass = mass;
    else list.push_back({n, mass});
  }
}

void deleteMassesAt(std::vector<TMassRec>& list, const std::vector<std::int32_t>& nodes) {
  for (TMassRec& m : list)
    if (m.node > 0 && std::find(nodes.begin(), nodes.end(), m.node) != nodes.end()) m.node = 0;
}

std::vector<std::uint8_t> nodesWithMasses(const std::vector<TMassRec>& list, std::size_t nodeCount,
                                          const std::vector<std::uint8_t>& visible, bool positiveOnly) {
  std::vector<std::uint8_t> out(nodeCount, 0);
  for (const TMassRec& m : list)
    if (m.node >= 1 && static_cast<std::size_t>(m.node) <= nodeCount && shown(visible, m.node) &&
        (!positiveOnly || m.mass > 0))
      out[static_cast<std::size_t>(m.node - 1)] = 1;
  return out;
}

Status writeMasses(const JobFiles& job, const std::vector<TMassRec>& list) {
  std::vector<TMassRec> kept;
  for (const TMassRec& m : list)
    if (m.node > 0 && m.mass > 0) kept.push_back(m);
  return job.typed(files::kMAS).rewriteOrDelete(kept);
}

std::vector<float> distinctMasses(const std::vector<TMassRec>& list, const std::vector<std::uint8_t>& visible) {
  std::vector<float> values;
  for (const TMassRec& m : list)
    if (m.node > 0 && m.mass > 0 && shown(visible, m.node) &&
        std::find(values.begin(), values.end(), m.mass) == values.end())
      values.push_back(m.mass);
  std::sort(values.begin(), values.end());
  return values;
}

// The comparison is exact, so oldValue should come from distinctMasses and not from a shown text:
// 12.34567 is shown with four decimals as 12,3457, which need not match the stored value.
int replaceMass(std::vector<TMassRec>& list, const std::vector<std::uint8_t>& visible, float oldValue,
                float newValue) {
  int changed = 0;
  for (TMassRec& m : list)
    if (m.node > 0 && shown(visible, m.node) && m.mass == oldValue) {
      m.mass = newValue;
      ++changed;
    }
  return changed;
}

std::string massText(double kilograms, const NumberFormat& format) {
  return FormatResultValue(4, kilograms, fourDecimals(format)) + " kg";
}

std::string massTextInTonnes(double kilograms, const NumberFormat& format) {
  // Exactly 1000 stays in kg; 1500 is divided to 1,5 and gets the unit t.
  if (kilograms > 1000) return FormatResultValue(4, kilograms / 1000, fourDecimals(format)) + " t";
  return massText(kilograms, format);
}

double shownSelfMassMultiplier(float stored) {
  if (stored == 0) return 1;
  if (stored == -1) return 0;
  return stored;
}

// A shown 0 cannot be stored as 0, which reads back as 1, so it is stored as -1.
float storedSelfMassMultiplier(double shown) { return shown == 0 ? -1.0f : static_cast<float>(shown); }

std::optional<ModelMass> ComputeModelMass(EditorState& s, UserInterface& ui, MassScope scope) {
  ModelStore& store = s.store;
  bool given = false;
  // Done before any summing, because unitWeight(0) is 0 and these bars would add no mass by area.
  for (TBarRec& b : store.editableBars())
    if (b.material == 0) {
      b.material = 1;
      given = true;
    }
  if (given) {
    if (Status st = WriteBarFile(store); !st) {
      showError(ui, st.message());
      return std::nullopt;
    }
    // With a single material the filled-in 1 is the only choice and the sum goes on. With several
    // the user has to check it; on the next call no bar has material 0, so the sum is made.
    if (store.header.materialCount > 1) {
      showWarning(ui, "Sprawdź materiał");
      return std::nullopt;
    }
  }
  BarWeights weights(s, ui);
  if (!weights.read()) return std::nullopt;
  const auto& nodes = store.NodeTable();
  const auto& bars = store.BarTable();
  const auto& nodeVisible = store.NodeVisible();
  const auto& barVisible = store.BarVisible();
  auto flag = [](const std::vector<std::uint8_t>& flags, std::int32_t one) {
    return one >= 1 && static_cast<std::size_t>(one) <= flags.size() && flags[static_cast<std::size_t>(one - 1)];
  };
  // kN/m³ times 1000 is N/m³, and dividing by gravity gives kg/m³.
  auto density = [&](int material) { return weights.unitWeight(material) * 1000 / kGravity; };  // kg/m³
  ModelMass out;
  for (std::size_t k = 0; k < bars.size(); ++k) {
    const TBarRec& b = bars[k];
    // Passes over bars with a negative first node and keeps both node indexes below, and those in
    // barArea, within the table.
    if (b.firstNode <= 0 || static_cast<std::size_t>(b.firstNode) > nodes.size() || b.secondNode < 1 ||
        static_cast<std::size_t>(b.secondNode) > nodes.size())
      continue;
    if (scope == MassScope::ShownPart &&
        (!flag(nodeVisible, b.firstNode) || !flag(nodeVisible, b.secondNode) ||
         !flag(barVisible, static_cast<std::int32_t>(k + 1))))
      continue;
    const double L = distance(nodes[static_cast<std::size_t>(b.firstNode - 1)],
                              nodes[static_cast<std::size_t>(b.secondNode - 1)]);
    double mass = 0;
    // A mass per metre given with the section replaces the whole calculation by area, the second
    // material's part included.
    if (const double perMetre = weights.massPerMetre(b.section); perMetre > 0) {
      mass = L * perMetre;
    } else {
      const auto area = weights.barArea(b);
      // One unreadable section file drops the whole sum, so a partial mass is never returned.
      if (!area) return std::nullopt;
      mass = L * density(b.material) * *area;
      if (b.secondMaterial > 0 && b.secondSection > 0)
        mass += L * density(b.secondMaterial) * weights.area(b.secondSection);
    }
    out.mass += mass;
    out.barArea += L * weights.perimeter(b.section);
  }
  return out;
}

MassSummary massSummary(const ModelMass& model, double concentrated, bool wholeModel, const NumberFormat& format) {
  const NumberFormat f = fourDecimals(format);
  auto number = [&](double v) { return FormatResultValue(4, v, f); };
  MassSummary out;
  out.caption = wholeModel ? "Cały model" : "Pokazany fragment";
  const double total = model.mass + concentrated;
  // The weight includes the concentrated masses: kg times gravity is N, and a thousandth of that
  // is kN.
  out.weight = "Ciężar: " + number(total * kGravity / 1000) + " kN";
  out.mass = "Masa: " + massTextInTonnes(total, format);
  if (concentrated > 0) out.concentrated = "Masa skupiona: " + massTextInTonnes(concentrated, format);
  if (model.barArea != 0) out.barArea = "Pole belek: " + number(model.barArea) + " m^2";
  if (model.plateArea != 0) out.plateArea = "Pole płaskich: " + number(model.plateArea) + " m^2";
  return out;
}

}  // namespace tarvo
