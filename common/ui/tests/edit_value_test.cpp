// A numeric edit showing a stored value rounded gives the value back whole
// while the user leaves its number as shown, and what the user typed once
// the number changed.

#include "common/ui/edit_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {
namespace {

constexpr double kStored = -5762.27001953125;  // the float -5762.27

std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(EditValue, TheStoredValueStandsWhileTheNumberShownIsLeftAsItWas) {
  ensureApplication();
  struct Case {
    const char* what;
    void (*act)(NumericEdit&);
    double read;
  };
  const Case cases[] = {
      {"untouched", [](NumericEdit&) {}, kStored},
      {"retyped alike without the unit", [](NumericEdit& e) { e.setText("-5762"); }, kStored},
      {"its unit put back by Enter", [](NumericEdit& e) { e.setText(e.text() + " kN"); }, kStored},
      {"a digit typed and taken back",
       [](NumericEdit& e) {
         e.setCursorPosition(5);
         e.typeKey('1');
         e.typeKey(8);
       },
       kStored},
      {"a digit typed",
       [](NumericEdit& e) {
         e.setCursorPosition(5);
         e.typeKey('1');
       },
       -57621},
      {"changed by a key", [](NumericEdit& e) { e.setText("-5763 kN"); }, -5763},
      {"emptied", [](NumericEdit& e) { e.clear(); }, 0},
      {"a decimal more", [](NumericEdit& e) { e.setText("-5762,2 kN"); }, -5762.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NumericEdit edit;
    edit.showValue(kStored, "-5762 kN");
    EXPECT_EQ(edit.text(), "-5762 kN");
    c.act(edit);
    EXPECT_EQ(bitsOf(editValue(&edit)), bitsOf(c.read)) << editValue(&edit);
  }
}

TEST(EditValue, AnEditNeverGivenAStoredValueReadsItsText) {
  ensureApplication();
  NumericEdit numeric;
  numeric.setText("12,5 m");
  EXPECT_EQ(editValue(&numeric), 12.5);
  QLineEdit plain;
  plain.setText("-3,25");
  EXPECT_EQ(editValue(&plain), -3.25);
}

// A second value shown replaces the first: the edit never answers with a
// value it showed before.
TEST(EditValue, TheLastValueShownIsTheOneKept) {
  ensureApplication();
  NumericEdit edit;
  edit.showValue(1.000049, "1 m");
  edit.showValue(2.000049, "2 m");
  EXPECT_EQ(editValue(&edit), 2.000049);
  edit.setText("1 m");
  EXPECT_EQ(editValue(&edit), 1);
}

}  // namespace
}  // namespace tarvo
