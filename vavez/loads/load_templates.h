#pragma once
// The last value fields and tensioning entered, kept between commands so a
// dialog reopens on them and "Cofnij" repeats them.

#include <cstdint>

namespace tarvo {

// How a field varies over what is picked: constant, along the picked
// segment, along the picked items in pick order, or with the distance from
// a reference plane (a reference line on plane model kinds).
enum class FieldMode : std::uint8_t { Constant = 0, Segment = 1, Arc = 2, Reference = 3 };

// Node temperatures (both values the temperature, °C) or temperature
// increments (value 1 for y′, value 2 for z′).
struct ThermalTemplate {
  double start1 = 0, end1 = 0, start2 = 0, end2 = 0;
  double H = 0;  // m, distance at which the end values hold
  FieldMode mode = FieldMode::Constant;
};

// Shrinkage, %.
struct ShrinkageTemplate {
  double start = 0, end = 0;
  double H = 0;  // m
  FieldMode mode = FieldMode::Constant;
};

// A tensioning force (kN) or a difference of length (mm); at start a
// difference of length of 0.
struct TensioningTemplate {
  float value = 0;
  std::uint8_t kind = 0;  // TTensioningRec::kForce or kElongation
};

struct LoadTemplates {
  ThermalTemplate thermal;
  ShrinkageTemplate shrinkage;
  TensioningTemplate tensioning;
};

}  // namespace tarvo
