#pragma once
// What the hinge and end-zone commands need of the main window: the items of
// the "Przeguby" menu and its two type submenus, the "Przeguby" button, the
// checks of the hinge and end-zone display, the pick and its popup, the
// hinge dialog, the end-zone dialog and the one-value dialog. The commands
// run without widgets; the main window implements this, a test records the
// calls and answers the dialogs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/number_format.h"
#include "jobfiles/codes.h"
#include "jobfiles/property_records.h"

namespace tarvo {

struct PickStart;

// The items of the "Przeguby" menu whose visibility, caption or check the
// commands set.
enum class HingeItem {
  PokazPrzeguby, BelkowyPrg, KulowyPrg, TeleskopowyPrg, PlatwiowyPrg, DefiniowanyPrg, ObiektowyPrg, ZadajPrg,
  UsunAllPrg, UsunWybPrg, PokazTypPrg, UsunZbednePrg, OdczytPrg, ListaPrg1, OdlMinPrg, IkonaPrzegubu,
};
inline constexpr int kHingeItemCount = 16;

// The two uses of the description dialog TFormOpisPrg.
enum class ReleaseDialogUse { HingeType, DependentNodes };

// What the hinge dialog opens with.
struct HingeDialogRequest {
  ReleaseDialogUse use = ReleaseDialogUse::HingeType;
  int tag = 0;             // 0: a type is defined (the questions of "OK"), 1: shown
  std::string caption;
  ModelKind kind = ModelKind::PlaneFrame;
  THingeTypeRec type;      // releases, distance, stiffness and capacities shown
  bool typeShown = false;  // HingeTypeHighlight: " Parametry " follows the distance
  bool releasesEnabled = true;  // the check-box group
  bool valuesEnabled = true;    // " Parametry "
  bool cancelShown = true;
  bool maxDown = false;         // "M"
  bool maxHidden = false;
  bool globalCaptions = false;  // object hinges: "Przesuw po X" .. "Obrót wokół Z"
  NumberFormat format;          // shown values: the job's decimals
};

// The end-zone dialog "Końce belek".
struct BarEndDialogRequest {
  ModelKind kind = ModelKind::PlaneFrame;
  TBarEndRec zone;  // BarEndTemplate
  NumberFormat format;
};

class HingeWindow {
 public:
  virtual ~HingeWindow() = default;
  virtual bool prompterShown() const = 0;
  virtual void showPrompterTopic(std::string_view topic) = 0;
  virtual bool fullMenus() const = 0;  // "M" down
  virtual void setItemVisible(HingeItem item, bool visible) = 0;
  virtual void setItemCaption(HingeItem item, std::string_view caption) = 0;
  // The entries of "Zadaj przegub" and "Pokaż typy"; entry i stands for
  // type i + 1.
  virtual void fillTypeItems(const std::vector<std::string>& captions) = 0;
  virtual void hidePickList() = 0;
  virtual void setHingesButtonPurple(bool purple) = 0;
  // "Przeguby" with "Pokaż przeguby", and "Pokaż" of "Końce belek" with
  // "Końców belek", checked as the state's options say.
  virtual void showHingeChecks() = 0;
  virtual void showEndZoneChecks() = 0;
  virtual void EnableMainButtons(bool enabled, bool drawEnabled) = 0;
  virtual void startPick(const PickStart& start) = 0;
  virtual void SetPickMenuItems(bool shown) = 0;
  // The pick popup's "Dalsze węzły" (shown, default) and "Nowe belki" (shown
  // in the node step only); both hidden with `running` false.
  virtual void setHingePickItems(bool running, bool nodeStep) = 0;
  virtual void openPickPopup() = 0;
  virtual void drawNodePickMarks() = 0;
  virtual void drawElementPickMarks() = 0;
  virtual void redraw() = 0;
  // Ends the running command as "Zakończ" does.
  virtual void finishCommand() = 0;

  // TFormOpisPrg after "OK" (and its questions answered "Tak"): the record
  // its controls make; nullopt for "Anuluj" or "Nie".
  virtual std::optional<THingeTypeRec> EditHingeType(const HingeDialogRequest& request) = 0;
  // TFormKonce after "OK".
  virtual std::optional<TBarEndRec> EditBarEnd(const BarEndDialogRequest& request) = 0;
  // TFormOdchylka: the edit's text after "OK".
  virtual std::optional<std::string> askOneValue(std::string_view caption, std::string_view label,
                                                 std::string_view text) = 0;
};

}  // namespace tarvo
