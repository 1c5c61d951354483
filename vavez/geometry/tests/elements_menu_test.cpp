#include "vavez/geometry/elements_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "vavez/geometry/tests/geometry_fixture.h"

namespace tarvo::test {
namespace {

struct MenuCase {
  const char* name;
  bool bars, cable, planeElements, fullOptions;
  std::vector<const char*> shown, hidden, checked;
};

class ElementsMenu : public GeometryJob {};

TEST_F(ElementsMenu, ItemsFollowTheModelAndTheMButton) {
  const MenuCase cases[] = {
      {"no bars, M up", false, false, false, false,
       {"DodajPret"},
       {"DodajLuk", "PodzielElem", "PowielBelki", "UsunBelki", "Ciegna", "DlMinimalna", "CofnijBelki"}},
      {"a plane frame with a cable, M down", true, true, false, true,
       {"DodajPret", "DodajLuk", "PodzielElem", "Ciegna", "ZadajCieg", "PokazCieg", "OdczytCieg", "UsunCieg",
        "DlMinimalna", "PowielBelki"},
       {"Spirala", "DodajSlupR", "PokazBT", "SkasujBelki"},
       {"Ciegna"}},
      {"bars without cables, M down", true, false, false, true,
       {"Ciegna", "ZadajCieg", "Scinanie"},
       {"PokazCieg", "OdczytCieg", "UsunCieg"}},
      {"plane elements besides bars", true, false, true, false,
       {"PodzielElem", "UsunBelki"},
       {"PowielBelki", "DlMinimalna"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bars) load(ModelKind::PlaneFrame, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}}, {{1, 2}, {2, 3}});
    else load(ModelKind::PlaneFrame, {{0, 0, 0}}, {});
    if (c.cable) store().editableBars()[1].makeCable(BarKind::CableEuler);
    if (c.planeElements) store().header.planeElementCount = 2;
    const auto items = BuildElementsMenu(*state, {c.fullOptions, 1, 1, false});
    auto find = [&](const char* name) { return settingNamed(items, name); };
    for (const char* name : c.shown) EXPECT_TRUE(find(name).visible) << name;
    for (const char* name : c.hidden) EXPECT_FALSE(find(name).visible) << name;
    for (const char* name : c.checked) EXPECT_EQ(find(name).checked, true) << name;
  }
}

TEST_F(ElementsMenu, TheMinimalLengthShowsInItsCaption) {
  load(ModelKind::PlaneFrame, {{0, 0, 0}}, {});
  const auto items = BuildElementsMenu(*state, {true, 0, 0, false});
  auto it = std::find_if(items.begin(), items.end(), [](const MenuItemSetting& i) { return i.name == "DlMinimalna"; });
  ASSERT_NE(it, items.end());
  EXPECT_EQ(it->caption, "Dł.minimum (0,1m)");
}

}  // namespace
}  // namespace tarvo::test
