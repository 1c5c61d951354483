// The slots of each command family that nothing registers yet, in the
// running editor: an item of the editor's menus that stays disabled is traced
// to its slot here. A routine that gets registered takes its slot off its
// family's list.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vavez/app/service_registration.h"
#include "vavez/app/tests/editor_fixture.h"

namespace tarvo {
namespace {

template <typename Family>
std::vector<std::string> emptySlots(const Family& family) {
  std::vector<std::string> empty;
  for (const auto& [name, present] : slotTable(family))
    if (!present) empty.push_back(name);
  return empty;
}

using Strings = std::vector<std::string>;

class ServiceSlots : public test::EditorTest {
 protected:
  void SetUp() override {
    writePortal();
    ASSERT_TRUE(start({job()}));
  }
};

// Every slot of a family is in its table: each slot is one std::function,
// and they all have one size.
TEST_F(ServiceSlots, TablesNameEverySlotOfTheirFamily) {
  constexpr std::size_t slot = sizeof(std::function<void()>);
  EXPECT_EQ(slotTable(state().generalServices).size() * slot, sizeof(GeneralServices));
  EXPECT_EQ(slotTable(state().selectionServices).size() * slot, sizeof(SelectionServices));
  EXPECT_EQ(slotTable(state().geometryServices).size() * slot, sizeof(GeometryServices));
  EXPECT_EQ(slotTable(state().propertyServices).size() * slot, sizeof(PropertyServices));
  EXPECT_EQ(slotTable(state().loadServices).size() * slot, sizeof(LoadServices));
}

TEST_F(ServiceSlots, EmptySlotsByFamily) {
  EXPECT_EQ(emptySlots(state().generalServices), Strings{});
  EXPECT_EQ(emptySlots(state().selectionServices), Strings{});
  EXPECT_EQ(emptySlots(state().geometryServices), Strings{});
  EXPECT_EQ(emptySlots(state().propertyServices), (Strings{
  }));
  EXPECT_EQ(emptySlots(state().loadServices), (Strings{
  }));
}

}  // namespace
}  // namespace tarvo
