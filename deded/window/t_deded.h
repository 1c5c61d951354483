#pragma once
// The section program's main window: the spine of the ten pages that
// define a section (start, page change, rebuild, sketch, status line,
// close), the sketch and the summary of its values, and the closing panel
// that hands the section back to the model editor or keeps it as a library
// entry. Each page is a class of its own on the page context the window
// implements; the material and the library commands are in files of their
// own.

#include <QWidget>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "deded/engine/hand_back.h"
#include "deded/engine/page_definition.h"
#include "deded/engine/section_build.h"
#include "deded/engine/sketch_geometry.h"
#include "deded/window/results_owner.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"

class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace tarvo::deded {

class SketchBox;
class WindowPage;
class ProstePage;
class RolledPage;
class WeldedPage;
class ColdFormedPage;
class ZestawyPage;
class CompositePage;
class ArbitraryPage;
class RibbedPage;
class DrewnoPage;
class ZelbetPage;

SectionPrintSettings readSectionPrintSettings(const Settings& settings);

// The window's colour: "Kolor" "2" of "ZURE" the colour of its components,
// anything else the face colour.
QColor sectionWindowColour(const Settings& settings);

// Settings value "Miejsce" when given, else the executable's folder.
std::filesystem::path sectionInstallFolder(const Settings& settings, const std::filesystem::path& executableFolder);


class TDeded : public QWidget, public ResultsOwner {
 public:
  // `executableFolder` is where the installation is unless "Miejsce" says
  // otherwise; `generators` build the sections (not owned).
  TDeded(Settings& settings, StartParameters start, const GeneratorSet& generators,
         std::filesystem::path executableFolder);
  ~TDeded() override;

  // Start and end (Part of the program's life).
  void FormCreate();
  void FormActivate();
  void FormDestroy();
  void ButtonKoniecClick();
  void ButtonKoniecKeyPress(int key);
  void LabelPelnaListaClick();

  // Pages.
  void PageControl1Change();
  void LabelAnulujClick();
  void SpeedButton13Click();
  // "Powrót": the figure defined on a shape page goes back to its page.
  void ButtonOKClick();
  // Makes `page` the active page as the program does: its show handler runs
  // as the sheet's show event, the change handler does not.
  void showPage(int page) override;

  // Rebuild and sketch.
  void RecomputeSection() override;
  void buildAndPaint() override;
  void PaintBoxSzkicPaint() override;
  void fitSketch() override;
  void PaintBoxSzkicDblClick();
  // The sketch's mouse tools, those of the page shown.
  void PaintBoxSzkicMouseDown(PixelPoint at, Qt::MouseButton button, bool shift);
  void PaintBoxSzkicMouseMove(PixelPoint at);
  void PaintBoxSzkicMouseUp(PixelPoint at);
  bool figureDrawingMode() const;
  void LabelNazwaClick();
  // The values of the page's controls by name.
  PageControls pageControls() const;

  // Material.
  void LabelMaterialClick();
  void chooseDensity(double density);
  void StalClick();
  void BetonClick();
  void InnyMatClick();

  // Library entries.
  void LabelZapiszClick();
  void LabelCzytajClick();
  void SaveLibraryEntry(bool resetComposite) override;
  bool LoadSectionFile(const std::filesystem::path& file);

  // The pages.
  ProstePage& prostePage() { return *proste_; }
  RolledPage& rolledPage() { return *rolled_; }
  WeldedPage& weldedPage() { return *welded_; }
  ColdFormedPage& coldFormedPage() { return *coldFormed_; }
  ZestawyPage& zestawyPage() { return *zestawy_; }
  CompositePage& compositePage() { return *composite_; }
  ArbitraryPage& arbitraryPage() { return *arbitrary_; }
  RibbedPage& ribbedPage() { return *ribbed_; }
  DrewnoPage& drewnoPage() { return *drewno_; }
  const DrewnoPage& drewnoPage() const override { return *drewno_; }
  ZelbetPage& zelbetPage() { return *zelbet_; }

