#include "hubra/window/t_form_konfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include "hubra/core/archiver_settings.h"
#include "hubra/core/help_texts.h"
#include "hubra/core/job_names.h"
#include "hubra/window/konfig_preview.h"
#include "platform/core/settings_values.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::hubra {

namespace {

std::string text(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

TFormKonfig::TFormKonfig(KonfigLinks links, QWidget* owner)
    : TarvoDialog(owner), links_(std::move(links)), settings_(*links_.settings), ui_(*links_.ui) {
  setObjectName("FormKonfig");
  setWindowTitle("Konfiguracja");
  setClientSize(420, 418);
  PageControlKonfig = named(new QTabWidget(this), "PageControlKonfig", QRect(8, 8, 340, 402));
  // Five captions fit the page control's width only with narrow tabs.
  PageControlKonfig->setStyleSheet("QTabBar::tab { padding: 3px 5px; }");
  buildPrinterPage();
  buildScreenPage();
  buildArchiverPage();
  buildColoursPage();
  buildGeneralPage();
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", QRect(362, 36, 44, 28));
  SpeedButtonHelp->setText("?");
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", QRect(356, 334, 56, 30));
  SpeedButtonAnuluj->setFlat(true);
  SpeedButtonAnuluj->setToolTip(utf8("Wyjście bez zmiany konfiguracji"));
  ButtonOK = namedButton(this, "ButtonOK", "OK", QRect(356, 374, 56, 30));
  ButtonOK->setToolTip(utf8("Zapisanie konfiguracji"));
  ButtonOK->setDefault(true);
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(PageControlKonfig, &QTabWidget::currentChanged, this, [this] { PageControlKonfigChange(); });
  FormCreate();
  if (owner) centreOn(owner); else centreOnScreen();
}

TFormKonfig::~TFormKonfig() = default;

void TFormKonfig::beep() {
  if (links_.beep)
    links_.beep();
  else
    QApplication::beep();
}

NumericEdit* TFormKonfig::numberEdit(QWidget* page, const char* name, const QRect& place, UpDown** upDown,
                                     const char* upDownName, const KonfigNumber& number, int increment) {
  auto* edit = named(new NumericEdit(page), name, place);
  auto* arrows = named(new UpDown(page), upDownName, QRect(place.right() + 1, place.top(), 17, place.height()));
  arrows->setRange(number.minimum, number.maximum);
  arrows->setIncrement(increment);
  arrows->setPosition(number.fallback);
  arrows->setAssociate(edit);
  *upDown = arrows;
  edit->setKeyPressHandler([this](char& key) {
    if (FilterKey(KeyNumbers::Whole, KeyMinus::Refused, key)) beep();
    if (key == 13) ButtonOK->setFocus();
  });
  return edit;
}

void TFormKonfig::onEnter(NumericEdit* edit, const std::function<void()>& before) {
  edit->setKeyPressHandler([this, before](char& key) {
    if (FilterKey(KeyNumbers::Whole, KeyMinus::Refused, key)) beep();
    if (key != 13) return;
    if (before) before();
    ButtonOK->setFocus();
  });
}

void TFormKonfig::buildPrinterPage() {
  TabSheetDrukarka = new QWidget;
  TabSheetDrukarka->setObjectName("TabSheetDrukarka");
  PageControlKonfig->addTab(TabSheetDrukarka, "Drukarka");
  QWidget* page = TabSheetDrukarka;
  auto* margins = named(new QGroupBox(utf8(" Marginesy techniczne [mm] "), page), "GroupBoxMarginesy",
                        QRect(8, 8, 172, 136));
  const auto marginRow = [&](int row, const char* caption, const char* name, UpDown** upDown, const char* upName) {
    namedLabel(margins, "", caption, QRect(10, 26 + 26 * row, 56, 20));
    return numberEdit(margins, name, QRect(70, 24 + 26 * row, 48, 22), upDown, upName, kMarginNumber);
  };
  EditLewy = marginRow(0, "Lewy", "EditLewy", &UpDownLewy, "UpDownLewy");
  EditPrawy = marginRow(1, "Prawy", "EditPrawy", &UpDownPrawy, "UpDownPrawy");
  EditGorny = marginRow(2, "Górny", "EditGorny", &UpDownGorny, "UpDownGorny");
  EditDolny = marginRow(3, "Dolny", "EditDolny", &UpDownDolny, "UpDownDolny");

  auto* paper = named(new QGroupBox(utf8(" Rozmiar papieru [mm] "), page), "GroupBoxPapier", QRect(184, 8, 144, 136));
  namedLabel(paper, "", "Szerokość", QRect(8, 26, 64, 20));
  EditSzer = numberEdit(paper, "EditSzer", QRect(74, 24, 44, 22), &UpDownSzer, "UpDownSzer", kPaperWidthNumber);
  namedLabel(paper, "", "Wysokość", QRect(8, 52, 64, 20));
  EditWys = numberEdit(paper, "EditWys", QRect(74, 50, 44, 22), &UpDownWys, "UpDownWys", kPaperHeightNumber);
  SpeedButtonA4 = namedButton(paper, "SpeedButtonA4", "Format A4", QRect(8, 80, 128, 22));
  SpeedButtonA3 = namedButton(paper, "SpeedButtonA3", "Format A3", QRect(8, 106, 128, 22));
  connect(SpeedButtonA4, &QPushButton::clicked, this, [this] { SpeedButtonA4Click(); });
  connect(SpeedButtonA3, &QPushButton::clicked, this, [this] { SpeedButtonA3Click(); });

  auto* scale = named(new QGroupBox(utf8(" Skalowanie "), page), "GroupBoxSkala", QRect(8, 152, 156, 60));
  EditSkala = numberEdit(scale, "EditSkala", QRect(40, 24, 60, 22), &UpDownSkala, "UpDownSkala", kPrintScaleNumber);
  UpDownSkala->setRange(0, kKonfigNumberMax);
  UpDownSkala->setClickHandler([this](UpDownButton) { ButtonKwadrat->setEnabled(true); });
  EditSkala->setKeyPressHandler([this](char& key) {
    if (FilterKey(KeyNumbers::Whole, KeyMinus::Refused, key)) beep();
    if (key == '\0') return;
    ButtonKwadrat->setEnabled(true);
    if (key != 13) return;
    if (std::lround(CzytajLiczbe(text(EditSkala))) <= 0) EditSkala->setText(QString::number(kPrintScaleForZero));
    ButtonOK->setFocus();
  });

  CheckBoxKolorowa = named(new QCheckBox("Kolorowa", page), "CheckBoxKolorowa", QRect(180, 156, 140, 20));
  CheckBoxKolorowa->setToolTip("Drukarka kolorowa");
  CheckBoxWyjatek = named(new QCheckBox(utf8("Wyjątek"), page), "CheckBoxWyjatek", QRect(180, 178, 140, 20));
  CheckBoxWyjatek->setToolTip("Drukarka HP Laser4L");
  CheckBoxXP = named(new QCheckBox("XP", page), "CheckBoxXP", QRect(180, 200, 140, 20));
  CheckBoxXP->setToolTip("Rysowanie w systemie Windows XP");
  connect(CheckBoxKolorowa, &QCheckBox::clicked, this, [this] { CheckBoxKolorowaClick(); });
  connect(CheckBoxWyjatek, &QCheckBox::clicked, this, [this] { CheckBoxWyjatekClick(); });

  ButtonInfo = namedButton(page, "ButtonInfo", "Info", QRect(8, 228, 100, 28));
  ButtonDruk = namedButton(page, "ButtonDruk", "Druk strony", QRect(116, 228, 100, 28));
  ButtonDruk->setToolTip(utf8("Drukowanie marginesów technicznych"));
  ButtonKwadrat = namedButton(page, "ButtonKwadrat", "100x100 mm", QRect(224, 228, 104, 28));
  ButtonKwadrat->setToolTip("Drukowanie kwadratu 100x100 mm");
  connect(ButtonInfo, &QPushButton::clicked, this, [this] { ButtonInfoClick(); });
  connect(ButtonDruk, &QPushButton::clicked, this, [this] { ButtonDrukClick(); });
  connect(ButtonKwadrat, &QPushButton::clicked, this, [this] { ButtonKwadratClick(); });
}

void TFormKonfig::buildArchiverPage() {
  TabSheetArchiwizer = new QWidget;
  TabSheetArchiwizer->setObjectName("TabSheetArchiwizer");
  PageControlKonfig->addTab(TabSheetArchiwizer, "Archiwizer");
  QWidget* page = TabSheetArchiwizer;
  auto* pack = named(new QGroupBox(utf8(" Pakowanie "), page), "GroupBoxPak", QRect(8, 8, 320, 150));
  namedLabel(pack, "", "Ścieżka dostępu ", QRect(10, 24, 120, 18));
  EditPak = named(new QLineEdit(pack), "EditPak", QRect(10, 42, 300, 22));
  namedLabel(pack, "", "Parametr", QRect(10, 70, 100, 18));
  EditParamPak = named(new QLineEdit(pack), "EditParamPak", QRect(10, 88, 140, 22));
  namedLabel(pack, "", "Rozszerzenie", QRect(170, 70, 100, 18));
  EditExt = named(new QLineEdit(pack), "EditExt", QRect(170, 88, 140, 22));
  ButtonSzukajPak = namedButton(pack, "ButtonSzukajPak", "Szukaj zuzadozoa", QRect(10, 116, 160, 26));

  auto* unpack = named(new QGroupBox(utf8(" Rozpakowanie "), page), "GroupBoxUnPak", QRect(8, 166, 320, 150));
  namedLabel(unpack, "", "Ściażka dostępu", QRect(10, 24, 120, 18));
  EditUnPak = named(new QLineEdit(unpack), "EditUnPak", QRect(10, 42, 300, 22));
  namedLabel(unpack, "", "Parametr", QRect(10, 70, 100, 18));
  EditParamUnPak = named(new QLineEdit(unpack), "EditParamUnPak", QRect(10, 88, 140, 22));
  ButtonSzukajUnPak = namedButton(unpack, "ButtonSzukajUnPak", "Szukaj rozzuzadozoa", QRect(10, 116, 160, 26));

  ButtonBez = namedButton(page, "ButtonBez", "Pracuj bez archiwizera", QRect(8, 326, 200, 28));
  // Every edit's Enter moves to "OK".
  for (QLineEdit* edit : {EditPak, EditParamPak, EditExt, EditUnPak, EditParamUnPak})
    connect(edit, &QLineEdit::returnPressed, this, [this] { ButtonOK->setFocus(); });
  connect(ButtonSzukajPak, &QPushButton::clicked, this, [this] { ButtonSzukajPakClick(); });
  connect(ButtonSzukajUnPak, &QPushButton::clicked, this, [this] { ButtonSzukajUnPakClick(); });
  connect(ButtonBez, &QPushButton::clicked, this, [this] { ButtonBezClick(); });
}

void TFormKonfig::buildGeneralPage() {
  TabSheetOgolne = new QWidget;
  TabSheetOgolne->setObjectName("TabSheetOgolne");
  PageControlKonfig->addTab(TabSheetOgolne, utf8("Ogólne"));
  QWidget* page = TabSheetOgolne;
  namedLabel(page, "", "Zapamiętaj stan modelu co ", QRect(8, 14, 224, 20));
  EditAuto = numberEdit(page, "EditAuto", QRect(236, 12, 60, 22), &UpDownAuto, "UpDownAuto", kBackupNumber);
  UpDownAuto->setAssociate(nullptr);  // the edit holds " min" after the number
  UpDownAuto->setClickHandler([this](UpDownButton button) {
    const int step = button == UpDownButton::Up ? 1 : -1;
    const int minutes = std::max(kBackupNumber.minimum, konfigNumberOf(text(EditAuto), kBackupNumber) + step);
    EditAuto->setText(QString::number(minutes) + " min");
  });
  namedLabel(page, "", "Liczba kroków po których pytaj", QRect(8, 42, 224, 20));
  EditKrok = numberEdit(page, "EditKrok", QRect(236, 40, 60, 22), &UpDownKrok, "UpDownKrok", kUndoStepsNumber, 10);

  auto* icons = named(new QGroupBox(utf8(" Ikony [pixel] "), page), "GroupBoxIkony", QRect(8, 70, 320, 84));
  namedLabel(icons, "", "Podpory", QRect(10, 24, 70, 20));
  EditPod = numberEdit(icons, "EditPod", QRect(90, 22, 48, 22), &UpDownPod, "UpDownPod", kSupportIconNumber);
  namedLabel(icons, "", "Przeguby", QRect(10, 52, 70, 20));
  EditPrg = numberEdit(icons, "EditPrg", QRect(90, 50, 48, 22), &UpDownPrg, "UpDownPrg", kHingeIconNumber);
  namedLabel(icons, "", "Siły skupione", QRect(166, 24, 90, 20));
  EditSs = numberEdit(icons, "EditSs", QRect(256, 22, 40, 22), &UpDownSs, "UpDownSs", kForceIconNumber);
  namedLabel(icons, "", "Siły liniowe", QRect(166, 52, 90, 20));
  EditSl = numberEdit(icons, "EditSl", QRect(256, 50, 40, 22), &UpDownSl, "UpDownSl", kLineLoadIconNumber);

  namedLabel(page, "", "Wielkość pola wyboru klikaniem", QRect(8, 166, 224, 20));
  EditKlik = numberEdit(page, "EditKlik", QRect(236, 164, 60, 22), &UpDownKlik, "UpDownKlik", kClickNumber);
  namedLabel(page, "", "Grubość linii z rozkładem naprężeń\nw elementach belkowych", QRect(8, 192, 224, 34));
  EditGr = numberEdit(page, "EditGr", QRect(236, 196, 60, 22), &UpDownGr, "UpDownGr", kStressLineNumber);
  namedLabel(page, "", "Grubość linii zarysu elementów", QRect(8, 234, 224, 20));
  EditGl = numberEdit(page, "EditGl", QRect(236, 232, 60, 22), &UpDownGl, "UpDownGl", kOutlineLineNumber);
  const auto atLeast = [](NumericEdit* edit, const KonfigNumber& number) {
    return [edit, number] {
      if (std::lround(CzytajLiczbe(edit->text().toStdString())) < number.minimum)
        edit->setText(QString::number(number.minimum));
    };
  };
  onEnter(EditGr, atLeast(EditGr, kStressLineNumber));
  onEnter(EditGl, atLeast(EditGl, kOutlineLineNumber));

  auto* separator = named(new QGroupBox(utf8(" Znak dziesiętny "), page), "GroupBoxZnak", QRect(8, 266, 130, 76));
  RadioButtonKropka = named(new QRadioButton("Kropka", separator), "RadioButtonKropka", QRect(10, 22, 130, 20));
  RadioButtonPrzecinek =
      named(new QRadioButton("Przecinek", separator), "RadioButtonPrzecinek", QRect(10, 46, 130, 20));
  auto* close = named(new QGroupBox(utf8(" DANE i WYNIKI "), page), "GroupBoxZamknij", QRect(146, 266, 182, 76));
  CheckBoxZamknij = named(new QCheckBox(utf8("Pytaj przed\nzamknięciem modułu"), close), "CheckBoxZamknij",
                          QRect(10, 22, 168, 40));
}

void TFormKonfig::FormCreate() {
  using namespace setup_key;
  const std::string kind = readSettingText(settings_, kZuzadozo, "Kolor");
  if (kind == "1")
    setFormColour(clBtnFace);
  else if (kind == "2")
    setFormColour(storedCustomColour(settings_));
  else
    setFormColour(clInactiveCaptionText);

  const auto setText = [&](QLineEdit* edit, std::string_view key, std::string_view name, std::string_view fallback) {
    edit->setText(utf8(readSettingText(settings_, key, name, fallback)));
  };
  CheckBoxKolorowa->setChecked(readSettingBool(settings_, kDrukarka, "Kolorowa", false));
  CheckBoxWyjatek->setChecked(readSettingBool(settings_, kDrukarka, "HP4L", false));
  // The box shows the negation of "XP" as every program reads it, the
  // default included, so a fresh store shows what is printed.
  CheckBoxXP->setChecked(!readSharedSettings(settings_).newerDrawingMode);
  CheckBoxWyjatek->setEnabled(!CheckBoxKolorowa->isChecked());
  CheckBoxKolorowa->setEnabled(!CheckBoxWyjatek->isChecked());
  setText(EditLewy, kDrukarka, "Lewy", "7");
  setText(EditPrawy, kDrukarka, "Prawy", "7");
  setText(EditGorny, kDrukarka, "Gorny", "7");
  setText(EditDolny, kDrukarka, "Dolny", "7");
  setText(EditSzer, kDrukarka, "Szerokosc", "210");
  setText(EditWys, kDrukarka, "Wysokosc", "297");
  setText(EditSkala, kDrukarka, "PrintSkala", "197");
  setText(EditGr, kDrukarka, "GrMapa", "5");
  setText(EditGl, kDrukarka, "GrLini", "1");

  const auto index = [&](std::string_view name, int fallback, int first, int last) {
    const int value = readSettingInt(settings_, kScreen, name, fallback);
    return value < first || value > last ? fallback : value;
  };
  backgroundButtons[index("KolorTla", 0, 0, 7)]->setChecked(true);
  crossHairButtons[index("KolorNici", 0, 0, 7)]->setChecked(true);
  underlayButtons[index("KolorCad", 10, 1, 16) - 1]->setChecked(true);
  bool continuous = false;
  if (settings_.RegReadBool(kScreen, "CiaglaCad", continuous)) CheckBoxCiagla->setChecked(continuous);

  const ArchiverSettings archiver = readArchiverSettings(settings_);
  EditPak->setText(utf8(archiver.SciezkaPak));
  EditParamPak->setText(utf8(archiver.ParamPak));
  EditExt->setText(utf8(archiver.ExtPak));
  EditUnPak->setText(utf8(archiver.SciezkaUnPak));
  EditParamUnPak->setText(utf8(archiver.ParamUnPak));

  EditAuto->setText(utf8(readSettingText(settings_, kClose, "AutoPak", "10") + " min"));
  setText(EditKrok, kClose, "Kroki", "10");
  setText(EditPod, kClose, "IkonaPdp", "15");
  setText(EditPrg, kClose, "IkonaPrg", "2");
  setText(EditSs, kClose, "IkonaSS", "30");
  setText(EditSl, kClose, "IkonaSL", "30");
  setText(EditKlik, kClose, "Klick", "3");
  (readSettingBool(settings_, kClose, "Kropka", false) ? RadioButtonKropka : RadioButtonPrzecinek)->setChecked(true);
  CheckBoxZamknij->setChecked(readSettingBool(settings_, kClose, "Zamknij", false));
  CheckBoxDouble->setChecked(readSettingBool(settings_, kClose, "Double", false));
  PaintBox1Paint();
}

void TFormKonfig::writeString(std::string_view key, std::string_view name, const std::string& value) {
  if (!settings_.RegWriteString(key, name, value)) writeFailed_ = true;
}

void TFormKonfig::writeBool(std::string_view key, std::string_view name, bool value) {
  if (!settings_.RegWriteBool(key, name, value)) writeFailed_ = true;
}

void TFormKonfig::ButtonOKClick() {
  using namespace setup_key;
  std::string extension = text(EditExt);
  if (extension.find('.') == std::string::npos) extension = "." + extension;
  if (extension != "." && !allowedArchiveExtension(extension)) {
    PageControlKonfig->setCurrentWidget(TabSheetArchiwizer);
    ui_.showMessage(launcherError("Niedozwolone rozszerzenie archiwów"));
    EditExt->setFocus();
    return;
  }
  const auto number = [](const QLineEdit* edit, const KonfigNumber& range) {
    return std::to_string(konfigNumberOf(text(edit), range));
  };
  writeFailed_ = false;
  writeBool(kDrukarka, "Kolorowa", CheckBoxKolorowa->isChecked());
  writeBool(kDrukarka, "HP4L", CheckBoxWyjatek->isChecked());
  writeBool(kDrukarka, "XP", !CheckBoxXP->isChecked());
  writeString(kDrukarka, "Lewy", number(EditLewy, kMarginNumber));
  writeString(kDrukarka, "Prawy", number(EditPrawy, kMarginNumber));
  writeString(kDrukarka, "Gorny", number(EditGorny, kMarginNumber));
  writeString(kDrukarka, "Dolny", number(EditDolny, kMarginNumber));
  writeString(kDrukarka, "Szerokosc", number(EditSzer, kPaperWidthNumber));
  writeString(kDrukarka, "Wysokosc", number(EditWys, kPaperHeightNumber));
  writeString(kDrukarka, "PrintSkala", std::to_string(printScaleOf(text(EditSkala))));
  writeString(kZuzadozo, "SciezkaPak", text(EditPak));
  writeString(kZuzadozo, "ParamPak", text(EditParamPak));
  writeString(kZuzadozo, "ExtPak", extension);
  writeString(kZuzadozo, "SciezkaUnPak", text(EditUnPak));
  writeString(kZuzadozo, "ParamUnPak", text(EditParamUnPak));
  const WindowScheme scheme = links_.launcherScheme ? links_.launcherScheme() : WindowScheme::Face;
  writeString(kZuzadozo, "Kolor", schemeValue(scheme));
  if (customColourSet_) {
    writeString(kZuzadozo, "Red", std::to_string(customColour_.red));
    writeString(kZuzadozo, "Green", std::to_string(customColour_.green));
    writeString(kZuzadozo, "Blue", std::to_string(customColour_.blue));
  }
  if (links_.showArchiveButton) links_.showArchiveButton(!EditPak->text().isEmpty());
  writeString(kScreen, "KolorTla", std::to_string(backgroundIndex()));
  writeString(kScreen, "KolorNici", std::to_string(CrossHairColourIndex()));
  writeString(kScreen, "KolorCad", std::to_string(underlayIndex()));
  writeBool(kScreen, "CiaglaCad", CheckBoxCiagla->isChecked());
  writeString(kClose, "AutoPak", number(EditAuto, kBackupNumber));
  writeString(kClose, "Kroki", number(EditKrok, kUndoStepsNumber));
  writeString(kDrukarka, "GrMapa", number(EditGr, kStressLineNumber));
  writeString(kDrukarka, "GrLini", number(EditGl, kOutlineLineNumber));
  writeString(kClose, "IkonaPdp", number(EditPod, kSupportIconNumber));
  writeString(kClose, "IkonaPrg", number(EditPrg, kHingeIconNumber));
  writeString(kClose, "IkonaSS", number(EditSs, kForceIconNumber));
  writeString(kClose, "IkonaSL", number(EditSl, kLineLoadIconNumber));
  writeString(kClose, "Klick", number(EditKlik, kClickNumber));
  writeBool(kClose, "Kropka", RadioButtonKropka->isChecked());
  writeBool(kClose, "Zamknij", CheckBoxZamknij->isChecked());
  writeBool(kClose, "Double", CheckBoxDouble->isChecked());
  if (writeFailed_) ui_.showMessage(launcherError("Nie zapisano konfiguracji", links_.settingsName));
  closeWith(ModalResult::OK);
}

void TFormKonfig::SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }

void TFormKonfig::SpeedButtonHelpClick() {
  const int page = PageControlKonfig->currentIndex();
  if (links_.showHelp && page >= 0 && page < static_cast<int>(kHelpTopicsOfConfigPages.size()))
    links_.showHelp(std::string(kHelpTopicsOfConfigPages[static_cast<std::size_t>(page)]));
}

void TFormKonfig::PageControlKonfigChange() {
  QWidget* page = PageControlKonfig->currentWidget();
  if (page == TabSheetArchiwizer && EditPak->parentWidget()->isEnabled()) EditPak->setFocus();
  if (page == TabSheetMapy) TabSheetMapyShow();
}

}  // namespace tarvo::hubra
