/*
 * Asks, in four modal dialogs, how sections lie on the bars and which of them to show. Shared
 * helpers build the six axis buttons and translate between button and axis code. A dialog is
 * filled from its request and, while open, passes changes to the caller's callbacks where the
 * request has them, so the sketch can follow before anything is confirmed; the turning dialog does
 * its whole work that way. The others hand over their result through a method read after OK.
 */
#include "vavez/window/properties/section_orientation_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "platform/widgets/form_controls.h"
#include "common/ui/metre_edits.h"
#include "vavez/window/properties/section_dialog.h"

namespace tarvo {

namespace {

constexpr const char* kDirectionTopic = "Przekrój/Kierunek";
constexpr const char* kVariableTopic = "Przekrój/Zmienny";

QToolButton* speedButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
  auto* b = named(new QToolButton(parent), name, geometry);
  b->setText(utf8(caption));
  return b;
}

// A length in the variable form with up to 4 decimals and " m".
QString lengthText(double metres) { return utf8(FormatReal(RealMode::Variable, 8, metres, 4, NumberFormat{}) + " m"); }

// The magnification list and the axes box act on the sketch while open.
void connectViewControls(QComboBox* scale, QCheckBox* axes, const SectionViewActions& actions) {
  // The actions are copied into both lambdas, as the reference ends with the call. The dialogs
  // that use this connect only after setting the first values, so their filling calls no action.
  QObject::connect(scale, &QComboBox::currentTextChanged, scale, [actions](const QString& text) {
    if (actions.scale) actions.scale(scaleOf(text));
  });
  QObject::connect(axes, &QCheckBox::toggled, axes, [actions](bool on) {
    if (actions.axes) actions.axes(on);
  });
}

// Position plus one is the axis code, so 1 to 3 stand for +X, +Y, +Z and 4 to 6 for the opposite
// directions; the captions passed to axisRadios keep the same order.
constexpr std::array<const char*, 6> kAxisButtonNames{"RadioButtonpX", "RadioButtonpY", "RadioButtonpZ",
                                                       "RadioButtonmX", "RadioButtonmY", "RadioButtonmZ"};

// The six axis buttons in two rows; the one of axis code `code` is checked,
// `none` for any other code.
std::array<QRadioButton*, 6> axisRadios(QWidget* parent, const std::array<const char*, 6>& captions, int left, int top,
                                        std::uint8_t code, QRadioButton* none) {
  std::array<QRadioButton*, 6> out{};
  // Three buttons to a row: index 4 falls in column 1 of row 1, 70 to the right of and 24 below
  // the first. That button belongs to code 5.
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = edits::radio(parent, kAxisButtonNames[i], captions[i],
                          {left + static_cast<int>(i % 3) * 70, top + static_cast<int>(i / 3) * 24, 68, 20});
  (code >= 1 && code <= 6 ? out[code - 1u] : none)->setChecked(true);
  return out;
}

// The axis code of the checked button, 0 for none of them.
std::uint8_t checkedAxis(const std::array<QRadioButton*, 6>& buttons) {
  // The buttons of one parent exclude each other, so at most one is checked; index 4 gives back
  // code 5.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]->isChecked()) return static_cast<std::uint8_t>(i + 1);
  return 0;
}

}  // namespace

