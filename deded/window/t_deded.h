#pragma once
// The section program's main window: the ten pages that define a section,
// the sketch and the summary of its values, and the closing panel that
// hands the section back to the model editor or keeps it as a library
// entry. The window holds the controls and the spine (start, page change,
// rebuild, sketch, close); the page "Proste", the material and variable
// height, and the library commands are in files of their own.

#include <QWidget>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "deded/engine/hand_back.h"
#include "deded/engine/page_definition.h"
#include "deded/engine/section_build.h"
#include "deded/engine/sketch_geometry.h"
#include "deded/window/figure_dialogs.h"
#include "deded/window/figure_page_controls.h"
#include "deded/window/page_context.h"
#include "deded/window/results_window_state.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace tarvo {
class NumericEdit;
class UpDown;
class DropDownList;
}  // namespace tarvo

namespace tarvo::deded {

class RadioGroup;
class SketchBox;

// What the window reads at its creation from the printer key and its own.
struct SectionPrintSettings {
  bool KeepJobOpen = false;  // PRINTER "HP4L"
  int PrinterOffsetLeft = 7, PrinterOffsetTop = 7;
  int PrintWidthMm = 197;
  int MarginLeft = 25, MarginTop = 10;  // Deded "Lewy", "Gorny"
  bool operator==(const SectionPrintSettings&) const = default;
};
SectionPrintSettings readSectionPrintSettings(const Settings& settings);

// The window's colour: "Kolor" "2" of "ZURE" the colour of its components,
// anything else the face colour.
QColor sectionWindowColour(const Settings& settings);

// Settings value "Miejsce" when given, else the executable's folder.
std::filesystem::path sectionInstallFolder(const Settings& settings, const std::filesystem::path& executableFolder);


class ProstePage;

class TDeded : public QWidget, public PageContext {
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
  // Makes `page` the active page as the program does: its show handler runs
  // as the sheet's show event, the change handler does not.
  void showPage(int page) override;

  // Rebuild and sketch.
  void RecomputeSection() override;
  void buildAndPaint() override;
  void PaintBoxSzkicPaint() override;
  void fitSketch() override;
  void PaintBoxSzkicDblClick();
  void LabelNazwaClick();
  // The values of the page's controls by name.
  PageControls pageControls() const;

  // Material.
  void LabelMaterialClick();
  void chooseDensity(double density);
  void StalClick();
  void BetonClick();
  void InnyMatClick();
  void LabelPrzewiazkiClick();

  // The pages.
  ProstePage& prostePage() { return *proste_; }

  // Library entries.
  void LabelZapiszClick();
  void LabelCzytajClick();
  void SaveLibraryEntry(bool resetComposite);
  bool LoadSectionFile(const std::filesystem::path& file);

  // Catalogue pages "Walcowane", "Spawane" and " Gięte ".
  void TabSheetWalcShow();
  void RadioGroupWalcClick();
  void RadioGroupTypWalcClick();
  void ComboBoxWalcChange();
  void ComboBoxWalc2Change();
  void RadioGroupCienkiClick();
  void RadioGroupWalcZetClick();
  void TabSheetSpawShow();
  void RadioGroupSpawClick();
  void RadioGroupAzurClick();
  void ComboBoxSpawChange();
  void ComboBoxSpaw2Change();
  void ComboBoxSpaw3Change();
  void TabSheetGieteShow();
  void RadioGroupGieteClick();
  void ComboBoxGieteChange();
  void ComboBoxGiete2Change();
  void RadioGroup4CClick();

  // State (one section program state per window).
  SectionState& state() override { return state_; }
  SketchState& sketch() override { return sketch_; }
  const StartParameters& start() const override { return start_; }
  const SectionPrintSettings& printSettings() const { return print_; }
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
  // Page "Walcowane". The form's `Label6` of this page (the standard
  // number) is `Label6Walc`: the page "Proste" has a `Label6` of its own.
  QLabel *Label1, *Label2, *Label3, *Label6Walc, *Label15;
  RadioGroup *RadioGroupWalc, *RadioGroupTypWalc, *RadioGroupCienki, *RadioGroupWalcZet;
  DropDownList *ComboBoxWalc, *ComboBoxWalc2;
  int PreviousRolledFamily = 0;
  // Page "Spawane".
  QLabel *Label7, *Label8, *Label9, *Label10, *Label16;
  RadioGroup *RadioGroupSpaw, *RadioGroupAzur, *RadioGroupAzur1, *RadioGroupCienkiSp;
  DropDownList *ComboBoxSpaw, *ComboBoxSpaw2, *ComboBoxSpaw3;
  // Page " Gięte ".
  QLabel *Label11, *Label12, *Label13, *Label14;
  RadioGroup *RadioGroupGiete, *RadioGroup4C;
  DropDownList *ComboBoxGiete, *ComboBoxGiete2;

