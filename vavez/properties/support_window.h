#pragma once
// What the support commands need of the main window: the items of the
// "Podpory" menu and its two type submenus, the in-place list, the pick, the
// three type dialogs, the dialog that chooses the components to delete and
// the replace dialog. The commands run without widgets; the main window
// implements this, a test records the calls and answers the dialogs.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/codes.h"
#include "jobfiles/support_records.h"
#include "vavez/properties/material_window.h"

namespace tarvo {

struct PickStart;

// The items of the "Podpory" menu whose visibility or check the commands set.
enum class SupportItem {
  PokazPodpory, Sztywne, Podatne, Fundamenty, MiejscePodp, UsunAllPodp, UsunPodp, ZamienPodp, PokazOpisPodp,
  UsunZbednePdp, OdczytPodp, PokazListaTypPdp, OdczytSztywPodp, OdczytPodpor, PokazListaPodp, NielinioweP,
  PokazNielinP, OdczytNielinP, UsunNielinP,
};
inline constexpr int kSupportItemCount = 19;

// The three dialogs that define or show a type.
enum class SupportDialog { Rigid, Elastic, Foundation };

// What a type dialog opens with.
struct SupportDialogRequest {
  SupportDialog dialog = SupportDialog::Rigid;
  bool isNew = true;  // false: edit mode, only the description may change
  ModelKind kind = ModelKind::PlaneFrame;
  TSupportTypeRec type;    // CurrentSupportType: the flags and values shown
  int supportCount = 0;    // "Dodaj do istniejącej podpory" is enabled with supports
  // The elastic dialog's combo lists in new mode, kN/mm and kNm per degree.
  std::vector<double> translationList, rotationList;
};

// The dialog after "OK": the record its controls make (new mode) and the
// description as typed (both modes).
struct SupportDialogAnswer {
  TSupportTypeRec record;
  std::string description;
  bool addToExisting = false;  // CheckBoxDodaj of the rigid dialog
};

// "Usuwanie podpór": the components of the picked supports, ticked.
struct DeleteComponentsRequest {
  ComponentFlags offered{};
  ModelKind kind = ModelKind::PlaneFrame;
};
struct DeleteComponentsAnswer {
  ComponentFlags removed{};
  bool deleteUnusedTypes = false;  // CheckBoxZbedne
};

class SupportWindow {
 public:
  virtual ~SupportWindow() = default;
  virtual bool prompterShown() const = 0;
  virtual void showPrompterTopic(std::string_view topic) = 0;
  virtual bool fullMenus() const = 0;  // "M" down
  virtual void setItemVisible(SupportItem item, bool visible) = 0;
  virtual void setItemChecked(SupportItem item, bool checked) = 0;
  // The entries "n.description" of "Zadaj podporę" and "Pokaż typ"; entry i
  // stands for type i + 1.
  virtual void fillTypeItems(const std::vector<std::string>& captions) = 0;
  virtual void fillPickList(const std::vector<std::string>& lines) = 0;
  virtual void showPickList(std::string_view caption) = 0;
  virtual void hidePickList() = 0;
  virtual int pickListRow() const = 0;  // 0-based; -1 none
  virtual void setSupportButtonPurple(bool purple) = 0;
  // "Ikony podpór" checked, as the state's option already says.
  virtual void checkSupportIcons() = 0;
  // "Cofnij" of the pick popup shown with this caption.
  virtual void showUndoItem(std::string_view caption) = 0;
  virtual void EnableMainButtons(bool enabled, bool drawEnabled) = 0;
  virtual void startPick(const PickStart& start) = 0;
  virtual void SetPickMenuItems(bool shown) = 0;
  virtual void drawNodePickMarks() = 0;
  virtual void redraw() = 0;
  // Ends the running command as "Zakończ" does.
  virtual void finishCommand() = 0;

  virtual std::optional<SupportDialogAnswer> EditSupportType(const SupportDialogRequest& request) = 0;
  virtual std::optional<DeleteComponentsAnswer> ChooseComponentsToDelete(const DeleteComponentsRequest& request) = 0;
  virtual std::optional<ReplaceAnswer> ChooseReplacement(const std::vector<std::string>& lines) = 0;
};

}  // namespace tarvo
