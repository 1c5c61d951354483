// The envelopes of displacements (in the picture and along a path),
// reactions, subgrade reactions and stresses tell rounding noise from a
// value by the largest of each component in the whole model, on small
// result files written by hand.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "jobfiles/bound_files.h"
#include "jobfiles/load_scheme_record.h"
#include "postra/core/results/path_ranges.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/results/stress_readers.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

// The values of one point in one variant: the component whose sign
// decides the row (the lead, or for stresses the stress point that
// governs) and one that goes with it.
struct Pair {
  double lead = 0, other = 0;
};
// [point][variant]: point 0 is "A", point 1 "B"; variant 0 is g, 1 is q.
using Values = std::array<std::array<Pair, 2>, 2>;

// A plane frame of two 1 m bars on three calculation nodes; g permanent,
// q variable, characteristic summation, the envelope shown.
struct Model {
  Model() {
    s.job = JobFiles(dir.path(), "MALA");
    s.JobHeader.setKind(ModelKind::PlaneFrame);
    s.JobHeader.schemeCount = 2;
    s.JobHeader.calcNodeCount = 3;
    s.JobHeader.activeBarCount = 2;
    s.JobHeader.elasticSupportCount = 2;
    s.JobHeader.subsoilElementCount = 2;
    s.model.CalcNodes = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    TBarRec bar;
    bar.material = bar.section = 1;
    bar.firstNode = 1, bar.secondNode = 2;
    s.model.CalcBars.push_back(bar);
    bar.firstNode = 2, bar.secondNode = 3;
    s.model.CalcBars.push_back(bar);
    VariantInputs& v = s.variants;
    v.VariantAttributes = {static_cast<std::uint8_t>(SchemeAttribute::Permanent),
                           static_cast<std::uint8_t>(SchemeAttribute::Variable)};
    v.PlusFactors = v.MinusFactors = v.LoadMultipliers = {1, 1};
    v.CurrentVariant = {0, 1};
    s.options.envelopeMode = EnvelopeMode::Characteristic;
    s.options.envelopeRule = EnvelopeRule::Summation;
  }
  TempFolder dir;
  ResultsState s;
  ScriptedUserInterface ui;
};

// Writes `file` with `perVariant` records of every variant, points A and B
// first, each filled from its pair.
template <typename Record>
void writeRecords(Model& m, const JobFile<Record>& file, std::size_t perVariant, const Values& values,
                  const std::function<void(Record&, const Pair&)>& fill) {
  std::vector<Record> all(2 * perVariant);
  for (std::size_t v = 0; v < 2; ++v)
    for (std::size_t point = 0; point < 2; ++point) fill(all[v * perVariant + point], values[point][v]);
  ASSERT_TRUE(m.s.job.typed(file).writeFresh(all).isOk());
}

struct Kind {
  const char* name;
  std::function<void(Model&, const Values&)> write;
  // The other component in the maximum and the minimum row at point B.
  std::function<std::pair<double, double>(Model&)> read;
  // The scale a loader keeps for the set; a read-out keeps none.
  std::optional<ScaledQuantity> kept;
};

void writeDisplacements(Model& m, const Values& values) {
  writeRecords<TNodeDisplacementRec>(m, files::kPRS, 3, values, [](TNodeDisplacementRec& r, const Pair& p) {
    r.values[0] = p.lead, r.values[1] = p.other;
  });
}

