#pragma once
// The strength classes a concrete or timber material is chosen from, by
// design code, and the values each class gives: modulus of elasticity,
// Poisson's ratio or shear modulus, unit weight and thermal coefficient. The
// dialogs show these values and the record keeps them as shown, so the
// texts the dialogs write are made here too and read back with ParseReal.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/core/number_format.h"
#include "jobfiles/property_records.h"

namespace tarvo {

// The concrete codes in the order of the dialog's radio buttons.
enum class ConcreteCode { EN, PN2002, PN1999, PN1984, Bridge, Lightweight };

struct ConcreteCodeRow {
  const char* button;         // radio button object name
  const char* caption;        // its caption
  const char* windowCaption;  // the dialog's caption under the code
  MaterialKind kind;
  const char* standard;       // the record's code text
  const char* namePrefix;     // the class's number follows: "Beton B" + "25"
  double poisson;
  double unitWeight;          // kN/m³; lightweight concrete: density / 100
  double thermal;             // 1/°C
};
const ConcreteCodeRow& concreteCode(ConcreteCode code);

// The classes of a code as listed, without the closing "Inny".
std::span<const std::string_view> concreteClasses(ConcreteCode code);

// PN-EN aggregates ("Kruszywo"): the aggregate byte is the index.
struct AggregateRow {
  const char* name;
  double factor;  // of the modulus
};
std::span<const AggregateRow> concreteAggregates();
// Densities of lightweight concrete ("Gęstość"), kg/m³.
std::span<const int> lightweightDensities();

// What the concrete dialog has chosen. The class is an index into
// concreteClasses (the class list's index 2 after a cancelled "Inny");
// `freeModulus` holds the E typed for "Inny".
struct ConcreteChoice {
  ConcreteCode code = ConcreteCode::PN2002;
  int classIndex = 2;
  int aggregate = 1;     // PN-EN
  int densityIndex = 1;  // lightweight concrete
  std::optional<double> freeModulus;
};

struct MaterialValues {
  double modulus = 0;       // E, MPa
  double poissonOrG = 0;    // ni; timber: G, MPa
  double unitWeight = 0;    // kN/m³
  double thermal = 0;       // 1/°C
};

// E of a concrete class in MPa, before any display.
double concreteModulus(ConcreteCode code, int classIndex, int aggregate, int densityIndex);
MaterialValues concreteValues(const ConcreteChoice& choice);
// "Beton C20/25", "Beton B25", "Beton LB25"; "Beton Inny" for a free E.
std::string concreteName(const ConcreteChoice& choice);

// The timber codes in the order of the dialog's radio buttons. Each has one
// or two class lists: `glued` picks the second (PN-EN 1194 combined,
// PN-2000 glued).
enum class TimberCode { EN338, EN1194, PN2000, PN1981 };
struct TimberChoice {
  TimberCode code = TimberCode::EN338;
  bool glued = false;
  int classIndex = 2;
};
struct TimberCodeRow {
  const char* button;
  const char* caption;
  const char* standard;
  const char* firstKind;    // caption of RadioButtonLite
  const char* secondKind;   // caption of RadioButtonKlej; null: hidden
  int defaultIndex;
};
const TimberCodeRow& timberCode(TimberCode code);
std::span<const std::string_view> timberClasses(TimberCode code, bool glued);
// E and G in MPa and the unit weight in kN/m³ of a class, before display.
MaterialValues timberValues(const TimberChoice& choice);
// The class index and glued flag the record keeps.
int timberClassIndex(const TimberChoice& choice);
std::string timberName(const TimberChoice& choice);

// The texts the dialogs show. E with " MPa", the unit weight with " kN/m3",
// alfa with " 1/°C".
struct ShownValues {
  std::string modulus;
  std::string poissonOrG;
  std::string unitWeight;
  std::string thermal;
};
ShownValues shownConcreteValues(const MaterialValues& values, const NumberFormat& format);
ShownValues shownTimberValues(const TimberChoice& choice, const NumberFormat& format);

// The records the dialogs' "OK" makes from the texts shown.
TMaterialRec concreteRecord(const ConcreteChoice& choice, const ShownValues& shown);
TMaterialRec timberRecord(const TimberChoice& choice, const ShownValues& shown);

// The word after the section file's name on the section program's command
// line: " GL28h", " C24", " Beton", or empty for other materials.
std::string sectionMaterialWord(const TMaterialRec& material);

}  // namespace tarvo
