#pragma once
// What the scheme commands need of the main window: the loads panel and its
// buttons, the loads menu, the caption, the pick and the scheme dialogs. The
// commands run without widgets; the main window implements this, a test
// records the calls and answers the dialogs.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/codes.h"
#include "jobfiles/load_scheme_record.h"
#include "vavez/loads/scheme_rules.h"

namespace tarvo {

struct PickStart;

// "Ciężar własny" as it opens.
struct SelfWeightRequest {
  TLoadSchemeRec record;
  ModelKind kind = ModelKind::PlaneFrame;
  bool massesExist = false;  // <job>.MAS exists
  bool browse = false;
};

// How "Ciężar własny" was closed: "OK", the button "Anuluj"/"Usuń", or the
// close box and Esc, which leave the scheme as it was.
enum class SelfWeightEnd { OK, Removed, Closed };
struct SelfWeightAnswer {
  SelfWeightEnd end = SelfWeightEnd::Closed;
  std::array<float, 3> versor{};
  bool addMassWeight = false;  // "Dodać ciężar"
  bool edited = false;         // an edit was changed
};

// "Usuwanie schematów (n)": one item per scheme with its attribute.
struct DeleteSchemesRequest {
  std::vector<std::string> items;
  std::vector<std::uint8_t> attributes;
};
struct DeleteSchemesAnswer {
  bool all = false;                 // "Wszystkie"
  std::array<bool, 5> categories{};  // "Wyłączone", "Obc. stałe", "Zmienne", "Warunkowe", "Zależne"
  std::vector<std::int32_t> ticked;  // the ticked schemes, 1-based
};

class LoadWindow {
 public:
  virtual ~LoadWindow() = default;
  virtual bool prompterShown() const = 0;
  virtual void showPrompterTopic(std::string_view topic) = 0;
  virtual bool fullMenus() const = 0;        // the main button "M" is down
  virtual bool panelFullRange() const = 0;   // the panel's "M" is down
  virtual void setPanelFullRange(bool down) = 0;
  virtual bool decimalPointChosen() const = 0;
  virtual std::string startCaption() const = 0;  // MainCaption, set at start-up
  virtual void setWindowCaption(const std::string& caption) = 0;

  virtual void applyLoadsMenu(const LoadsMenuContent& content) = 0;
  virtual void applyKindButtons(const KindButtons& buttons) = 0;
  virtual void applyToolbarState(const ToolbarState& state) = 0;
  // The loads panel over the main buttons, with "Nowy" shown or hidden.
  virtual void showLoadsPanel(bool shown) = 0;
  virtual bool loadsPanelShown() const = 0;
  virtual void setNewButtonVisible(bool visible) = 0;
  // "Nr: n" above the panel; empty hides it.
  virtual void setSchemeNumberLabel(const std::string& text) = 0;
  virtual void hideSchemeStepper() = 0;
  virtual void setMainMenuButtonVisible(bool visible) = 0;  // the main "M"
  virtual void setCloseEnabled(bool enabled) = 0;           // "Zamknij"
  virtual void setLoadsButtonPurple(bool purple) = 0;       // "Obciążenia"
  virtual void setMenuItemChecked(std::string_view name, bool checked) = 0;
  virtual void focusEndButton() = 0;                        // "Koniec obc."
  virtual void hidePickList() = 0;
  virtual void EnableMainButtons(bool enabled, bool drawEnabled) = 0;
  virtual void redraw() = 0;
  virtual void finishPick() = 0;  // "Zakończ"
  virtual void startPick(const PickStart& start) = 0;
  virtual void SetPickMenuItems(bool shown) = 0;
  virtual void drawElementPickMarks() = 0;

  // The dialogs.
  virtual bool editOneLineText(std::string_view caption, std::string& text) = 0;
  virtual SelfWeightAnswer editSelfWeight(const SelfWeightRequest& request) = 0;
  virtual std::optional<DeleteSchemesAnswer> chooseSchemesToDelete(const DeleteSchemesRequest& request) = 0;
};

}  // namespace tarvo