// The base class is initialised first, so it may still read request; after the move only request_
// holds the data, and the body reads that one.
TFormKierPrz::TFormKierPrz(const MaterialDialogContext& context, SectionDirectionRequest request)
    : MaterialDialogBase(context, request.variableCaption ? kVariableTopic : kDirectionTopic),
      request_(std::move(request)) {
  setObjectName("FormKierPrz");
  setWindowTitle(utf8(request_.variableCaption ? "Zmienny przekroj" : "Ustawienie przekroju"));
  setClientSize(260, 250);
  Label1 = namedLabel(this, "Label1", "Oś y` do", {10, 8, 80, 18});
  GroupBoxOs = named(new QGroupBox(this), "GroupBoxOs", {10, 26, 240, 80});
  RadioButtonBez = edits::radio(GroupBoxOs, "RadioButtonBez", "Bez zmiany", {8, 6, 120, 20});
  // RadioButtonBez has to exist already and share the box: it is the one checked when the request
  // has no axis code from 1 to 6, and sharing the parent makes the seven exclusive.
  axisButtons = axisRadios(GroupBoxOs, {"+X", "+Y", "+Z", "-X", "-Y", "-Z"}, 8, 30, request_.axis, RadioButtonBez);
  // Groups that do not apply are hidden but still built and filled, so answer() can read them and
  // finds their starting values.
  Label1->setVisible(request_.axisShown);
  GroupBoxOs->setVisible(request_.axisShown);

  ButtonOK = namedButton(this, "ButtonOK", "OK", {170, 215, 80, 26});
  LabelMaxD = namedLabel(this, "LabelMaxD", request_.timber ? "Długość" : "Maksymalna", {10, 114, 90, 18});
  LabelMaxDd = namedLabel(this, "LabelMaxDd", request_.timber ? "konstrukcyjna" : "długość", {10, 130, 90, 18});
  EditMaxD = edits::numericEdit(this, "EditMaxD", {100, 116, 100, 24},
                                request_.length ? lengthText(*request_.length) : QString("1 m"),
                                "Dodatkowy podział długich elementów");
  edits::onKeys(EditMaxD, kUnsignedRealKeys, ButtonOK,
                [this] { EditMaxD->setText(lengthText(edits::valueOf(EditMaxD))); });
  UpDownMaxD = named(new UpDown(this), "UpDownMaxD", {200, 116, 16, 24});
  UpDownMaxD->setClickHandler([this](UpDownButton b) { UpDownMaxDClick(b == UpDownButton::Up); });
  for (QWidget* w : std::initializer_list<QWidget*>{LabelMaxD, LabelMaxDd, EditMaxD, UpDownMaxD})
    w->setVisible(request_.lengthShown);

  Label4 = namedLabel(this, "Label4", "Skala", {10, 152, 50, 18});
  // Not connected to the sketch, unlike the list in the turning dialog: here the magnification
  // counts only in the answer.
  ComboBoxSkala = magnificationList(this, {60, 150, 60, 24}, request_.scale);
  Label4->setVisible(request_.scaleShown);
  ComboBoxSkala->setVisible(request_.scaleShown);
  CheckBoxUklad = edits::checkBox(this, "CheckBoxUklad", "Układ wsp.", {130, 150, 120, 22});
  // Set before the signal is connected, so this calls no action; the end of the constructor makes
  // that call once the dialog is complete.
  CheckBoxUklad->setChecked(request_.drawAxes);
  CheckBoxStale = edits::checkBox(this, "CheckBoxStale", "Nie pytaj więcej", {10, 182, 200, 22});
  SpeedButtonAnuluj = speedButton(this, "SpeedButtonAnuluj", "Anuluj", {85, 215, 75, 26});
  helpButton({10, 215, 26, 26});

  QObject::connect(CheckBoxUklad, &QCheckBox::toggled, this, [this](bool on) {
    if (request_.actions.axes) request_.actions.axes(on);
  });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  if (context.settings) applyDialogColour(*context.settings);
  // Ticked from the last time, the axes of the picked bars show at once.
  if (request_.drawAxes && request_.actions.axes) request_.actions.axes(true);
}

void TFormKierPrz::UpDownMaxDClick(bool up) {
  // The arrows double or halve the length instead of adding a step: 3 m becomes 6 m or 1.5 m, and
  // 0 stays 0 either way.
  const double value = edits::valueOf(EditMaxD);
  EditMaxD->setText(utf8(FormatReal(RealMode::Fixed, 4, up ? value * 2 : value / 2, 4, NumberFormat{}) + " m"));
}

// The caller drops the axes drawn for the dialog and takes the
// magnification from the answer.
void TFormKierPrz::ButtonOKClick() { closeWith(ModalResult::OK); }

SectionDirectionAnswer TFormKierPrz::answer() const {
  SectionDirectionAnswer a;
  a.askAgain = !CheckBoxStale->isChecked();
  a.axis = checkedAxis(axisButtons);
  // Read from the field as it stands, so an entry counts even if it was not finished with Enter.
  a.length = edits::valueOf(EditMaxD);
  a.scale = scaleOf(ComboBoxSkala->currentText());
  return a;
}

