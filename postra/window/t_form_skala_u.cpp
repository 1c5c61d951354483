/*
 * Edits one number in one of three roles: the analysis step, the deflection scale or the scale of
 * the diagrams. mode() works the role out from the shared state at each call, so the flags it
 * reads must hold still while the window is open. Showing the window runs FormActivate, which
 * loads the field. In the two scale roles Enter and the doubling arrows go through applyScale,
 * which stores the value and repaints at once. In the step role the value waits in the field until
 * ShowAnalysisStepDialog hands it to its callback after OK.
 */
#include "postra/window/t_form_skala_u.h"
#include "postra/window/dialog_topic.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "postra/core/results/scale_and_range.h"
#include "postra/core/state/later_routines.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

TFormSkalaU::TFormSkalaU(ResultsState& state, ResultsContext& context, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context) {
  setObjectName("FormSkalaU");
  setWindowTitle(QString::fromUtf8("Skala ugięć"));
  setClientSize(232, 118);
  applyDialogColour(context.settings);
  EditSkala = named(new NumericEdit(this), "EditSkala", {10, 14, 100, 22});
  EditSkala->setToolTip(QString::fromUtf8("Wartość powiększenia"));
  UpDown1 = named(new UpDown(this), "UpDown", {110, 14, 16, 22});
  UpDown1->setToolTip(QString::fromUtf8("Dwukrotna zmiana powiększenia"));
  LabelX2 = named(new QLabel("x2", this), "LabelX2", {130, 10, 24, 14});
  LabelPrzez2 = named(new QLabel("/2", this), "LabelPrzez2", {130, 26, 24, 14});
  UpDownPlus = named(new UpDown(this), "UpDownPlus", {156, 14, 16, 22});
  UpDownPlus->setToolTip(QString::fromUtf8("Przyrosty arytmetyczne"));
  LabelPlus = named(new QLabel("(+)", this), "LabelPlus", {176, 10, 30, 14});
  LabelMinus = named(new QLabel("(-)", this), "LabelMinus", {176, 26, 30, 14});
  // These stay hidden until showArithmeticStep is called.
  for (QWidget* w : {static_cast<QWidget*>(UpDownPlus), static_cast<QWidget*>(LabelPlus), static_cast<QWidget*>(LabelMinus)})
    w->hide();
  CheckBoxStala = named(new QCheckBox(QString::fromUtf8("Stała dla wszystkich"), this), "CheckBoxStala", {10, 48, 200, 20});
  CheckBoxStala->setToolTip(QString::fromUtf8("Stałe powiększenie"));
  Label3 = named(new QLabel(QString::fromUtf8("przypadków"), this), "Label3", {28, 68, 150, 16});
  ButtonPomoc = namedButton(this, "ButtonPomoc", "?", {10, 88, 30, 24});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {142, 88, 80, 24});
  ButtonOK->setToolTip(QString::fromUtf8("Zamykanie okna"));
  connectHelpButton(ButtonPomoc);
  // The topic comes from mode() when the function is called and is not fixed here. Diagram leaves
  // the switch and takes the return below it.
  showTopicOf(*this, context_, [this] {
    switch (mode()) {
      case Mode::Step: return std::string("Odległość robocza");
      case Mode::Deflection: return std::string("Ugięcia/Skala");
      case Mode::Diagram: break;
    }
    return std::string("Widok/Skala");
  });
  // "?" names the scale of the diagram on show, where the opening names
  // the view's.
  setHelpHandler([this] {
    const bool diagram = mode() == Mode::Diagram;
    std::string topic = mode() == Mode::Step ? "Odległość robocza" : diagram ? "Widok/Skala" : "Ugięcia/Skala";
    // The three checks run in order and each may replace the topic, so if several modes were on,
    // the last match would win.
    if (diagram && state_.modes.ForceMode) topic = "Siły wewnętrzne/Skala rzędnych";
    if (diagram && state_.modes.StressMode) topic = "Naprężenia/Skala rzędnych";
    if (diagram && state_.modes.SubgradeMode) topic = "Odpory/Skala rzędnych";
    context_.view.showPrompterTopic(topic, true);
  });
  EditSkala->setKeyPressHandler([this](char& key) { EditSkalaKeyPress(key); });
  UpDown1->setClickHandler([this](UpDownButton b) { UpDownClick(b); });
  UpDownPlus->setClickHandler([this](UpDownButton b) { UpDownPlusClick(b); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
}

// Meant for the deflection scale: FormActivate sets ScaleStep in that role alone, and
// UpDownPlusClick writes DeflectionScale without asking mode().
void TFormSkalaU::showArithmeticStep() {
  for (QWidget* w : {static_cast<QWidget*>(UpDownPlus), static_cast<QWidget*>(LabelPlus), static_cast<QWidget*>(LabelMinus)})
    w->show();
}

// StepDialogMode is tested first, so the step dialog keeps its role even when it is opened while
// deflections are on show.
TFormSkalaU::Mode TFormSkalaU::mode() const {
  if (state_.dialogs.StepDialogMode) return Mode::Step;
  return state_.modes.DeflectionMode ? Mode::Deflection : Mode::Diagram;
}

// The unit becomes part of the field's text, so value() has to read a number with m or x behind
// it.
void TFormSkalaU::showValue(double value, bool withUnit) {
  QString text = QString::fromStdString(variableText(state_, value));
  if (withUnit) text += mode() == Mode::Step ? "m" : "x";
  EditSkala->setText(text);
}

double TFormSkalaU::value() const { return ParseReal(EditSkala->text().toStdString()); }

void TFormSkalaU::FormActivate() {
  switch (mode()) {
    case Mode::Step:
      showValue(state_.AnalysisStep, true);
      CheckBoxStala->setText("Dla wszystkich");
      Label3->setText(QString::fromUtf8("zadań"));
      setWindowTitle("Krok analizy");
      break;
    case Mode::Deflection:
      // The state holds a thousandth of the number shown: 0.25 appears as 250x, and applyScale
      // divides by 1000 on the way back. The constructor's captions already suit this role, so
      // none are set here.
      showValue(state_.DeflectionScale * 1000, true);
      CheckBoxStala->setChecked(state_.dialogs.ConstantDeflectionScale);
      // Worked out when the window is shown and not renewed by later clicks, so UpDownPlus keeps
      // moving by equal amounts.
      state_.dialogs.ScaleStep = ScaleStep(state_.DeflectionScale);
      break;
    case Mode::Diagram:
      showValue(state_.dialogs.DiagramScale, true);
      CheckBoxStala->setText("Dla wszystkich");
      Label3->setText(QString::fromUtf8("zadań"));
      setWindowTitle(QString::fromUtf8("Skala rzędnych"));
      break;
  }
  EditSkala->setFocus();
  // One load scheme of statics has no other case the scale could hold for.
  const bool single = !state_.dynamics && state_.schemeCount() == 1 && mode() != Mode::Step;
  CheckBoxStala->setEnabled(!single);
  Label3->setEnabled(!single);
}

// The fit keeps the scale the user just gave: it is held constant while the
// view is refitted, whether typed or stepped.
void TFormSkalaU::applyScale(double value) {
  if (mode() == Mode::Deflection) {
    state_.DeflectionScale = value / 1000;
    // The user's own setting is put aside and restored after the fit, so the forced value does not
    // outlast it.
    const bool constant = state_.dialogs.ConstantDeflectionScale;
    state_.dialogs.ConstantDeflectionScale = true;
    FitViewToModel(state_);
    state_.dialogs.ConstantDeflectionScale = constant;
    CentreView(state_, context_.ui);
  } else {
    // Stored as given, without the factor of 1000 and without a refit.
    state_.dialogs.DiagramScale = value;
  }
  context_.view.repaint();
}

void TFormSkalaU::EditSkalaKeyPress(char& key) {
  // Mode shapes may be drawn the other way round.
  filterNumericKeyWithBeep(state_.dynamics ? kSignedRealKeys : kUnsignedRealKeys, key);
  if (key != kEnterKey) return;
  // key is a reference, so the caller gets 0 back once Enter has been dealt with. In the step role
  // nothing is applied here and only the focus moves to OK.
  key = 0;
  if (mode() != Mode::Step) applyScale(value());
  ButtonOK->setFocus();
}

// Doubles or halves the number in the field: 200 becomes 400 or 100. The sign is kept, and zero
// stays zero.
void TFormSkalaU::UpDownClick(UpDownButton button) {
  const double v = button == UpDownButton::Up ? value() * 2 : value() / 2;
  showValue(v, true);
  if (mode() != Mode::Step) applyScale(v);
  ButtonOK->setFocus();
}

void TFormSkalaU::UpDownPlusClick(UpDownButton button) {
  double v = value() + (button == UpDownButton::Up ? state_.dialogs.ScaleStep : -state_.dialogs.ScaleStep);
  // Floating-point steps can end a hair away from zero, so anything smaller in size than
  // minimumNumber is made exactly 0.
  if (std::fabs(v) < state_.JobHeader.minimumNumber) v = 0;
  showValue(v, false);
  // Unlike applyScale, this path does not refit the view; it only centres and repaints it.
  state_.DeflectionScale = v / 1000;
  CentreView(state_, context_.ui);
  context_.view.repaint();
}

// Runs at every show, so the field is loaded from the state again and text that was not applied is
// replaced.
void TFormSkalaU::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  FormActivate();
}

void ShowAnalysisStepDialog(ResultsState& state, ResultsContext& context, QWidget* owner,
                            const std::function<void(double, bool)>& apply) {
  // Must be set before the window is shown, because FormActivate picks the value and captions
  // through mode().
  state.dialogs.StepDialogMode = true;
  TFormSkalaU form(state, context, owner);
  DialogPlace place{state.DialogPlace[0], state.DialogPlace[1]};
  const ModalResult result = form.showModalAt(place);
  state.DialogPlace = {place.left, place.top};
  // Cleared before apply runs, so the callback sees the state outside the step role. The window's
  // place is saved whatever the result, but apply gets the step and the check box only after OK.
  state.dialogs.StepDialogMode = false;
  if (result == ModalResult::OK && apply) apply(form.value(), form.CheckBoxStala->isChecked());
}

}  // namespace tarvo
