#pragma once
// What the commands of supports switched off per load scheme, nonlinear
// supports and Winkler subsoil need of the main window: the items of the
// "Zmienny układ" and "Podłoże" menus, the subsoil type submenu and the
// in-place list, the pick, and the three dialogs (components to switch off,
// "Nieliniowa podpora", "Podłoże Winklera"). The commands run without
// widgets; the main window implements this, a test records the calls and
// answers the dialogs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/codes.h"
#include "jobfiles/support_records.h"

namespace tarvo {

struct PickStart;

// The support and subsoil items of the "Zmienny układ" menu whose
// visibility the menu sets; its element items are the geometry's.
enum class VariableStructureItem {
  ElemZbedne, ElemWroc, ElemAllObc, ElemAll, PodpZbedne, PodpWroc, PodpAllObc, PodpAll, PodlozeAll
};
inline constexpr int kVariableStructureItemCount = 9;

// The items of the "Podłoże" menu.
enum class SubsoilItem {
  PokazPodloze, Winklera, ZadajPodloze, UsunAllPodloze, UsunWybPodloze, UsunZbednePodloze, OdczytPodloza,
  ListaPodloza, ListaMiejscPodloza,
};
inline constexpr int kSubsoilItemCount = 9;

// "Nieliniowa podpora" opens on the work record for supports fixed in
// `supported` (the union of the picked supports' fixed flags).
struct NonlinearSupportRequest {
  ModelKind kind = ModelKind::PlaneFrame;
  ComponentFlags supported{};
  TNonlinearSupportRec record;
  double minimumNumber = 0;  // header +444: up-downs set smaller magnitudes to 0
};

// "Podłoże Winklera" opens on the last type defined or chosen.
struct WinklerRequest {
  ModelKind kind = ModelKind::PlaneFrame;
  TSubsoilTypeRec type;
  double minimumNumber = 0;
};

class BoundaryWindow {
 public:
  virtual ~BoundaryWindow() = default;
  virtual bool prompterShown() const = 0;
  virtual void showPrompterTopic(std::string_view topic) = 0;
  virtual void setVariableItemVisible(VariableStructureItem item, bool visible) = 0;
  virtual void setSubsoilItemVisible(SubsoilItem item, bool visible) = 0;
  virtual void setSubsoilItemChecked(SubsoilItem item, bool checked) = 0;
  // The entries "n.…" of "Zadaj", and the same rows in the in-place list.
  virtual void fillSubsoilTypeItems(const std::vector<std::string>& captions) = 0;
  virtual void showPickList(std::string_view caption) = 0;
  virtual void hidePickList() = 0;
  virtual int pickListRow() const = 0;  // 0-based; -1 none
  virtual void setSubsoilButtonPurple(bool purple) = 0;
  // "Ikony podpór" and "Pokaż podłoże" checked as the state's options say.
  virtual void checkSupportIcons() = 0;
  virtual void checkShowSubsoil() = 0;
  virtual void EnableMainButtons(bool enabled, bool drawEnabled) = 0;
  virtual void startPick(const PickStart& start) = 0;
  virtual void SetPickMenuItems(bool shown) = 0;
  virtual void drawNodePickMarks() = 0;
  virtual void drawElementPickMarks() = 0;
  virtual void redraw() = 0;

  // "Zbędna podpora": the components of `offered` to switch; nullopt on
  // "Anuluj".
  virtual std::optional<ComponentFlags> ChooseSwitchedComponents(const ComponentFlags& offered) = 0;
  // The work record as the dialog leaves it on "OK".
  virtual std::optional<TNonlinearSupportRec> EditNonlinearSupport(const NonlinearSupportRequest& request) = 0;
  // The type the dialog's controls make on "OK".
  virtual std::optional<TSubsoilTypeRec> EditWinklerSubsoil(const WinklerRequest& request) = 0;
};

}  // namespace tarvo
