#pragma once
// TFormKonfig: the common settings of the suite on five pages (printer,
// screen, archiver, colours, general). The dialog fills itself from the
// settings, writes its values on "OK", and applies a window colour scheme
// to itself and the launcher at once. The colour maps are written by
// "Zapisz" only, apart from "OK" and "Anuluj".

#include <QColor>
#include <QPoint>
#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "common/core/user_interface.h"
#include "hubra/core/colour_map.h"
#include "hubra/core/konfig_values.h"
#include "hubra/window/help_window.h"
#include "hubra/window/window_scheme.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/numeric_edit.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QToolButton;
class QWidget;

namespace tarvo::hubra {

// What the dialog takes from the launcher; tests replace each.
struct KonfigLinks {
  Settings* settings = nullptr;
  UserInterface* ui = nullptr;
  PrintSurfaceFactory printer = defaultPrinter();
  // The scheme the launcher window shows, and how it takes a new one.
  std::function<WindowScheme()> launcherScheme;
  std::function<void(WindowScheme, const QColor&)> applyToLauncher;
  std::function<void(bool)> showArchiveButton;
  std::function<void(const std::string&)> showHelp;
  std::function<void()> beep;  // none: the system's beep
  std::filesystem::path mapFolder = colourMapFolder();
  // The name a failed settings write is reported with.
  std::string settingsName;
};

class KonfigPreview;

class TFormKonfig : public TarvoDialog {
 public:
  TFormKonfig(KonfigLinks links, QWidget* owner);
  ~TFormKonfig() override;

  void FormCreate();
  void ButtonOKClick();
  void SpeedButtonAnulujClick();
  void SpeedButtonHelpClick();
  void PageControlKonfigChange();
  // True after "OK" when a settings value could not be written.
  bool settingsWriteFailed() const { return writeFailed_; }

  // Printer page.
  void CheckBoxKolorowaClick();
  void CheckBoxWyjatekClick();
  void SpeedButtonA4Click();
  void SpeedButtonA3Click();
  void ButtonInfoClick();
  void ButtonDrukClick();
  void ButtonKwadratClick();
  // Screen page.
  void PaintBox1Paint();
  void DrawCrossHair(QPoint at);
  // The preview as the screen shows it, cross-hair included.
  QImage previewImage() const;
  void selectBackground(int index);
  void selectUnderlay(int index);
  // The chosen colours as stored: "KolorTla" 0..7, "KolorNici" 0..7, "KolorCad" 1..16.
  int backgroundIndex() const;
  int CrossHairColourIndex() const;
  int underlayIndex() const;
  // Archiver page.
  void ButtonSzukajPakClick();
  void ButtonSzukajUnPakClick();
  void ButtonBezClick();
  // Colours page.
  void TabSheetMapyShow();
  void RadioButtonMapyClick();
  void RadioButtonZbrojenieClick();
  void RadioButtonOknaClick();
  void SpeedButtonStareClick();
  void SpeedButtonNoweClick();
  void SpeedButtonWlasneClick();
  void RadioButtonSlotClick(int slot);
  void ScrollBarColourChange();
  void ScrollBarGrayChange();
  void ButtonDomyslneClick();
  void ButtonZapiszClick();
  const MapColourSlots& mapColourSlots() const { return slots_; }
  const TColourMapRec& customWindowColour() const { return customColour_; }

  QTabWidget* PageControlKonfig;
  QWidget* TabSheetDrukarka;
  QWidget* TabSheetEkran;
  QWidget* TabSheetArchiwizer;
  QWidget* TabSheetMapy;
  QWidget* TabSheetOgolne;
  QToolButton* SpeedButtonHelp;
  QPushButton* SpeedButtonAnuluj;
  QPushButton* ButtonOK;

  NumericEdit *EditLewy, *EditPrawy, *EditGorny, *EditDolny, *EditSzer, *EditWys, *EditSkala;
  UpDown *UpDownLewy, *UpDownPrawy, *UpDownGorny, *UpDownDolny, *UpDownSzer, *UpDownWys, *UpDownSkala;
  QPushButton *SpeedButtonA4, *SpeedButtonA3;
  QCheckBox *CheckBoxKolorowa, *CheckBoxWyjatek, *CheckBoxXP;
  QPushButton *ButtonInfo, *ButtonDruk, *ButtonKwadrat;

  std::array<QRadioButton*, 8> backgroundButtons{};  // RadioButtonBia .. RadioButtonCza
  std::array<QFrame*, 8> backgroundPanels{};         // Panel4 .. Panel11
  std::array<QRadioButton*, 8> crossHairButtons{};   // RadioButtonK1 .. RadioButtonK8
  std::array<QRadioButton*, 16> underlayButtons{};   // RadioButtonCad1 .. RadioButtonCad16
  std::array<QFrame*, 16> underlayPanels{};          // Panel12 .. Panel27
  QCheckBox *CheckBoxCiagla, *CheckBoxDouble;
  KonfigPreview* PaintBox1;

  QLineEdit *EditPak, *EditParamPak, *EditExt, *EditUnPak, *EditParamUnPak;
  QPushButton *ButtonSzukajPak, *ButtonSzukajUnPak, *ButtonBez;

  QRadioButton *RadioButtonMapy, *RadioButtonZbrojenie, *RadioButtonOkna;
  std::array<QRadioButton*, kColourMapSlots> slotButtons{};  // RadioButton1 .. RadioButton20
  std::array<QFrame*, kColourMapSlots> slotPanels{};         // PanelK1 .. PanelK20
  QScrollBar *ScrollBarR, *ScrollBarG, *ScrollBarB, *ScrollBarGray;
  QToolButton *SpeedButtonStare, *SpeedButtonNowe, *SpeedButtonWlasne;
  QPushButton *ButtonDomyslne, *ButtonZapisz;

  NumericEdit *EditAuto, *EditKrok, *EditPod, *EditPrg, *EditSs, *EditSl, *EditKlik, *EditGr, *EditGl;
  UpDown *UpDownAuto, *UpDownKrok, *UpDownPod, *UpDownPrg, *UpDownSs, *UpDownSl, *UpDownKlik, *UpDownGr, *UpDownGl;
  QRadioButton *RadioButtonKropka, *RadioButtonPrzecinek;
  QCheckBox* CheckBoxZamknij;

 private:
  void buildPrinterPage();
  void buildScreenPage();
  void buildArchiverPage();
  void buildColoursPage();
  void buildGeneralPage();
  NumericEdit* numberEdit(QWidget* page, const char* name, const QRect& place, UpDown** upDown, const char* upDownName,
                          const KonfigNumber& number, int increment = 1);
  void onEnter(NumericEdit* edit, const std::function<void()>& before = {});
  void beep();
  void writeString(std::string_view key, std::string_view name, const std::string& value);
  void writeBool(std::string_view key, std::string_view name, bool value);
  void applyScheme(WindowScheme scheme, const QColor& colour);
  void showCustomColour();
  std::filesystem::path shownMapFile() const;
  void loadMap(const std::filesystem::path& file);
  void paintSlots();
  int selectedSlot() const;
  void showSlot(int slot);
  std::unique_ptr<PrintSurface> startPrint(QPushButton* button);

  KonfigLinks links_;
  Settings& settings_;
  UserInterface& ui_;
  bool writeFailed_ = false;
  MapColourSlots slots_ = defaultColourMap();
  TColourMapRec customColour_{};
  bool customColourSet_ = false;
  bool settingScrollBars_ = false;
};

}  // namespace tarvo::hubra