TFormObrocPrz::TFormObrocPrz(const MaterialDialogContext& context, SectionTurnRequest request)
    : MaterialDialogBase(context, "Przekrój/Obrót przekroju", OnActivation::Nothing), request_(std::move(request)) {
  setObjectName("FormObrocPrz");
  setWindowTitle(utf8("Obracanie przekrojów"));
  setClientSize(250, 200);
  SpeedButton90 = speedButton(this, "SpeedButton90", "O 90 stopni", {10, 10, 110, 26});
  CheckBoxRazem = edits::checkBox(this, "CheckBoxRazem", "Razem z ukł.wsp.", {124, 12, 124, 22});
  SpeedButtonKat = speedButton(this, "SpeedButtonKat", "O kąt", {10, 42, 110, 26});
  EditKat = edits::numericEdit(this, "EditKat", {130, 43, 80, 24},
                               utf8(FormatReal(RealMode::Fixed, 4, request_.angleDegrees, 0, NumberFormat{}) + "°"),
                               "Kąt obrotu przekroju");
  UpDownKat = named(new UpDown(this), "UpDownKat", {210, 43, 16, 24});
  SpeedButtonY = speedButton(this, "SpeedButtonY", "Wokół osi y`", {10, 74, 110, 26});
  SpeedButtonZ = speedButton(this, "SpeedButtonZ", "Wokół osi z`", {130, 74, 110, 26});
  ComboBoxSkala = magnificationList(this, {10, 110, 60, 24}, request_.scale);
  CheckBoxUklad = edits::checkBox(this, "CheckBoxUklad", "Rysuj układy wsp.", {80, 110, 160, 22});
  CheckBoxUklad->setChecked(request_.drawAxes);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {160, 165, 80, 26});
  SpeedButtonAbort = speedButton(this, "SpeedButtonAbort", "Anuluj", {75, 165, 75, 26});
  helpButton({10, 165, 26, 26});
  // Outside spatial models only the quarter turn and the two reversals remain. The box is cleared
  // as well as hidden because SpeedButton90Click still reads it.
  if (!request_.spatial) {
    CheckBoxRazem->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxRazem, SpeedButtonKat, EditKat, UpDownKat}) w->hide();
  }

  // Finishing the entry turns the sections at once, like the button beside it. The text is
  // rewritten first and the turn then reads the field, so the angle applied is the one displayed.
  edits::onKeys(EditKat, kSignedRealKeys, ButtonOK, [this] {
    EditKat->setText(utf8(FormatReal(RealMode::Variable, 8, edits::valueOf(EditKat), 2, NumberFormat{}) + "°"));
    SpeedButtonKatClick();
  });
  // The arrows change only the displayed angle, by 10 degrees; the turn waits for the button or
  // Enter. Nothing wraps round: 350 goes on to 360 and 0 down to -10.
  UpDownKat->setClickHandler([this](UpDownButton b) {
    const double degrees = edits::valueOf(EditKat) + (b == UpDownButton::Up ? 10 : -10);
    EditKat->setText(utf8(FormatReal(RealMode::Fixed, 4, degrees, 2, NumberFormat{}) + "°"));
  });
  connect(SpeedButton90, &QToolButton::clicked, this, [this] { SpeedButton90Click(); });
  connect(SpeedButtonKat, &QToolButton::clicked, this, [this] { SpeedButtonKatClick(); });
  connect(SpeedButtonY, &QToolButton::clicked, this, [this] {
    if (request_.reverseAboutY) request_.reverseAboutY();
  });
  connect(SpeedButtonZ, &QToolButton::clicked, this, [this] {
    if (request_.reverseAboutZ) request_.reverseAboutZ();
  });
  connectViewControls(ComboBoxSkala, CheckBoxUklad, request_.actions);
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAbort, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  if (context.settings) applyDialogColour(*context.settings);
}

// A window gets a show event each time it is shown, so activated_ limits the topic to the first.
// Mode 1 asks for the automatic prompter; topicShower in PropertyWindowOps takes just 2 as a topic
// on request.
void TFormObrocPrz::showEvent(QShowEvent* event) {
  MaterialDialogBase::showEvent(event);
  if (activated_) return;
  activated_ = true;
  if (context_.prompterOn && context_.showPrompterTopic) context_.showPrompterTopic(utf8("Przekroje/Obróć przekrój"), 1);
}

void TFormObrocPrz::SpeedButton90Click() {
  if (request_.turnQuarter) request_.turnQuarter(CheckBoxRazem->isChecked());
}

void TFormObrocPrz::SpeedButtonKatClick() {
  if (request_.turnByAngle) request_.turnByAngle(edits::valueOf(EditKat));
}

TFormUstawPrz::TFormUstawPrz(const MaterialDialogContext& context, SectionAxisRequest request)
    : MaterialDialogBase(context, "Przekrój/Ustaw"), request_(std::move(request)) {
  setObjectName("FormUstawPrz");
  setWindowTitle(utf8("Oś y' "));
  setClientSize(250, 160);
  // Stands for axis code 0 and is built first because axisRadios checks it when the request names
  // none of the six axes.
  RadioButtonW = edits::radio(this, "RadioButtonW", "Węzła", {10, 10, 100, 20});
  axisButtons = axisRadios(this, {"osi +X", "Osi +Y", "Osi +Z", "osi -X", "osi -Y", "osi -Z"}, 10, 36, request_.choice,
                           RadioButtonW);
  ComboBoxSkala = magnificationList(this, {10, 90, 60, 24}, request_.scale);
  CheckBoxUklad = edits::checkBox(this, "CheckBoxUklad", "Rysuj układy wsp.", {80, 90, 160, 22});
  CheckBoxUklad->setChecked(request_.drawAxes);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {160, 125, 80, 26});
  SpeedButtonAnuluj = speedButton(this, "SpeedButtonAnuluj", "Anuluj", {75, 125, 75, 26});
  helpButton({10, 125, 26, 26});
  connectViewControls(ComboBoxSkala, CheckBoxUklad, request_.actions);
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  if (context.settings) applyDialogColour(*context.settings);
}

