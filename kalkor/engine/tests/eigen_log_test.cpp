/*
 * Pins the exact text of the eigenvalue log, blanks and line ends included. EigenLogText pairs
 * each omega with the change at the same index and lays them out by the number format;
 * WriteEigenLog puts such text in a file, replacing what it held.
 */
#include "kalkor/engine/vibration/eigen_log.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

TEST(EigenLog, OneLinePerFrequencyWithItsChange) {
  struct Case {
    const char* name;
    std::vector<double> omega, changes;
    bool decimalPoint;
    float minimumNumber;
    std::string expected;
  };
  // Four blanks precede the field of ten: 100,0000 gets two more, 0,0012 four more. In the last
  // case the change 4e-4 would round to 0,0004, but the minimum of 1e-3 makes it zero.
  const Case cases[] = {
      {"four digits of omega, the change fixed in ten", {12.3456789, 0.5}, {100, 0.00123}, false, 1e-6f,
       "12,35      100,0000\r\n 0,5        0,0012\r\n"},
      {"decimal point", {1234.5}, {7.25}, true, 1e-6f, "1235        7.2500\r\n"},
      {"below the minimum number", {1e-4}, {4e-4}, false, 1e-3f, "0,0        0,0000\r\n"},
  };
  for (const Case& c : cases) {
    NumberFormat format;
    format.decimalPoint = c.decimalPoint;
    format.minimumNumber = c.minimumNumber;
    EXPECT_EQ(EigenLogText(c.omega, c.changes, format), c.expected) << c.name;
  }
}

TEST(EigenLog, FileIsRewrittenWhole) {
  test::TempFolder dir;
  const auto path = dir.path() / "ZADANIE.ITD";
  // The old 200 bytes outlast the new line of 20, so a write without truncation would leave a tail
  // of x.
  test::writeBytes(path, std::vector<std::uint8_t>(200, 'x'));
  ASSERT_TRUE(WriteEigenLog(path, {12.5}, {0.5}, NumberFormat{}));
  const auto bytes = test::readBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "12,5        0,5000\r\n");
}

}  // namespace
}  // namespace tarvo
