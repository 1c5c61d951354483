/*
 * Exercises the reinforced concrete page by choosing shapes, typing or stepping dimensions, and
 * reading the results from the window's state. A change in a control reaches the current
 * definition and a new build, so the tests compare CurrentProps right after the input, with no
 * separate build call. Most expected areas are sums of rectangles in centimetres. One test also
 * writes a section to a file and loads it into a second window, which must show the same shape and
 * dimensions.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include "common/core/number_text.h"
#include "deded/engine/section_files.h"
#include "deded/window/radio_group.h"
#include "deded/window/tests/deded_window_fixture.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {
namespace {

using test::DedededWindow;

class ZelbetPage : public ::testing::Test {
 protected:
  void SetUp() override { win().showPage(pageCode(SectionPage::ReinforcedConcrete)); }
  TDeded& win() { return w_.window(); }
  const TSectionPropsRec& props() { return win().state().CurrentProps; }
  // Sends the text key by key and ends with Enter, so that the edit's own key handling takes part
  // and the value is accepted. The tests use setText() instead where only the starting text of a
  // step matters.
  static void type(NumericEdit* edit, const char* text) {
    edit->clear();
    for (const char* c = text; *c; ++c) edit->typeKey(*c);
    edit->typeKey(kEnterKey);
  }
  DedededWindow w_;
};

TEST_F(ZelbetPage, OpensOnTheRectangleWithConcrete) {
  EXPECT_EQ(win().zelbetPage().RadioGroupZelbet->itemIndex(), 2);
  EXPECT_EQ(win().zelbetPage().ZelbetLabels[0]->text(), QString::fromUtf8("Szerokość"));
  EXPECT_EQ(win().zelbetPage().EditBz->text(), "30 cm");
  EXPECT_EQ(win().zelbetPage().EditHz->text(), "40 cm");
  for (NumericEdit* hidden : {win().zelbetPage().EditGz, win().zelbetPage().EditDz, win().zelbetPage().EditHgz, win().zelbetPage().EditHdz, win().zelbetPage().EditSgz, win().zelbetPage().EditSdz})
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  EXPECT_DOUBLE_EQ(props().A, 1200);
  // Concrete mass, and neither steel nor the lightest timbers on offer.
  EXPECT_EQ(win().SpeedButtonMat->text(), "(dla 2500 kg/m^3)");
  const auto items = win().PopupMenuMater->actions();
  EXPECT_FALSE(items[0]->isVisible());
  EXPECT_TRUE(items[1]->isVisible());
  for (int k = 2; k <= 6; ++k) EXPECT_FALSE(items[k]->isVisible()) << k;
  EXPECT_TRUE(items[7]->isVisible());

  // Leaving for "Proste" chooses steel again.
  win().showPage(pageCode(SectionPage::Shapes));
  EXPECT_EQ(win().SpeedButtonMat->text(), "(dla 7850 kg/m^3)");
  EXPECT_TRUE(win().PopupMenuMater->actions()[0]->isVisible());
}

TEST_F(ZelbetPage, TypedAndSteppedValues) {
  type(win().zelbetPage().EditBz, "0");
  // A width of zero is raised to 1 cm, so the area becomes 1 x 40 = 40.
  EXPECT_EQ(win().zelbetPage().EditBz->text(), "1 cm");
  EXPECT_DOUBLE_EQ(props().A, 40);
  // EditHgz is hidden for the rectangle, so a shape that uses it is chosen first. Unlike the width
  // above, this dimension may be zero.
  win().zelbetPage().RadioGroupZelbet->clickItem(3);  // "Teowy górny"
  // Zero is written "0.0" in every form of the section program's numbers.
  type(win().zelbetPage().EditHgz, "0");
  EXPECT_EQ(win().zelbetPage().EditHgz->text(), "0.0 cm");

  win().zelbetPage().EditHz->setText("1 cm");
  win().zelbetPage().ZelbetUpDowns[3]->click(UpDownButton::Down);
  EXPECT_EQ(win().zelbetPage().EditHz->text(), "1 cm");
  // A step down from 0.5 cm stops at zero instead of going to -0.5, and the next step up gives 1
  // cm. The height above already rests at its own lower limit of 1 cm.
  win().zelbetPage().EditGz->setText("0.5 cm");
  win().zelbetPage().ZelbetUpDowns[1]->click(UpDownButton::Down);
  EXPECT_EQ(win().zelbetPage().EditGz->text(), "0.0 cm");
  win().zelbetPage().ZelbetUpDowns[1]->click(UpDownButton::Up);
  EXPECT_EQ(win().zelbetPage().EditGz->text(), "1 cm");
}

TEST_F(ZelbetPage, TeeWithItsStartValues) {
  win().zelbetPage().RadioGroupZelbet->clickItem(3);
  EXPECT_EQ(win().zelbetPage().EditGz->text(), "60 cm");
  EXPECT_EQ(win().zelbetPage().EditHgz->text(), "20 cm");
  EXPECT_EQ(win().zelbetPage().EditBz->text(), "40 cm");
  EXPECT_EQ(win().zelbetPage().EditHz->text(), "60 cm");
  // The flange gives 60 x 20 = 1200 and the web below it 40 x 40 = 1600, together 2800. Avx is the
  // flange alone, while Avy is the web taken over the full height, 40 x 60 = 2400.
  EXPECT_NEAR(props().A, 2800, 1e-6);
  EXPECT_NEAR(props().Avx, 1200, 1e-6);
  EXPECT_NEAR(props().Avy, 2400, 1e-6);
  // Saint-Venant torsion of the flange 600 × 200 and the web 400 × 400 mm.
  const double jt = (0.263 * 600 * 200.0 * 200 * 200 + 0.141 * 400.0 * 400 * 400 * 400) / 1e4;
  // The sum is worked out in mm^4 and divided by 1e4 for cm^4: 0.263 x 600 x 200^3 and 0.141 x
  // 400^4 give 487200. Wt is that divided by the largest thickness, 40 cm, so 12180. Both are
  // allowed to differ by one part in a thousand.
  EXPECT_NEAR(props().Jt, jt, 1e-3 * jt);
  EXPECT_NEAR(props().Wt, jt / 40, 1e-3 * jt / 40);
  const TSectionFileRec& head = win().state().SectionFigures[0];
  EXPECT_DOUBLE_EQ(head.ThicknessG, 40);
  EXPECT_DOUBLE_EQ(head.ThicknessT, 0);
  EXPECT_EQ(win().state().SectionDimensions.size(), 4u);

  // A flange of no width is as wide as the web.
  type(win().zelbetPage().EditGz, "0");
  EXPECT_NEAR(props().A, 40 * 60, 1e-6);
}

TEST_F(ZelbetPage, DoubleTeeWithItsStartValues) {
  win().zelbetPage().RadioGroupZelbet->clickItem(5);
  EXPECT_EQ(win().zelbetPage().ZelbetLabels[1]->text(), QString::fromUtf8("Szer.górnej półki"));
  EXPECT_EQ(win().zelbetPage().EditHz->text(), "80 cm");
  EXPECT_NEAR(props().A, 4000, 1e-6);
  EXPECT_NEAR(props().Avx, 2400, 1e-6);
  EXPECT_NEAR(props().Avy, 3200, 1e-6);
  EXPECT_NEAR(props().Jt, 613440, 613440 * 1e-3);
  const auto& dims = win().state().SectionDimensions;
  ASSERT_EQ(dims.size(), 6u);
  EXPECT_EQ(dims[0].AnchorA1, 1);
  EXPECT_EQ(dims[0].AnchorB1, 6);

  // The haunches come with the second double tee and go into texts 3 and 4.
  win().zelbetPage().RadioGroupZelbet->clickItem(6);
  EXPECT_FALSE(win().zelbetPage().EditSgz->isHidden());
  EXPECT_EQ(win().zelbetPage().EditSdz->text(), "10 cm");
  // Params counts from 0, so text 3 is Params[2]. The haunches push the height back to Params[4],
  // which is why 80 cm is expected there.
  EXPECT_EQ(win().state().CurrentDefinition.Params[2], "10 cm");
  EXPECT_EQ(win().state().CurrentDefinition.Params[4], "80 cm");
}

TEST_F(ZelbetPage, ReadBackFromASectionFile) {
  win().zelbetPage().RadioGroupZelbet->clickItem(4);  // "Teowy dolny"
  type(win().zelbetPage().EditDz, "70");
  const auto file = w_.startFolder() / "ZELBET.PRM";
  ASSERT_TRUE(WriteSectionFile(win().state(), CompositeAfterWrite::Keep, file, win().pageControls()));

  DedededWindow other;
  ASSERT_TRUE(other.window().LoadSectionFile(file));
  EXPECT_EQ(other.window().PageControl1->currentIndex(), pageCode(SectionPage::ReinforcedConcrete));
  EXPECT_EQ(other.window().zelbetPage().RadioGroupZelbet->itemIndex(), 4);
  EXPECT_EQ(other.window().zelbetPage().EditDz->text(), "70 cm");
  EXPECT_EQ(other.window().zelbetPage().EditHdz->text(), "20 cm");
  // The web is 40 x 60 over the full height, and the lower flange, 70 wide and 20 high, adds the
  // 30 x 20 that stand out beyond it: 3000 in all.
  EXPECT_NEAR(other.window().state().CurrentProps.A, 40 * 60 + 30 * 20, 1e-6);
}

}  // namespace
}  // namespace tarvo::deded
