#pragma once
// "Struktura": the elements switched off per load scheme. Bars (model kinds
// 1..6) are marked in CommandData::BarSwitchedOffInScheme and kept in .ZMB,
// plane elements (kinds 7 and above) in SchemeState::SchemeElementsOff and
// .ZME, one record (element, scheme) per element switched off in one
// scheme. The marks belong to the current scheme; a pick changes them and
// "Zakończ" writes them. No undo step is recorded.

#include <cstdint>
#include <vector>

#include "common/core/user_interface.h"
#include "jobfiles/switched_records.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

// The records of .ZMB or .ZME for `scheme`: one per marked element in
// ascending order, then the records of `kept` of other schemes in their order.
std::vector<TSwitchedBarRec> switchedRecords(const std::vector<std::uint8_t>& marks, std::int32_t scheme,
                                             const std::vector<TSwitchedBarRec>& kept);

class VariableStructureCommands {
 public:
  VariableStructureCommands(EditorState& state, SelectionWindow& window, PickWindow& pick, UserInterface& ui)
      : s_(state), w_(window), pick_(pick), ui_(ui) {}

  void StartSwitchOffElements();
  void StartRestoreElements();
  void MarkElementsSwitchedOff();
  void MarkElementsSwitchedOn();
  // At "Zakończ".
  void SaveSwitchedOffElements();
  void RestoreElementsInScheme();
  void ClearVariableStructure();

 private:
  bool planeElements() const;
  // The marks of the model's elements, grown to their count: elements made
  // after the scheme was chosen get a mark too.
  std::vector<std::uint8_t>& marks();
  void startPick(bool* flag, bool switchedOff, const char* prompt);
  void mark(std::uint8_t value);

  EditorState& s_;
  SelectionWindow& w_;
  PickWindow& pick_;
  UserInterface& ui_;
};

}  // namespace tarvo
