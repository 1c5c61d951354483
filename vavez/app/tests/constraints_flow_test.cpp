// Constraints of nodes end to end in the running editor: "Więzy" removes
// components at a clicked node through "Stopnie swobody", makes a pair of
// dependent nodes through "Węzły zależne", derives a symmetry from a
// segment, reads out and lists; the files, the button and the picture show
// each.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "jobfiles/bound_files.h"
#include "platform/widgets/colours.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/properties/constraint_dialogs.h"
#include "vavez/window/properties/hinge_dialogs.h"
#include "vavez/window/main_window.h"
#include "vavez/window/tests/layer_trace.h"

namespace tarvo {
namespace {

using Flags = std::array<std::uint8_t, 6>;

class ConstraintsFlow : public test::EditorTest {
 protected:
  void SetUp() override { startPortalWithFullMenus(); }
  void openMenu() {
    window().mainButton(MainButton::Constraints)->click();
    window().popupMenu("PopupMenuWiezy")->hide();
  }
  QColor buttonColour() {
    // The mark of data, shown while the button acts (greyed while a pick
    // holds it disabled).
    return window().mainButton(MainButton::Constraints)->palette().color(QPalette::Active, QPalette::ButtonText);
  }
  template <typename T>
  std::vector<T> filed(const JobFile<T>& file) {
    auto all = state().store.job.readAll(file);
    return all ? *all : std::vector<T>{};
  }
  static Flags shown(const std::array<QCheckBox*, 6>& boxes) {
    Flags f{};
    for (std::size_t i = 0; i < 6; ++i) f[i] = boxes[i]->isHidden() ? 0 : 1;
    return f;
  }
};

TEST_F(ConstraintsFlow, RemovedComponentsDependentNodesAndSymmetryOnAPortal) {
  openMenu();
  EXPECT_FALSE(item("PokazWiezy")->isVisible());
  EXPECT_FALSE(item("PokazZalezne")->isVisible());
  EXPECT_TRUE(item("Symetrie")->isEnabled());
  const QImage before = grabSketch("constraints-before");

  // "Definicja stopni..": the plane frame's boxes and presets; the preset
  // "Względem Z" of symmetry ticks X and the rotation about Y.
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormOpisSym&>(d);
    EXPECT_EQ(shown(form.boxes), (Flags{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(form.SpeedButtonX->text(), QString::fromUtf8("Względem Z"));
    EXPECT_TRUE(form.SpeedButtonY->isHidden());
    form.SpeedButtonX->click();
    form.ButtonOK->click();
  });
  item("Definicja")->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  ASSERT_TRUE(state().flags.RemovedDofsPending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Wybierz węzły (odebrane: X/Yy)");
  clickSketchNode(2);
  EXPECT_EQ(buttonColour(), clPurple);
  window().ZakonczWyborClick();
  auto dofs = filed(files::kWIE);
  ASSERT_EQ(dofs.size(), 1u);
  EXPECT_EQ(dofs[0].node, 2);
  EXPECT_EQ(dofs[0].removed, (Flags{1, 0, 0, 0, 1, 0}));
  const QImage removed = grabSketch("constraints-removed");
  EXPECT_NE(removed, before);

  // "Węzły zależne..": the global captions of the plane frame's X, Z and
  // rotation about Y; Z is common to nodes 2 and 3, picked as a segment.
  ModalDialogScript pairing;
  pairing.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormOpisPrg&>(d);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Węzły zależne"));
    EXPECT_EQ(form.GroupBoxPrg->title(), QString::fromUtf8(" Wspólny "));
    EXPECT_TRUE(form.SpeedButtonMax->isHidden());
    EXPECT_EQ(shown(form.boxes), (Flags{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(form.boxes[2]->text(), QString::fromUtf8("Przesuw po Z"));
    for (QCheckBox* box : form.boxes) box->setChecked(false);
    form.boxes[2]->setChecked(true);
    form.ButtonOK->click();
  });
  openMenu();
  item("WezlyZalezne")->trigger();
  ASSERT_EQ(pairing.remaining(), 0u);
  ASSERT_TRUE(state().flags.DependentNodesPending);
  clickSketchNode(2);
  clickSketchNode(3);
  window().ZakonczWyborClick();
  auto pairs = filed(files::kZAL);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(std::pair(pairs[0].nodeA, pairs[0].nodeB), std::pair(2, 3));
  EXPECT_EQ(pairs[0].common, (std::array<std::int8_t, 6>{0, 0, 1, 0, 0, 0}));
  EXPECT_TRUE(item("WezZalpokaz")->isChecked());
  const QImage paired = grabSketch("constraints-paired");
  EXPECT_NE(paired, removed);

  // "Symetria" along the beam from node 2 to node 3: a flat Z removes Z and
  // the rotation about Y; node 2 keeps its direct record and number.
  openMenu();
  EXPECT_TRUE(item("PokazWiezy")->isVisible());
  EXPECT_TRUE(item("PokazZalezne")->isVisible());
  item("Symetrie")->trigger();
  ASSERT_TRUE(state().flags.SymmetryPending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Wybierz linię symetrii - dwa węzły");
  clickSketchNode(2);
  clickSketchNode(3);
  EXPECT_FALSE(state().flags.SymmetryPending);
  dofs = filed(files::kWIE);
  ASSERT_EQ(dofs.size(), 2u);
  EXPECT_EQ(dofs[0].removed, (Flags{1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(dofs[0].conditionNumber, 0);
  EXPECT_EQ(dofs[1].node, 3);
  EXPECT_EQ(dofs[1].removed, (Flags{0, 0, 1, 0, 1, 0}));
  EXPECT_EQ(dofs[1].conditionNumber, 1);
  EXPECT_EQ(state().store.header.symmetryConditionCount, 1);
  const QImage symmetric = grabSketch("constraints-symmetry");
  EXPECT_NE(symmetric, paired);
  // The layers of both kinds draw: the arrows of the removed components at
  // nodes 2 and 3, and the line with two squares of the pair.
  using Kind = RecordingCanvas::Call::Kind;
  int lines = 0, squares = 0;
  for (const auto& call : test::drawnByLayer(state(), "4")) {
    lines += call.kind == Kind::Line;
    squares += call.kind == Kind::Rectangle;
  }
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(squares, 2);
  EXPECT_FALSE(test::drawnByLayer(state(), "3").empty());

  // The read-outs label the clicked node; the lists start their picks.
  openMenu();
  item("OdczytStopni")->trigger();
  ASSERT_TRUE(state().flags.RemovedDofReadoutPending);
  clickSketchNode(3);
  EXPECT_NE(grabSketch("constraints-readout"), symmetric);
  window().ZakonczWyborClick();
  openMenu();
  item("OdczytWezlowZal")->trigger();
  ASSERT_TRUE(state().flags.DependentNodeReadoutPending);
  clickSketchNode(2);
  EXPECT_NE(grabSketch("constraints-pair-readout"), symmetric);
  window().ZakonczWyborClick();
  for (const char* list : {"ListaStopni", "ListaWezlowZal"}) {
    SCOPED_TRACE(list);
    openMenu();
    item(list)->trigger();
    EXPECT_TRUE(state().pending.ListMode);
    window().ZakonczWyborClick();
  }

  // Deleting every pair and every record leaves "Więzy" blue.
  ui.addAnswer(true);
  item("UsunWezlyZalAll")->trigger();
  ui.addAnswer(true);
  item("UsunWszystkieSt")->trigger();
  EXPECT_FALSE(state().store.job.exists("ZAL"));
  EXPECT_FALSE(state().store.job.exists("WIE"));
  EXPECT_EQ(buttonColour(), clBlue);
  EXPECT_EQ(ui.messages().size(), 2u);
}

}  // namespace
}  // namespace tarvo
