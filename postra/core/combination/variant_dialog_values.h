#pragma once
// Plain values of the status line, the scale and range windows and the
// dialogs that edit a combination set. The core fills them; the windows
// show and edit them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "jobfiles/load_scheme_record.h"

namespace tarvo {

// What the status bar and the variant controls beside it show.
struct VariantStatusLine {
  std::array<std::string, 4> panels;  // status-bar panels 0..3
  std::string numberLabel;            // "Nr: ..." or the envelope extent
  std::string upDownHint;
  bool sideButtonsEnabled = false;    // "Wariant" and "Obwiednia"
  bool variantButtonShown = true;
  bool upDownShown = false;
  // Caption colours of "Wariant" and "Obwiednia" (0x00BBGGRR).
  std::uint32_t variantColour = 0x800080;
  std::uint32_t envelopeColour = 0xFF0000;
};

struct VariantDialogValues {
  VariantStatusLine statusLine;
  double DiagramScale = 1.0;
  // The deflection scale the user set stays for all variants: no fit
  // recomputes it.
  bool ConstantDeflectionScale = false;
  bool StepDialogMode = false;  // the scale window edits the analysis step
  double ScaleStep = 1.0;
  // Upper and lower limit of the values drawn in colour; all of them while
  // WholeRange holds.
  std::array<double, 2> ShownRange{};
  bool WholeRange = true;
  // One byte per plate element of the calculation model: 1 draws the
  // element whatever the range ("Cały" of the deflection range).
  std::vector<std::uint8_t> RangeWholeElements;
  // The working copy of the current set's block, variant v at index v - 1,
  // held by the dialog that edits it.
  std::vector<TLoadSchemeRec> EditedSetRecords;
  std::uint8_t ExclusionGroupCount = 0;  // 0..10
  bool AddExclusionGroup = false;
};

}  // namespace tarvo