const Kind kKinds[] = {
    {"displacements (UX leads)", writeDisplacements,
     [](Model& m) {
       m.s.JobHeader.displacementEnvelopeLead = 1;
       EXPECT_TRUE(LoadNodeDisplacements(m.s).isOk());
       const auto& t = m.s.shown.ShownDisplacements;
       return std::pair<double, double>(t.at(1)[1] / 1000, t.at(3 + 1)[1] / 1000);  // shown in mm
     },
     ScaledQuantity::Displacements},
    {"displacements along a path (UX leads, UY charted)",
     writeDisplacements,
     [](Model& m) {
       m.s.JobHeader.displacementEnvelopeLead = 1;
       m.s.later.PathNodes = {1, 2};
       ChartChoices chart;
       chart.DeflectionReadoutComponents = {0, 1, 0, 0, 0, 0};
       std::vector<double> out;
       ComputeDeflectionRange(m.s, chart, m.ui, out);  // maxima, then minima
       EXPECT_EQ(out.size(), 4u);
       return std::pair<double, double>(out.at(1) / 1000, out.at(3) / 1000);  // in mm
     },
     ScaledQuantity::Displacements},
    {"reactions (RX leads)",
     [](Model& m, const Values& values) {
       writeRecords<TReactionRec>(m, files::kSWR, 2, values, [](TReactionRec& r, const Pair& p) {
         r.reactions[0] = p.lead, r.reactions[1] = p.other;
       });
     },
     [](Model& m) {
       m.s.JobHeader.reactionEnvelopeLead = 1;
       EXPECT_TRUE(LoadReactions(m.s).isOk());
       const auto& t = m.s.shown.ShownReactions;
       return std::pair<double, double>(t.at(1).reactions[1], t.at(2 + 1).reactions[1]);
     },
     ScaledQuantity::Reactions},
    {"subgrade reactions (direction 2 leads in a plane frame)",
     [](Model& m, const Values& values) {
       writeRecords<TFoundationResultRec>(m, files::kSWG, 2, values, [](TFoundationResultRec& r, const Pair& p) {
         r.forces[0] = r.forces[3] = static_cast<float>(p.other);
         r.forces[1] = r.forces[4] = static_cast<float>(p.lead);
         r.areas = {1, 1};
       });
     },
     [](Model& m) {
       std::array<std::uint8_t, 40> shown{};
       shown.fill(1);
       Values3 first, second;
       EXPECT_TRUE(GetSubgradeReaction(m.s, 1, 0, first, second, shown, 0).isOk());
       return std::pair<double, double>(first[0], second[0]);
     },
     {}},
    // Stress point 1 at the centroid carries N alone, point 2 at y = 1 mm
    // N - Mz (A = 10 cm², I = 100 cm⁴); bar 2's start is point B. The
    // distribution of the combination that governs sigma max (min) at
    // point 1 shows at point 2 whether q entered it.
    {"stresses (the stress point that governs)",
     [](Model& m, const Values& values) {
       TSectionRec section;
       section.area = 10;
       section.inertiaY = section.inertiaZ = 100;
       section.outlinePointCount = 2;
       section.outline[0] = {0, 0};
       section.outline[1] = {0, 1};
       ASSERT_TRUE(m.s.job.typed(files::kPRZ).writeFresh({section}).isOk());
       writeRecords<TBarForcesRec>(m, files::kSWB, 2, values, [](TBarForcesRec& r, const Pair& p) {
         const double N = p.lead, Mz = p.lead - p.other;
         r.endForces[0] = -N, r.endForces[5] = -Mz;  // acting on the bar at its start
         r.endForces[6] = N, r.endForces[11] = Mz;
       });
     },
     [](Model& m) {
       BarPointStresses out;
       EXPECT_TRUE(GetBarStressesAtPoint(m.s, m.ui, 2, 0, out, 0).isOk());
       EXPECT_TRUE(out.computed);
       return std::pair<double, double>(out.maxDistribution[1], out.minDistribution[1]);
     },
     {}},
};

// Point A carries g = (30, 45) and q = (10, 20); at point B g leads with 0
// and q with `qLead`, their other components -45 and -22.5 times the sign
// of q's lead (so that at B's stress point 1 the side of that sign
// governs). Everything is times `unit`. When q's lead counts, q enters the
// row of its sign: the other component there is -(45 + 22.5) sign, else
// g's -45 sign alone. The scale is A's: 30 and 45.
TEST(EnvelopeRoundingNoise, MeasuredAgainstTheLargestOfTheComponentInTheModel) {
  struct Case {
    const char* name;
    double unit;
    double qLead;  // in units
    bool counts;
  };
  const Case cases[] = {
      {"rounding +1e-14 beside values of 1..100", 1, 1e-14, false},
      {"rounding -1e-14 beside values of 1..100", 1, -1e-14, false},
      {"a small model: +1e-6 of values of 1e-6..1e-4", 1e-6, 1, true},
      {"a small model: -1e-6 of values of 1e-6..1e-4", 1e-6, -1, true},
  };
  for (const Kind& kind : kKinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
      const double sign = c.qLead > 0 ? 1 : -1, u = c.unit;
      Values values;
      values[0] = {Pair{30 * u, 45 * u}, Pair{10 * u, 20 * u}};
      values[1] = {Pair{0, -sign * 45 * u}, Pair{c.qLead * u, -sign * 22.5 * u}};
      Model m;
      kind.write(m, values);
      const auto [max, min] = kind.read(m);
      const double expected = -sign * (45 + (c.counts ? 22.5 : 0)) * u;
      EXPECT_NEAR(sign > 0 ? max : min, expected, 1e-3 * u);
      if (kind.kept) {
        const std::optional<PointRow>& scale = m.s.variants.Scales[*kind.kept];
        ASSERT_TRUE(scale.has_value());
        EXPECT_NEAR((*scale)[0], 30 * u, 1e-9 * u);
        EXPECT_NEAR((*scale)[1], 45 * u, 1e-9 * u);
      }
    }
  }
}

}  // namespace
}  // namespace tarvo::test
