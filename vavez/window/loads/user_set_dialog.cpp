/*
 * Lets the user compose a moving-load set force by force, or look at a stored one. The add,
 * delete, braking and read actions work on the force list owned by the opener and then redraw it
 * through refreshList, which also decides whether saving and OK are possible while no stored set
 * was given. Saving and OK gather the current values and pass them out through the hooks, and the
 * SetRefusal that comes back from OK decides whether the form closes. In the track-only mode the
 * set's own fields are frozen, while the step and the track stay open.
 */
#include "vavez/window/loads/user_set_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "common/core/list_table.h"
#include "platform/widgets/form_controls.h"
#include "vavez/window/loads/load_dialog_controls.h"

namespace tarvo {

namespace {

// Passed to showPrompterTopic with 1 when the dialog is shown and with 2 from the help button.
constexpr const char* kTopic = "Ruchome dowolne";
// The five edits start at x = 8, 98, 188, 278 and 368. Each is 70 wide, so the last ends at 438,
// clear of the buttons at 460.
constexpr int kColumn = 90;       // pixels from one force edit to the next
constexpr int kColumnChars = 10;  // characters of one list column in Courier New 10

}  // namespace

// From ten forces on the number is padded to three characters, so " 1." lines up with "10.". A
// line then has 3 + 5 * 10 = 53 characters, against 52 for a shorter list, as long as no value
// outgrows its column.
std::string userForceLine(std::size_t index, std::size_t count, const UserForce& f, const NumberFormat& format) {
  std::string line = std::to_string(index + 1) + ".";
  if (count > 9) line = padLeft(line, 3);
  // The columns follow the edits above the list from left to right, not the order in which
  // SpeedButtonDodajClick fills a UserForce.
  for (double v : {f.vertical, f.braking, f.lateral, f.xr, f.yr})
    line += padLeft(FormatReal(RealMode::Variable, 0, v, kVariableDecimals, format), kColumnChars);
  return line;
}

TFormRuchDow::TFormRuchDow(const DialogContext& context, const UserSetDialogRequest& request,
                           std::vector<UserForce>& forces, UserSetDialogHooks hooks, const NumberFormat& format,
                           UserInterface& ui)
    : TarvoDialog(context.owner), context_(context), request_(request), forces_(forces), hooks_(std::move(hooks)),
      format_(format), ui_(ui) {
  setObjectName("FormRuchDow");
  setWindowTitle(utf8("Obciążenie ruchome definiowane"));
  if (context.settings) applyDialogColour(*context.settings);
  setClientSize(580, 424);
  const ModelKind kind = request.kind;

  namedLabel(this, "LabelOpis", "Opis", {8, 10, 40, 16});
  EditOpis = namedEdit(this, "EditOpis", {50, 6, 360, 22});
  SpeedButtonHelp = hintedToolButton(this, "SpeedButtonHelp", "?", "Porada", {540, 6, 26, 26});
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(utf8(kTopic), 2);
  });
  connectHelpButton(SpeedButtonHelp);

  // The pointer to member lets one loop create the five edits and still store each in its own
  // public field.
  struct ForceColumn {
    std::unique_ptr<UnitEdit> TFormRuchDow::*edit;
    const char* name;
    const char* upDown;
    const char* label;
    const char* hint;
    const char* unit;
    const char* text;
  };
  static const ForceColumn kColumns[] = {
      {&TFormRuchDow::EditZs, "EditZs", "UpDownZs", "Siła pionowa", "Siła pionowa (dodatnia - skierowana w dół)",
       " kN", "10 kN"},
      {&TFormRuchDow::EditXs, "EditXs", "UpDownXs", "w kier.ruchu", "Siła pozioma o kierunku ruchu (hamowania)", " kN",
       "0 kN"},
      {&TFormRuchDow::EditYs, "EditYs", "UpDownYs", "prostopadła",
       "Siła pozioma prostopadła do kierunku ruchu (siły boczne kół suwnicy)", " kN", "0 kN"},
      {&TFormRuchDow::EditX, "EditX", "UpDownX", "Wsp. Xr", "Wsp.na kierunku ruchu", " m", "0 m"},
      {&TFormRuchDow::EditY, "EditY", "UpDownY", "Wsp. Yr", "Wsp.prostopadła do kierunku ruchu", " m", "0 m"},
  };
  int x = 8;
  for (const ForceColumn& c : kColumns) {
    QLabel* label = namedLabel(this, (std::string("Label") + c.name).c_str(), c.label, {x, 36, 86, 14});
    // Only this label is kept, because CheckBoxHamClick greys it together with its edit.
    if (c.edit == &TFormRuchDow::EditXs) LabelXs = label;
    auto& edit = this->*c.edit;
    edit = std::make_unique<UnitEdit>(this, UnitEditLayout{c.name, c.upDown, {x, 52, 70, 22}, c.unit, c.hint, 1.0,
                                                         std::nullopt, std::nullopt, kSignedRealKeys},
                                      format, utf8(c.text));
    // The button is created after this loop. The handler reads the member when it runs, so no edit
    // may report a change before then.
    edit->onChanged([this] { SpeedButtonDodaj->setEnabled(true); });
    x += kColumn;
  }
  SpeedButtonDodaj = hintedToolButton(this, "SpeedButtonDodaj", "Dodaj siłę", "Dodawanie kolejnej siły do zestawu",
                                      {460, 50, 106, 24});
  ListBox = named(new QListWidget(this), "ListBox", {8, 80, 440, 150});
  QFont courier("Courier New", 10);
  // Where Courier New is not installed, the hint asks for another fixed-width font; with a
  // proportional one the padded columns would not line up.
  courier.setStyleHint(QFont::Monospace);
  ListBox->setFont(courier);
  ListBox->installEventFilter(this);
  SpeedButtonUsun = hintedToolButton(this, "SpeedButtonUsun", "Usuń siłę", "Usuwanie siły ze wskazanej linii",
                                     {460, 80, 106, 24});
  SpeedButtonZapisz = hintedToolButton(this, "SpeedButtonZapisz", "Zapisz", "Zapisanie zestawu obciążeń",
                                       {460, 150, 106, 24});
  SpeedButtonCzytaj = hintedToolButton(this, "SpeedButtonCzytaj", "Czytaj",
                                       "Odczytanie zestawu obciążeń wcześniej zapisanych", {460, 180, 106, 24});
  // Deleting waits for a click on a line, saving for a first force.
  SpeedButtonUsun->setEnabled(false);
  SpeedButtonZapisz->setEnabled(false);

  namedLabel(this, "LabelObc", "Mnożnik obciążenia", {8, 244, 130, 16});
  EditObc = std::make_unique<UnitEdit>(this, UnitEditLayout{"EditObc", "UpDownObc", {140, 240, 60, 22}, "", "", 0.1, 0.1},
                                       format, "1,2");
  namedLabel(this, "LabelDyn", "Wsp. dynamiczny", {8, 270, 130, 16});
  EditDyn = std::make_unique<UnitEdit>(this, UnitEditLayout{"EditDyn", "UpDownDyn", {140, 266, 60, 22}, "", "", 0.1, 0.1},
                                       format, "1,5");
  CheckBoxHam = hintedCheckBox(this, "CheckBoxHam", "Siły hamowania", "", {8, 294, 130, 20});
  EditHam = std::make_unique<UnitEdit>(this, UnitEditLayout{"EditHam", "UpDownHam", {140, 292, 60, 22}, "%", "", 1.0,
                                                          std::nullopt, std::nullopt, kSignedRealKeys},
                                       format, "20%");
  EditHam->setEnabled(false);
  // brakingChanged ends in refreshList, which uses ListBox, SpeedButtonZapisz and ButtonOK. The
  // percentage must therefore not be changed until all three exist; showSet, which sets it, is
  // called after that.
  EditHam->onChanged([this] { brakingChanged(); });
  namedLabel(this, "LabelKrok", "Długość kroku", {236, 244, 108, 16});
  EditKrok = std::make_unique<UnitEdit>(
      this, UnitEditLayout{"EditKrok", "UpDownKrok", {346, 240, 70, 22}, " m", "Odległość miedzy kolejnymi położeniami pojazdu",
                         1.0, 1.0},
      format, "1 m");
  QLabel* labelOd = namedLabel(this, "LabelOd", "Odchyłka wyboru", {236, 270, 108, 16});
  EditOd = std::make_unique<UnitEdit>(
      this, UnitEditLayout{"EditOd", "UpDownOd", {346, 266, 70, 22}, " m", "Dopuszczalna odległość między siłą a osią elementu",
                         0.01, 0.01, 0.5},
      format, "0 m");
  GroupBoxTor = named(new QGroupBox(utf8(" Tor jazdy "), this), "GroupBoxTor", {240, 296, 170, 46});
  // The group box as parent makes the two buttons exclude each other, and their positions are
  // relative to it.
  RadioButtonProsty = hintedRadio(GroupBoxTor, "RadioButtonProsty", "Prosty", "", {8, 18, 70, 20});
  RadioButtonLuk = hintedRadio(GroupBoxTor, "RadioButtonLuk", "Łukowy", "", {86, 18, 76, 20});
  RadioButtonProsty->setChecked(true);
  model = std::make_unique<ForceModelGroup>(this, QRect{8, 350, 220, 56}, kind, ForceModelItems::Spread, format);

  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {460, 340, 106, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {460, 384, 106, 26});
  ButtonOK->setToolTip(utf8("Wybieranie toru jazdy"));
  ButtonOK->setEnabled(false);
  // EditPole belongs to the model group, so the group has to be created before this loop.
  for (UnitEdit* e : {EditZs.get(), EditXs.get(), EditYs.get(), EditX.get(), EditY.get(), EditHam.get(),
                      EditKrok.get(), EditOd.get(), &model->EditPole})
    e->enterFocuses(ButtonOK);
  EditObc->enterFocuses(ButtonOK);
  EditDyn->enterFocuses(ButtonOK);

  connect(SpeedButtonDodaj, &QToolButton::clicked, this, [this] { SpeedButtonDodajClick(); });
  connect(SpeedButtonUsun, &QToolButton::clicked, this, [this] { SpeedButtonUsunClick(); });
  connect(SpeedButtonZapisz, &QToolButton::clicked, this, [this] { SpeedButtonZapiszClick(); });
  connect(SpeedButtonCzytaj, &QToolButton::clicked, this, [this] { SpeedButtonCzytajClick(); });
  connect(CheckBoxHam, &QCheckBox::clicked, this, [this] { CheckBoxHamClick(); });
  connect(ListBox, &QListWidget::itemClicked, this, [this] { SpeedButtonUsun->setEnabled(true); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  // Cancelling restores nothing: forces_ refers to the opener's list, so forces added or removed
  // here stay changed in it.
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });

  // What the model kind offers.
  if (request.stored) {
    // This replaces the contents of the opener's list with the forces of the stored set.
    showSet(*request.stored);
    for (UnitEdit* e : {EditZs.get(), EditXs.get(), EditYs.get(), EditX.get(), EditY.get()}) e->setVisible(false);
    for (QToolButton* b : {SpeedButtonDodaj, SpeedButtonUsun, SpeedButtonCzytaj}) b->hide();
    SpeedButtonZapisz->setEnabled(true);
    model->showStored(request.stored->distribution, request.stored->spreadSide);
    // OK works on a stored set only when a further track is asked for. The refreshList call at the
    // end leaves this state alone, because it skips the buttons when a set is stored.
    ButtonOK->setEnabled(request.trackOnly);
  }
  // These models take no horizontal forces here, so both fields are frozen and only the vertical
  // force can be typed.
  if (kind == ModelKind::Grillage || kind == ModelKind::Plate)
    for (UnitEdit* e : {EditXs.get(), EditYs.get()}) e->freeze();
  // In these plane models the force across the direction of travel and its coordinate are frozen.
  if (kind == ModelKind::PlaneTruss || kind == ModelKind::StraightBeam || kind == ModelKind::PlaneFrame ||
      kind == ModelKind::Disc)
    for (UnitEdit* e : {EditYs.get(), EditY.get()}) e->freeze();
  EditOd->setValue(request.tolerance);
  // showSet has already hidden the check box in the track-only mode. Without the second condition
  // the next line would show it again beside the frozen percentage.
  const bool braking = brakingShown(kind) && !(request.stored && request.trackOnly);
  CheckBoxHam->setVisible(braking);
  EditHam->setVisible(brakingShown(kind));
  RadioButtonLuk->setVisible(arcTrackOffered(kind));
  labelOd->setVisible(toleranceShown(kind));
  EditOd->setVisible(toleranceShown(kind));
  refreshList();
}

