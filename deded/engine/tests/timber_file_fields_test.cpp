// A timber section written with its page's controls and read back keeps
// its classes, fasteners, holes and battens; and the class names the page
// meets.

#include "deded/engine/timber_file_fields.h"

#include <gtest/gtest.h>

#include "deded/engine/section_build.h"
#include "deded/engine/section_files.h"
#include "deded/engine/timber_class_names.h"
#include "jobfiles/section_file.h"
#include "tests/support/temp_folder.h"

namespace tarvo::deded {
namespace {

PageControls timberControls(int kind) {
  PageControls c;
  c.index = {{"RadioGroupDrewno", kind}, {"ComboBoxPrzew", 2}};
  c.text = {{"EditB1", "20 cm"},
            {"EditH1", "3 cm"},
            {"EditB2", "4 cm"},
            {"EditH2", "20 cm"},
            {"EditB3", "16 cm"},
            {"EditH3", "4 cm"},
            {"EditD1", "5 mm"},
            {"EditD3", "7 mm"},
            {"EditS1", "40 mm"},
            {"EditS3", "60 mm"},
            {"EditAdr", "4 cm"},
            {"SpeedButtonKlasa1", "C30"},
            {"SpeedButtonKlasaDr", "C24"},
            {"SpeedButtonKlasa3", "GL24h"},
            {"StartParameter2", "C27"}};
  c.checked = {{"CheckBoxGwozdzie", true},
               {"CheckBoxOtw1", true},
               {"CheckBoxOtw3", true},
               {"RadioButtonWew", true},
               {"CheckBoxPrzewDr", true}};
  return c;
}

TEST(TimberFileFields, EveryKindReadsBackWhatThePageHeld) {
  tarvo::test::TempFolder folder;
  for (int kind = 0; kind <= 9; ++kind) {
    SCOPED_TRACE(kind);
    const PageControls controls = timberControls(kind);
    SectionState state;
    state.PageState = pageCode(SectionPage::Timber);
    state.CurrentDefinition = definitionFromPage(state.PageState, controls, {}, false).definition;
    BuildInputs inputs;
    inputs.timberClasses = {8, 6, 19};
    inputs.fasteners = {.mechanical = true, .diameters = {5, 7}, .spacings = {40, 60}, .beamLength = 10};
    ASSERT_TRUE(BuildSection(state, standardGenerators(), inputs).result.built);
    const int figures = state.FigureCount;
    const auto file = folder.path() / "PRZEKROJ.001";
    ASSERT_TRUE(WriteSectionFile(state, CompositeAfterWrite::Keep, file, controls));

    SectionState loaded;
    ASSERT_TRUE(LoadSectionFile(loaded, file).loaded());
    const TSectionFileRec& head = loaded.SectionFigures[0];
    EXPECT_EQ(loaded.FigureCount, figures);
    EXPECT_EQ(head.Page, pageCode(SectionPage::Timber));
    EXPECT_EQ(head.Family, kind);
    EXPECT_EQ(head.Variant, 1);
    const bool jointed = kind >= 2 && kind <= 6;
    EXPECT_EQ(head.Option1, jointed ? 8 : 7);
    EXPECT_EQ(head.Option2, jointed ? 6 : 0);
    EXPECT_EQ(head.Option3, jointed ? 19 : 0);
    EXPECT_EQ(head.ListIndex2, 1);
    EXPECT_EQ(head.ListIndex3, 1);
    const std::array<std::string, 8> texts = {"20 cm", "3 cm", "4 cm", "20 cm", "16 cm", "4 cm", "5 mm", "7 mm"};
    EXPECT_EQ(head.Params, texts);
    EXPECT_EQ(head.ThicknessG, 40);
    EXPECT_EQ(head.ThicknessT, 60);
    const bool set = kind >= 7;
    if (kind == 5 || set) {
      EXPECT_EQ(loaded.SectionFigures[2].Params[2], "4 cm");
    }
    EXPECT_EQ(head.Props.Dim[7], set || kind == 5 ? 4 : 0);
    // What the solver reads as the further dimension of a jointed section.
    const auto solverView = readSectionFile(file);
    ASSERT_TRUE(solverView);
    EXPECT_EQ(solverView->timberDimension, set || kind == 5 ? 4 : 0);
    EXPECT_EQ(head.Props.Dim[5], set ? 2 : 0);
    EXPECT_EQ(head.Props.Dim[6], set ? 1 : 0);
    EXPECT_EQ(head.Props.Dim[4], set ? 1 : 0);
  }
}

TEST(TimberFileFields, UncheckedTicksAndVariableHeight) {
  PageControls c = timberControls(0);
  c.checked = {{"CheckBoxZmiennyDr", true}};
  c.available = {"CheckBoxZmiennyDr"};
  c.text["EditZmianaDr"] = "10 cm/m";
  std::vector<TSectionFileRec> records(2);
  records[0].ListIndex2 = 4;  // from the definition
  records[0].Props.Name = "15x15";
  applyTimberFileFields(c, records);
  EXPECT_EQ(records[0].Variant, 0);
  EXPECT_EQ(records[0].ListIndex2, 4);
  EXPECT_EQ(records[0].ListIndex3, 0);
  EXPECT_EQ(records[0].Props.HeightGradient, 10);
  EXPECT_EQ(records[0].Props.Name, "15x15-Zmienny");
}

TEST(TimberClassNames, DensityCaptionAndFixedClass) {
  EXPECT_EQ(timberDensityCaption("C18"), "(dla 320 kg/m^3)");
  EXPECT_EQ(timberDensityCaption("C27"), "(dla 370 kg/m^3)");
  EXPECT_EQ(timberDensityCaption("GL24h"), "(dla 380 kg/m^3)");
  EXPECT_EQ(timberDensityCaption("GL24"), std::nullopt);

  EXPECT_EQ(fixedTimberClass({"PRZEKROJ.003", "GL24h"}), "GL24h");
  EXPECT_EQ(fixedTimberClass({"PRZEKROJ.003", "Drewno"}), std::nullopt);
  EXPECT_EQ(fixedTimberClass({"PRZEKROJ.003"}), std::nullopt);
}

}  // namespace
}  // namespace tarvo::deded
