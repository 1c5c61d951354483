// An edit dialog of the editor shows stored values rounded ("-5762" for
// -5762.27); the values the user leaves alone go back to the job's files to
// the bit, and only what the user changed takes the typed number.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <bit>
#include <cstdint>

#include "platform/core/record_bytes.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/load_flow_fixture.h"

namespace tarvo {
namespace {

// Six significant digits, each shown rounded by the dialogs.
constexpr float kX = -5762.27f, kY = 3141.59f, kZ = 271.828f;

std::uint32_t bitsOf(float v) { return std::bit_cast<std::uint32_t>(v); }
std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }

class UntouchedFields : public test::LoadFlowTest {
 protected:
  // A space frame beam along X of three bars, clamped at both ends, node 2
  // off the axis at coordinates of six digits; one scheme.
  JobBuilder beam() {
    JobBuilder b(folder.path(), "BELKA", ModelKind::SpaceFrame);
    b.node(0, 0, 0);
    b.node(5.12345, 1.23457, 0.314159);
    b.node(10, 0, 0);
    b.node(15, 0, 0);
    b.material();
    b.section("IPE", 50, 3000);
    for (int i = 1; i < 4; ++i) b.bar(i, i + 1);
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
    b.scheme("S1");
    return b;
  }
  void popup(QToolButton* button, const char* menu) {
    button->click();
    window().popupMenu(menu)->hide();
  }
};

// "Edycja siły.." of a force of six digits with only Z changed.
TEST_F(UntouchedFields, AForcesUnchangedComponentsStayToTheBit) {
  JobBuilder b = beam();
  b.nodalForce(1, 2, kX, kY, kZ, 12.3457f, -98.7654f, 0.123457f);
  startShown(b);
  const TNodalForceRec before = test::records<TNodalForceRec>(files(), "SKU").at(0);
  openScheme(1);
  popup(panel().SpeedButtonSilyS, "PopupMenuSilyS");
  ASSERT_TRUE(item("EdytujSilyS")->isVisible());
  item("EdytujSilyS")->trigger();
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.findChild<QLineEdit*>("EditPX")->text(), QString::fromUtf8("-5762 kN"));
      setEditText(d, "EditPZ", "-1");
      pressButton(d, "ButtonOK");
    });
    clickNode(2);
    ASSERT_EQ(script.remaining(), 0u);
  }
  window().SpeedButtonZakoncz->click();
  panel().ButtonKoniecObc->click();

  const auto forces = test::records<TNodalForceRec>(files(), "SKU");
  ASSERT_EQ(forces.size(), 1u);
  const TNodalForceRec& f = forces[0];
  EXPECT_EQ(f.pz, -1);
  for (auto [got, want, name] : {std::tuple{f.px, before.px, "PX"}, {f.py, before.py, "PY"}, {f.mx, before.mx, "MX"},
                                 {f.my, before.my, "MY"}, {f.mz, before.mz, "MZ"}})
    EXPECT_EQ(bitsOf(got), bitsOf(want)) << name << " " << got << " for " << want;
}

// A line load type of six digits taken as the current one by "Pokaż typ",
// then "Typu ciężar.." with only the end's Z changed: the new type holds
// every other value to the bit.
TEST_F(UntouchedFields, ALineLoadsUnchangedValuesStayToTheBit) {
  JobBuilder b = beam();
  TLineLoadTypeRec type;
  type.name = "q";
  type.kind = TLineLoadTypeRec::kPerLength;
  type.startForce = {kX, kY, kZ};
  type.endForce = {kZ, kX, kY};
  b.lineLoadType(type);
  b.barLineLoad(1, 2, 1);
  startShown(b);
  const TLineLoadTypeRec before = test::records<TLineLoadTypeRec>(files(), "TYL").at(0);
  openScheme(1);
  popup(panel().SpeedButtonSilyL, "PopupMenuSilyL");
  QMenu* shown = item("PokazTypL")->menu();
  ASSERT_EQ(shown->actions().size(), 1);
  {
    ModalDialogScript script;
    script.then([](QDialog& d) { pressButton(d, "ButtonOK"); });
    shown->actions()[0]->trigger();
    ASSERT_EQ(script.remaining(), 0u);
  }
  popup(panel().SpeedButtonSilyL, "PopupMenuSilyL");
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.findChild<QLineEdit*>("EditPX")->text(), QString::fromUtf8("-5762 kN/m"));
      setEditText(d, "EditKZ", "-2");
      pressButton(d, "ButtonOK");
    });
    item("TypuCiezar")->trigger();
    ASSERT_EQ(script.remaining(), 0u);
  }
  window().SpeedButtonZakoncz->click();

  const auto types = test::records<TLineLoadTypeRec>(files(), "TYL");
  ASSERT_EQ(types.size(), 2u);
  const TLineLoadTypeRec& t = types[1];
  EXPECT_EQ(t.endForce[2], -2);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bitsOf(t.startForce[i]), bitsOf(before.startForce[i])) << t.startForce[i];
    if (i < 2) EXPECT_EQ(bitsOf(t.endForce[i]), bitsOf(before.endForce[i])) << t.endForce[i];
  }
}

// "Przesuwanie węzłów" of node 2 with only its Z typed: X and Y in .WEZ as
// they were.
TEST_F(UntouchedFields, ANodesUnchangedCoordinatesStayToTheBit) {
  JobBuilder b = beam();
  startShown(b);
  const TNodeRec before = test::records<TNodeRec>(files(), "WEZ").at(1);
  window().mainButton(MainButton::Menu)->setChecked(false);
  window().mainButton(MainButton::Nodes)->click();  // "M" up: the move starts at once
  ASSERT_TRUE(state().flags.MoveNodesPending);
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.findChild<QLineEdit*>("EditX")->text(), QString::fromUtf8("5 m"));
      d.findChild<QRadioButton*>("RadioButtonZ")->click();
      setEditText(d, "EditZ", "2");
      pressButton(d, "ButtonOK");
    });
    clickNode(2);
    ASSERT_EQ(script.remaining(), 0u);
  }
  window().ZakonczWyborClick();

  const TNodeRec n = test::records<TNodeRec>(files(), "WEZ").at(1);
  EXPECT_EQ(n.z, 2);
  EXPECT_EQ(bitsOf(n.x), bitsOf(before.x)) << n.x;
  EXPECT_EQ(bitsOf(n.y), bitsOf(before.y)) << n.y;
}

}  // namespace
}  // namespace tarvo
