// The show menu as it opens, over states of the job, the model and the
// read-outs.

#include "vavez/selection/show_menu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

struct MenuWindow : SelectionWindow {
  void setMenuItemVisible(std::string_view name, bool v) override { visible[std::string(name)] = v; }
  void setMenuItemCaption(std::string_view name, std::string_view c) override { caption[std::string(name)] = c; }
  void setMenuItemChecked(std::string_view name, bool c) override { checked[std::string(name)] = c; }
  bool menuItemChecked(std::string_view name) const override {
    const auto it = checked.find(std::string(name));
    return it != checked.end() && it->second;
  }
  std::map<std::string, bool> visible, checked;
  std::map<std::string, std::string> caption;
};

// A job with no model yet, viewed onto XZ.
struct MenuJob {
  MenuJob() : state(JobFiles(temp.path(), "MENU")) {
    TJobHeaderRec& h = state.store.header;
    h.modelKind = static_cast<std::uint8_t>(ModelKind::SpaceFrame);
    h.viewProjection = 2;
    h.fillFactor = 0.8f;
    h.pickTolerance = 0.01f;
  }
  // One bar with the given end codes.
  void oneBar(std::uint8_t first = 0, std::uint8_t second = 0) {
    TBarRec bar;
    bar.firstNode = 1;
    bar.secondNode = 2;
    bar.section = 1;
    bar.firstEndCode = first;
    bar.secondEndCode = second;
    state.store.replaceGeometry({TNodeRec{0, 0, 0}, TNodeRec{1, 0, 0}}, {bar});
  }
  void touch(const char* extension) { std::ofstream(state.store.job.path(extension)) << ""; }
  MenuWindow& prepare() {
    SelectionContext c{state, window, ui};
    PrepareShowMenu(c);
    return window;
  }

  TempFolder temp;
  EditorState state;
  MenuWindow window;
  ScriptedUserInterface ui;
};

TEST(ShowMenu, EmptyModelWithMUpHidesTheModelAndOptionItems) {
  MenuJob t;
  const MenuWindow& w = t.prepare();
  for (const char* name : {"Wspolrzedne", "PokazWezly", "PokazElementy", "Odleglosci", "Rozne", "PokazIkony",
                           "PokazSrodekLuku", "PoleRobocze", "Wartosci"})
    EXPECT_FALSE(w.visible.at(name)) << name;
}

