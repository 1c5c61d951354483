/*
 * Collects the data of a road or a rail vehicle load in two dialogs built on one base. The base
 * constructor places the shared controls below a given height; the derived one then fills the
 * space above with its own choices and, when a stored set is given, shows that set's values and
 * locks them. On OK the derived dialog gathers values and track, hands them to the opener's step
 * and passes the answer to finishWith, which closes the dialog only when nothing was refused.
 */
#include "vavez/window/loads/vehicle_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/widgets/form_controls.h"
#include "vavez/window/loads/load_dialog_controls.h"

namespace tarvo {

namespace {

// The buttons are 96 wide and end at 536, ten pixels short of the client width of 546 set at the
// end of the base constructor.
constexpr int kRight = 440;  // the column of "Anuluj" and "OK"

// The 1-based place of the ticked radio button; 1 when none is.
template <std::size_t N>
std::uint8_t checkedNumber(const std::array<QRadioButton*, N>& buttons) {
  // The third button gives 3. The result matches the 1-based vehicle and class numbers of a stored
  // set, which the constructors turn back into an index by subtracting 1.
  for (std::size_t i = 0; i < N; ++i)
    if (buttons[i]->isChecked()) return static_cast<std::uint8_t>(i + 1);
  return 1;
}

}  // namespace

// `top` is where the shared part begins, and the space above it belongs to the derived dialog. The
// road dialog passes 140, as its group boxes end at 132, and the rail dialog 176, as its box ends
// at 168. Of the texts only the topic pointer is kept, so it must outlive the dialog, as a string
// literal does.
VehicleDialog::VehicleDialog(const DialogContext& context, const VehicleDialogRequest& request,
                             const NumberFormat& format, UserInterface& ui, const Texts& texts, int top)
    : TarvoDialog(context.owner), context_(context), request_(request), format_(format), ui_(ui),
      topic_(texts.topic) {
  if (context.settings) applyDialogColour(*context.settings);
  const ModelKind kind = request.kind;
  namedLabel(this, "LabelOpis", "Opis", {8, top + 4, 40, 16});
  EditOpis = namedEdit(this, "EditOpis", {50, top, 300, 22});
  namedLabel(this, "LabelObc", "Mnożnik obciążenia", {8, top + 34, 160, 16});
  EditObc = std::make_unique<UnitEdit>(
      this, UnitEditLayout{"EditObc", "UpDownObc", {170, top + 30, 60, 22}, "", "", 0.1, 0.1}, format, "1,2");
  namedLabel(this, "LabelDyn", texts.dynamicLabel, {8, top + 60, 160, 16});
  EditDyn = std::make_unique<UnitEdit>(
      this, UnitEditLayout{"EditDyn", "UpDownDyn", {170, top + 56, 60, 22}, "", "", 0.1, 0.1}, format, "1,5");
  CheckBoxHam = hintedCheckBox(this, "CheckBoxHam", "Siły hamowania", "", {8, top + 84, 140, 20});
  EditHam = std::make_unique<UnitEdit>(this, UnitEditLayout{"EditHam", "UpDownHam", {170, top + 82, 60, 22}, "%", "",
                                                          1.0, std::nullopt, std::nullopt, kSignedRealKeys},
                                       format, utf8(texts.braking));
  // The percentage opens only when the user ticks the box.
  EditHam->setEnabled(false);
  namedLabel(this, "LabelKrok", "Długość kroku", {250, top + 34, 100, 16});
  EditKrok = std::make_unique<UnitEdit>(
      this, UnitEditLayout{"EditKrok", "UpDownKrok", {352, top + 30, 60, 22}, " m", texts.stepHint, 1.0, 1.0}, format,
      "1 m");
  labelOd_ = namedLabel(this, "LabelOd", "Odchyłka wyboru", {247, top + 60, 105, 16});
  EditOd = std::make_unique<UnitEdit>(
      this, UnitEditLayout{"EditOd", "UpDownOd", {352, top + 56, 60, 22}, " m", texts.toleranceHint, 0.01, 0.01, 0.5},
      format, "0 m");
  // The tolerance of the request replaces the "0 m" the field was created with; a stored set may
  // replace it again in showStoredCommon.
  EditOd->setValue(request.tolerance);
  GroupBoxTor = named(new QGroupBox(utf8(" Tor jazdy "), this), "GroupBoxTor", {250, top + 84, 170, 46});
  RadioButtonProsty = hintedRadio(GroupBoxTor, "RadioButtonProsty", "Prosty", "", {8, 18, 70, 20});
  RadioButtonLuk = hintedRadio(GroupBoxTor, "RadioButtonLuk", texts.arc, "", {86, 18, 76, 20});
  RadioButtonProsty->setChecked(true);
  model = std::make_unique<ForceModelGroup>(this, QRect{8, top + 136, 220, 56}, kind, texts.items, format);
  SpeedButtonHelp = hintedToolButton(this, "SpeedButtonHelp", "?", "Porada", {kRight + 70, 6, 26, 26});
  setHelpHandler([this] {
    // Uses the member and not `texts`, which is gone by the time the button is clicked.
    if (context_.showPrompterTopic) context_.showPrompterTopic(utf8(topic_), 2);
  });
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {kRight, top + 136, 96, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {kRight, top + 168, 96, 26});
  ButtonOK->setToolTip(utf8(texts.okHint));
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  for (UnitEdit* e : {EditHam.get(), EditKrok.get(), EditOd.get(), &model->EditPole}) e->enterFocuses(ButtonOK);
  // The factors only move the focus.
  for (UnitEdit* e : {EditObc.get(), EditDyn.get()}) e->enterFocuses(ButtonOK);
  // `clicked` comes from the user and not from setChecked, so ticking the box for a stored set
  // does not open the percentage.
  connect(CheckBoxHam, &QCheckBox::clicked, this, [this] { EditHam->setEnabled(CheckBoxHam->isChecked()); });

  // A hidden box stays unticked for a new set, so collectCommon then reports no braking.
  CheckBoxHam->setVisible(brakingShown(kind));
  EditHam->setVisible(brakingShown(kind));
  RadioButtonLuk->setVisible(arcTrackOffered(kind));
  labelOd_->setVisible(toleranceShown(kind));
  EditOd->setVisible(toleranceShown(kind));
  // The height follows `top`: 140 + 204 = 344 for the road dialog and 176 + 204 = 380 for the rail
  // one.
  setClientSize(kRight + 106, top + 204);
}

// Called by the derived constructors once the shared controls exist. The step is filled in but not
// frozen, because a further track may use another one.
void VehicleDialog::showStoredCommon(const TMovingLoadRec& set) {
  EditOpis->setText(utf8(set.name));
  freezeLineEdit(EditOpis);
  EditObc->setValue(set.loadMultiplier);
  EditDyn->setValue(set.dynamicMultiplier);
  EditHam->setValue(set.brakingForce);
  // The stored set has no separate flag for braking here: 20 ticks the box, 0 leaves it unticked.
  // The box is then locked, so collectCommon gives back the same choice.
  CheckBoxHam->setChecked(set.brakingForce != 0);
  CheckBoxHam->setEnabled(false);
  for (UnitEdit* e : {EditObc.get(), EditDyn.get(), EditHam.get()}) e->freeze();
  EditKrok->setValue(set.stepLength);
  // A stored tolerance of zero counts as not given, and the one from the request stays.
  if (set.pickTolerance > 0) EditOd->setValue(set.pickTolerance);
  model->showStored(set.distribution, set.spreadSide);
}

// The first field is true for a straight track, which is ticked from the start and so holds where
// the arc button is hidden.
TrackChoice VehicleDialog::track() const {
  return {RadioButtonProsty->isChecked(), EditOd->value(), model->model(), model->side()};
}

void VehicleDialog::collectCommon(VehicleSetValues& v) const {
  v.name = EditOpis->text().toStdString();
  v.loadFactor = EditObc->value();
  v.dynamicFactor = EditDyn->value();
  // An unticked box gives an empty optional even though the edit still holds its default, such as
  // 20%; a ticked box with 0% gives the value 0.
  v.brakingPercent = CheckBoxHam->isChecked() ? std::optional(EditHam->value()) : std::nullopt;
  v.step = EditKrok->value();
}

// Only None closes the dialog. After any other answer it stays open with the entries kept, except
// that a zero area also resets the side.
void VehicleDialog::finishWith(SetRefusal refusal) {
  // There is no default case, so a new SetRefusal value needs its own line here; otherwise OK
  // would do nothing visible.
  switch (refusal) {
    case SetRefusal::None: closeWith(ModalResult::OK); return;
    case SetRefusal::ZeroArea:
      showError(ui_, "Nie może być zerowe pole", "oddziaływania siły ruchomej");
      model->resetSide();
      return;
    case SetRefusal::VehiclesFull: showWarning(ui_, "Max.liczba pojazdów=10"); return;
    // The dialog stays open and shows no message of its own for this refusal.
    case SetRefusal::TracksFull: return;
    case SetRefusal::StepTooShort:
    case SetRefusal::NoWagonSpan: showError(ui_, refusalMessage(refusal)); return;
  }
}

void VehicleDialog::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (context_.prompterOn && context_.showPrompterTopic) context_.showPrompterTopic(utf8(topic_), 1);
  // Comes last, so a derived dialog can choose the focus after the base class has handled the
  // event.
  focusOnActivation();
}

