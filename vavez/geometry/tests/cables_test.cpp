// Cables: what making a cable and removing it does to a bar record, and
// which bars the picks offer.

#include "vavez/geometry/cables.h"

#include <gtest/gtest.h>

#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

// The first setting chooses the kind. With 0 the bar becomes kind 3 and stores the second setting,
// sign included, as its limit; with 1 it becomes kind 2 and the force is ignored, so -40 leaves
// 7.5 in place. Removing the cable zeroes the field in both cases.
TEST(CableRecords, AssignAndRemove) {
  TBarRec hinged;
  hinged.firstEndCode = 3;
  hinged.secondEndCode = 101;
  hinged.designLengthOrLimit = 7.5f;
  struct Case {
    const char* name;
    CableSettings settings;
    std::uint8_t kind;
    float force;
  };
  for (const Case& c : {Case{"compression limit 25", {0, -25}, 3, -25.0f},
                        Case{"breaking force 25", {0, 25}, 3, 25.0f},
                        Case{"Euler keeps what the bar held", {1, -40}, 2, 7.5f}}) {
    SCOPED_TRACE(c.name);
    // Each case works on a fresh copy, since both calls edit the record in place and would hand
    // cleared end codes to the next case.
    TBarRec bar = hinged;
    makeCable(bar, c.settings);
    EXPECT_EQ(bar.kind, c.kind);
    EXPECT_EQ(bar.designLengthOrLimit, c.force);
    EXPECT_EQ(bar.firstEndCode, 0);
    EXPECT_EQ(bar.secondEndCode, 0);
    removeCable(bar);
    EXPECT_EQ(bar.kind, 0);
    EXPECT_EQ(bar.designLengthOrLimit, 0.0f);
    EXPECT_EQ(bar.firstEndCode, 0) << "the hinges do not come back";
  }
}

class Cables : public GeometryJob {
 protected:
  // The callback acts as a dialog closed with OK: it overwrites the kept settings and returns
  // true. Returning false means cancelled.
  CableCommands command(CableSettings answer) {
    return CableCommands(*state, window, pickWindow, ui, [answer](CableSettings& kept) {
      kept = answer;
      return true;
    });
  }
  QuietPickWindow pickWindow;
};

TEST_F(Cables, PickedBarsBecomeCablesAndOnlyCablesCanBeRemoved) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}}, {{1, 2}, {2, 3}});
  store().editableBars()[0].firstEndCode = store().editableBars()[0].secondEndCode = 1;
  CableCommands c = command({0, -25});
  c.AssignCables();
  EXPECT_TRUE(state->flags.CablesPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Zadawanie cięgien - wybierz belki");
  EXPECT_TRUE(state->display.PokazCieg) << "\"Pokaż\" is ticked";
  EXPECT_EQ(store().BarPickable(), (std::vector<std::uint8_t>{1, 1}));
  // The pick exists only once the selection tool has run, so this also shows that SetBarCableState
  // runs the tool before it reads the picked bars. The same pick of bar 1 serves the removal
  // further down.
  state->selectionServices.ApplySelectionTool = [this] { state->pick.PickedItems = {1}; };
  c.SetBarCableState(true);
  const TBarRec& bar = store().BarTable()[0];
  EXPECT_EQ(bar.kind, 3);
  EXPECT_EQ(bar.designLengthOrLimit, -25.0f);
  EXPECT_EQ(bar.firstEndCode, 0);
  EXPECT_EQ(bar.secondEndCode, 0);
  EXPECT_EQ(store().BarTable()[1].kind, 0);

  c.StartCableReadout(1);
  EXPECT_TRUE(state->flags.RemoveCablesPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Usuwanie cięgien - wybierz belki");
  EXPECT_EQ(store().BarPickable(), (std::vector<std::uint8_t>{1, 0})) << "only cables";
  c.SetBarCableState(false);
  EXPECT_EQ(store().BarTable()[0].kind, 0);
  EXPECT_EQ(store().BarTable()[0].designLengthOrLimit, 0.0f);

  // Bar 1 was turned back into a plain bar just above, so the readout starts here in a model
  // without cables, and still sets its flags and prompt.
  c.StartCableReadout(0);
  EXPECT_TRUE(state->flags.CableReadoutPending);
  EXPECT_TRUE(state->pending.ReadoutMode);
  EXPECT_EQ(state->pick.CurrentPrompt, "Odczyt danych - wybierz cięgna");
}

TEST_F(Cables, CancelledDialogStartsNoPick) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {3, 0, 0}}, {{1, 2}});
  CableCommands c(*state, window, pickWindow, ui, [](CableSettings&) { return false; });
  c.AssignCables();
  EXPECT_FALSE(state->flags.CablesPending);
  EXPECT_FALSE(state->pick.PickActive);
  // The main buttons must end up switched on; a cancelled dialog that left them off would block
  // the user with no pick to finish.
  EXPECT_EQ(window.mainButtons.back(), true);
}

}  // namespace
}  // namespace tarvo::test