TEST(ShowMenu, ItemsFollowTheStateTable) {
  struct Case {
    const char* what;
    std::function<void(MenuJob&)> set;
    const char* item;
    bool visible;
  };
  const Case cases[] = {
      {"bars, M down", [](MenuJob& t) { t.oneBar(); t.state.fullOptions = true; }, "Odleglosci", true},
      {"bars", [](MenuJob& t) { t.oneBar(); }, "Wspolrzedne", true},
      {"arc centre in a straight beam",
       [](MenuJob& t) { t.state.fullOptions = true; t.state.store.header.modelKind = 3; }, "PokazSrodekLuku", false},
      {"hinge code 5", [](MenuJob& t) { t.oneBar(5, 0); }, "PrzegubyPokaz", true},
      {"end codes 100", [](MenuJob& t) { t.oneBar(100, 100); }, "PrzegubyPokaz", false},
      {"end codes 100, zones", [](MenuJob& t) { t.oneBar(100, 100); }, "IkonaKoncow", false},
      {"end zone 105", [](MenuJob& t) { t.oneBar(0, 105); }, "IkonaKoncow", true},
      {".PGP", [](MenuJob& t) { t.touch("PGP"); }, "PrzegubyPokaz", true},
      {".KON", [](MenuJob& t) { t.touch("KON"); }, "IkonaKoncow", true},
      {".KIW with M", [](MenuJob& t) { t.touch("KIW"); t.state.fullOptions = true; }, "UkladyWezlowe", true},
      {".KIW with M, parent", [](MenuJob& t) { t.touch("KIW"); t.state.fullOptions = true; }, "UkladyWsp", true},
      {".KIW, M up", [](MenuJob& t) { t.touch("KIW"); }, "UkladyWezlowe", false},
      {".WIE with M", [](MenuJob& t) { t.touch("WIE"); t.state.fullOptions = true; }, "PokazSymetrie", true},
      {".WIE, constraints menu", [](MenuJob& t) { t.touch("WIE"); t.state.fullOptions = true; }, "PokazWiezy", true},
      {".ZAL with M", [](MenuJob& t) { t.touch("ZAL"); t.state.fullOptions = true; }, "WezZalpokaz", true},
      {".EGR", [](MenuJob& t) { t.touch("EGR"); }, "PodlozePokaz", true},
      {".MAS", [](MenuJob& t) { t.touch("MAS"); }, "IkonyMas", true},
      {"no .MAS", [](MenuJob&) {}, "IkonyMas", false},
      {"outline fill 0.8 in XZ", [](MenuJob& t) { t.oneBar(); }, "Gabaryty", true},
      {"outline fill 0.95",
       [](MenuJob& t) { t.oneBar(); t.state.store.header.fillFactor = 0.95f; }, "Gabaryty", false},
      {"outline axonometric",
       [](MenuJob& t) { t.oneBar(); t.state.store.header.viewProjection = 0; }, "Gabaryty", false},
      {"underlay", [](MenuJob& t) { t.touch("CAD"); }, "PokazCAD", true},
      {"solid underlay in another plane",
       [](MenuJob& t) {
         t.touch("CAD");
         t.state.store.header.modelKind = 10;
         t.state.store.header.underlayPlane = 3;
       },
       "PokazCAD", false},
      {"solid underlay in its plane",
       [](MenuJob& t) {
         t.touch("CAD");
         t.state.store.header.modelKind = 10;
         t.state.store.header.underlayPlane = 2;
       },
       "PokazCAD", true},
      {"groups in a plate with M",
       [](MenuJob& t) { t.state.store.header.modelKind = 9; t.state.fullOptions = true; }, "GrupyElem", true},
      {"groups in a frame with M", [](MenuJob& t) { t.state.fullOptions = true; }, "GrupyElem", false},
  };
  for (const Case& k : cases) {
    MenuJob t;
    k.set(t);
    EXPECT_EQ(t.prepare().visible.at(k.item), k.visible) << k.what;
  }
}

TEST(ShowMenu, CaptionsAndChecks) {
  MenuJob t;
  EditorState& state = t.state;
  MenuWindow& window = t.window;
  auto prepare = [&t]() -> MenuWindow& { return t.prepare(); };
  state.fullOptions = true;
  struct Case {
    std::uint8_t decimals;
    const char* caption;
  };
  for (const Case& k : {Case{255, "Format (+)"}, Case{128, "Format (+)"}, Case{3, "Format (3)"}}) {
    state.store.header.screenDecimals = k.decimals;
    EXPECT_EQ(prepare().caption.at("FormatPokaz"), k.caption);
  }
  EXPECT_EQ(window.caption.at("OdchylkaWyboru"), "Odchyłka (0,01 m)");

  window.checked["PokazWsp"] = true;
  state.pickData.CoordinateReadouts = {1};
  EXPECT_TRUE(prepare().checked.at("PokazWsp"));
  EXPECT_TRUE(window.visible.at("UsunWsp"));
  state.pickData.CoordinateReadouts.clear();
  EXPECT_FALSE(prepare().checked.at("PokazWsp"));
  EXPECT_FALSE(window.visible.at("UsunWsp"));

  state.store.header.descriptionLanguage = 2;
  prepare();
  EXPECT_TRUE(window.checked.at("NiemieckiOpis"));
  EXPECT_FALSE(window.checked.at("PolskiOpis"));
  EXPECT_TRUE(window.visible.at("DodajOpis"));
}

}  // namespace
}  // namespace tarvo::test