// The base constructor runs first, so ButtonOK and the shared edits already exist when the vehicle
// choices are built.
TFormDrogowe::TFormDrogowe(const DialogContext& context, const VehicleDialogRequest& request,
                           const NumberFormat& format, UserInterface& ui, Step ok)
    : VehicleDialog(context, request, format, ui,
                    {"Drogowe", "Wsp. dynamiczny", "20%", "Odległość między kolejnymi położeniami pojazdu",
                     "Odległość między punktem przyłożenia siły a osią elementu belkowego", "Łukowy",
                     "Przyjęcie danych i przejście do wyboru toru jazdy", ForceModelItems::RoadForces},
                    140),
      ok_(std::move(ok)) {
  setObjectName("FormDrogowe");
  setWindowTitle(utf8("Obciążenie drogowe"));
  GroupBoxPojazd = named(new QGroupBox(utf8(" Rodzaj pojazdu "), this), "GroupBoxPojazd", {8, 4, 150, 128});
  struct Row {
    RoadVehicle vehicle;
    const char* name;
    const char* caption;
  };
  // The rows are in the order shown on the form, which is not the order of the enum.
  static const Row kVehicles[] = {{RoadVehicle::K, "RadioButtonK", "Typ K"},
                                  {RoadVehicle::Class100, "RadioButton100", "Klasy 100"},
                                  {RoadVehicle::Class150, "RadioButton150", "Klasy 150"},
                                  {RoadVehicle::S, "RadioButtonS", "Typ S"},
                                  {RoadVehicle::Trams, "RadioButtonTram", "Tramwaje"}};
  int y = 18;
  for (const Row& r : kVehicles) {
    QRadioButton* b = hintedRadio(GroupBoxPojazd, r.name, r.caption, "", {8, y, 130, 20});
    // The place in the array comes from the enum value, not from the row: type S is drawn fourth
    // but sits at index 1, where vehicleClick looks for it. values() relies on the same rule to
    // turn the place back into a RoadVehicle.
    vehicles[static_cast<std::size_t>(r.vehicle) - 1] = b;
    connect(b, &QRadioButton::clicked, this, [this] { vehicleClick(); });
    y += 21;
  }
  GroupBoxKlasa = named(new QGroupBox(utf8(" Klasa obciążeń "), this), "GroupBoxKlasa", {166, 4, 150, 128});
  static const char* const kNames[] = {"RadioButtonA", "RadioButtonB", "RadioButtonC", "RadioButtonD", "RadioButtonE"};
  // The captions stay empty here because they depend on the vehicle; vehicleClick fills them in.
  for (std::size_t c = 0; c < 5; ++c)
    classes[c] = hintedRadio(GroupBoxKlasa, kNames[c], "", "", {8, 18 + 21 * static_cast<int>(c), 130, 20});
  CheckBoxTenSam = hintedCheckBox(this, "CheckBoxTenSam", "Ten sam pojazd", "", {326, 12, 150, 20});
  CheckBoxTenSam->hide();
  vehicles[0]->setChecked(true);
  // setChecked does not emit `clicked`, so the class captions and the first choice of class have
  // to be set by a direct call.
  vehicleClick();
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });

  if (request.stored) {
    const TMovingLoadRec& set = *request.stored;
    showStoredCommon(set);
    // A number outside 1..5 would index past the array, so such a set leaves type K ticked.
    if (set.vehicle >= 1 && set.vehicle <= 5) {
      vehicles[set.vehicle - 1]->setChecked(true);
      vehicleClick();
    }
    // Has to come after vehicleClick, which ticks class A. For vehicle 2 and class 3, vehicles[1]
    // is ticked, the call ticks classes[0], and this line moves the tick to classes[2].
    if (set.loadClass >= 1 && set.loadClass <= 5) classes[set.loadClass - 1]->setChecked(true);
    GroupBoxPojazd->setEnabled(false);
    GroupBoxKlasa->setEnabled(false);
    // The box is offered only for a stored type S set with a record number other than 0.
    CheckBoxTenSam->setVisible(vehicles[1]->isChecked() && set.recordNumber != 0);
  }
}

