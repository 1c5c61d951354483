// Concrete and timber classes against values worked by hand from the codes'
// formulas and tables.

#include "vavez/properties/material_classes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo {
namespace {

// The expected values are whole because the results are cut or rounded: the EN modulus is
// truncated to a whole number, the PN-1999, PN-2002 and lightweight ones are rounded to hundreds.
// That is why the comparison can be exact.
TEST(ConcreteClasses, ModuliAgainstTheCodesFormulas) {
  struct Case {
    const char* name;
    // Code, class index from 0, aggregate (0 basalt, 1 quartz) and, for lightweight concrete, the
    // density index: 1 is 1000 kg/m³ and 9 is 1800.
    ConcreteChoice choice;
    double modulus;
  };
  // PN-EN C20/25: fcm = 28, 11026 * 28^0.3 = 29961.6 truncated, times 1.2
  // for basalt 35953.9. PN-2002 B25: 110 * 28^0.3 = 298.9 -> 29900. PN-1999
  // B25: 95 * 28^(1/3) = 288.5 -> 28800. LB25 at 1000 kg/m³: (10/22)² * 288.5
  // = 59.6 -> 6000; at 1800: (18/22)² * 288.5 = 193.1 -> 19300.
  const Case cases[] = {
      {"PN-EN C20/25 quartz", {ConcreteCode::EN, 2, 1}, 29961},
      {"PN-EN C20/25 basalt", {ConcreteCode::EN, 2, 0}, 35953},
      {"PN-EN C12/15 quartz", {ConcreteCode::EN, 0, 1}, 27084},  // 11026 * 20^0.3 = 27084.2
      {"PN-2002 B25", {ConcreteCode::PN2002, 2}, 29900},
      {"PN-1999 B25", {ConcreteCode::PN1999, 2}, 28800},
      {"PN-1984 B12.5", {ConcreteCode::PN1984, 0}, 20800},
      {"Mostowe B60", {ConcreteCode::Bridge, 7}, 41000},
      {"LB25 1000", {ConcreteCode::Lightweight, 2, 1, 1}, 6000},
      {"LB25 1800", {ConcreteCode::Lightweight, 2, 1, 9}, 19300},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(concreteValues(k.choice).modulus, k.modulus);
  }
}

// The record is made from the values as the dialog shows them, after formatting, and not from the
// raw results, so the job holds what the user saw.
TEST(ConcreteClasses, RecordKeepsTheShownValues) {
  const NumberFormat f;
  struct Case {
    ConcreteChoice choice;
    const char* name;
    MaterialKind kind;
    int classIndex;
    float e, ni, unitWeight;
  };
  const Case cases[] = {
      {{ConcreteCode::EN, 2, 0}, "Beton C20/25", MaterialKind::ConcreteEN, 3, 35953, 0.2f, 25},
      {{ConcreteCode::PN2002, 2}, "Beton B25", MaterialKind::ConcretePN2002, 3, 29900, 0.2f, 25},
      {{ConcreteCode::Bridge, 0}, "Beton B20", MaterialKind::BridgeConcrete, 1, 27000, 0.1667f, 27},
      {{ConcreteCode::Lightweight, 2, 1, 9}, "Beton LB25", MaterialKind::LightweightConcrete, 3, 19300, 0.2f, 18},
      {{ConcreteCode::Lightweight, 2, 1, 1}, "Beton LB25", MaterialKind::LightweightConcrete, 3, 6000, 0.2f, 10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const TMaterialRec r = concreteRecord(k.choice, shownConcreteValues(concreteValues(k.choice), f));
    EXPECT_EQ(r.name, k.name);
    EXPECT_EQ(r.materialKind, static_cast<std::uint8_t>(k.kind));
    // The record counts classes from 1 and the choice from 0: index 2 is stored as 3.
    EXPECT_EQ(r.strengthClass, k.classIndex);
    EXPECT_EQ(r.elasticModulus, k.e);
    EXPECT_FLOAT_EQ(r.poissonOrShearModulus, k.ni);
    // For lightweight concrete the weight follows the chosen density, 1000 kg/m³ giving 10 and
    // 1800 giving 18, while class and name stay the same.
    EXPECT_FLOAT_EQ(r.unitWeight, k.unitWeight);
    EXPECT_EQ(r.thermalExpansion, r.thermalExpansion2);
  }
  const TMaterialRec en = concreteRecord({ConcreteCode::EN, 2, 0}, shownConcreteValues(concreteValues({ConcreteCode::EN, 2, 0}), f));
  EXPECT_EQ(en.standard, "PN-EN 1992-1-1:2008");
  EXPECT_EQ(en.aggregate, 0);
  EXPECT_FLOAT_EQ(en.thermalExpansion, 1e-5f);
  // Lightweight concrete has its own thermal expansion, 8e-6 against the 1e-5 checked above.
  const MaterialValues light = concreteValues({ConcreteCode::Lightweight, 2, 1, 1});
  EXPECT_FLOAT_EQ(concreteRecord({ConcreteCode::Lightweight, 2, 1, 1}, shownConcreteValues(light, f)).thermalExpansion, 8e-6f);
}

TEST(ConcreteClasses, AFreeModulusNamesTheMaterialInny) {
  ConcreteChoice c{ConcreteCode::PN2002, 2};
  // A free modulus overrides the class chosen by index 2, both in the value and in the name.
  c.freeModulus = 31000;
  const TMaterialRec r = concreteRecord(c, shownConcreteValues(concreteValues(c), NumberFormat{}));
  EXPECT_EQ(r.name, "Beton Inny");
  EXPECT_EQ(r.elasticModulus, 31000.0f);
  EXPECT_EQ(r.strengthClass, 10);  // "Inny" follows the nine classes
}

TEST(TimberClasses, ValuesIndexesAndHandOverWords) {
  const NumberFormat f;
  struct Case {
    TimberChoice choice;
    const char* name;
    // Counted from 1 through both lists of a code. GL28c has index 1 in the second EN 1194 list,
    // which follows four classes, so 4 + 1 + 1 = 6; GL35 follows five PN-2000 classes, so 5 + 2 +
    // 1 = 8.
    int classIndex;
    // Set for EN 1194 alone, in either of its lists. The glued PN-2000 class GL35 keeps 0, so the
    // flag tells the code and not whether the timber is glued.
    int glued;
    float e, g, unitWeight;
    // The word carries its own leading space, and is empty when there is no class to hand over.
    const char* word;
  };
  const Case cases[] = {
      // GL28c: 12.6 and 0.72 GPa, 38 * 0.0981 = 3.7278 shown as 3,73.
      {{TimberCode::EN1194, true, 1}, "Drewno GL28c", 6, 1, 12600, 720, 3.73f, " GL28c"},
      {{TimberCode::EN1194, false, 0}, "Drewno GL24h", 1, 1, 11600, 720, 3.73f, " GL24h"},
      // C18: 9.0 and 0.56 GPa, 32 * 0.0981 = 3.1392 shown as 3,14.
      {{TimberCode::EN338, false, 2}, "Drewno C18", 3, 0, 9000, 560, 3.14f, " C18"},
      {{TimberCode::EN338, false, 17}, "Drewno D70", 18, 0, 20000, 1250, 8.83f, " D70"},
      // The Polish codes hand over the class by its name: a solid PN-2000
      // class the section program knows, nothing for the glued and PN-1981
      // classes it does not.
      {{TimberCode::PN2000, true, 2}, "Drewno GL35", 8, 0, 13000, 810, 3.94f, ""},
      {{TimberCode::PN2000, false, 0}, "Drewno C18", 1, 0, 9000, 560, 3.14f, " C18"},
      {{TimberCode::PN2000, false, 1}, "Drewno C24", 2, 0, 11000, 690, 3.43f, " C24"},
      // The PN-1981 classes take the glued PN-2000 shear moduli.
      {{TimberCode::PN1981, false, 0}, "Drewno K21", 1, 0, 6000, 690, 6, ""},
      {{TimberCode::PN1981, false, 1}, "Drewno K27", 2, 0, 7000, 750, 6, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const TMaterialRec r = timberRecord(k.choice, shownTimberValues(k.choice, f));
    EXPECT_EQ(r.name, k.name);
    EXPECT_EQ(r.materialKind, static_cast<std::uint8_t>(MaterialKind::Timber));
    EXPECT_EQ(r.strengthClass, k.classIndex);
    EXPECT_EQ(r.timberEn1194, k.glued);
    EXPECT_FLOAT_EQ(r.elasticModulus, k.e);
    EXPECT_FLOAT_EQ(r.poissonOrShearModulus, k.g);
    EXPECT_FLOAT_EQ(r.unitWeight, k.unitWeight);
    // One value for timber whatever the code or class, so it is not a column of the table.
    EXPECT_FLOAT_EQ(r.thermalExpansion, 3.7e-6f);
    EXPECT_EQ(sectionMaterialWord(r), k.word);
  }
}

TEST(TimberClasses, ConcreteAndOtherMaterialsHandOver) {
  // Only the kind is set, which shows that the word for concrete needs neither a name nor a class.
  // Steel hands over nothing.
  TMaterialRec concrete;
  concrete.materialKind = static_cast<std::uint8_t>(MaterialKind::ConcretePN84);
  EXPECT_EQ(sectionMaterialWord(concrete), " Beton");
  EXPECT_EQ(sectionMaterialWord(defaultSteelMaterial()), "");
}

TEST(TimberClasses, ClassListsAndDefaults) {
  // Eighteen classes make 17 the last index, the D70 of the table above.
  EXPECT_EQ(timberClasses(TimberCode::EN338, false).size(), 18u);
  EXPECT_EQ(timberClasses(TimberCode::EN1194, true)[3], "GL36c");
  EXPECT_EQ(timberClasses(TimberCode::PN2000, true).size(), 4u);
  EXPECT_EQ(timberClasses(TimberCode::PN1981, false)[3], "K39");
  // An index from 0, so 2 stands for C18 in the EN 338 list.
  EXPECT_EQ(timberCode(TimberCode::EN338).defaultIndex, 2);
  EXPECT_EQ(concreteClasses(ConcreteCode::PN1999).size(), 11u);
}

}  // namespace
}  // namespace tarvo
