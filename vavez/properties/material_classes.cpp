#include "vavez/properties/material_classes.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "common/core/number_text.h"
#include "common/core/timber_classes.h"

namespace tarvo {

namespace {

using namespace std::string_view_literals;

// Names, code texts and the constant values of each concrete code. Poisson's
// ratio 0.2 and the thermal coefficient 1e-5 are those of EN 1992-1-1 3.1.3
// and 3.1.3(5) and of PN-B-03264; 0.1667 (1/6) is the ratio of PN-84/B-03264
// and of the bridge codes PN-91/S-10042 and PN-85/S-10030; the bridge codes
// take 27 kN/m³ for reinforced concrete; lightweight concrete of
// PN-B-03263:2000 weighs its density and expands by 8e-6 1/°C.
constexpr std::array<ConcreteCodeRow, 6> kConcreteCodes{{
    {"RadioButtonEN", "PN-EN", "Beton wg PN-EN 19992-1-1:2008", MaterialKind::ConcreteEN, "PN-EN 1992-1-1:2008",
     "Beton ", 0.2, 25, 1e-5},
    {"RadioButton02", "PN-2002", "Beton wg PN-B-03264:2002", MaterialKind::ConcretePN2002, "PN-B-03264:2002",
     "Beton ", 0.2, 25, 1e-5},
    {"RadioButton99", "PN-1999", "Beton wg PN-B-03264:1999", MaterialKind::ConcretePN1999, "PN-B-03264:1999",
     "Beton ", 0.2, 25, 1e-5},
    {"RadioButton84", "PN-1984", "Beton wg PN-84/B-03264", MaterialKind::ConcretePN84, "PN-84/B-03264", "Beton ",
     0.1667, 25, 1e-5},
    {"RadioButtonMost", "Mostowe", "Beton wg PN-91/S-10042 i PN-85/S-10030", MaterialKind::BridgeConcrete,
     "PN-91/S-10042 i PN-85/S-10030", "Beton ", 0.1667, 27, 1e-5},
    {"RadioButtonL", "Lekkie", "Beton wg PN-B-03263:2000", MaterialKind::LightweightConcrete, "PN-B-03263:2000",
     "Beton ", 0.2, 0, 8e-6},
}};

// EN 1992-1-1 Table 3.1 (C12/15 .. C90/105).
constexpr std::array kClassesEN{"C12/15"sv, "C16/20"sv, "C20/25"sv, "C25/30"sv, "C30/37"sv, "C35/45"sv, "C40/50"sv,
                                "C45/55"sv, "C50/60"sv, "C55/67"sv, "C60/75"sv, "C70/85"sv, "C80/95"sv, "C90/105"sv};
// PN-B-03264:2002 Table 2.
constexpr std::array kClasses2002{"B15"sv, "B20"sv, "B25"sv, "B30"sv, "B37"sv, "B45"sv, "B50"sv, "B55"sv, "B60"sv};
// PN-B-03264:1999 Table 2.
constexpr std::array kClasses1999{"B15"sv, "B20"sv, "B25"sv, "B30"sv, "B37"sv, "B45"sv,
                                  "B50"sv, "B55"sv, "B60"sv, "B65"sv, "B70"sv};
// PN-84/B-03264 Table 2 with its moduli, MPa.
constexpr std::array kClasses1984{"B12.5"sv, "B15"sv, "B17.5"sv, "B20"sv, "B25"sv, "B30"sv, "B35"sv, "B40"sv, "B50"sv};
constexpr std::array kModuli1984{20800, 23100, 25300, 27000, 30000, 32400, 34400, 36000, 38600};
// PN-91/S-10042 Table 3 with its moduli, MPa.
constexpr std::array kClassesBridge{"B20"sv, "B25"sv, "B30"sv, "B35"sv, "B40"sv, "B45"sv, "B50"sv, "B60"sv};
constexpr std::array kModuliBridge{27000, 30000, 32600, 34600, 36400, 37800, 39000, 41000};
// PN-B-03263:2000: the strength classes of PN-B-03264:2002 as LB.
constexpr std::array kClassesLight{"LB15"sv, "LB20"sv, "LB25"sv, "LB30"sv, "LB37"sv,
                                   "LB45"sv, "LB50"sv, "LB55"sv, "LB60"sv};

// EN 1992-1-1 3.1.3(2): Ecm of quartzite aggregate, reduced by 10 % for
// limestone and 30 % for sandstone, raised by 20 % for basalt.
constexpr std::array<AggregateRow, 4> kAggregates{{
    {"Bazaltowe", 1.2}, {"Kwarcowe", 1.0}, {"Wapienne", 0.9}, {"Piaskowcowe", 0.7}}};
// PN-B-03263:2000 density classes, kg/m³.
constexpr std::array kDensities{900, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000};

constexpr std::array<TimberCodeRow, 4> kTimberCodes{{
    {"RadioButtonEN", "PN-EN 338", "PN-EN 338", "Drewno lite", nullptr, 2},
    {"RadioButtonENG", "PN-EN 1194", "PN-EN 1194", "Jednorodne", "Kombinowane", 0},
    {"RadioButton00", "PN-2000", "PN-B-03150:2000", "Drewno lite", "Drewno klejone", 0},
    {"RadioButton81", "PN-1981", "PN-81/B-03150", "Drewno lite", nullptr, 0},
}};

// The EN classes are those of kTimberClasses: C14..D70 from EN 338,
// GL24h..GL36h and GL24c..GL36c from EN 1194.
constexpr std::array kTimber338{"C14"sv, "C16"sv, "C18"sv, "C20"sv, "C22"sv, "C24"sv, "C27"sv, "C30"sv, "C35"sv,
                                "C40"sv, "C45"sv, "C50"sv, "D30"sv, "D35"sv, "D40"sv, "D50"sv, "D60"sv, "D70"sv};
constexpr std::array kTimberHomogeneous{"GL24h"sv, "GL28h"sv, "GL32h"sv, "GL36h"sv};
constexpr std::array kTimberCombined{"GL24c"sv, "GL28c"sv, "GL32c"sv, "GL36c"sv};
constexpr int kFirstEn1194Class = 18;  // position of GL24h in kTimberClasses
constexpr int kFirstCombinedClass = 22;

// PN-B-03150:2000 Tables Z-2.2.3-1 and Z-2.2.3-2 (solid and glued timber):
// E0,mean and Gmean in GPa, unit weight from the mean density in kN/m³.
struct PolishTimberRow {
  std::string_view name;
  double e, g, unitWeight;
};
constexpr std::array<PolishTimberRow, 5> kTimber2000Solid{{
    {"C18", 9.0, 0.56, 3.14}, {"C24", 11.0, 0.69, 3.43}, {"C30", 12.0, 0.75, 3.73},
    {"C35", 13.0, 0.81, 3.94}, {"C40", 14.0, 0.88, 4.12}}};
constexpr std::array<PolishTimberRow, 4> kTimber2000Glued{{
    {"GL24", 11.0, 0.69, 3.43}, {"GL30", 12.0, 0.75, 3.73}, {"GL35", 13.0, 0.81, 3.94}, {"GL40", 14.0, 0.88, 4.12}}};
// PN-81/B-03150.01 Table 3 (K21..K39): E in GPa and 6 kN/m³; its shear
// moduli are taken from the glued classes of PN-B-03150:2000.
constexpr std::array<PolishTimberRow, 4> kTimber1981{{
    {"K21", 6.0, 0.69, 6}, {"K27", 7.0, 0.75, 6}, {"K33", 8.0, 0.81, 6}, {"K39", 9.0, 0.88, 6}}};

template <typename Array>
std::span<const std::string_view> namesOf(const Array& rows, std::array<std::string_view, 5>& into) {
  for (std::size_t i = 0; i < rows.size(); ++i) into[i] = rows[i].name;
  return {into.data(), rows.size()};
}

std::span<const PolishTimberRow> polishRows(const TimberChoice& c) {
  if (c.code == TimberCode::PN1981) return kTimber1981;
  return c.glued ? std::span<const PolishTimberRow>(kTimber2000Glued) : std::span<const PolishTimberRow>(kTimber2000Solid);
}

int clampIndex(int index, std::size_t size) {
  if (index < 0) return 0;
  return index >= static_cast<int>(size) ? static_cast<int>(size) - 1 : index;
}

// The number of a class name: "B25" 25, "LB37" 37, "C20/25" 20.
double classNumber(std::string_view name) {
  std::size_t i = 0;
  while (i < name.size() && (name[i] < '0' || name[i] > '9')) ++i;
  return ParseReal(name.substr(i));
}

double rounded(long double v) { return static_cast<double>(std::llround(v)); }

}  // namespace

const ConcreteCodeRow& concreteCode(ConcreteCode code) { return kConcreteCodes[static_cast<std::size_t>(code)]; }

std::span<const std::string_view> concreteClasses(ConcreteCode code) {
  switch (code) {
    case ConcreteCode::EN: return kClassesEN;
    case ConcreteCode::PN2002: return kClasses2002;
    case ConcreteCode::PN1999: return kClasses1999;
    case ConcreteCode::PN1984: return kClasses1984;
    case ConcreteCode::Bridge: return kClassesBridge;
    case ConcreteCode::Lightweight: return kClassesLight;
  }
  return {};
}

std::span<const AggregateRow> concreteAggregates() { return kAggregates; }
std::span<const int> lightweightDensities() { return kDensities; }

double concreteModulus(ConcreteCode code, int classIndex, int aggregate, int densityIndex) {
  const auto classes = concreteClasses(code);
  const auto k = static_cast<std::size_t>(clampIndex(classIndex, classes.size()));
  const long double b = classNumber(classes[k]);
  // Mean compressive strength of the Polish codes, MPa.
  const long double fcm = 0.8L * b + 8;
  switch (code) {
    case ConcreteCode::EN: {
      // EN 1992-1-1 Table 3.1: Ecm = 22 (fcm / 10)^0.3 GPa with fcm = fck + 8,
      // written as 11026 fcm^0.3 MPa; fck is the cylinder strength, the two
      // digits after "C".
      const std::string_view name = classes[k];
      const long double fck = std::strtol(std::string(name.substr(1, 2)).c_str(), nullptr, 10);
      const long double factor = kAggregates[static_cast<std::size_t>(clampIndex(aggregate, kAggregates.size()))].factor;
      return std::trunc(static_cast<double>(factor * 11026.0L * std::pow(fck + 8, 0.3L)));
    }
    case ConcreteCode::PN2002:  // PN-B-03264:2002 Table 2: Ecm = 11 fcm^0.3 GPa
      return 100 * rounded(110 * std::pow(fcm, 0.3L));
    case ConcreteCode::PN1999:  // PN-B-03264:1999 (4): Ecm = 9.5 fcm^(1/3) GPa
      return 100 * rounded(95 * std::cbrt(fcm));
    case ConcreteCode::PN1984: return kModuli1984[k];
    case ConcreteCode::Bridge: return kModuliBridge[k];
    case ConcreteCode::Lightweight: {
      // PN-B-03263:2000: the modulus of normal concrete scaled by (ρ / 2200)².
      const long double g = kDensities[static_cast<std::size_t>(clampIndex(densityIndex, kDensities.size()))] / 100.0L;
      return 100 * rounded((g / 22) * (g / 22) * 95 * std::cbrt(fcm));
    }
  }
  return 0;
}

MaterialValues concreteValues(const ConcreteChoice& c) {
  const ConcreteCodeRow& row = concreteCode(c.code);
  MaterialValues v{20000, row.poisson, 25, row.thermal};
  v.modulus = c.freeModulus ? *c.freeModulus : concreteModulus(c.code, c.classIndex, c.aggregate, c.densityIndex);
  if (c.code == ConcreteCode::Bridge) v.unitWeight = row.unitWeight;
  if (c.code == ConcreteCode::Lightweight)
    v.unitWeight = kDensities[static_cast<std::size_t>(clampIndex(c.densityIndex, kDensities.size()))] / 100.0;
  return v;
}

std::string concreteName(const ConcreteChoice& c) {
  if (c.freeModulus) return "Beton Inny";
  const auto classes = concreteClasses(c.code);
  return std::string(concreteCode(c.code).namePrefix) +
         std::string(classes[static_cast<std::size_t>(clampIndex(c.classIndex, classes.size()))]);
}

const TimberCodeRow& timberCode(TimberCode code) { return kTimberCodes[static_cast<std::size_t>(code)]; }

std::span<const std::string_view> timberClasses(TimberCode code, bool glued) {
  static std::array<std::string_view, 5> solid2000, glued2000, classes1981;
  switch (code) {
    case TimberCode::EN338: return kTimber338;
    case TimberCode::EN1194: return glued ? std::span<const std::string_view>(kTimberCombined) : kTimberHomogeneous;
    case TimberCode::PN2000: return glued ? namesOf(kTimber2000Glued, glued2000) : namesOf(kTimber2000Solid, solid2000);
    case TimberCode::PN1981: return namesOf(kTimber1981, classes1981);
  }
  return {};
}

MaterialValues timberValues(const TimberChoice& c) {
  constexpr double kThermal = 3.7e-6;
  if (c.code == TimberCode::EN338 || c.code == TimberCode::EN1194) {
    int k = clampIndex(c.classIndex, timberClasses(c.code, c.glued).size());
    if (c.code == TimberCode::EN1194) k += c.glued ? kFirstCombinedClass : kFirstEn1194Class;
    const TimberClass& t = kTimberClasses[static_cast<std::size_t>(k)];
    // The unit weight of the characteristic density: ρk in tens of kg/m³
    // times 0.0981.
    return {t.eMean * 1000, t.gMean * 1000, t.densityK / 10 * 0.0981, kThermal};
  }
  const auto rows = polishRows(c);
  const PolishTimberRow& r = rows[static_cast<std::size_t>(clampIndex(c.classIndex, rows.size()))];
  return {r.e * 1000, r.g * 1000, r.unitWeight, kThermal};
}

int timberClassIndex(const TimberChoice& c) {
  const int k = clampIndex(c.classIndex, timberClasses(c.code, c.glued).size());
  if (c.glued && c.code == TimberCode::EN1194) return k + 5;
  if (c.glued && c.code == TimberCode::PN2000) return k + 6;
  return k + 1;
}

std::string timberName(const TimberChoice& c) {
  const auto classes = timberClasses(c.code, c.glued);
  return "Drewno " + std::string(classes[static_cast<std::size_t>(clampIndex(c.classIndex, classes.size()))]);
}

ShownValues shownConcreteValues(const MaterialValues& v, const NumberFormat& f) {
  return {FormatReal(RealMode::Variable, 6, v.modulus, 4, f) + " MPa", FormatReal(RealMode::Variable, 6, v.poissonOrG, 4, f),
          FormatReal(RealMode::Variable, 6, v.unitWeight, 4, f) + " kN/m3",
          FormatReal(RealMode::Variable, 6, v.thermal, 6, f) + " 1/°C"};
}

ShownValues shownTimberValues(const TimberChoice& c, const NumberFormat& f) {
  const MaterialValues v = timberValues(c);
  ShownValues s{FormatReal(RealMode::Variable, 6, v.modulus, 6, f) + " MPa",
                FormatReal(RealMode::Variable, 6, v.poissonOrG, 6, f) + " MPa", {}, "3,7E-6 1/°C"};
  if (c.code == TimberCode::PN1981)
    s.unitWeight = "6 kN/m3";
  else if (c.code == TimberCode::PN2000)
    s.unitWeight = FormatReal(RealMode::Variable, 6, v.unitWeight, 6, f) + " kN/m3";
  else
    s.unitWeight = FormatReal(RealMode::Fixed, 6, v.unitWeight, 2, f) + " kN/m3";
  return s;
}

namespace {

void setShown(TMaterialRec& m, const ShownValues& shown) {
  m.elasticModulus = static_cast<float>(ParseReal(shown.modulus));
  m.poissonOrShearModulus = static_cast<float>(ParseReal(shown.poissonOrG));
  m.unitWeight = static_cast<float>(ParseReal(shown.unitWeight));
  m.thermalExpansion = m.thermalExpansion2 = static_cast<float>(ParseReal(shown.thermal));
}

}  // namespace

TMaterialRec concreteRecord(const ConcreteChoice& c, const ShownValues& shown) {
  const ConcreteCodeRow& row = concreteCode(c.code);
  TMaterialRec m;
  m.name = concreteName(c);
  m.standard = row.standard;
  m.materialKind = static_cast<std::uint8_t>(row.kind);
  const int listed = static_cast<int>(concreteClasses(c.code).size());
  m.strengthClass = static_cast<std::uint8_t>((c.freeModulus ? listed : clampIndex(c.classIndex, concreteClasses(c.code).size())) + 1);
  if (c.code == ConcreteCode::EN) m.aggregate = static_cast<std::uint8_t>(clampIndex(c.aggregate, kAggregates.size()));
  setShown(m, shown);
  return m;
}

TMaterialRec timberRecord(const TimberChoice& c, const ShownValues& shown) {
  TMaterialRec m;
  m.name = timberName(c);
  m.standard = timberCode(c.code).standard;
  m.materialKind = static_cast<std::uint8_t>(MaterialKind::Timber);
  m.strengthClass = static_cast<std::uint8_t>(timberClassIndex(c));
  m.timberEn1194 = c.code == TimberCode::EN1194 ? 1 : 0;
  setShown(m, shown);
  return m;
}

std::string sectionMaterialWord(const TMaterialRec& m) {
  if (m.materialKind > 10) return " Beton";
  if (!m.isTimber()) return {};
  const int k = m.strengthClass;
  // The class index means a class of the record's own code: the Polish codes
  // are named by their class, and only the names the section program knows
  // fix its class.
  std::string_view grade;
  if (m.timberEn1194) {
    if (k >= 1 && k <= 8) grade = kTimberClasses[static_cast<std::size_t>(kFirstEn1194Class + k - 1)].name;
  } else if (m.standard == timberCode(TimberCode::PN2000).standard) {
    if (k >= 1 && k <= static_cast<int>(kTimber2000Solid.size())) grade = kTimber2000Solid[static_cast<std::size_t>(k - 1)].name;
  } else if (m.standard == timberCode(TimberCode::PN1981).standard) {
    return {};
  } else if (k >= 1 && k <= static_cast<int>(kTimber338.size())) {
    grade = kTimber338[static_cast<std::size_t>(k - 1)];
  }
  if (grade.empty() || !timberClassNumber(grade)) return {};
  // Appended rather than concatenated: GCC 12 warns falsely about the
  // temporary of `" " + std::string(...)`.
  std::string word(" ");
  word.append(grade);
  return word;
}

}  // namespace tarvo
