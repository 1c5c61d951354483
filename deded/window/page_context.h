#pragma once
// What a page of the section program's window may reach of the window: the
// section state and the sketch, the rebuild, the status line over the tabs
// and the closing panel, the material behind the mass per metre, and the
// few services every page needs (messages, dialogs' place, page change).
// The window implements it; a page never sees the window itself.

#include <QString>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "deded/engine/engine_messages.h"
#include "deded/engine/hand_back.h"
#include "deded/engine/section_state.h"
#include "deded/engine/sketch_geometry.h"
#include "platform/widgets/dialog_base.h"

class QFrame;
class QGroupBox;
class QPushButton;
class QToolButton;
class QWidget;

namespace tarvo {
class Settings;
}

namespace tarvo::deded {

class SketchBox;

// The closing panel beside the pages and the "Powrót" group that stands in
// its place while a figure is defined on a shape page (not owned).
struct ClosingPanel {
  QFrame* PanelKoniec = nullptr;
  QGroupBox* GroupBoxOK = nullptr;
  QToolButton *SpeedButtonLista = nullptr, *SpeedButtonCzytaj = nullptr, *SpeedButtonZapisz = nullptr;
  QPushButton *ButtonKoniec = nullptr, *ButtonOK = nullptr;
  // A shape page was entered to define a figure of another page.
  bool returnShown() const;
};

class PageContext {
 public:
  // Section and sketch.
  virtual SectionState& state() = 0;
  virtual SketchState& sketch() = 0;
  // Rebuilds from the shown page's controls, draws and fills the summary.
  virtual void RecomputeSection() = 0;
  // Rebuilds with the definition as it stands (a preview along a member).
  virtual void buildAndPaint() = 0;
  virtual void PaintBoxSzkicPaint() = 0;
  // Fits the sketch's scale to its box and the section's centre.
  virtual void fitSketch() = 0;
  virtual SketchBox& sketchBox() = 0;
  // The wide sketch of the figure pages, centred between `beside` and the
  // summary panel.
  virtual void placeWideSketch(const QWidget* beside) = 0;

  // Status line and closing panel.
  virtual const ClosingPanel& closing() const = 0;
  virtual void CoverPageTabs() = 0;
  virtual void hideTabCover() = 0;
  // The closing panel unless "Powrót" is shown, and the tabs covered while
  // it is: the first step of a page's show.
  virtual void enterPage() = 0;

  // Material: the page's set-up of the sketch and the material menu, the
  // caption with the density, and the menu items a page does not offer.
  virtual void PreparePage() = 0;
  virtual void setMaterialCaption(const QString& caption) = 0;
  virtual void hideMaterials(std::initializer_list<int> items) = 0;

  // Services.
  virtual void showPage(int page) = 0;
  virtual bool hasCatalogue() const = 0;
  // Whether the catalogue describes the profile of `def` (a trial build
  // that shows nothing).
  virtual bool catalogueDescribes(const TSectionDefRec& def) = 0;
  // Without PROFILE.DAT: the message naming it and the page "Proste"
  // (true); false when the catalogue is there.
  virtual bool leaveWithoutCatalogue() = 0;
  virtual const std::filesystem::path& installFolder() const = 0;
  virtual const StartParameters& start() const = 0;
  virtual Settings& settingsStore() = 0;
  virtual QWidget* dialogParent() = 0;
  virtual DialogPlace& dialogPosition() = 0;
  // The name the user gave the section; a new choice forgets it.
  virtual std::string& userSectionName() = 0;
  virtual TBattenRec& battens() = 0;
  virtual void showMessage(MessageId id) = 0;
  // A message with "OK" only.
  virtual void tell(const QString& title, const QString& text, const QString& detail) = 0;
  virtual bool askQuestion(const QString& title, const QString& text, const QString& detail, const QString& okCaption,
                           const QString& secondCaption) = 0;

 protected:
  ~PageContext() = default;
};

}  // namespace tarvo::deded
