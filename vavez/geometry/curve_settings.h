#pragma once
// What the arc, spiral and cable dialogs keep from one use to the next
// while the program runs (never saved): the values of their last "OK".
// Zero at program start, which the dialogs read as "never confirmed".

#include <cstdint>

namespace tarvo {

// "Pręty na łuku".
struct ArcSettings {
  std::uint8_t DivideAlongArc = 0;   // 1 "Łuku", 0 "Cięciwy"
  std::uint8_t ArcKind = 0;          // 1 circular, 2 elliptic, 3 parabolic; 0 never confirmed
  std::uint8_t ArcGivenBy = 0;       // 1 three points, 2 rise, 3 proportion, 4 radius, 5 centre
  std::uint8_t SectionAxisMode = 0;  // 1..3 along X, Y, Z; 4 to the centre; 5 normal to the arc's plane
  std::uint8_t ArcMaterial = 0;      // 1-based, 0 none
  std::int32_t BarCount = 0;         // 0: bars between the nodes already on the arc
  std::int32_t ArcSection = 0;       // 1-based, 0 none
  double ArcAngle = 0;               // degrees; 0 from the start to the end point
  double ArcParameter = 0;           // rise (m), proportion rise : chord, or radius (m)
  double LengthRatio = 0;            // elliptic along the arc: last to first bar of a quarter
};

// "Elementy na spirali"; also the values of the duplication along a spiral.
struct SpiralSettings {
  double TurnHeight = 0;     // rise per full turn, m
  double ElementAngle = 0;   // degrees per element; 0 when divided by length
  double ElementLength = 0;  // projected element length, m; 0 when divided by angle
  double StartRadius = 0;    // m; 0 until the dialog was first confirmed
  double RadiusGrowth = 0;   // per turn: % (logarithmic) or m (Archimedean); 0 constant
  std::int32_t ElementCount = 0;
  std::int32_t SpiralMaterial = 0;  // 1-based, 0 none
  std::int32_t SpiralSection = 0;   // 1-based, 0 none
  std::uint8_t LogarithmicSpiral = 0;
};

// "Cięgna".
struct CableSettings {
  std::uint8_t CableEulerLimit = 0;  // "Graniczna siła wg Eulera"
  double CableForce = 0;             // kN: breaking force (> 0) or compression limit (<= 0)
};

}  // namespace tarvo
