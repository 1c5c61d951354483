#pragma once
// Uniform temperature of the bars (node temperatures of .TEM) and
// temperature differences across their sections (.TEB). Both act as
// self-equilibrated end loads: the forces of the bar held at both ends,
// added to its end nodes, with the matching bar-end forces in the span
// record. The strain loads of shrinkage and tensioning use the same
// properties and the same axial pair.

#include <cstdint>
#include <vector>

#include "jobfiles/calc_model_records.h"
#include "jobfiles/load_records.h"
#include "jobfiles/property_records.h"
#include "kalkor/engine/loads/case_switches.h"
#include "kalkor/engine/loads/load_vectors.h"

namespace tarvo {

// Material and section values of the strain loads, index 0 = no material or
// section (all zero).
struct BarStrainProperties {
  struct Material {
    double E = 0;      // [kPa]
    double alpha = 0;  // [1/°C]
  };
  struct Section {
    double A = 0;   // [m²]
    double I1 = 0;  // about the section's first axis, the record's Jz [m⁴]
    double I2 = 0;  // about the second axis, the record's Jy [m⁴]
    double h1 = 0;  // extent of the outline in its y [m]; 0 without outline
    double h2 = 0;  // extent of the outline in its x [m]
  };
  std::vector<Material> materials;
  std::vector<Section> sections;

  // Zero values for a number outside the tables.
  Material material(int number) const;
  Section section(int number) const;
};

// E = f32 at 128 x 1000, alpha = f32 at 168; A = cm² / 10⁴, I = cm⁴ / 10⁸,
// heights from the stored outline points (mm / 1000).
BarStrainProperties MakeBarStrainProperties(const std::vector<TMaterialRec>& materials,
                                            const std::vector<TSectionRec>& sections);

// Axial end forces of one bar, one value per layer [kN]: positive values
// push the end nodes apart (a bar that would lengthen if it were free).
struct LayerAxialForces {
  double first = 0;
  double second = 0;  // the second layer of a composite bar, else 0
};

// Only the node forces of such a pair, the span record untouched: the start
// node loses `force` e, the end node gains it.
void AddAxialNodePair(const CalcModel& model, std::size_t index, double force, CaseLoads& loads);

// The self-equilibrated pair of the bar at .BES position - 1 `index`: its
// start node loses (first + second) e, its end node gains it (e the unit
// axis), and the span record's N1 gains, N2 loses, the value of both layers
// of a frame bar (whose force matrix holds both), of the first layer of a
// truss or cable bar (whose force row is that layer's). Bars of zero length
// take nothing.
void AddAxialEndPair(const CalcModel& model, std::size_t index, const LayerAxialForces& forces, CaseLoads& loads);

// Whether the bar has a second layer: both its second material and its
// second section are set.
bool HasSecondLayer(const CalcBar& bar);

// Uniform temperature: for every active bar whose end nodes both take part
// in the case, P = f E A alpha (t1 start + t1 end) / 2 per layer, the mean
// of the first temperature of its end nodes. Node temperatures at nodes that
// are no calculation nodes are dropped; in an ordinary job a later record of
// a node replaces an earlier one, in a derived job they add up, each times
// its scheme's multiplier.
void ApplyTemperatureLoads(const CalcModel& model, const LoadRules& rules, const CaseSwitches& switches,
                           const BarStrainProperties& properties,
                           const std::vector<TNodeTemperatureCalcRec>& temperatures, CaseLoads& loads,
                           UserInterface& ui);

// How the header (byte 366) says the temperature differences are given.
enum class GradientInput {
  AcrossSection,  // difference between the faces: divided by the outline's height
  PerMetre,       // already a gradient per metre of height (h = 1 m)
};

// Temperature differences of the bars: the end moments of the bar held at
// both ends, Mz = -E alpha I_a dT1 / h_a and My = E alpha I_b dT2 / h_b in its
// local axes (a = 1, b = 2; swapped for a section turned by one or three
// quarters), first layer. Bars without a height (no outline) take nothing.
void ApplyTemperatureGradients(const CalcModel& model, const LoadRules& rules, const CaseSwitches& switches,
                               const BarStrainProperties& properties, GradientInput input,
                               const std::vector<TTemperatureIncrementRec>& increments, CaseLoads& loads,
                               UserInterface& ui);

}  // namespace tarvo
