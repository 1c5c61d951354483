#pragma once
// What the section commands need of the main window: the items of the
// "Przekrój" menu and its submenus, the in-place list, the outline panel,
// the pick, the parameter dialog, the replace dialog, the choice of a
// library sketch and the wait for the section program. The commands run
// without widgets; the main window implements this, a test records the calls
// and answers the dialogs.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/codes.h"
#include "jobfiles/property_records.h"
#include "vavez/properties/material_window.h"

namespace tarvo {

struct PickStart;
class ProgramWait;

// The items of the "Przekrój" menu whose visibility the commands set.
enum class SectionItem {
  PokazPrz, ObliczanyNowy, ObliczanyPrz, CzytanyPrz, ParametryPrz, MiejscePrz, ZamienPrz, UsunAllPrz,
  UsunZbednePrz, OdczytPrz, ListaPrzek, ObrocPrz, UstawPrz, DlugosciBelek, OdczytDlDrewna, UsunDlDrewna,
};
inline constexpr int kSectionItemCount = 16;

// The constants of the parameter dialog, in the order of its edits.
enum class SectionField { A, Ay, Az, Js, Jy, Jz, Perimeter };
inline constexpr int kSectionFieldCount = 7;

// What the parameter dialog opens with.
struct SectionDialogRequest {
  TSectionRec record;      // the current section; a new one starts from its constants
  bool isNew = false;
  ModelKind kind = ModelKind::PlaneFrame;
  int count = 0;           // sections of the job
  int number = 0;          // the current section's number, for the caption
  bool hasContours = false;
  bool readout = false;    // a section read-out is pending
  bool swapAxes = false;   // read-out of a bar turned by a quarter or three
  bool showChecked = false;  // "Pokaż przekrój.." is checked
  bool oneByOne = false;
  bool fullRange = true;   // "M"
  std::uint8_t scale = 1;  // the outline magnification
  bool drawAxes = false;   // "Układ"
};

// The dialog after "OK". A constant is there when its edit is shown (in a
// truss the perimeter comes from the edit "Ob"), read with ParseReal from the
// edit as it stands; `typed` tells which edits the user typed into.
struct SectionDialogAnswer {
  std::string name;  // EditOpis as it stands
  std::array<std::optional<double>, kSectionFieldCount> values{};
  std::array<bool, kSectionFieldCount> typed{};
  bool edited = false;  // SectionEdited
  bool fullRange = true;
  std::uint8_t scale = 1;
};

class SectionWindow {
 public:
  virtual ~SectionWindow() = default;
  virtual bool prompterShown() const = 0;
  virtual void showPrompterTopic(std::string_view topic) = 0;
  virtual bool fullMenus() const = 0;  // "M" down
  virtual void setItemVisible(SectionItem item, bool visible) = 0;
  virtual void setItemChecked(SectionItem item, bool checked) = 0;
  // The entries "n.name" of "Obliczany" (the last one "count+1.Nowy") and of
  // "Zadaj przekrój"; entry i stands for section i + 1.
  virtual void fillComputeItems(const std::vector<std::string>& captions) = 0;
  virtual void fillAssignItems(const std::vector<std::string>& captions) = 0;
  virtual void fillPickList(const std::vector<std::string>& lines) = 0;
  virtual void showPickList(std::string_view caption) = 0;
  virtual void hidePickList() = 0;
  virtual int pickListRow() const = 0;  // 0-based; -1 none
  virtual void setSectionButtonPurple(bool purple) = 0;
  // Shows or hides "Podłoże".
  virtual void updateSubsoilButton(bool visible) = 0;
  // The outline panel beside the sketch; fitted to its width on showing.
  virtual void showOutlinePanel(bool shown) = 0;
  virtual int outlinePanelSize() const = 0;
  virtual void EnableMainButtons(bool enabled, bool drawEnabled) = 0;
  virtual void startPick(const PickStart& start) = 0;
  virtual void SetPickMenuItems(bool shown) = 0;
  // The segment tool and "Odchyłka.." of a variable section, "Odcinkiem" checked.
  virtual void offerSegmentTool() = 0;
  virtual void drawPickMarks(bool elements) = 0;
  virtual void redraw() = 0;

  virtual std::optional<SectionDialogAnswer> EditSection(const SectionDialogRequest& request) = 0;
  virtual std::optional<ReplaceAnswer> ChooseReplacement(const std::vector<std::string>& from,
                                                         const std::vector<std::string>& to) = 0;
  // The picture dialog of the library opened in `folder`; nothing when
  // cancelled.
  virtual std::optional<std::filesystem::path> chooseLibrarySketch(const std::filesystem::path& folder) = 0;
  // Waits for the section program while the window stays painted, with the
  // hourglass and no cancel; the window takes no command and does not close
  // meanwhile. False when the wait was given up because the editor itself is
  // being ended (the section program is then left running).
  virtual ProgramWait& sectionProgramWait() = 0;
};

}  // namespace tarvo
