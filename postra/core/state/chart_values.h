#pragma once
// The values of the charts along a picked path, of influence lines and of
// the courses along a picked chain of bars: what the chart and course
// windows show and what their output draws. Plain data; the builders of
// postra/core/results fill it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {

// A point of a chart: metres along the path, or the number 0, 1, 2 ... of
// a moving load case; the value in the chart's unit.
struct ChartPoint {
  double distance = 0;
  double value = 0;
  bool operator==(const ChartPoint&) const = default;
};

// The check boxes of the chart window the rebuild of the data reads.
struct ChartWindowChoices {
  bool curvePerComponent = false;  // "Dodaj skład."
  bool curvePerVariant = false;    // "Dodaj wariant"
  bool meanLines = false;          // "Wart.średnia"
  bool perUnitLength = false;      // "Jednostkowo"
  bool extremeLabels = true;       // "Opis linii"
};

// Which cases an influence line takes, per variant.
enum class InfluenceCaseKind : std::int32_t { Unused = 0, Fixed = 1, Moving = 3 };

// One row of a course: its name and the component (1-based) it shows.
struct CourseRow {
  std::string name;
  int component = 1;
  bool operator==(const CourseRow&) const = default;
};

// What "Rysuj" of the course window hands to the inset of the picture.
struct CourseInsetSettings {
  int left = 0, top = 0, width = 0;  // of the course window, screen pixels
  int panelWidth = 1;                // of the main window's picture, screen pixels
  bool sameScale = false;            // "Stała skala"
  std::vector<CourseRow> rows;
};

struct ChartState {
  std::vector<ChartPoint> ChartPoints;
  std::vector<std::string> ChartCurveLabels;  // one per curve when curves are added
  int ChartComponent = 1;
  std::int32_t InfluenceNode = 0;  // 1-based calculation node, 0 none
  std::vector<InfluenceCaseKind> InfluenceCaseKinds;  // per variant
  ChartWindowChoices choices;
  // The variant (or frequency) the chart shows, 1-based; 0 the envelope.
  std::int32_t chartVariant = 0;
  // The course holds the envelope's maxima, then its minima, in two halves.
  bool courseHalves = false;
  bool courseStresses = false;  // stresses, else forces
  CourseInsetSettings CourseInset;
};

}  // namespace tarvo
