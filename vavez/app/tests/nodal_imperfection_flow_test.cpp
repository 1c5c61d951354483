// Nodal systems, imperfections, axes and levels and the underlay end to end
// in the running editor: the menu items open their dialogs, clicks on the
// sketch give nodes a system and an imperfection, and the files and the
// picture show each.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "jobfiles/bound_files.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/geometry/axes_levels_dialog.h"
#include "vavez/window/geometry/cad_underlay_dialog.h"
#include "vavez/window/main_window.h"
#include "vavez/window/geometry/node_system_dialogs.h"

namespace tarvo {
namespace {

// Both tests drive the same portal job and judge a command by the editor's state and by the
// records it leaves in the job's files, read back through filed().
class NodalImperfectionFlow : public test::EditorTest {
 protected:
  void SetUp() override { startPortalWithFullMenus(); }
  // A failed read gives an empty vector, so a missing file shows up as a failed size check in the
  // test.
  template <typename T>
  std::vector<T> filed(const JobFile<T>& file) {
    auto all = state().store.job.readAll(file);
    return all ? *all : std::vector<T>{};
  }
};

// The portal: feet 1 (0,0,0) and 4 (6,0,0), corners 2 (0,0,4) and 3 (6,0,4).
TEST_F(NodalImperfectionFlow, SystemAndImperfectionByClicks) {
  const QImage before = grabSketch("nodal-before");
  ModalDialogScript script;
  // The answer is queued before the menu item is triggered, because a modal dialog holds trigger()
  // until it closes.
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormUkladWez&>(d);
    EXPECT_TRUE(form.RadioButtonY->isVisible()) << "the plane frame turns about Y";
    EXPECT_FALSE(form.RadioButtonZ->isVisible());
    form.ButtonOK->click();
  });
  item("ZadajUkladyWez")->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  ASSERT_TRUE(state().pickData.NodalSystemByNodes);
  EXPECT_EQ(state().pick.CurrentPrompt, "Wybór węzła kierunkowego");
  clickSketchNode(3);  // the direction node
  EXPECT_EQ(state().pick.CurrentPrompt, "Wybierz węzły z układem węzłowym");
  clickSketchNode(4);
  clickSketchNode(3);  // the direction node itself gets none
  // The picked systems are held back until the pick ends: the file appears only after
  // ZakonczWyborClick(), though the picture shows the system before that.
  EXPECT_FALSE(state().store.job.exists("KIW"));
  const QImage systems = grabSketch("nodal-systems");
  EXPECT_NE(systems, before) << "the system is drawn";
  window().ZakonczWyborClick();
  auto kiw = filed(files::kKIW);
  ASSERT_EQ(kiw.size(), 1u);
  EXPECT_EQ(kiw[0].node, 4);
  EXPECT_EQ(kiw[0].kind, 1);
  // Node 4 stands at (6,0,0), so the axis point is the direction node 3 itself, (6,0,4), and the
  // plane point lies 1 m from node 4 along Y, at (6,1,0).
  EXPECT_EQ(toVec3(kiw[0].axisPoint), (Vec3{6, 0, 4}));
  EXPECT_EQ(toVec3(kiw[0].planePoint), (Vec3{6, 1, 0}));

