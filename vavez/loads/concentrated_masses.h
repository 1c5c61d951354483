#pragma once
// Concentrated node masses and the model's mass without windows: the mass
// list's changes, its file .MAS, the distinct values "Zamiana mas" offers,
// the mass of the bars from their materials and sections, the texts of the
// mass summary and the stored form of the self-mass multiplier.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/load_type_records.h"
#include "platform/core/status.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

// `mass` on every picked node: the node's first entry takes it, other nodes
// get an entry.
void assignMass(std::vector<TMassRec>& list, const std::vector<std::int32_t>& nodes, float mass);
// Every entry of a picked node gets node 0.
void deleteMassesAt(std::vector<TMassRec>& list, const std::vector<std::int32_t>& nodes);
// One byte per node 1..nodeCount: 1 where a live entry (node > 0, mass > 0
// when `positiveOnly`) stands and the node is visible (`visible` empty: all).
std::vector<std::uint8_t> nodesWithMasses(const std::vector<TMassRec>& list, std::size_t nodeCount,
                                          const std::vector<std::uint8_t>& visible, bool positiveOnly);

// Rewrites .MAS with the entries of node > 0 and mass > 0, or deletes it
// when none is left.
Status writeMasses(const JobFiles& job, const std::vector<TMassRec>& list);

// The distinct masses (> 0) of the visible nodes, ascending, exactly as
// stored, and their replacement: every entry of a visible node holding
// exactly `oldValue` takes `newValue`. Gives how many changed.
std::vector<float> distinctMasses(const std::vector<TMassRec>& list, const std::vector<std::uint8_t>& visible);
int replaceMass(std::vector<TMassRec>& list, const std::vector<std::uint8_t>& visible, float oldValue,
                float newValue);

// "12,5000 kg": a mass with four decimals and its unit.
std::string massText(double kilograms, const NumberFormat& format);
// The mass in t above 1000 kg, else in kg, four decimals.
std::string massTextInTonnes(double kilograms, const NumberFormat& format);

// The self-mass multiplier as shown (stored 0 stands for 1, -1 for 0) and as stored.
double shownSelfMassMultiplier(float stored);
float storedSelfMassMultiplier(double shown);

// The mass (kg) and bar surface (m²) of the counted bars.
struct ModelMass {
  double mass = 0;
  double barArea = 0;
  double plateArea = 0;  // plane elements give no area
};
enum class MassScope { ShownPart, WholeModel };
// Bars without a material get material 1 and the bar file is rewritten;
// when the job has several materials that is said ("Sprawdź materiał") and
// nothing is computed. A section file that cannot be read is said with its
// name and nothing is computed. nullopt in both cases.
std::optional<ModelMass> ComputeModelMass(EditorState& s, UserInterface& ui, MassScope scope);

// What "Masa i pole" shows: the dialog caption and the label texts (an
// empty text hides its label).
struct MassSummary {
  std::string caption;
  std::string weight, mass, concentrated, barArea, plateArea;
};
MassSummary massSummary(const ModelMass& model, double concentrated, bool wholeModel, const NumberFormat& format);

}  // namespace tarvo
