/*
 * Lets the user compose a figure's caption and pick where the picture goes. The constructor loads
 * the controls from context_.picture, and rebuildCaption then keeps the caption in step with the
 * prefix and number beside it, using lastPrefix_ to know which prefix the text was last built
 * with. The choices travel back in two parts. ButtonOkClick checks the input and stores the file
 * name, size, rasters and colour in context_.picture, after which the caller takes the caption,
 * number, switches and target with takeChoices. A chosen folder goes into context_.picture at
 * once, before "OK".
 */
#include "common/ui/caption_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "common/ui/resolution_dialog.h"
#include "platform/core/file_system.h"
#include "platform/widgets/exclusive_group.h"
#include "platform/widgets/file_dialog.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/link_button.h"

namespace tarvo {

namespace {

constexpr int kWidth = 440;
// The client height with the file group shown; RadioButtonDrukClick takes the height of the group
// off it for the other targets.
constexpr int kFullHeight = 330;
// Must stay the index of the last entry of kResolutions, "Własna", whose text is replaced by a
// concrete size once the user enters one.
constexpr int kOwnResolutionItem = 4;
const char* const kResolutions[] = {"640x480", "800x600", "1024x768", "1280x1024", "Własna"};


// Blanks around the number are accepted: " 12 " gives 12. Empty text, "1.5" and a value outside
// the range of int give nullopt.
std::optional<int> integerOf(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

std::string notAnInteger(const QString& text) {
  return ("'" + text + utf8("' nie jest liczbą całkowitą")).toStdString();
}

// The height of 10 is provisional: RadioButtonDrukClick stretches the line down to the OK button.
QFrame* bevel(QWidget* parent, const char* name, int x) {
  auto* b = named(new QFrame(parent), name, {x, 4, 2, 10});
  b->setFrameShape(QFrame::VLine);
  b->setFrameShadow(QFrame::Sunken);
  return b;
}

}  // namespace

// The order matters: the controls are created, then filled, then connected, and the caption and
// layout are brought up to date last, since both read the finished controls.
TFormPodpis::TFormPodpis(QWidget* owner, CaptionDialogContext context) : TarvoDialog(owner), context_(context) {
  setWindowTitle("Podpis rysunku");
  applyDialogColour(context_.settings);
  setClientSize(kWidth, kFullHeight);
  fullHeight_ = kFullHeight;

  EditOpis = named(new QLineEdit(this), "EditOpis", {8, 8, 320, 22});
  CheckBoxPocz = named(new QCheckBox(utf8("Na początku podpisu rysunku umieszczaj tekst:"), this), "CheckBoxPocz",
                       {8, 38, 320, 18});
  EditPocz = named(new QLineEdit("Rys.", this), "EditPocz", {26, 58, 80, 22});
  CheckBoxNumer =
      named(new QCheckBox("Dodaj do niego kolejny numer rysunku", this), "CheckBoxNumer", {8, 86, 320, 18});
  EditNumer = named(new NumericEdit(this), "EditNumer", {26, 106, 60, 22});
  UpDownNumer = named(new UpDown(this), "UpDownNumer", {86, 106, 16, 22});
  CheckBoxSeria = named(new QCheckBox(utf8("Nie pokazuj więcej tego okna"), this), "CheckBoxSeria", {8, 136, 320, 18});
  RadioButtonDruk = named(new QRadioButton("Drukarka", this), "RadioButtonDruk", {8, 162, 90, 18});
  RadioButtonDruk->setToolTip(utf8("Bezpośredni wydruk"));
  RadioButtonPlik = named(new QRadioButton("Plik", this), "RadioButtonPlik", {104, 162, 70, 18});
  RadioButtonPlik->setToolTip("Zapis do pliku dyskowego");
  RadioButtonSchowek = named(new QRadioButton("Schowek", this), "RadioButtonSchowek", {180, 162, 90, 18});
  RadioButtonSchowek->setToolTip("Zapis do schowka");
  ComboBoxRozd = named(new DropDownList(this), "ComboBoxRozd", {8, 188, 120, 22});
  ComboBoxRozd->setToolTip(utf8("Rozdzielczość rysunku"));
  QStringList resolutions;
  for (const char* item : kResolutions) resolutions << utf8(item);
  ComboBoxRozd->setItems(resolutions);
  CheckBoxCzB = named(new QCheckBox("Rastry", this), "CheckBoxCzB", {140, 190, 80, 18});
  CheckBoxCzB->setToolTip("Zamiana barwnych map na kreskowanie");
  CheckBoxKolor = named(new QCheckBox("Kolor", this), "CheckBoxKolor", {224, 190, 80, 18});
  CheckBoxKolor->setToolTip(utf8("Zachowanie kolorów rysunku"));

  GroupBoxPlik = named(new QGroupBox(this), "GroupBoxPlik", {8, 218, 324, 104});
  EditPlik = named(new QLineEdit("Rys", GroupBoxPlik), "EditPlik", {10, 22, 130, 22});
  EditPlik->setToolTip("Nazwa pliku z rysunkiem");
  RadioButtonPCX = named(new QRadioButton(utf8("Plik PCX (czarno biały)"), GroupBoxPlik), "RadioButtonPCX",
                         {150, 20, 170, 18});
  RadioButtonBMP = named(new QRadioButton("Plik BMP (kolor)", GroupBoxPlik), "RadioButtonBMP", {150, 42, 170, 18});
  // Qt's automatic grouping takes every radio button under the dialog, the
  // file kinds inside the group box too, so a click on the chosen target
  // could clear it; each choice is a group of its own.
  exclusiveGroup(this, {RadioButtonDruk, RadioButtonPlik, RadioButtonSchowek});
  exclusiveGroup(this, {RadioButtonPCX, RadioButtonBMP});
  LabelMiejsce = linkButton(GroupBoxPlik, "LabelMiejsce", "Miejsce");
  LabelMiejsce->setGeometry(10, 52, 70, 20);
  LabelMiejsce->setToolTip(utf8("Zmiana miejsca zapisywania plików z rysunkami"));
  LabelPCX = named(new QLabel(GroupBoxPlik), "LabelPCX", {10, 76, 236, 18});
  LabelPodglad = linkButton(GroupBoxPlik, "LabelPodglad", utf8("Podgląd"));
  LabelPodglad->setGeometry(250, 76, 66, 20);
  LabelPodglad->setToolTip(utf8("Podgląd plików typu BMP"));

  Bevel1 = bevel(this, "Bevel1", 336);
  Bevel2 = bevel(this, "Bevel2", 436);
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {408, 8, 24, 24});
  SpeedButtonHelp->setText("?");
  setHelpHandler(context_.help);
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {340, 40, 92, 26});
  ButtonOk = namedButton(this, "ButtonOk", "OK", {340, 72, 92, 26});
  ButtonOk->setToolTip(utf8("Akceptacja nowego opisu"));