  // Pages "Złożone" and "Dowolne": the figure list and its edits.
  FigurePageControls Zlozone, Dowolne;
  void TabSheetZlozoneShow();
  void LayoutCompositePage();
  void LabelNowyProfilClick();
  void ButtonOKClick();
  void LabelAktywnaClick();
  void LabelZmianaClick();
  void LabelUsunClick();
  void LabelUsunCalyClick();
  void figureEditKeyPress(FigurePageControls& page, NumericEdit* edit, char& key);
  void figureUpDown(FigurePageControls& page, NumericEdit* edit, bool up);
  void figureArrowKey(FigurePageControls& page, int key);
  void ButtonLustroClick(FigurePageControls& page, bool aboutX);
  void Button90Click(FigurePageControls& page, bool left);
  void SpeedButton1_1Click();
  void ShowActiveFigurePosition();
  // Page "Dowolne" and the sketch's mouse tools.
  void TabSheetDowolneShow();
  void LayoutArbitraryPage();
  void LabelNowaDClick();
  void LabelZmianaDClick();
  void PaintBoxSzkicMouseDown(PixelPoint at, Qt::MouseButton button, bool shift);
  void PaintBoxSzkicMouseMove(PixelPoint at);
  void PaintBoxSzkicMouseUp(PixelPoint at);
  void SelectPointsInRectangle(PixelPoint corner1, PixelPoint corner2);
  bool figureDrawingMode() const { return figureDrawingMode_; }
  FigurePageState& figurePageState() { return figures_; }
  ShapeDimensions FigureDimensions;
  // Page "Użebrowanie".
  void TabSheetZebraShow();
  void LayoutRibbedPage();
  void plateKeyPress(NumericEdit* edit, char& key);
  void plateUpDown(NumericEdit* edit, bool up);
  void LabelZebroClick(int page);
  void LabelUsunZebroClick();
  NumericEdit *EditGrubosc, *EditSzerokosc, *EditKrotnosc;
  UpDown *UpDownGrBlachy, *UpDownSzerBlachy, *UpDownKrotnosc;
  QGroupBox *GroupBoxBlacha, *GroupBoxZebro;
  QToolButton *SpeedButtonProste, *SpeedButtonWalcZebro, *SpeedButtonGiete, *SpeedButtonUsunZebro;
  QCheckBox* CheckBoxObrZebra;
  // The results window's state between its openings.
  ResultsWindowState Results;
  Settings& settingsStore() override { return settings_; }

  // The rest of the page context.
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
  QWidget* dialogParent() override { return this; }
  DialogPlace& dialogPosition() override { return DialogPosition; }
  std::string& userSectionName() override { return UserSectionName; }
  TBattenRec& battens() override { return CurrentBattens; }
  void showMessage(MessageId id) override;
  void tell(const QString& title, const QString& text, const QString& detail) override;
  bool askQuestion(const QString& title, const QString& text, const QString& detail, const QString& okCaption,
                   const QString& secondCaption) override;

  // Page "Drewniane".
  void TabSheetDrewnoShow();
  void RadioGroupDrewnoClick();
  void CheckBoxGwozdzieClick();
  void CheckBoxOtw1Click();
  void SpeedButtonKlasaDrClick();
  void SpeedButtonKlasa1Click();
  void SpeedButtonKlasa3Click();
  void timberKeyPress(NumericEdit* edit, char& key);
  void timberUpDown(NumericEdit* edit, bool up);
  void CheckBoxZmiennyDrClick();
  void timberHeightKeyPress(NumericEdit* edit, char& key);
  void timberHeightStep(NumericEdit* edit, bool up);
  void CheckBoxPrzewDrClick();
  void RadioButtonWewClick();
  void RadioButtonZewClick();
  QLabel *Label42, *Label43;
  RadioGroup* RadioGroupDrewno;
  QGroupBox *GroupBoxDrGorne, *GroupBoxSrodnik, *GroupBoxDrDolne;
  NumericEdit *EditB1, *EditH1, *EditS1, *EditD1, *EditB2, *EditH2, *EditAdr, *EditB3, *EditH3, *EditS3, *EditD3, *EditDl;
  UpDown *UpDownB1, *UpDownH1, *UpDownS1, *UpDownD1, *UpDownB2, *UpDownH2, *UpDownAdr, *UpDownB3, *UpDownH3,
      *UpDownS3, *UpDownD3, *UpDownDl;
  QLabel *LabelB1, *LabelH1, *LabelS1, *LabelD1, *LabelB2, *LabelH2, *LabelRozstaw, *LabelB3, *LabelH3, *LabelS3,
      *LabelD3, *LabelDl, *LabelDl1;
  QToolButton *SpeedButtonKlasa1, *SpeedButtonKlasaDr, *SpeedButtonKlasa3;
  QLabel *Label40, *LabelKlasa2, *Label41, *LabelGw1, *LabelGw3;
  QCheckBox *CheckBoxOtw1, *CheckBoxOtw3, *CheckBoxGwozdzie, *CheckBoxPrzewDr;
  QComboBox* ComboBoxPrzew;
  QRadioButton *RadioButtonWew, *RadioButtonZew;
  QCheckBox* CheckBoxZmiennyDr;
  NumericEdit *EditZmianaDr, *EditOdlDr;
  UpDown *UpDownZmianaDr, *UpDownOdlDr;
  QLabel* LabelOdlDr;