// Only types K and S have load classes, so the group is hidden for the others. Each call goes back
// to class A, which means that changing the vehicle drops the class chosen before, and that
// vehicles without classes report class 1.
void TFormDrogowe::vehicleClick() {
  const bool k = vehicles[0]->isChecked();
  const bool s = vehicles[1]->isChecked();
  GroupBoxKlasa->setVisible(k || s);
  static const char* const kK[] = {"A (K=800 kN)", "B (K=600 kN)", "C (K=400 kN)", "D (K=320 kN)", "E (K=240 kN)"};
  static const char* const kS[] = {"A (S=300 kN)", "B (S=300 kN)", "C (S=300 kN)", "D (S=200 kN)", "E (S=150 kN)"};
  for (std::size_t c = 0; c < 5; ++c) classes[c]->setText(utf8(s ? kS[c] : kK[c]));
  classes[0]->setChecked(true);
}

void TFormDrogowe::focusOnActivation() {
  // The vehicle and class are locked for a stored set, so Enter can go straight on to the track.
  if (request_.stored) ButtonOK->setFocus();
}

RoadValues TFormDrogowe::values() const {
  RoadValues v;
  v.vehicle = static_cast<RoadVehicle>(checkedNumber(vehicles));
  v.loadClass = checkedNumber(classes);
  collectCommon(v);
  // isVisibleTo asks whether the box would show within the dialog, so the answer does not depend
  // on the dialog itself being on screen. A hidden box counts as not ticked.
  v.sameVehicle = CheckBoxTenSam->isVisibleTo(this) && CheckBoxTenSam->isChecked();
  return v;
}

