#pragma once
// What the material commands need of the main window: the items of the
// "Materiał" menu, the in-place list, the button colours, the pick and the
// material dialogs. The commands run without widgets; the main window
// implements this, a test records the calls and answers the dialogs.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/property_records.h"
#include "platform/core/status.h"

namespace tarvo {

struct PickStart;

// The items of the "Materiał" menu whose visibility the commands set.
enum class MaterialItem {
  PokazMat, JakPokazacMat, MatStal, MatBeton, MatDrewno, MatInny, ZbazyM, EdycjaBazyM,
  MiejsceMat, UsunAllMat, UsunZbedneMat, ZamienMat, ListaMat,
};
inline constexpr int kMaterialItemCount = 13;

// The two radio buttons every material dialog ends with.
struct OfferRadios {
  bool newVisible = false;  // RadioButtonNowy "Dodaj nowy materiał"
  bool oldVisible = false;  // RadioButtonStary "Zamień stary materiał"
  bool oldChecked = false;  // RadioButtonNowy holds the opposite
};

// The states of the radio buttons after "OK".
struct OfferChoice {
  bool addNew = false;
  bool replaceOld = false;
};

// A dialog ended with "OK": the record it built and the radio buttons.
struct OfferedMaterial {
  TMaterialRec record;
  OfferChoice choice;
};

enum class ReportMode { Offer, Show };
struct MaterialReport {
  int number = 0;  // the caption's number in show mode
  TMaterialRec record;
  bool drawButton = false;  // "Rysuj"
  ReportMode mode = ReportMode::Offer;
  OfferRadios radios;
};

// The replace dialog's answer: 0-based rows, none where a list has no
// selection.
struct ReplaceAnswer {
  std::optional<int> from, to;
  bool deleteUnused = false;
};

class MaterialWindow {
 public:
  virtual ~MaterialWindow() = default;
  virtual bool prompterShown() const = 0;
  virtual void showPrompterTopic(std::string_view topic) = 0;
  virtual bool fullMenus() const = 0;  // "M" down
  virtual void setItemVisible(MaterialItem item, bool visible) = 0;
  virtual bool itemChecked(MaterialItem item) const = 0;
  virtual void setItemChecked(MaterialItem item, bool checked) = 0;
  // The entries of "Z bazy" (captions "n.name") and of "Zadaj mat." (the
  // names); entry i stands for database record i + 1, material i + 1.
  virtual void fillDatabaseItems(const std::vector<std::string>& captions) = 0;
  virtual void fillAssignItems(const std::vector<std::string>& names) = 0;
  // The in-place list: its lines, then shown under the caption.
  virtual void fillPickList(const std::vector<std::string>& lines) = 0;
  virtual void showPickList(std::string_view caption) = 0;
  virtual void hidePickList() = 0;
  virtual int pickListRow() const = 0;  // 0-based; -1 none
  virtual void setMaterialButtonPurple(bool purple) = 0;
  // Shows or hides "Podłoże".
  virtual void updateSubsoilButton(bool visible) = 0;
  virtual void EnableMainButtons(bool enabled, bool drawEnabled) = 0;
  virtual void startPick(const PickStart& start) = 0;
  virtual void SetPickMenuItems(bool shown) = 0;
  virtual void drawElementPickMarks() = 0;
  virtual void redraw() = 0;

  // The dialogs. The report gives the radio buttons after "OK" in offer
  // mode, nothing after "Anuluj" or in show mode.
  virtual std::optional<OfferChoice> ShowMaterialDialog(const MaterialReport& report) = 0;
  // "Inny mat..": `addToDatabase` is what "Dodaj do opisów materiałowych"
  // does with the dialog's record.
  virtual std::optional<OfferedMaterial> DefineOtherMaterial(const OfferRadios& radios,
                                                             std::function<Status(const TMaterialRec&)> addToDatabase) = 0;
  virtual std::optional<OfferedMaterial> ChooseConcrete(const OfferRadios& radios) = 0;
  virtual std::optional<OfferedMaterial> ChooseTimber(const OfferRadios& radios) = 0;
  // The lines "n.name" in both lists.
  virtual std::optional<ReplaceAnswer> ChooseReplacement(const std::vector<std::string>& lines) = 0;
  // "Opisy materiałowe": the rows of `records` kept after "OK", in list
  // order; nothing after "Anuluj".
  virtual std::optional<std::vector<int>> EditDatabase(const std::vector<TMaterialRec>& records) = 0;
  virtual void setDrawButtonEnabled(bool enabled) = 0;
};

}  // namespace tarvo