  // The controls from the settings of the last figure.
  const PictureSettings& p = context_.picture;
  EditOpis->setText(utf8(p.Caption));
  EditPocz->setText(utf8(p.CaptionPrefix));
  // Must match the prefix the loaded caption was built with, because the first rebuildCaption
  // passes it on as the old prefix.
  lastPrefix_ = p.CaptionPrefix;
  // Proposes the number after the last figure: a stored 7 shows 8. takeChoices stores the number
  // as shown, so the next dialog on the same settings proposes 9.
  EditNumer->setText(QString::number(p.FigureNumber + 1));
  CheckBoxPocz->setChecked(p.PrefixOn);
  CheckBoxNumer->setChecked(p.NumberOn);
  // The enabled states are set by hand because setChecked does not emit clicked, so the click
  // handlers have not run for the loaded values.
  EditPocz->setEnabled(p.PrefixOn);
  EditNumer->setEnabled(p.NumberOn);
  UpDownNumer->setEnabled(p.NumberOn);
  RadioButtonPCX->setChecked(p.Pcx);
  RadioButtonBMP->setChecked(!p.Pcx);
  LabelPodglad->setEnabled(!p.Pcx);
  (!p.ToFile ? RadioButtonDruk : p.Clipboard ? RadioButtonSchowek : RadioButtonPlik)->setChecked(true);
  // The job folder is written into the settings themselves, not just shown, so picturePath and
  // both file dialogs can rely on Folder.
  if (context_.picture.Folder.empty()) context_.picture.Folder = context_.jobFolder.string();
  LabelPCX->setText(utf8(context_.picture.Folder));
  // Hiding the box does not clear it: the stored value is still loaded here and written back by
  // ButtonOkClick.
  CheckBoxCzB->setVisible(context_.legendShown);
  CheckBoxCzB->setChecked(p.Rasters);
  CheckBoxKolor->setChecked(p.ColourClipboard);
  EditPlik->setText(utf8(proposeFigureFileName(p.FileName)));

