#pragma once
// What the line-load commands need of the main window beyond LoadWindow and
// ForceWindow: the two type dialogs, the pressure dialog, the replace
// dialog, the line-loads popup with its two type submenus, and the items of
// the selection popup. The main window implements this; a test records the
// calls and answers the dialogs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/codes.h"
#include "jobfiles/load_type_records.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

// A type dialog enters a new type, shows a type read-only (only the name may
// change), or enters the type that replaces another ("Zadaj" reads "OK").
enum class LineTypeDialogMode { Entry, View, Replace };

struct LineTypeDialogRequest {
  LineTypeDialogMode mode = LineTypeDialogMode::Entry;
  ModelKind modelKind = ModelKind::PlaneFrame;
  TLineLoadTypeRec type;  // the pre-fill; its kind chooses the captions
  std::string caption;
  std::int32_t number = 0;  // the type shown
};

// "Zamiana obc.liniowych": the rows chosen (0-based; the target's last row
// is ".Nowe") and the two boxes.
struct LineLoadReplaceChoice {
  std::optional<int> from, to;
  bool removeUnused = false;  // "Usuń opis zbędnych obciążeń"
  bool allSchemes = false;    // "We wszystkich schematach"
};

// The line-loads popup as its refresh leaves it: the visibility of each
// item by object name, the caption of "TypuWiatr" and the captions
// ("n.name") of the type submenus "Zadaj siły " and "Pokaż typ"; an empty
// type list leaves the submenus as they were.
struct LineLoadMenu {
  std::vector<std::pair<std::string, bool>> shown;
  std::string windCaption;
  std::optional<std::vector<std::string>> typeCaptions;
};

class LineLoadWindow {
 public:
  virtual ~LineLoadWindow() = default;
  // TFormTypLin and TFormTypLod: the type as read on "Zadaj" (or "OK"),
  // nullopt when closed otherwise.
  virtual std::optional<TLineLoadTypeRec> editLineLoadType(const LineTypeDialogRequest& request) = 0;
  virtual std::optional<TLineLoadTypeRec> editIceType(const LineTypeDialogRequest& request) = 0;
  // TFormCisRama from the kept settings: the settings as read on "Zadaj".
  virtual std::optional<PressureSettings> editPressure(const PressureSettings& settings, ModelKind kind) = 0;
  virtual std::optional<LineLoadReplaceChoice> chooseLineLoadReplacement(const std::vector<std::string>& lines) = 0;
  virtual void applyLineLoadMenu(const LineLoadMenu& menu) = 0;
  virtual void setMenuItemVisible(std::string_view name, bool visible) = 0;
};

}  // namespace tarvo
