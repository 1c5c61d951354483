#pragma once
// The list-kind flags of the list window that no pick sets (the pick-based
// ones are PickFlags, the sections' one CommandData::SectionNumbersShown).
// The opening command sets one before it opens the window and clears it
// after the window is freed.

namespace tarvo {

struct ListFlags {
  bool ReportListPending = false;
  bool SupportTypeListPending = false;
  bool LineLoadTypeListPending = false;
  bool SchemeSumsListPending = false;
  bool SubsoilTypeListPending = false;
  bool MovingLoadDefinitionPending = false;
};

}  // namespace tarvo