void TFormRuchDow::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (context_.prompterOn && context_.showPrompterTopic) context_.showPrompterTopic(utf8(kTopic), 1);
  // With the set frozen, Enter can go straight to choosing the track.
  if (request_.trackOnly && request_.stored) ButtonOK->setFocus();
}

bool TFormRuchDow::eventFilter(QObject* watched, QEvent* event) {
  // The Delete key removes the current line as the button does, except in the track-only mode.
  // Returning true keeps the list from handling the key as well.
  if (watched == ListBox && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && !request_.trackOnly) {
    SpeedButtonUsunClick();
    return true;
  }
  return TarvoDialog::eventFilter(watched, event);
}

void TFormRuchDow::showSet(const TMovingLoadRec& set) {
  EditOpis->setText(utf8(set.name));
  // The assignment writes through the reference into the opener's list, and the forces held there
  // before are lost.
  forces_ = forcesOfSet(set);
  EditObc->setValue(set.loadMultiplier);
  EditDyn->setValue(set.dynamicMultiplier);
  EditHam->setValue(set.brakingForce);
  EditKrok->setValue(set.stepLength);
  // The step is left out of the freezing, since a further track may use another one.
  if (request_.trackOnly) {
    freezeLineEdit(EditOpis);
    for (UnitEdit* e : {EditObc.get(), EditDyn.get(), EditHam.get()}) e->freeze();
    CheckBoxHam->hide();
  }
  refreshList();
}

