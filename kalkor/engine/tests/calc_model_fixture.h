#pragma once
// A calculation model built in code: every node a calculation node with six
// equations of its own, every bar active.

#include <cmath>
#include <cstdint>

#include "kalkor/engine/elements/element_phase_inputs.h"

namespace tarvo::test {

class CalcModelFixture {
 public:
  explicit CalcModelFixture(ModelKind kind, bool planeInXZ = false) {
    model.kind = kind;
    model.planeInXZ = planeInXZ;
  }

  // A model node that is a calculation node; gives the model node number.
  int node(double x, double y, double z) {
    model.coords.push_back({x, y, z});
    const auto c = static_cast<std::int32_t>(model.coords.size());
    model.nodeMap.push_back(c);
    EquationSix eq;
    for (int i = 0; i < 6; ++i) eq[static_cast<std::size_t>(i)] = 6 * (c - 1) + i + 1;
    model.equations.push_back(eq);
    return static_cast<int>(model.nodeMap.size());
  }
  // A model node that no active bar uses.
  int idleNode() {
    model.nodeMap.push_back(0);
    return static_cast<int>(model.nodeMap.size());
  }
  // An active bar between two model nodes; gives the bar number.
  int bar(int first, int second, int material = 1, int section = 1) {
    CalcBar b;
    b.number = static_cast<std::int32_t>(model.barMap.size() + 1);
    b.bar.firstNode = model.calcNode(first);
    b.bar.secondNode = model.calcNode(second);
    b.bar.material = static_cast<std::uint8_t>(material);
    b.bar.section = static_cast<std::uint8_t>(section);
    model.bars.push_back(b);
    model.barMap.push_back(static_cast<std::int32_t>(model.bars.size()));
    return b.number;
  }
  CalcBar& barRecord(int number) { return model.bars[static_cast<std::size_t>(model.barPosition(number) - 1)]; }
  void nodeAxes(int node, const Mat3& axes, bool userSystem) {
    model.nodeAxes.resize(model.coords.size());
    model.nodeAxes[static_cast<std::size_t>(model.calcNode(node) - 1)] = {axes, userSystem};
  }

  CalcModel model;
};

// Rows of the axes of a system turned by `degrees` about global Z / X.
inline Mat3 turnedAboutZ(double degrees) {
  const double a = degrees * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
  return Mat3::fromRows({c, s, 0}, {-s, c, 0}, {0, 0, 1});
}
inline Mat3 turnedAboutX(double degrees) {
  const double a = degrees * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
  return Mat3::fromRows({1, 0, 0}, {0, c, s}, {0, -s, c});
}

}  // namespace tarvo::test
