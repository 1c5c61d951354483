/*
 * Checks which main-panel buttons a given state leaves hidden, by comparing sets of captions, so a
 * failed comparison names the buttons. The state is written by hand in two tests and derived from
 * a job header in the third.
 */
#include "vavez/core/main_panel_buttons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarvo {
namespace {

// The captions of the buttons left hidden.
std::set<std::string> hidden(const MainButtonVisibility& visibility) {
  // A set merges equal captions, so counting hidden buttons by its size works only while the
  // captions differ, which the last test checks.
  std::set<std::string> names;
  for (MainButton button : allMainButtons())
    if (!visibility.shown(button)) names.insert(std::string(mainButtonCaption(button)));
  return names;
}

TEST(MainPanelButtons, HiddenButtonsByState) {
  struct Case {
    const char* what;
    MainPanelState state;
    std::set<std::string> hidden;
  };
  // Causes of hiding add up without counting twice: in the last case the beam hides "Elementy" and
  // the open loads panel "Obliczenia", both already among the four that read-only hides.
  const std::vector<Case> cases = {
      {"plane frame", {ModelKind::PlaneFrame, false, false}, {}},
      {"space frame", {ModelKind::SpaceFrame, false, false}, {}},
      {"read-only", {ModelKind::PlaneFrame, true, false}, {"Węzły", "Elementy", "Obliczenia", "Odzyskaj"}},
      {"straight beam", {ModelKind::StraightBeam, false, false}, {"Elementy"}},
      {"loads panel open", {ModelKind::Grillage, false, true}, {"Obliczenia"}},
      {"read-only beam, loads open", {ModelKind::StraightBeam, true, true},
       {"Węzły", "Elementy", "Obliczenia", "Odzyskaj"}},
  };
  for (const Case& c : cases) EXPECT_EQ(hidden(ShowMainButtons(true, c.state)), c.hidden) << c.what;
}

TEST(MainPanelButtons, FalseHidesEveryButton) {
  for (const MainPanelState& state : {MainPanelState{ModelKind::PlaneFrame, false, false},
                                      MainPanelState{ModelKind::StraightBeam, true, true}})
    EXPECT_EQ(hidden(ShowMainButtons(false, state)).size(), kMainButtonCount);
}

TEST(MainPanelButtons, StateFromTheHeader) {
  TJobHeaderRec header = newJobHeader(ModelKind::StraightBeam);
  header.readOnly = 1;
  // The header's number 1 becomes the flag true, and the second argument is passed on as the loads
  // panel's state.
  const MainPanelState state = mainPanelStateOf(header, true);
  EXPECT_EQ(state.modelKind, ModelKind::StraightBeam);
  EXPECT_TRUE(state.readOnly);
  EXPECT_TRUE(state.loadsPanelShown);
  // Every button has its own caption.
  std::set<std::string_view> captions;
  for (MainButton button : allMainButtons()) captions.insert(mainButtonCaption(button));
  EXPECT_EQ(captions.size(), kMainButtonCount);
}

}  // namespace
}  // namespace tarvo