  std::string stored;
  // An index into kResolutions. A missing, empty or non-integer "DoPliku" leaves 1, which is
  // "800x600".
  int index = 1;
  if (context_.settings.RegReadString(setup_key::kDrukarka, "DoPliku", stored) && !stored.empty())
    index = integerOf(utf8(stored)).value_or(1);
  ComboBoxRozd->setItemIndex(index);
  if (context_.settings.RegReadString(setup_key::kDrukarka, "Rozdzielczosc", stored) && !stored.empty()) {
    ComboBoxRozd->setItemText(kOwnResolutionItem, utf8(stored));
    ComboBoxRozd->setItemIndex(kOwnResolutionItem);
  }

  // The clicked signal comes from the user and not from setChecked, so a handler that changes
  // another box in code has to call that box's handler itself, as CheckBoxPoczClick does.
  connect(CheckBoxPocz, &QCheckBox::clicked, this, [this] { CheckBoxPoczClick(); });
  connect(CheckBoxNumer, &QCheckBox::clicked, this, [this] { CheckBoxNumerClick(); });
  UpDownNumer->setClickHandler([this](UpDownButton b) { UpDownNumerClick(b); });
  EditNumer->setKeyPressHandler([this](char& key) { EditNumerKeyPress(key); });
  for (QRadioButton* target : {RadioButtonDruk, RadioButtonPlik, RadioButtonSchowek})
    connect(target, &QRadioButton::clicked, this, [this] { RadioButtonDrukClick(); });
  connect(RadioButtonPCX, &QRadioButton::clicked, this, [this] { RadioButtonPCXClick(); });
  connect(RadioButtonBMP, &QRadioButton::clicked, this, [this] { RadioButtonPCXClick(); });
  connect(LabelMiejsce, &QToolButton::clicked, this, [this] { LabelMiejsceClick(); });
  connect(LabelPodglad, &QToolButton::clicked, this, [this] { LabelPodgladClick(); });
  // Attached after the stored resolution was selected, so loading a custom size cannot open the
  // resolution dialog.
  ComboBoxRozd->setChangeHandler([this] { ComboBoxRozdClick(); });
  connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  // Enter in the text edits is handled by them, not by a default button.
  for (QLineEdit* edit : {EditOpis, EditPocz, EditPlik}) {
    // The key handlers take the key by reference and zero it when they use it; here it is a local
    // copy, so the zero goes no further.
    connect(edit, &QLineEdit::returnPressed, this, [this, edit] {
      char key = kEnterKey;
      if (edit == EditOpis) EditOpisKeyPress(key);
      else if (edit == EditPocz) EditPoczKeyPress(key);
      else EditPlikKeyPress(key);
    });
  }
  // The caption shown carries the number proposed beside it.
  if (p.PrefixOn && p.NumberOn) rebuildCaption();
  // Sets the first layout. Checking the target button in code emitted no click, so without this
  // call the bevels would keep their provisional height and the file group would show for every
  // target.
  RadioButtonDrukClick();
}

// Lays out the dialog for the chosen target, reading which button is checked and not which was
// clicked. With the constructor's geometry the group spans rows 218 to 321. For a file okBottom is
// 320, so the 26 high button moves to 295 and the client height is 330. For the other targets
// okBottom is 217, the button moves to 192 and the height is 330 - 104 = 226.
void TFormPodpis::RadioButtonDrukClick() {
  const QRect group = GroupBoxPlik->geometry();
  const bool file = RadioButtonPlik->isChecked();
  const int okBottom = file ? group.bottom() - 1 : group.top() - 1;
  ButtonOk->move(ButtonOk->x(), okBottom - ButtonOk->height() + 1);
  // The lines end one pixel below the button: from y = 4 with okBottom 320 the height is 318, so
  // the last row is 321.
  for (QFrame* b : {Bevel1, Bevel2}) b->setGeometry(b->x(), b->y(), b->width(), okBottom + 2 - b->y());
  GroupBoxPlik->setVisible(file);
  setClientSize(kWidth, file ? fullHeight_ : fullHeight_ - group.height());
  ComboBoxRozd->setVisible(!RadioButtonDruk->isChecked());
  CheckBoxKolor->setVisible(RadioButtonSchowek->isChecked());
}

// Replaces the head of the caption with the current prefix and number. With the prefix switched
// off it returns before touching lastPrefix_, so the head still standing in the caption is known
// when the prefix is switched on again. A number that is switched off is passed as an empty
// string.
void TFormPodpis::rebuildCaption() {
  if (!CheckBoxPocz->isChecked()) return;
  const std::string prefix = EditPocz->text().toStdString();
  const std::string number = CheckBoxNumer->isChecked() ? EditNumer->text().toStdString() : std::string();
  EditOpis->setText(
      QString::fromStdString(rebuildFigureCaption(EditOpis->text().toStdString(), lastPrefix_, prefix, number)));
  // Updated after the rebuild, which needs the old prefix to find what it replaces.
  lastPrefix_ = prefix;
}

