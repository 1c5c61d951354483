// Sets of two to four round, square or rectangular tubes.

#include <algorithm>
#include <cmath>

#include "deded/engine/set_builders.h"
#include "deded/engine/set_flow.h"

namespace tarvo::deded {

namespace {

// A dimension entry whose ends are midpoints or start extension lines, as
// the anchor pairs p / q give them.
TSectionDimRec pairedEntry(bool horizontal, int a1, int a2, int b1, int b2, double value) {
  TSectionDimRec entry = dimensionEntry(horizontal, a1, b1, 15, value);
  entry.AnchorA2 = a2;
  entry.AnchorB2 = b2;
  return entry;
}

// Places four copies at the corners of an s1 × s2 rectangle.
void placeFour(SetFlow& flow, double angleDeg) {
  flow.place(1, angleDeg, flow.s1 / 2, -flow.s2 / 2);
  flow.place(2, angleDeg, -flow.s1 / 2, -flow.s2 / 2);
  flow.place(3, angleDeg, flow.s1 / 2, flow.s2 / 2);
  flow.place(4, angleDeg, -flow.s1 / 2, flow.s2 / 2);
}

void multiplyTubeValues(TSectionPropsRec& p, const TSectionPropsRec& one, double d) {
  p.Avx = d * one.Avx;
  p.Avy = d * one.Avy;
  p.Jt = d * one.Jt;
  p.Wt = d * one.Wt;
  p.Ivx = d * one.Ivx;
  p.Ivy = d * one.Ivy;
}

// The points of the round-tube dimensions are those of a 35-gon; a tube
// drawn with another corner count takes the corner at the same angle.
// Each tube has its outline slots and then its hole vertices.
class RoundTubePoints {
 public:
  explicit RoundTubePoints(const TSectionFileRec& tube)
      : corners_(tube.OutlineCount - 1), stride_(tube.OutlineCount + tube.HoleCount) {}
  int operator()(int tube, int corner35) const {
    constexpr int kExactCorners = 35;
    const long corner = std::lround(static_cast<double>(corner35 - 1) * corners_ / kExactCorners);
    return stride_ * (tube - 1) + 1 + static_cast<int>(corner);
  }

 private:
  int corners_, stride_;
};

}  // namespace

BuildResult BuildRoundTubeSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs,
                              const GeneratorSet& profiles) {
  SetFlow flow(def, state);
  const BuildResult profile = flow.buildProfile(inputs, profiles);
  if (!profile.built) return profile;
  const double D = profile.D;
  const int arrangement = std::clamp(flow.arrangement(), 1, 4);
  const int n = arrangement == 1 ? 2 : arrangement == 4 ? 4 : 3;
  flow.copyProfile(n);
  const RoundTubePoints point(flow.profileRecord());

  flow.correctFirst(D);
  if (arrangement >= 3) flow.correctSecond(D);
  if (arrangement == 4) {
    placeFour(flow, 0);
  } else {
    flow.place(1, 0, flow.s1 / 2, 0);
    flow.place(2, 0, -flow.s1 / 2, 0);
    if (arrangement == 2) flow.place(3, 0, 0, 0.866 * flow.s1);
    if (arrangement == 3) flow.place(3, 0, 0, flow.s2);
  }

  std::vector<TSectionDimRec>& dims = state.SectionDimensions;
  dims.clear();
  if (arrangement == 4)
    dims.push_back(pairedEntry(true, point(1, 28), -point(3, 14), point(2, 30), -point(4, 16), flow.s1));
  else
    dims.push_back(pairedEntry(true, point(1, 28), -point(1, 10), point(2, 30), -point(2, 12), flow.s1));
  if (arrangement > 1) {
    const double height = arrangement == 2 ? 0.866 * flow.s1 : flow.s2;
    const int lastTube = arrangement == 4 ? 4 : 3;
    const int lastCorner = arrangement == 4 ? 25 : 23;
    dims.push_back(
        pairedEntry(false, point(1, 1), -point(2, 21), point(3, 5), -point(lastTube, lastCorner), height));
  }

  flow.sum(flow.setName(arrangement == 1 ? "2x" : arrangement == 4 ? "4x" : "3x", arrangement == 1 ? 1 : 2));
  multiplyTubeValues(flow.props(), flow.profile(), n);
  flow.props().Ivy = flow.props().Ivx;
  return {.built = true};
}

BuildResult BuildSquareTubeSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs,
                               const GeneratorSet& profiles) {
  SetFlow flow(def, state);
  const BuildResult profile = flow.buildProfile(inputs, profiles);
  if (!profile.built) return profile;
  const double b = profile.b;
  const bool four = flow.arrangement() == 2;
  flow.copyProfile(four ? 4 : 2);

  flow.correctFirst(b);
  std::vector<TSectionDimRec>& dims = state.SectionDimensions;
  dims.clear();
  if (four) {
    flow.correctSecond(b);
    placeFour(flow, 0);
    dims.push_back(pairedEntry(true, 1, -85, 38, -122, flow.s1));
    dims.push_back(pairedEntry(false, 6, -53, 80, -127, flow.s2));
  } else {
    flow.place(1, 0, flow.s1 / 2, 0);
    flow.place(2, 0, -flow.s1 / 2, 0);
    dims.push_back(pairedEntry(true, 1, -11, 38, -48, flow.s1));
  }

  flow.sum(four ? flow.setName("4x", 2) : flow.setName("2x", 1));
  multiplyTubeValues(flow.props(), flow.profile(), four ? 4 : 2);
  flow.props().Ivy = flow.props().Ivx;
  return {.built = true};
}

BuildResult BuildRectTubeSet(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs,
                             const GeneratorSet& profiles) {
  SetFlow flow(def, state);
  const BuildResult profile = flow.buildProfile(inputs, profiles);
  if (!profile.built) return profile;
  const double b = profile.b, h = profile.h;
  const int arrangement = std::clamp(flow.arrangement(), 1, 3);
  flow.copyProfile(arrangement == 3 ? 4 : 2);

  std::vector<TSectionDimRec>& dims = state.SectionDimensions;
  dims.clear();
  const TSectionPropsRec& one = flow.profile();
  TSectionPropsRec turned = one;
  if (arrangement == 3) {
    flow.correctFirst(b);
    flow.correctSecond(h);
    placeFour(flow, 0);
    dims.push_back(pairedEntry(true, 1, -85, 38, -122, flow.s1));
    dims.push_back(pairedEntry(false, 6, -53, 80, -127, flow.s2));
  } else if (arrangement == 2) {
    flow.correctFirst(h);
    flow.place(1, 90, flow.s1 / 2, 0);
    flow.place(2, 90, -flow.s1 / 2, 0);
    dims.push_back(pairedEntry(true, 16, -6, 53, -43, flow.s1));
    std::swap(turned.Avx, turned.Avy);
    std::swap(turned.Ivx, turned.Ivy);
  } else {
    flow.correctFirst(b);
    flow.place(1, 0, flow.s1 / 2, 0);
    flow.place(2, 0, -flow.s1 / 2, 0);
    dims.push_back(pairedEntry(true, 1, -11, 38, -48, flow.s1));
  }

  flow.sum(arrangement == 3 ? flow.setName("4x", 2) : flow.setName("2x", 1));
  multiplyTubeValues(flow.props(), turned, arrangement == 3 ? 4 : 2);
  return {.built = true};
}

}  // namespace tarvo::deded
