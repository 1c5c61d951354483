#pragma once
// What the concentrated-force commands need of the main window beyond the
// scheme commands' LoadWindow: the two force dialogs, the in-place list, the
// "Cofnij" item of the selection popup, the node pick marks and the prompt.
// The main window implements this; a test records the calls and answers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/codes.h"
#include "vavez/loads/nodal_forces.h"

namespace tarvo {

// The modes of "Obciążenia skupione": entering a force (with the distance
// group where offered), editing one node's force, and the initial
// displacements that share the dialog.
enum class ForceDialogMode { Entry, Edit, Displacement };

struct ForceDialogRequest {
  ForceDialogMode mode = ForceDialogMode::Entry;
  ModelKind kind = ModelKind::PlaneFrame;
  std::array<std::uint8_t, 6> allowed{};
  ForceValues values{};
  bool distanceShown = false;  // the group " W przęśle, w odległości  "
  double distance = 0;         // m
  std::uint8_t axis = 0;       // 0 "Moduł", 1 X, 2 Y, 3 Z
};

// "Zadaj": the six values and the distance with its axis.
struct ForceDialogAnswer {
  ForceValues values{};
  double distance = 0;
  std::uint8_t axis = 0;
};

class ForceWindow {
 public:
  virtual ~ForceWindow() = default;
  // nullopt when the dialog closed without "Zadaj".
  virtual std::optional<ForceDialogAnswer> editForces(const ForceDialogRequest& request) = 0;
  // "Zamiana wartości składowej" over `replacer`; each "Zamień na" replaces
  // at once and redraws. True when closed with "OK".
  virtual bool replaceComponentValues(ComponentReplacer& replacer, ModelKind kind) = 0;
  virtual void fillPickList(const std::vector<std::string>& lines) = 0;
  virtual void showPickList(std::string_view caption) = 0;
  virtual int pickListRow() const = 0;  // 0-based; -1 none
  // "Cofnij" of the selection popup, shown with this caption.
  virtual void showRestartItem(std::string_view caption) = 0;
  virtual void drawNodePickMarks() = 0;
  // The prompt line of the drawing; empty clears it.
  virtual void showPrompt(std::string_view text) = 0;
};

}  // namespace tarvo