// The whole list is rebuilt because one change can touch every line: removing the second of three
// forces renumbers the third, and going from nine to ten widens all the numbers. Line k shows
// forces_[k], which SpeedButtonUsunClick relies on.
void TFormRuchDow::refreshList() {
  ListBox->clear();
  for (std::size_t k = 0; k < forces_.size(); ++k)
    ListBox->addItem(utf8(userForceLine(k, forces_.size(), forces_[k], format_)));
  const bool any = !forces_.empty();
  ListBox->setCursor(any ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (!request_.stored) {
    SpeedButtonZapisz->setEnabled(any);
    ButtonOK->setEnabled(any);
  }
}

void TFormRuchDow::SpeedButtonDodajClick() {
  const UserForce force{EditXs->value(), EditYs->value(), EditZs->value(), EditX->value(), EditY->value()};
  // An empty optional tells addUserForce that no braking percentage applies; a ticked box with 0%
  // still passes a value.
  const std::optional<double> braking = CheckBoxHam->isChecked() ? std::optional(EditHam->value()) : std::nullopt;
  if (!addUserForce(forces_, force, braking)) {
    showWarning(ui_, "Max.liczba sił=80");
    return;
  }
  // The button stays off until one of the five force edits changes, so a second click cannot add
  // the same force twice. After a refusal it stays on, as the return comes first.
  SpeedButtonDodaj->setEnabled(false);
  refreshList();
}

void TFormRuchDow::SpeedButtonUsunClick() {
  const int row = ListBox->currentRow();
  // The row is -1 when no line is current, and then nothing is removed.
  if (row >= 0) removeUserForce(forces_, static_cast<std::size_t>(row));
  SpeedButtonUsun->setEnabled(!forces_.empty());
  refreshList();
}

// While the box is ticked the percentage takes the place of the typed force along the track, so
// that edit and its label are greyed.
void TFormRuchDow::CheckBoxHamClick() {
  const bool ticked = CheckBoxHam->isChecked();
  EditHam->setEnabled(ticked);
  LabelXs->setEnabled(!ticked);
  EditXs->setEnabled(!ticked);
  brakingChanged();
}

// Runs when the box is clicked and when the percentage changes. The redraw has to follow
// applyBraking, since the lines are made from forces_.
void TFormRuchDow::brakingChanged() {
  applyBraking(forces_, EditHam->value());
  refreshList();
}

// The braking percentage is not passed on separately; the forces go out as the list holds them at
// this moment.
UserSetValues TFormRuchDow::values() const {
  UserSetValues v;
  v.name = EditOpis->text().toStdString();
  v.loadFactor = EditObc->value();
  v.dynamicFactor = EditDyn->value();
  v.step = EditKrok->value();
  v.forces = forces_;
  return v;
}

// The first field is true for a straight track. Where the arc button is hidden it stays true,
// because the constructor ticks the straight one.
TrackChoice TFormRuchDow::track() const {
  return {RadioButtonProsty->isChecked(), EditOd->value(), model->model(), model->side()};
}

void TFormRuchDow::SpeedButtonZapiszClick() {
  if (hooks_.save) hooks_.save(values());
}

void TFormRuchDow::SpeedButtonCzytajClick() {
  if (!hooks_.read) return;
  // When nothing was read the dialog keeps what it shows. Otherwise the set read replaces the
  // whole force list, not only the fields.
  if (std::optional<TMovingLoadRec> set = hooks_.read()) {
    showSet(*set);
    ButtonOK->setEnabled(true);
  }
}

// Without a hook the answer counts as None and the dialog closes with OK. A zero area also resets
// the side, so the user can enter it again.
void TFormRuchDow::ButtonOKClick() {
  const SetRefusal refusal = hooks_.ok ? hooks_.ok(values(), track()) : SetRefusal::None;
  if (refusal == SetRefusal::ZeroArea) {
    showError(ui_, "Nie może być zerowe pole", "oddziaływania siły ruchomej");
    model->resetSide();
    return;
  }
  // A refusal for which refusalMessage gives null keeps the dialog open without a message.
  if (const char* message = refusalMessage(refusal)) showError(ui_, message);
  if (refusal != SetRefusal::None) return;
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
