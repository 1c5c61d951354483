/*
 * Runs the two forms for nodes set on, or slid along, a line or an arc. The first turns a
 * PlacementRequest into a PlacementChoice that exists only after OK. The second works live: an
 * arrow click reads the step, moves nodes through the session and redraws, so its OK merely keeps
 * the step and closes. Its radio buttons write CurrentNodeIndex in the shared editor state, where
 * 0 stands for all selected nodes and a number from 1 for a single one, and the destructor sets it
 * back to 0.
 */
#include "vavez/window/geometry/node_line_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/widgets/form_controls.h"
#include "vavez/geometry/node_moves.h"
#include "common/ui/metre_edits.h"

namespace tarvo {

namespace {

constexpr double kDefaultAlongLineStep = 0.01;  // m

QToolButton* speedButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry,
                         const char* hint) {
  auto* b = named(new QToolButton(parent), name, geometry);
  b->setText(utf8(caption));
  b->setToolTip(utf8(hint));
  return b;
}

}  // namespace

TFormNaProstej::TFormNaProstej(const PlacementRequest& request, const Settings* settings, QWidget* owner)
    : TarvoDialog(owner) {
  setObjectName("FormNaProstej");
  setWindowTitle(utf8(request.arc ? "Węzły na łuku" : "Węzły na prostej"));
  if (settings) applyDialogColour(*settings);
  setClientSize(224, 228);
  GroupBoxPol = named(new QGroupBox(utf8(" Położenie "), this), "GroupBoxPol", {8, 4, 208, 136});
  GroupBoxPol->setToolTip(utf8("Warunki ustawienia"));
  RadioButtonP = edits::radio(GroupBoxPol, "RadioButtonP", request.arc ? "Po promieniu" : "Prostopadle", {10, 16, 180, 20});
  RadioButtonX = edits::radio(GroupBoxPol, "RadioButtonX", "Te same X", {10, 38, 180, 20});
  RadioButtonY = edits::radio(GroupBoxPol, "RadioButtonY", "Te same Y", {10, 60, 180, 20});
  RadioButtonZ = edits::radio(GroupBoxPol, "RadioButtonZ", "Te same Z", {10, 82, 180, 20});
  RadioButtonR = edits::radio(GroupBoxPol, "RadioButtonR", "Równo", {10, 104, 180, 20});
  // The index in this table is the rule number: 0 for P, 1 to 3 for X, Y and Z, 4 for R.
  // ButtonOKClick repeats the table in the same order, and kPlaceEvenly must be the index of the
  // last entry because it bounds the loop there.
  QRadioButton* rules[] = {RadioButtonP, RadioButtonX, RadioButtonY, RadioButtonZ, RadioButtonR};
  // The flags 0, 1, 2 belong to the buttons 1, 2, 3: with {true, false, true} only "Te same Y" is
  // greyed. P and R stay enabled for any request.
  for (int k = 0; k < 3; ++k) rules[k + 1]->setEnabled(request.variable[static_cast<std::size_t>(k)]);
  // A rule outside the table, such as -1, falls back to 0, so the array is not indexed past its
  // ends.
  const int rule = request.rule >= 0 && request.rule <= kPlaceEvenly ? request.rule : 0;
  rules[rule]->setChecked(true);
  CheckBoxPokaz = edits::checkBox(this, "CheckBoxPokaz", "Pokaz okno po każdym wyborze", {8, 150, 214, 20});
  CheckBoxPokaz->setChecked(request.showAgain);
  // A disabled box keeps its tick, and ButtonOKClick reads it all the same, so showAgain comes
  // back as it was requested.
  CheckBoxPokaz->setEnabled(request.showAgainEnabled);
  SpeedButtonHelp = speedButton(this, "SpeedButtonHelp", "?", {8, 192, 26, 26}, "Porada");
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = speedButton(this, "SpeedButtonAnuluj", "Anuluj", {56, 192, 72, 26}, "Zamykanie okna bez dalszych działań");
  ButtonOK = namedButton(this, "ButtonOK", "OK", {136, 192, 80, 26});
  ButtonOK->setToolTip(utf8("Przyjęcie danych i wybór miejsca"));
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

void TFormNaProstej::ButtonOKClick() {
  QRadioButton* rules[] = {RadioButtonP, RadioButtonX, RadioButtonY, RadioButtonZ, RadioButtonR};
  PlacementChoice c;
  for (int k = 0; k <= kPlaceEvenly; ++k)
    if (rules[k]->isChecked()) c.rule = k;
  c.showAgain = CheckBoxPokaz->isChecked();
  choice_ = c;
  closeWith(ModalResult::OK);
}

// The form keeps references to the state and the session, so both must outlive it. The redraw
// function may be empty and is tested before each call.
TFormPoProstej::TFormPoProstej(EditorState& state, AlongLineSession& session, const Settings* settings,
                               std::function<void()> redraw, QWidget* owner)
    : TarvoDialog(owner), s_(state), session_(session), redraw_(std::move(redraw)) {
  setObjectName("FormPoProstej");
  setWindowTitle(utf8("Przesuwanie po prostej"));
  if (settings) applyDialogColour(*settings);
  setClientSize(280, 150);
  NodeCommandSettings& c = s_.nodeCommands;
  // The shift starts from zero at each opening, in line with the "0 m" put in EditZmiana below,
  // while the step is carried over from the last run. A stored 0 is replaced because the arrows
  // would have no distance to move by.
  c.AlongLineShift = 0;
  if (c.AlongLineStep == 0) c.AlongLineStep = kDefaultAlongLineStep;

  RadioButtonWybrane = edits::radio(this, "RadioButtonWybrane", "Wybrane", {8, 8, 110, 20});
  RadioButtonWybrane->setChecked(true);
  RadioButtonPierwszy = edits::radio(this, "RadioButtonPierwszy", "Pierwszy", {8, 32, 110, 20});
  RadioButtonPierwszy->setVisible(session_.nodes().nodes().size() > 1);
  UpDownZmiana = named(new UpDown(this), "UpDownZmiana", {120, 28, 16, 26});
  UpDownZmiana->setToolTip(utf8("Zmiana przesuwanego węzła"));
  UpDownZmiana->hide();
  Label1 = namedLabel(this, "Label1", "Krok", {150, 12, 40, 16});
  ComboBoxKrok = named(new QComboBox(this), "ComboBoxKrok", {190, 8, 82, 22});
  ComboBoxKrok->setEditable(true);
  for (const char* item : {"0,001", "0,01", "0,1", "1 m"}) ComboBoxKrok->addItem(utf8(item));
  // Set after the items are added, since the first item put into an empty combo box becomes its
  // current text.
  ComboBoxKrok->setEditText(utf8(FormatReal(RealMode::Variable, 4, c.AlongLineStep, 4, format_) + " m"));
  ComboBoxKrok->setToolTip(utf8("Przyrost współrzędnej"));
  // ButtonOK does not exist yet at this point; the callback looks the member up when it runs, so
  // it must not be called before the constructor is through. Text without a number is rewritten as
  // zero.
  edits::takeUnsignedRealKeys(ComboBoxKrok, [this] {
    ComboBoxKrok->setEditText(utf8(FormatReal(RealMode::Variable, 4, step(), 4, format_) + " m"));
    ButtonOK->setFocus();
  });
  Label2 = namedLabel(this, "Label2", "Zmiana", {136, 44, 52, 16});
  EditZmiana = namedEdit(this, "EditZmiana", {190, 40, 82, 22}, "0 m");
  EditZmiana->setReadOnly(true);
  EditZmiana->setToolTip(utf8("Wielkość zmiany położenia"));
  UpDownPrzesun = named(new UpDown(this), "UpDownPrzesun", {190, 72, 82, 26});
  UpDownPrzesun->setHorizontal();
  UpDownPrzesun->setToolTip(utf8("Przesuwanie o wartość kroku"));
  SpeedButtonHelp = speedButton(this, "SpeedButtonHelp", "?", {8, 116, 26, 26}, "Porada");
  connectHelpButton(SpeedButtonHelp);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {192, 116, 80, 26});
  ButtonOK->setToolTip(utf8("Zamykanie okna"));

  connect(RadioButtonWybrane, &QRadioButton::clicked, this, [this] { RadioButtonWybraneClick(); });
  connect(RadioButtonPierwszy, &QRadioButton::clicked, this, [this] { RadioButtonPierwszyClick(); });
  UpDownZmiana->setClickHandler([this](UpDownButton b) { UpDownZmianaClick(b); });
  UpDownPrzesun->setClickHandler([this](UpDownButton b) { UpDownPrzesunClick(b); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

// The index outlives the form in the shared state. Resetting it here covers every way of closing,
// so no later reader finds a single node still picked out.
TFormPoProstej::~TFormPoProstej() { s_.data.CurrentNodeIndex = 0; }

double TFormPoProstej::step() const { return typedNumber(ComboBoxKrok->currentText().toStdString()).value_or(0); }

void TFormPoProstej::RadioButtonWybraneClick() {
  s_.data.CurrentNodeIndex = 0;
  UpDownZmiana->hide();
  if (redraw_) redraw_();
}

void TFormPoProstej::RadioButtonPierwszyClick() {
  s_.data.CurrentNodeIndex = 1;
  // UpDownZmianaClick may have left another node's caption here, so it is put back to match index
  // 1.
  RadioButtonPierwszy->setText(utf8("Pierwszy"));
  UpDownZmiana->show();
  if (redraw_) redraw_();
}

void TFormPoProstej::UpDownZmianaClick(UpDownButton b) {
  const auto count = static_cast<std::int32_t>(session_.nodes().nodes().size());
  RadioButtonPierwszy->setText(utf8(stepCurrentNode(s_.data.CurrentNodeIndex, count, b == UpDownButton::Up)));
  if (redraw_) redraw_();
}

void TFormPoProstej::UpDownPrzesunClick(UpDownButton b) {
  NodeCommandSettings& c = s_.nodeCommands;
  // The text is read again at each click, so a step typed without Enter counts too. A text with no
  // number stores 0, which the constructor turns into 0.01 at the next opening.
  c.AlongLineStep = step();
  session_.step(b == UpDownButton::Up ? c.AlongLineStep : -c.AlongLineStep, s_.data.CurrentNodeIndex);
  // The shown total is taken from the session and not summed here, so the field follows what the
  // session reports.
  c.AlongLineShift = session_.total();
  EditZmiana->setText(utf8(FormatReal(RealMode::Variable, 4, c.AlongLineShift, 4, format_) + " m"));
  if (redraw_) redraw_();
}

void TFormPoProstej::ButtonOKClick() {
  s_.nodeCommands.AlongLineStep = step();
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
