// The scheme-number read-out of a load distribution.

#include "vavez/window/drawing/scheme_number_readout.h"

#include "vavez/window/drawing/tests/load_fixture.h"

namespace tarvo::test {
namespace {

class SchemeNumbers : public LoadDrawingTest {
 protected:
  // Bar 1 loaded by scheme 12 (third of group 4), bar 2 by scheme 10.
  SchemeNumbers() {
    model({{100, 100}, {200, 100}, {300, 100}}, {{1, 2}, {2, 3}});
    state.scheme.DistributionSchemeList = {{10, 4, "Pierwszy"}, {11, 4, "Drugi"},
                                           {12, 4, "Trzeci schemat o bardzo długiej nazwie"}};
    TLineLoadTypeRec constant, varying;
    constant.kind = varying.kind = 1;
    constant.startForce = constant.endForce = {0, 0, -2};
    varying.startForce = {0, 0, -2};
    varying.endForce = {0, 0, -4};
    write(files::kTYL, {constant, varying});
    TLineLoadRec a, b, other;
    a.bar = 1, a.scheme = 12, a.type = 1, a.a = a.b = 1;
    b.bar = 2, b.scheme = 10, b.type = 2, b.a = 0, b.b = 1;
    other.bar = 2, other.scheme = 3, other.type = 1;
    write(files::kLIB, {a, other, b});
    state.flags.SchemeNumberReadoutPending = true;
  }
  std::vector<std::string> readBar(std::int32_t bar) {
    canvas = RecordingCanvas();
    state.pickData.ReadoutMarks = {{bar, 0, bar == 1 ? 3 : 1, {}}};
    DrawContext c = context();
    DrawSchemeNumberReadout(c);
    return texts();
  }
  // The first line the label draws: its leader from the label point.
  RecordingCanvas::Call leader() const {
    for (const auto& call : canvas.calls())
      if (call.kind == Kind::Line && call.x1 == 150 && call.y1 == 100) return call;
    return {};
  }
};

TEST_F(SchemeNumbers, RebuildsTheBarsSchemesFromTheFile) {
  readBar(1);
  ASSERT_EQ(state.scheme.BarSchemeNumbers.size(), 2u);
  EXPECT_EQ(state.scheme.BarSchemeNumbers[0].place, 3);
  EXPECT_EQ(state.scheme.BarSchemeNumbers[1].place, 1);
  EXPECT_EQ(state.scheme.SchemeBeamLineLoads.size(), 2u);
  EXPECT_TRUE(state.pick.PickElements);
}

TEST_F(SchemeNumbers, FirstLineFollowsTheChosenOptions) {
  state.scheme.SchemeLabelOptions = {true, true, true};
  EXPECT_EQ(readBar(1), (std::vector<std::string>{"3"}));
  state.scheme.SchemeLabelOptions = {false, true, false};
  EXPECT_EQ(readBar(1), (std::vector<std::string>{"12.4.Trzeci schemat o bardzo d"}));
}

TEST_F(SchemeNumbers, LabelStandsAtTheBarsMidpointWithOrWithoutValues) {
  state.scheme.SchemeLabelOptions = {true, true, true};
  readBar(1);
  const auto without = leader();
  state.scheme.SchemeLabelOptions = {true, false, true};
  EXPECT_EQ(readBar(1), (std::vector<std::string>{"3", "1.Ciężar", "pZ=-2kN/m"}));
  EXPECT_EQ(std::make_pair(leader().x1, leader().y1), std::make_pair(without.x1, without.y1));
  EXPECT_EQ(std::make_pair(leader().x1, leader().y1), std::make_pair(150, 100));
}

TEST_F(SchemeNumbers, VaryingTypeJoinsBothValues) {
  state.scheme.SchemeLabelOptions = {true, false, true};
  EXPECT_EQ(readBar(2), (std::vector<std::string>{"1", "2.Ciężar", "pZ=-2/-4kN/m"}));
}

}  // namespace
}  // namespace tarvo::test
