/*
 * Computes the section values of a timber section whose parts are joined by fasteners that slip.
 * The slip of a joint gives its part a factor gamma, which reduces the part's share in the bending
 * stiffness and moves the neutral axis. Parts are weighted by their modulus against that of part
 * 2, the web, so the results belong with E2. A kind outside 2 to 6 or an unknown timber class
 * gives no result.
 */
#include "kalkor/engine/elements/jointed_timber_section.h"

#include <cmath>
#include <numbers>

#include "common/core/timber_classes.h"

namespace tarvo {

namespace {

// gamma of one joint: 1 for a rigid joint (span 0).
double gamma(double b, double h, double e005, double spacing, double slip, double span, bool halved) {
  if (span == 0) return 1;
  // A softer joint or a shorter span raises c: c 1 gives gamma 0.5, and halved to 0.5 it gives
  // 0.667.
  double c = std::numbers::pi * std::numbers::pi * b * h * e005 * spacing / (span * span * slip) * 1e6;
  if (halved) c /= 2;
  return 1 / (1 + c);
}

}  // namespace

std::optional<double> fastenerSlipModulus(int classA, int classB, double diameterMm, bool preDrilled) {
  const auto a = timberClassOfNumber(classA), b = timberClassOfNumber(classB);
  if (!a || !b) return std::nullopt;
  const double rho = std::sqrt(a->densityK * b->densityK);
  const double k = preDrilled ? std::pow(rho, 1.5) * diameterMm / 20
                              : std::pow(rho, 1.5) * std::pow(diameterMm, 0.8) / 25;
  return 2 * k / 3;
}

std::optional<SectionValues> ComputeJointedTimberSection(const TimberSectionData& in, double span) {
  const int kind = in.kind;
  if (kind < 2 || kind > 6) return std::nullopt;
  const bool hasPart3 = kind >= 3;
  const bool twoWebs = kind == 5 || kind == 6;
  const bool bothSides = kind == 4;

  const auto c1 = timberClassOfNumber(in.class1), c2 = timberClassOfNumber(in.class2);
  // Without a part 3 the values of part 2 and of the first joint stand in, so that the check below
  // passes; b3 and h3 of 0 then remove their effect.
  const auto c3 = hasPart3 ? timberClassOfNumber(in.class3) : c2;
  const auto k1 = fastenerSlipModulus(in.class1, in.class2, in.d1, in.preDrilled1);
  const auto k3 = hasPart3 ? fastenerSlipModulus(in.class3, in.class2, in.d3, in.preDrilled3) : k1;
  if (!c1 || !c2 || !c3 || !k1 || !k3) return std::nullopt;

  const bool halved = kind >= 4;
  const double g1 = gamma(in.b1, in.h1, c1->e005, in.s1, *k1, span, halved);
  const double g3 = hasPart3 ? gamma(in.b3, in.h3, c3->e005, in.s3, *k3, span, halved) : 1.0;

  const double b1 = in.b1, h1 = in.h1, b2 = in.b2, h2 = in.h2;
  const double b3 = hasPart3 ? in.b3 : 0, h3 = hasPart3 ? in.h3 : 0;
  const double A1 = b1 * h1, A2 = b2 * h2, A3 = b3 * h3;
  const double E1 = c1->eMean, E2 = c2->eMean, E3 = c3->eMean;
  // Parts on both sides of the web count twice; so does the web of two-web kinds.
  const double n13 = bothSides ? 2 : 1;
  const double nWeb = twoWebs ? 2 : 1;
  const double r1 = n13 * E1 / E2, r3 = hasPart3 ? n13 * E3 / E2 : 0;

  const bool outside = kind == 2 || kind == 3 || kind == 5;
  // Distance between the centres of part 1 and the web: with h1 50 and h2 200 it is 125 for a part
  // beyond the web's edge and 75 for one flush inside it.
  const double g = outside ? (h1 + h2) / 2 : (h2 - h1) / 2;
  const double f = !hasPart3 ? 0 : (outside ? (h2 + h3) / 2 : (h2 - h3) / 2);
  // Shift of the neutral axis from the web's centre towards part 1; it is 0 when parts 1 and 3
  // balance.
  const double a2 = (n13 * g1 * E1 * A1 * g - n13 * g3 * E3 * A3 * f) /
                    (n13 * g1 * E1 * A1 + nWeb * E2 * A2 + n13 * g3 * E3 * A3);
  const double a1 = g - a2, a3 = f + a2;

  SectionValues v;
  v.A = r1 * A1 + nWeb * A2 + r3 * A3;
  v.Asy = nWeb * A2;
  v.Asz = r1 * A1 + r3 * A3;
  const double webWidth = nWeb * b2;
  v.J = r1 * b1 * h1 * h1 * h1 / 3 + webWidth * webWidth * webWidth * h2 / 3 + r3 * b3 * h3 * h3 * h3 / 3;

  double part1Y = b1 * b1 * b1 * h1 / 12, part3Y = b3 * b3 * b3 * h3 / 12;
  double webY = b2 * b2 * b2 * h2 / 12;
  if (bothSides) {
    part1Y += g1 * A1 * std::pow((b1 + b2) / 2, 2);
    part3Y += g3 * A3 * std::pow((b2 + b3) / 2, 2);
  }
  if (twoWebs) {
    // Distance from the middle of the section to a web's centre; kind 5 takes further as the gap
    // between the webs, kind 6 the width of part 1.
    const double e = kind == 5 ? (in.further + b2) / 2 : (b1 + b2) / 2;
    webY = 2 * (webY + (g1 + g3) / 2 * A2 * e * e);
  }
  v.Iy = r1 * part1Y + webY + r3 * part3Y;
  v.Iz = r1 * (b1 * h1 * h1 * h1 / 12 + g1 * A1 * a1 * a1) +
         nWeb * (b2 * h2 * h2 * h2 / 12 + A2 * a2 * a2) +
         r3 * (b3 * h3 * h3 * h3 / 12 + g3 * A3 * a3 * a3);
  return v;
}

}  // namespace tarvo