// Without a step the answer is None and the dialog simply closes with OK.
void TFormDrogowe::ButtonOKClick() { finishWith(ok_ ? ok_(values(), track()) : SetRefusal::None); }

TFormKolej::TFormKolej(const DialogContext& context, const VehicleDialogRequest& request, const NumberFormat& format,
                       UserInterface& ui, Step ok)
    : VehicleDialog(context, request, format, ui,
                    {"Kolejowe", "Współczynnik dynamiczny", "10%",
                     "Odległość pomiędzy dwoma kolejnymi położeniami lokomotywy",
                     "Odchyłka wyboru obciążonych elementów", "Łuk", "Przyjęcie danych i wybór toru jazdy",
                     ForceModelItems::Spread},
                    176),
      ok_(std::move(ok)) {
  setObjectName("FormKolej");
  setWindowTitle(utf8("Obciążenie kolejowe"));
  GroupBoxKlasa = named(new QGroupBox(utf8(" Klasa obc."), this), "GroupBoxKlasa", {8, 4, 150, 164});
  static const char* const kCaptions[] = {"+3 (a = 1,33)", "+2 (s = 1,21)", "+1 (a = 1,10)", "0 (a = 1,0)",
                                          "-1 (a = 0,90)", "-2 (a = 0,81)", "-3 (a = 0,73)"};
  // Classes are numbered from the top: "+3" is 1, "0" is 4 and "-3" is 7. Stored sets use the same
  // numbers.
  for (std::size_t c = 0; c < classes.size(); ++c)
    classes[c] = hintedRadio(GroupBoxKlasa, ("RadioButtonKlasa" + std::to_string(c + 1)).c_str(), kCaptions[c], "",
                             {8, 18 + 20 * static_cast<int>(c), 130, 20});
  // Index 3 is class 0, whose factor is 1,0, so a new set starts with unscaled loads.
  classes[3]->setChecked(true);
  namedLabel(this, "LabelLok1", "Nacisk na oś", {176, 12, 110, 16});
  namedLabel(this, "LabelLok2", "lokomotywy", {176, 28, 110, 16});
  EditLok = std::make_unique<UnitEdit>(
      this, UnitEditLayout{"EditLok", "UpDownLok", {290, 16, 80, 22}, " kN", "", 10.0, 10.0}, format, "250 kN");
  namedLabel(this, "LabelWag1", "Obciążenie", {176, 62, 110, 16});
  namedLabel(this, "LabelWag2", "wagonami", {176, 78, 110, 16});
  EditWag = std::make_unique<UnitEdit>(
      this, UnitEditLayout{"EditWag", "UpDownWag", {290, 66, 80, 22}, " kN/m", "", 10.0, 10.0}, format, "80 kN/m");
  namedLabel(this, "LabelDp1", "Długość", {176, 112, 110, 16});
  namedLabel(this, "LabelDp2", "przęsła", {176, 128, 110, 16});
  EditDp = std::make_unique<UnitEdit>(
      this,
      UnitEditLayout{"EditDp", "UpDownDp", {290, 116, 80, 22}, " m", "Długość przęsła dla obciążeń wagonami", 1.0, 1.0},
      format, "5 m");
  for (UnitEdit* e : {EditLok.get(), EditWag.get(), EditDp.get()}) e->enterFocuses(ButtonOK);
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });

  if (request.stored) {
    const TMovingLoadRec& set = *request.stored;
    showStoredCommon(set);
    EditLok->setValue(set.axleLoad);
    EditWag->setValue(set.wagonLoad);
    EditLok->freeze();
    EditWag->freeze();
    // The range check keeps the index inside the seven buttons; a set with any other number leaves
    // class 0 ticked.
    if (set.loadClass >= 1 && set.loadClass <= 7) classes[set.loadClass - 1]->setChecked(true);
    GroupBoxKlasa->setEnabled(false);
    // Unlike in the road dialog, the tolerance is locked here too, at the value showStoredCommon
    // left in it.
    EditOd->setEnabled(false);
  }
}

// The axle and wagon loads are passed as typed, with the class number beside them; its factor is
// not applied here.
RailValues TFormKolej::values() const {
  RailValues v;
  v.loadClass = checkedNumber(classes);
  collectCommon(v);
  v.span = EditDp->value();
  v.axleLoad = EditLok->value();
  v.wagonLoad = EditWag->value();
  return v;
}

void TFormKolej::ButtonOKClick() { finishWith(ok_ ? ok_(values(), track()) : SetRefusal::None); }

}  // namespace tarvo