// The number switch follows the prefix switch in both directions. Switching the prefix on also
// switches the number on, and switching it off disables both edits; the number can still be
// switched off alone afterwards.
void TFormPodpis::CheckBoxPoczClick() {
  const bool on = CheckBoxPocz->isChecked();
  EditPocz->setEnabled(on);
  if (CheckBoxNumer->isChecked() != on) {
    CheckBoxNumer->setChecked(on);
    CheckBoxNumerClick();
    // A caption with the prefix switched off keeps the head it had.
    if (!on) return;
  }
  rebuildCaption();
}

// While the prefix is off this changes just the enabled states, because rebuildCaption then
// returns at once.
void TFormPodpis::CheckBoxNumerClick() {
  const bool on = CheckBoxNumer->isChecked();
  EditNumer->setEnabled(on);
  UpDownNumer->setEnabled(on);
  rebuildCaption();
}

void TFormPodpis::UpDownNumerClick(UpDownButton button) {
  // Text that is not an integer counts as 0, so Up gives 1. The result never falls below 1: Down
  // from 1 stays at 1.
  const int number = integerOf(EditNumer->text()).value_or(0) + (button == UpDownButton::Up ? 1 : -1);
  EditNumer->setText(QString::number(std::max(number, 1)));
  rebuildCaption();
}

// The caption takes over a new prefix on Enter, not while it is typed. Zeroing the key marks Enter
// as used.
void TFormPodpis::EditPoczKeyPress(char& key) {
  if (key != kEnterKey) return;
  key = '\0';
  rebuildCaption();
  ButtonOk->setFocus();
}

void TFormPodpis::EditNumerKeyPress(char& key) {
  // The filter runs first and may change the key, so the Enter test looks at what it left.
  filterNumericKeyWithBeep(kUnsignedIntegerKeys, key);
  if (key != kEnterKey) return;
  key = '\0';
  rebuildCaption();
  ButtonOk->setFocus();
}

// Enter in the caption accepts the whole dialog, while in the other edits it just moves the focus
// to OK.
void TFormPodpis::EditOpisKeyPress(char& key) {
  if (key != kEnterKey) return;
  key = '\0';
  ButtonOkClick();
}

void TFormPodpis::EditPlikKeyPress(char& key) {
  if (key != kEnterKey) return;
  key = '\0';
  ButtonOk->setFocus();
}

// Serves both file kinds, so it reads the state of the BMP button instead of asking which one was
// clicked.
void TFormPodpis::RadioButtonPCXClick() { LabelPodglad->setEnabled(RadioButtonBMP->isChecked()); }

void TFormPodpis::LabelMiejsceClick() {
  OpenFileRequest request;
  request.title = "Miejsce";
  request.filter = "Wszystkie pliki (*.*)";
  request.folder = context_.picture.Folder;
  // The user picks a folder by way of a file in it. This placeholder name need not exist, as
  // MayBeMissing allows, so a folder without files can be accepted too; just the parent path of
  // the answer is used.
  request.fileName = "I";
  request.owner = this;
  request.picked = PickedName::MayBeMissing;
  if (auto picked = pickFileToOpen(request)) {
    // Goes straight into the caller's settings, so "Anuluj" does not bring the old folder back.
    context_.picture.Folder = picked->parent_path().string();
    LabelPCX->setText(utf8(context_.picture.Folder));
  }
}

void TFormPodpis::LabelPodgladClick() {
  OpenFileRequest request;
  request.title = utf8("Podgląd");
  request.filter = "Rysunki (*.bmp *.BMP)";
  request.folder = context_.picture.Folder;
  request.owner = this;
  (void)pickFileToOpen(request);
}