  item("CzytajUkladyWez")->trigger();
  ASSERT_TRUE(state().flags.NodalSystemReadoutPending);
  // Entry i belongs to node i + 1, so only node 4, the one with a system, can be picked for the
  // read-out.
  EXPECT_EQ(state().store.NodePickable(), (std::vector<std::uint8_t>{0, 0, 0, 1}));
  // Taken once the read-out is pending, so a difference after the click comes from the click and
  // not from entering the mode.
  const QImage unread = grabSketch("nodal-readout-before");
  clickSketchNode(4);
  EXPECT_NE(grabSketch("nodal-readout"), unread) << "the read-out is drawn";
  window().ZakonczWyborClick();
  item("UsunWybraneKier")->trigger();
  ASSERT_TRUE(state().flags.DeleteNodalSystemsPending);
  clickSketchNode(4);
  window().ZakonczWyborClick();
  // Deleting the only record removes the file as well; no empty one stays behind.
  EXPECT_FALSE(state().store.job.exists("KIW"));
  EXPECT_TRUE(state().store.NodalSystems().empty());

  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormImper&>(d);
    form.EditX->setText("10");
    form.ButtonOK->click();
  });
  item("ZadajImp")->trigger();
  ASSERT_TRUE(state().flags.ImperfectionsPending);
  EXPECT_TRUE(item("PokazImp")->isChecked());
  clickSketchNode(2);
  // Unlike a nodal system, the imperfection is in the file straight after the click, while the
  // pick is still going on.
  auto imp = filed(files::kIMP);
  ASSERT_EQ(imp.size(), 1u);
  EXPECT_EQ(imp[0].node, 2);
  // The dialog's 10 is in millimetres and the record is in metres, hence 0.01.
  EXPECT_EQ(toVec3(imp[0].displacement), (Vec3{0.01, 0, 0}));
  EXPECT_EQ(state().store.header.imperfectionScale, 10);
  ASSERT_TRUE(state().overlays.ImperfectionScreenOffsets);
  const double scale = state().view.scale();
  // The displacement of 0.01 m enlarged by the imperfection scale 10 is 0.1 m, which the view's
  // scale turns into pixels. Entry 1 is node 2.
  EXPECT_EQ((*state().overlays.ImperfectionScreenOffsets)[1], (ScreenPoint{roundToScreen(0.1 * scale), 0}));
  const QImage displaced = grabSketch("imperfections");
  EXPECT_NE(displaced, systems);
  window().ZakonczWyborClick();
  EXPECT_FALSE(state().flags.ImperfectionsPending);
}

TEST_F(NodalImperfectionFlow, AxesAndUnderlayDialogs) {
  ModalDialogScript script;
  script.then([this](QDialog& d) {
    auto& form = dynamic_cast<TFormOsiePoz&>(d);
    form.EditMin->setText("6 m");
    form.EditMax->setText("6 m");
    form.EditOpis->setText("B");
    form.SpeedButtonDodajClick();
    // Both bounds are 6 m, so the band takes nodes 3 and 4 at X = 6 and leaves nodes 1 and 2 at X
    // = 0.
    EXPECT_EQ(state().pick.PickedItems, (std::vector<std::int32_t>{0, 0, 1, 1}));
    grabSketch("axes-band");
    form.ButtonOK->click();
  });
  ASSERT_TRUE(state().geometryServices.TFormOsiePoz);
  state().geometryServices.TFormOsiePoz();
  ASSERT_EQ(script.remaining(), 0u);
  auto osi = filed(files::kOSI);
  ASSERT_EQ(osi.size(), 1u);
  EXPECT_EQ(osi[0].minimum, 6);
  EXPECT_EQ(osi[0].description, "B");
  EXPECT_FALSE(state().data.AxesLevelsPreview);

  // One line runs along X from 0 to 20, the other stands at X 0 and is 10 long.
  ASSERT_TRUE(state().store.job.typed(files::kCAD).rewrite({{0, 0, 20, 0}, {0, 0, 0, 10}}));
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormCAD&>(d);
    EXPECT_TRUE(form.EditXk->isReadOnly()) << "the model sets the window";
    form.CheckBoxCaly->setChecked(false);
    form.EditXp->setText("1 m");
    form.ButtonOK->click();
  });
  ASSERT_TRUE(state().geometryServices.TFormCAD(state().store.job.path("CAD")));
  auto cad = filed(files::kCAD);
  ASSERT_EQ(cad.size(), 1u) << "the vertical line at X 0 lies beside the window [1, 7]";
  EXPECT_EQ(cad[0].x1, 0);
  EXPECT_EQ(cad[0].x2, 6);
  EXPECT_EQ(state().store.header.underlayPartial, 1);
  EXPECT_EQ(state().store.header.underlayShiftX, 1);
}

}  // namespace
}  // namespace tarvo
