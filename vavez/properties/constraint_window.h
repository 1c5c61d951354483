#pragma once
// What the constraint commands (removed components, symmetry, dependent
// nodes) need of the main window: the items of the "Więzy" menu, the checks
// of the two displays, the "Więzy" button, the pick and the two dialogs. The
// commands run without widgets; the main window implements this, a test
// records the calls and answers the dialogs.

#include <optional>
#include <string_view>

#include "jobfiles/codes.h"
#include "jobfiles/support_records.h"

namespace tarvo {

struct PickStart;

// The items of the "Więzy" menu the commands show or hide.
enum class ConstraintItem {
  PokazWiezy, UsunWszystkieSt, UsunWybraneSt, OdczytStopni, ListaStopni,
  PokazZalezne, UsunWezlyZalAll, UsunWezlyZalWyb, OdczytWezlowZal, ListaWezlowZal,
};
inline constexpr int kConstraintItemCount = 10;

class ConstraintWindow {
 public:
  virtual ~ConstraintWindow() = default;
  virtual bool prompterShown() const = 0;
  virtual void showPrompterTopic(std::string_view topic) = 0;
  virtual void setItemVisible(ConstraintItem item, bool visible) = 0;
  // "Pokaż symetrie", and "Pokaż zależne" with "Węzły zależne" of the show
  // menu, checked as the state's options say.
  virtual void showConstraintChecks() = 0;
  virtual void setConstraintsButtonPurple(bool purple) = 0;
  virtual void EnableMainButtons(bool enabled, bool drawEnabled) = 0;
  virtual void startPick(const PickStart& start) = 0;
  virtual void SetPickMenuItems(bool shown) = 0;
  // "Płaszczyzną" offered in the pick popup.
  virtual void offerPlaneTool() = 0;
  virtual void drawNodePickMarks() = 0;
  virtual void redraw() = 0;

  // TFormOpisSym ("Stopnie swobody") after "OK": the components ticked
  // among the shown boxes.
  virtual std::optional<ComponentFlags> EditRemovedDofs(ModelKind kind, const ComponentFlags& shown) = 0;
  // TFormOpisPrg in its dependent-node use after "OK": the common
  // components ticked among the shown boxes.
  virtual std::optional<ComponentFlags> EditCommonComponents(ModelKind kind, const ComponentFlags& shown) = 0;
};

}  // namespace tarvo