  // State (one section program state per window).
  SectionState& state() override { return state_; }
  SketchState& sketch() override { return sketch_; }
  const StartParameters& start() const override { return start_; }
  const SectionPrintSettings& printSettings() const override { return print_; }
  const std::filesystem::path& installFolder() const override { return InstallFolder; }
  const DoneFlag& doneFlag() const { return flag_; }
  const BuildOutcome& lastBuild() const { return lastBuild_; }
  DialogPlace DialogPosition;
  TBattenRec CurrentBattens;
  std::string UserSectionName;
  std::filesystem::path WorkingFolder;
  std::string LibraryEntryName;
  bool ClosingInProgress = false;
  std::uint8_t SectionAccepted = 0;
  // Times a page's show handler ran, by page (tests see the double show).
  std::array<int, 10> showCount{};
  // The results window's state between its openings.
  ResultsWindowState Results;

  // Controls.
  QTabWidget* PageControl1;
  std::array<QWidget*, 10> TabSheets{};
  QLabel* Panel1;
  QFrame* PanelSzkic;
  SketchBox* PaintBoxSzkic;
  QFrame* PanelWynikow;
  QLabel *LabelF, *LabelG, *LabelWF, *LabelWJx, *LabelWJy, *LabelWWx, *LabelWWy, *LabelWG, *LabelNazwa;
  QToolButton* SpeedButtonMat;
  QMenu* PopupMenuMater;
  QFrame* PanelKoniec;
  QToolButton *SpeedButtonLista, *SpeedButtonCzytaj, *SpeedButtonZapisz, *SpeedButtonAnuluj;
  QPushButton* ButtonKoniec;
  QGroupBox* GroupBoxOK;
  QToolButton *SpeedButton12, *SpeedButton13;
  QPushButton* ButtonOK;

  // The rest of the page context.
  Settings& settingsStore() override { return settings_; }
  SketchBox& sketchBox() override { return *PaintBoxSzkic; }
  void placeWideSketch(const QWidget* beside) override;
  const ClosingPanel& closing() const override { return closing_; }
  void CoverPageTabs() override;
  void hideTabCover() override;
  void enterPage() override;
  void PreparePage() override;
  void setMaterialCaption(const QString& caption) override;
  void hideMaterials(std::initializer_list<int> items) override;
  bool hasCatalogue() const override;
  bool catalogueDescribes(const TSectionDefRec& def) override;
  bool leaveWithoutCatalogue() override;
  QWidget* dialogParent() override { return this; }
  DialogPlace& dialogPosition() override { return DialogPosition; }
  std::string& userSectionName() override { return UserSectionName; }
  TBattenRec& battens() override { return CurrentBattens; }
  ResultsWindowState& resultsState() override { return Results; }
  QString massCaption() const override;
  QString materialButtonCaption() const override;
  void showArea(const QString& text) override;
  void showSectionName(const QString& text) override;
  void showMessage(MessageId id) override;
  void tell(const QString& title, const QString& text, const QString& detail) override;
  bool askQuestion(const QString& title, const QString& text, const QString& detail, const QString& okCaption,
                   const QString& secondCaption) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildForm();
  QWidget* sheet(SectionPage page) const;
  void buildPages();
  void buildClosingPanels();
  void buildSummary();
  // The value panel beside the pages from the current section (called by
  // each paint of the sketch).
  void fillValuePanel();
  void buildMaterialMenu();
  void pageShown(int page);
  void showLastBuildMessage();
  // Writes the flag once and shows a failed write with the file's name.
  void writeFlag(bool accepted);
  BuildInputs buildInputs() const;
  WindowPage& pageOf(int page) const;

  Settings& settings_;
  StartParameters start_;
  const GeneratorSet& generators_;
  std::filesystem::path executableFolder_;
  std::filesystem::path InstallFolder;
  SectionPrintSettings print_;
  SectionState state_;
  SketchState sketch_;
  DoneFlag flag_;
  BuildOutcome lastBuild_;
  bool lastBuildFailed_ = true;
  bool activated_ = false;
  bool programSetsPage_ = false;
  ClosingPanel closing_;
  // The pages, by page code (the typed pointers below own them).
  std::array<WindowPage*, 10> pages_{};
  std::unique_ptr<ProstePage> proste_;
  std::unique_ptr<RolledPage> rolled_;
  std::unique_ptr<WeldedPage> welded_;
  std::unique_ptr<ColdFormedPage> coldFormed_;
  std::unique_ptr<ZestawyPage> zestawy_;
  std::unique_ptr<CompositePage> composite_;
  std::unique_ptr<ArbitraryPage> arbitrary_;
  std::unique_ptr<RibbedPage> ribbed_;
  std::unique_ptr<DrewnoPage> drewno_;
  std::unique_ptr<ZelbetPage> zelbet_;
};

}  // namespace tarvo::deded