  // Page "Żelbetowe".
  void TabSheetZelbetShow();
  void RadioGroupZelbetClick();
  void concreteKeyPress(NumericEdit* edit, char& key);
  void concreteUpDown(NumericEdit* edit, bool up);
  QLabel* Label44;
  RadioGroup* RadioGroupZelbet;
  // Bz, Gz, Dz (widths), Hz, Hgz, Hdz, Sgz, Sdz (heights).
  std::array<NumericEdit*, 8> ZelbetEdits{};
  std::array<UpDown*, 8> ZelbetUpDowns{};
  std::array<QLabel*, 8> ZelbetLabels{};
  NumericEdit *EditBz, *EditGz, *EditDz, *EditHz, *EditHgz, *EditHdz, *EditSgz, *EditSdz;

  // Page "Zestawy".
  void TabSheetZestawyShow();
  void RadioGroupUkladClick();
  void RadioGroupUkladWyborClick();
  void RadioGroupUkladTypClick();
  void ComboBoxUkladChange();
  void ComboBoxUklad2Change();
  // Arrangement button `k` (1..11) clicked.
  void SpeedButtonUkladClick(int k);
  void EditUkladKeyPress(NumericEdit* edit, char& key);
  void UpDownUkladClick(NumericEdit* edit, bool up);
  QLabel *Label17, *Label18, *Label19;
  RadioGroup *RadioGroupUklad, *RadioGroupUkladWybor, *RadioGroupUkladTyp, *RadioGroupUkladCienki;
  QComboBox *ComboBoxUklad, *ComboBoxUklad2;
  QFrame* Panel2;
  std::array<QToolButton*, 11> SetButtons{};  // SpeedButton1 .. SpeedButton11
  QLabel *LabelH, *LabelV;
  NumericEdit *EditUkladH, *EditUkladV;
  UpDown *UpDownUkladH, *UpDownUkladV;
  QToolButton* LabelPrzewiazki;
  bool SpacingHNegative = false, SpacingVNegative = false;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildForm();
  QWidget* sheet(SectionPage page) const;
  void buildClosingPanels();
  void buildSummary();
  void buildMaterialMenu();
  void pageShown(int page);
  void showLastBuildMessage();
  // Writes the flag once and shows a failed write with the file's name.
  void writeFlag(bool accepted);
  BuildInputs buildInputs() const;
  void buildRolledPage();
  void buildWeldedPage();
  void buildColdFormedPage();
  // A catalogue page's entry without PROFILE.DAT: the message naming it and
  // the page "Proste". False when the catalogue is there.
  bool leaveForProsteWithoutCatalogue();
  // The common steps of a catalogue page's entry: the tab cover or its
  // hiding, the closing panel and the page set-up.
  void enterCataloguePage();
  // Whether the figure being changed was defined on `page`: the page then
  // restores its controls from it.
  bool figureOnPage(int page) const;
  const TSectionFileRec& editedFigure() const;
  PageControls catalogueControls() const;
  void buildDrewnoPage();
  void buildDrewnoGroups(QWidget* sheet);
  void buildZelbetPage();
  // The timber class the model editor fixed (second start parameter).
  std::optional<std::string> fixedClass() const;
  void timberPageControls(PageControls& c) const;
  void timberBuildInputs(BuildInputs& in) const;
  void concretePageControls(PageControls& c) const;
  void showFastenerControls();
  void chooseTimberClass(QToolButton* button);
  void previewTimberHeight();
  void buildZestawyPage();
  void hideSetDistances();
  void showSetDistance(bool second, const char* caption, const char* hint, const QString& text);
  bool loadSetPictures(int family);
  void pressSetButton(int k);
  void loadSetLists();
  void loadSetSecondList();
  void setRadioItems(RadioGroup* group, const QStringList& items, int index);
  void restoreSetsPage();
  void afterSetsBuild();
  void setsPageControls(PageControls& c) const;

  Settings& settings_;
  ClosingPanel closing_;
  std::unique_ptr<ProstePage> proste_;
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
  bool figureDrawingMode_ = false;
  // The WT web index a restored welded section keeps in record 0, taken at
  // the page's entry before the first rebuild clears record 0.
  int storedWebIndex_ = 0;
  // Pages "Złożone", "Dowolne" and "Użebrowanie".
  void buildFigurePage(int page, FigurePageControls& controls);
  void buildZebraPage();
  FigurePageControls& shownFigurePage();
  void afterFigureDelete();
  void finishArbitraryFigure(FigurePlacement placement);
  void drawingClick(PixelPoint at, Qt::MouseButton button);
  void closeDrawnContour();
  void paintFigureOverlay(QPainter& painter);
  void fillFigurePageDefinition(TSectionDefRec& def) const;
  FigurePageState figures_;
};

}  // namespace tarvo::deded
