// Per-case switches and the initial correction records.

#include <gtest/gtest.h>

#include "kalkor/engine/loads/case_switches.h"
#include "kalkor/engine/iteration/corrections.h"
#include "kalkor/engine/tests/calc_model_fixture.h"
#include "platform/core/byte_codec.h"

namespace tarvo {
namespace {

using test::CalcModelFixture;

// Nodes 1-2-3 in a row, bars 1 (1-2) and 2 (2-3).
struct Row : ::testing::Test {
  // Members are initialized in the order of their declaration, so the nodes must stand before the
  // bars that name them. Each test gets a fresh fixture, and since no node or bar is skipped here,
  // node and bar numbers match their calculation positions.
  CalcModelFixture f{ModelKind::PlaneFrame, true};
  int n1 = f.node(0, 0, 0), n2 = f.node(1, 0, 0), n3 = f.node(2, 0, 0);
  int b1 = f.bar(n1, n2), b2 = f.bar(n2, n3);
};

TEST_F(Row, SwitchedBarLeavesOnlyItsSchemeAndItsLoneNode) {
  CaseSwitchFiles files;
  // Bar first, then scheme: bar 2 is off in scheme 2 and stays in schemes 1 and 3.
  files.switchedBars = {{b2, 2}};
  // Linear statics ignores the variable structure.
  const auto linear = PrepareCaseSwitches(f.model, files, 2, 0, 0);
  EXPECT_FALSE(linear.isBarSwitchedOff(2));
  EXPECT_TRUE(linear.isNodeActive(3));
  for (int scheme : {1, 3}) {
    const auto s = PrepareCaseSwitches(f.model, files, scheme, 1, 0);
    EXPECT_FALSE(s.isBarSwitchedOff(2));
    EXPECT_TRUE(s.isNodeActive(3));
  }
  const auto s = PrepareCaseSwitches(f.model, files, 2, 1, 0);
  EXPECT_TRUE(s.isBarSwitchedOff(2));
  EXPECT_TRUE(s.isNodeActive(2));  // still reached by bar 1
  // Bar 2 was the only bar at node 3; with it gone nothing reaches the node and it drops out.
  EXPECT_FALSE(s.isNodeActive(3));
}

TEST_F(Row, SupportComponentsSwitchedOffPerSchemeAndSubsoilSpringsInUZ) {
  CaseSwitchFiles files;
  TSupportRec support;
  support.node = n1;
  support.fixed = {1, 0, 1, 0, 1, 0};
  files.supports = {support};
  TSubsoilSpringRec spring;
  spring.node = n3;
  files.subsoilSprings = {spring};
  TSchemeSupportSwitchRec off;
  off.scheme = 1;
  off.node = n1;
  // A -1 switches the component off, here UZ of the support.
  off.components = {0, 0, -1, 0, 0, 0};
  files.supportSwitches = {off};
  // The flags start from the support's own {1, 0, 1, 0, 1, 0} and scheme 1 clears the third,
  // leaving {1, 0, 0, 0, 1, 0}; scheme 2 has no switch record and keeps them all.
  EXPECT_EQ(PrepareCaseSwitches(f.model, files, 1, 1, 0).supportDofActive[0], (ComponentFlags{1, 0, 0, 0, 1, 0}));
  EXPECT_EQ(PrepareCaseSwitches(f.model, files, 2, 1, 0).supportDofActive[0], (ComponentFlags{1, 0, 1, 0, 1, 0}));
  // Index 2 is node 3, which has no support: its UZ flag comes from the subsoil spring alone.
  EXPECT_EQ(PrepareCaseSwitches(f.model, files, 1, 1, 0).supportDofActive[2], (ComponentFlags{0, 0, 1, 0, 0, 0}));
}

TEST_F(Row, TensionedBarsAndSwitchedFoundationsByTheirBars) {
  CaseSwitchFiles files;
  TTensioningRec tension;
  tension.bar = b1;
  tension.scheme = 1;
  files.tensionedBars = {tension};
  files.switchedFoundations = {{b2, 1}};
  const auto s = PrepareCaseSwitches(f.model, files, 1, 3, 0);
  EXPECT_TRUE(s.isBarSwitchedOff(1));
  EXPECT_TRUE(s.isFoundationSwitchedOff(f.model, b2));
  EXPECT_FALSE(s.isFoundationSwitchedOff(f.model, b1));
}

TEST_F(Row, GapsStartOpenInTheSpringRecordOfTheirOwnSupport) {
  // .POD: a support at a node outside the model (no spring), then supports
  // at nodes 1 and 3; the nonlinear support with a UZ gap is at node 3.
  const int idle = f.idleNode();
  CorrectionLayout layout;
  layout.bars = 2;
  // Only supports with a spring are listed, so the idle node takes no place. The records run bars,
  // then support springs: bars at 0 and 1, node 1 at 2, node 3 at 3. Counting the idle support too
  // would put the gap one record too far.
  layout.supportSpringNodes = {f.model.calcNode(n1), f.model.calcNode(n3)};
  layout.subsoilSprings = 1;
  layout.foundationElements = 1;
  TNonlinearSupportRec gap;
  gap.node = n3;
  gap.components[2].gap = 1;
  TNonlinearSupportRec elsewhere;
  elsewhere.node = idle;
  elsewhere.components[0].gap = 1;
  const auto records = InitialCorrections(f.model, layout, {gap, elsewhere});
  ASSERT_EQ(records.size(), 2u + 2 + 1 + 1);
  EXPECT_EQ(records[3].flags[2], TCorrectionRec::kSwitchedOff);  // node 3's spring, UZ
  // Every other flag must be zero, which also shows that the gap at the idle node leaves no trace.
  for (std::size_t i = 0; i < records.size(); ++i)
    for (std::size_t k = 0; k < TCorrectionRec::kComponents; ++k)
      if (i != 3 || k != 2) {
        EXPECT_EQ(records[i].flags[k], 0) << i << " " << k;
      }

  std::array<std::uint8_t, TCorrectionRec::kSize> bytes{};
  TCorrectionRec r = records[3];
  // The flags take one byte each from byte 0, the values eight bytes each from byte 16, so value
  // 14 starts at 16 + 8 * 14 = 128.
  r.values[14] = -2.5;
  r.encode(bytes.data());
  EXPECT_EQ(bytes[2], 1);
  EXPECT_EQ(decodeF64(bytes.data() + 16 + 8 * 14), -2.5);
  EXPECT_EQ(TCorrectionRec::decode(bytes.data()).values[14], -2.5);
}

TEST(CaseCorrections, OnlyNonlinearStaticsAndLayeredSubsoilIterateWithThem) {
  EXPECT_TRUE(NeedsCaseCorrections(3, 0));
  EXPECT_TRUE(NeedsCaseCorrections(0, 1));
  EXPECT_FALSE(NeedsCaseCorrections(2, 0));
  EXPECT_FALSE(NeedsCaseCorrections(1, 3));
}

}  // namespace
}  // namespace tarvo