// Asks for a custom size when the last item is chosen. If the dialog is not accepted, the item
// keeps its earlier text. On OK the two numbers are joined as "1600x1200", the same form as the
// fixed entries, which ButtonOkClick parses.
void TFormPodpis::ComboBoxRozdClick() {
  if (ComboBoxRozd->itemIndex() != kOwnResolutionItem) return;
  TFormRozdziel dialog(this, context_.ui);
  if (!context_.tallPictureMessage.empty()) dialog.tallMessage = context_.tallPictureMessage;
  dialog.applyDialogColour(context_.settings);
  dialog.EditPoziom->setText("1600");
  dialog.EditPion->setText("1200");
  // A copy, so the offset of 100 does not move the caller's stored place.
  DialogPlace place = context_.place ? *context_.place : DialogPlace{};
  place.left += 100;
  place.top += 100;
  if (dialog.showModalAt(place) != ModalResult::OK) return;
  ComboBoxRozd->setItemText(kOwnResolutionItem, dialog.EditPoziom->text() + "x" + dialog.EditPion->text());
  ComboBoxRozd->setItemIndex(kOwnResolutionItem);
}

// The extension comes from the file kind and is appended to the typed name: "Rys1" with BMP gives
// "Rys1.BMP" in the chosen folder.
std::filesystem::path TFormPodpis::picturePath() const {
  return std::filesystem::path(context_.picture.Folder) /
         (EditPlik->text().toStdString() + (RadioButtonBMP->isChecked() ? ".BMP" : ".PCX"));
}

// Every check comes before the first write, so a rejected number, size or file name, or a "no" to
// overwriting, leaves the dialog open with the settings untouched.
void TFormPodpis::ButtonOkClick() {
  PictureSettings& p = context_.picture;
  if (!integerOf(EditNumer->text())) {
    showError(context_.ui, notAnInteger(EditNumer->text()));
    return;
  }
  // Parsed for the printer too, although the list is hidden for that target, because Width and
  // Height are stored for each target.
  const auto size = ParseResolution(ComboBoxRozd->chosenText().toStdString());
  if (!size) {
    showError(context_.ui, size.message());
    return;
  }
  if (RadioButtonPlik->isChecked()) {
    if (EditPlik->text().trimmed().isEmpty()) {
      showError(context_.ui, "Brak nazwy pliku");
      EditPlik->setFocus();
      return;
    }
    const std::filesystem::path path = picturePath();
    if (fileSystem().isFile(path) &&
        !askQuestion(context_.ui, "Plik " + path.filename().string() + " istnieje", "Zastąpić?"))
      return;
    // Stored without the extension, and for the file target alone, so printing or copying keeps
    // the last file name.
    p.FileName = EditPlik->text().toStdString();
  }
  // A PCX picture is black and white, so hatching replaces colour maps there whatever the box
  // says.
  p.Rasters = CheckBoxCzB->isChecked() || (RadioButtonPlik->isChecked() && RadioButtonPCX->isChecked());
  p.Width = size->width;
  p.Height = size->height;
  p.ColourClipboard = CheckBoxKolor->isChecked();
  const int index = ComboBoxRozd->itemIndex();
  // The constructor reads this index back. For the custom item the index does not tell the size,
  // so its text is stored as well.
  context_.settings.RegWriteString(setup_key::kDrukarka, "DoPliku", std::to_string(index));
  if (index == kOwnResolutionItem)
    context_.settings.RegWriteString(setup_key::kDrukarka, "Rozdzielczosc", ComboBoxRozd->chosenText().toStdString());
  closeWith(ModalResult::OK);
}

void TFormPodpis::SpeedButtonAnulujClick() {
  setClientSize(kWidth, fullHeight_);
  closeWith(ModalResult::Abort);
}

// Fills the second half of the settings. The number is parsed before anything is assigned, so a
// failure leaves the argument unchanged. File name, folder, size, rasters and colour are not
// copied here: they are in context_.picture, and a different structure passed in would lack them.
bool TFormPodpis::takeChoices(PictureSettings& p) const {
  const auto number = integerOf(EditNumer->text());
  if (!number) {
    showError(context_.ui, notAnInteger(EditNumer->text()));
    return false;
  }
  p.Caption = EditOpis->text().toStdString();
  p.FigureNumber = *number;
  p.CaptionPrefix = EditPocz->text().toStdString();
  p.PrefixOn = CheckBoxPocz->isChecked();
  p.NumberOn = CheckBoxNumer->isChecked();
  // True for the clipboard as well as for a file; Clipboard tells the two apart, and the
  // constructor looks at it just when ToFile is set.
  p.ToFile = !RadioButtonDruk->isChecked();
  p.Pcx = RadioButtonPCX->isChecked();
  p.Clipboard = RadioButtonSchowek->isChecked();
  // The constructor does not load this box, so it starts clear and turns true by the user's tick
  // alone.
  p.NoCaptionDialog = CheckBoxSeria->isChecked();
  return true;
}

}  // namespace tarvo