// Gives 0 for RadioButtonW and 1 to 6 for the axes in button order, the same coding
// request_.choice came in, so the value can be passed back in next time.
std::uint8_t TFormUstawPrz::choice() const { return checkedAxis(axisButtons); }

TFormPokazPrz::TFormPokazPrz(const MaterialDialogContext& context, const ShowSectionsRequest& request)
    : MaterialDialogBase(context, "Pokaż przekrój") {
  setObjectName("FormPokazPrz");
  setWindowTitle(utf8("Pokaż przekrój"));
  setClientSize(280, 220);
  ComboBoxPrz = named(new QComboBox(this), "ComboBoxPrz", {10, 10, 260, 24});
  ComboBoxPrz->setToolTip(utf8("Wybór przekroju"));
  for (const std::string& line : request.lines) ComboBoxPrz->addItem(utf8(line));
  ComboBoxPrz->setCurrentIndex(0);
  CheckBoxWidok = edits::checkBox(this, "CheckBoxWidok", "Pokaż model w widoku", {10, 40, 260, 22});
  CheckBoxWidok->setChecked(request.verticalAxisSet);
  RadioButtonWybrany = edits::radio(this, "RadioButtonWybrany", "Pokaż wybrany przekrój", {10, 66, 260, 20});
  RadioButtonKolei = edits::radio(this, "RadioButtonKolei", "Pokaż przekroje po kolei", {10, 88, 260, 20});
  RadioButtonRazem = edits::radio(this, "RadioButtonRazem", "Pokaż przekroje razem", {10, 110, 260, 20});
  const bool several = request.lines.size() > 1;
  RadioButtonKolei->setVisible(several && !request.chosenOnly);
  RadioButtonRazem->setVisible(several && request.kind > ModelKind::SpaceTruss && !request.chosenOnly);
  // With a single section or a fixed choice the first mode is the only one offered and is checked
  // in advance; otherwise none of the three buttons starts checked.
  RadioButtonWybrany->setChecked(!several || request.chosenOnly);
  LabelSkala = namedLabel(this, "LabelSkala", "Skala przekroju", {10, 140, 100, 18});
  ComboBoxSkala = magnificationList(this, {110, 138, 60, 24}, request.scale);
  CheckBoxUklad = edits::checkBox(this, "CheckBoxUklad", "Układy wsp.belki", {175, 138, 100, 22});
  CheckBoxUklad->setChecked(request.drawAxes);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {190, 185, 80, 26});
  SpeedButtonAnuluj = speedButton(this, "SpeedButtonAnuluj", "Anuluj", {105, 185, 75, 26});
  helpButton({10, 185, 26, 26});
  // Run once here because the signals below fire only on clicks; at the start it hides the
  // magnification controls.
  showTogetherControls();

  // A section chosen, or "Pokaż wybrany przekrój" clicked, shows it at once.
  connect(ComboBoxPrz, qOverload<int>(&QComboBox::activated), this, [this](int) {
    // Checking the button also releases the other two, so answer() cannot report their mode.
    // setChecked sends no clicked signal, so the dialog is closed once.
    RadioButtonWybrany->setChecked(true);
    closeWith(ModalResult::OK);
  });
  connect(RadioButtonWybrany, &QRadioButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  // These two only choose a mode and leave the dialog open, since the magnification may still be
  // set before OK.
  for (QRadioButton* r : {RadioButtonKolei, RadioButtonRazem})
    connect(r, &QRadioButton::clicked, this, [this] { showTogetherControls(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  if (context.settings) applyDialogColour(*context.settings);
  filled_ = true;
}

void TFormPokazPrz::showTogetherControls() {
  const bool together = RadioButtonRazem->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LabelSkala, ComboBoxSkala, CheckBoxUklad}) w->setVisible(together);
}

ShowSectionsAnswer TFormPokazPrz::answer() const {
  ShowSectionsAnswer a;
  // With neither button checked, mode keeps the default it was constructed with.
  if (RadioButtonKolei->isChecked()) a.mode = ShowSectionsAnswer::Mode::OneByOne;
  if (RadioButtonRazem->isChecked()) a.mode = ShowSectionsAnswer::Mode::Together;
  // An empty list has the current index -1, which is reported as 0; the caller gets an index that
  // is never negative.
  a.index = std::max(ComboBoxPrz->currentIndex(), 0);
  a.turnView = CheckBoxWidok->isChecked();
  a.scale = scaleOf(ComboBoxSkala->currentText());
  a.drawAxes = CheckBoxUklad->isChecked();
  return a;
}

}  // namespace tarvo
