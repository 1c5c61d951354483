#pragma once
// What the duplication of elements keeps from one run to the next while the
// program runs (never saved): the values of its dialog's last "OK". The
// chosen way is PickData::DuplicationStep, the repeated pick
// PickData::DuplicateByTool, the spiral hand-over PickFlags::SpiralTemplatePending.

#include <cstdint>

#include "common/geometry/vec3.h"

namespace tarvo {

struct DuplicationSettings {
  bool CopySupports = false;         // "Podpory"
  bool CopyLoads = false;            // "Obciążenie"
  bool PerpendicularMirror = false;  // "Lustro prostopadłe"
  bool RepeatPick = false;           // "Z wielokrotnym wyborem elementów"
  std::int32_t CopyCount = 1;        // "Ile razy"
  Vec3 CopyStep{};                   // dX, dY, dZ, m
  double CopyAngle = 30;             // degrees per copy
  Vec3 ScalePole{};                  // X0, Y0, Z0, m
  Vec3 CopyScale{1, 1, 1};           // sX, sY, sZ
};

}  // namespace tarvo
