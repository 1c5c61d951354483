#pragma once
// What the two fragment dialogs exchange with the program that opens them.
// The dialogs hold no program state: the opener fills the request, the
// dialog edits it and the opener reads it back after "OK", so the editor and
// the results program share one dialog and apply the choice themselves.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/number_format.h"

namespace tarvo {

// The coordinate box. Axes are 0 X, 1 Y, 2 Z.
struct CoordinateBoxChoice {
  // The model's minimum and maximum of each axis, m.
  std::array<double, 3> minimum{};
  std::array<double, 3> maximum{};
  std::array<bool, 3> rowShown{true, true, true};
  bool radialFirstRow = false;  // "Rmin" and "Rmax" name the first row
  bool keep = true;             // "Zostawić"; false is "Usunąć"
  NumberFormat format;          // of the values the dialog writes
  // Read back after "OK": the texts of the range edits and of the tolerance
  // edits, shown or not, as the user left them (read with ParseReal).
  std::array<std::string, 3> minimumText;
  std::array<std::string, 3> maximumText;
  std::array<std::string, 3> toleranceText;
};

enum class FragmentListKind { Materials, Sections };

// The check list of materials or sections.
struct FragmentListChoice {
  FragmentListKind kind = FragmentListKind::Materials;
  std::vector<std::string> items;   // "n.name"
  std::vector<std::uint8_t> checks; // one per item, 1 = checked; read back
  bool keep = true;                 // "Zostawić"; read back
  // RadioGroupDrugi: 0 hidden (only the first material or section of a bar
  // is used), 1 "Pierwszy" alone, 3 "Pierwszy", "Drugi" and "Oba".
  int secondChoices = 0;
  int which = 0;  // 0 "Pierwszy", 1 "Drugi", 2 "Oba"; read back
};

}  // namespace tarvo
