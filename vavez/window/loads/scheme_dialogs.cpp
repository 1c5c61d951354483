/*
 * Builds two modal dialogs from a request and turns their widgets into an answer once they have
 * closed. The self-weight dialog fills three gravity components, hides those the model kind does
 * not use and remembers whether the user changed one. The delete dialog keeps a checkable list of
 * schemes beside boxes that tick rows by category, and reports both the boxes and the rows. The
 * widgets hold the choices until answer() reads them, so it must be called while the dialog object
 * still exists.
 */
#include "vavez/window/loads/scheme_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {

namespace {

QCheckBox* checkBox(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry) {
  return named(new QCheckBox(utf8(caption), parent), name, geometry);
}

// The model kind writes -1 into Z (or, for kinds 3, 7 and 8, into Y).
bool weightAlongY(ModelKind k) {
  return k == ModelKind::StraightBeam || k == ModelKind::Axisymmetric || k == ModelKind::Disc;
}

}  // namespace

TFormCW::TFormCW(const DialogContext& context, const SelfWeightRequest& request, const NumberFormat& format)
    : TarvoDialog(context.owner), context_(context), format_(format) {
  setObjectName("FormCW");
  setWindowTitle(QString::fromUtf8("Ciężar własny"));
  if (context.settings) applyDialogColour(*context.settings);
  setClientSize(250, 190);
  Label1 = namedLabel(this, "Label1", "Wersor grawitacji", {10, 6, 200, 18});
  PanelEdits = named(new QWidget(this), "PanelEdits", {10, 26, 230, 96});
  const auto real = [this](float v) { return utf8(FormatReal(RealMode::Variable, 0, v, kVariableDecimals, format_)); };
  // A gravity of three zeros means the scheme has no self weight yet. This one flag picks the
  // starting components, the state of the mass box and the caption of the cancel button.
  const bool has = request.record.gravity != std::array<float, 3>{};
  std::array<float, 3> shown = request.record.gravity;
  // A new weight starts as a unit vector pointing down: a plane frame gets 0, 0, -1 and a disc 0,
  // -1, 0.
  if (!has) shown[weightAlongY(request.kind) ? 1 : 2] = -1;
  const char* labels[] = {"LabelX", "LabelY", "LabelZ"};
  const char* edits[] = {"EditX", "EditY", "EditZ"};
  const char* ups[] = {"UpDownX", "UpDownY", "UpDownZ"};
  const char* captions[] = {"X", "Y", "Z"};
  QLabel** labelOf[] = {&LabelX, &LabelY, &LabelZ};
  NumericEdit** editOf[] = {&EditX, &EditY, &EditZ};
  UpDown** upOf[] = {&UpDownX, &UpDownY, &UpDownZ};
  for (int i = 0; i < 3; ++i) {
    const int top = 4 + 30 * i;
    *labelOf[i] = namedLabel(PanelEdits, labels[i], captions[i], {4, top + 2, 20, 20});
    NumericEdit* e = named(new NumericEdit(PanelEdits), edits[i], {28, top, 110, 24});
    const double stored = shown[static_cast<std::size_t>(i)];
    // showValue receives the number beside its rounded text, so a component with more decimals
    // than are shown is not cut merely by opening the dialog.
    e->showValue(stored, stored == 0 ? QString("0") : real(stored));
    *editOf[i] = e;
    UpDown* u = named(new UpDown(PanelEdits), ups[i], {138, top, 16, 24});
    u->setClickHandler([this, e, real](UpDownButton b) {
      // Steps are 0.1 with no limits and no scaling to unit length, so -1 stepped up reads -0.9
      // and the other components stay as they are.
      const double v = editValue(e) + (b == UpDownButton::Up ? 0.1 : -0.1);
      e->setText(real(static_cast<float>(v)));
      // setText does not emit textEdited, so a step has to mark the edit itself; typing is marked
      // by the connection below.
      edited_ = true;
    });
    *upOf[i] = u;
    connect(e, &QLineEdit::textEdited, this, [this] { edited_ = true; });
  }
  EditX->setToolTip(QString::fromUtf8("Wersor grawitacji o kierunku osi X"));
  EditY->setToolTip(QString::fromUtf8("Wersor grawitacji o kierunku osi Y"));
  CheckBoxMS = checkBox(this, "CheckBoxMS", "Dodać ciężar", {10, 126, 110, 20});
  LabelMS = namedLabel(this, "LabelMS", "mas skupionych", {124, 128, 120, 18});
  // A stored weight restores its own choice, while a new one starts ticked when the model has
  // masses. Without masses the box is hidden, yet answer() still reads its state.
  CheckBoxMS->setChecked(has ? request.record.addMassWeight != 0 : request.massesExist);
  CheckBoxMS->setVisible(request.massesExist);
  LabelMS->setVisible(request.massesExist);
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {10, 156, 26, 26});
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip("Porada");
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(QString::fromUtf8("Ciężar własny"), 2);
  });
  connectHelpButton(SpeedButtonHelp);
  // Both captions lead to the same click handler and the same Abort result, which answer() reports
  // as Removed, also when there was no weight to remove.
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", has ? "Usuń" : "Anuluj", {70, 156, 80, 26});
  SpeedButtonAnuluj->setToolTip(
      QString::fromUtf8("Zamknięcie okna bez przyjęcia danych lub usunięcie obciążenia"));
  ButtonOK = namedButton(this, "ButtonOK", "OK", {160, 156, 80, 26});
  ButtonOK->setToolTip(QString::fromUtf8("Przyjęcie obciążenia i zamknięcie okna"));
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  for (NumericEdit* e : {EditX, EditY, EditZ})
    e->setKeyPressHandler([this](char& key) {
      filterNumericKeyWithBeep(kSignedRealKeys, key);
      if (key != kEnterKey) return;
      // Enter is cleared after it has been recognised, and it only moves the focus to the OK
      // button; accepting the dialog takes a further press.
      key = '\0';
      ButtonOK->setFocus();
    });

  // Components the model kind does not use are hidden.
  const ModelKind k = request.kind;
  // What stays visible: Z alone for grillages and plates, Y alone for axisymmetric models, X and Z
  // for plane trusses and frames, X and Y for straight beams and discs, and all three for the
  // other kinds. A hidden edit keeps its value, and answer() reads it like the visible ones.
  const bool hideX = k == ModelKind::Grillage || k == ModelKind::Plate || k == ModelKind::Axisymmetric;
  const bool hideY = k == ModelKind::PlaneTruss || k == ModelKind::PlaneFrame || k == ModelKind::Grillage ||
                     k == ModelKind::Plate;
  const bool hideZ = k == ModelKind::StraightBeam || k == ModelKind::Disc || k == ModelKind::Axisymmetric;
  for (QWidget* w : {static_cast<QWidget*>(LabelX), static_cast<QWidget*>(EditX), static_cast<QWidget*>(UpDownX)})
    w->setVisible(!hideX);
  for (QWidget* w : {static_cast<QWidget*>(LabelY), static_cast<QWidget*>(EditY), static_cast<QWidget*>(UpDownY)})
    w->setVisible(!hideY);
  for (QWidget* w : {static_cast<QWidget*>(LabelZ), static_cast<QWidget*>(EditZ), static_cast<QWidget*>(UpDownZ)})
    w->setVisible(!hideZ);
  if (request.browse) {
    // Browsing disables the component edits, takes away the removal button and leaves firstFocus_
    // null, so showEvent does not place the focus.
    PanelEdits->setEnabled(false);
    SpeedButtonAnuluj->hide();
  } else {
    // The focus goes to the component that carries the default -1. No kind hides that one: the
    // three kinds with weight along Y keep Y, and the rest keep Z.
    firstFocus_ = weightAlongY(k) ? EditY : EditZ;
  }
}

void TFormCW::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  // Opening asks for variant 1 of the topic and only with the prompter on; the help button asks
  // for variant 2 regardless of that setting.
  if (context_.prompterOn && context_.showPrompterTopic)
    context_.showPrompterTopic(QString::fromUtf8("Ciężar własny"), 1);
  if (firstFocus_) firstFocus_->setFocus();
}

SelfWeightAnswer TFormCW::answer(ModalResult result) const {
  SelfWeightAnswer a;
  // A result other than OK or Abort becomes Closed, which keeps leaving the window apart from
  // removing the weight. The components and flags are filled in for each outcome, so the caller
  // must look at the end first.
  a.end = result == ModalResult::OK      ? SelfWeightEnd::OK
          : result == ModalResult::Abort ? SelfWeightEnd::Removed
                                         : SelfWeightEnd::Closed;
  const NumericEdit* edits[] = {EditX, EditY, EditZ};
  for (std::size_t i = 0; i < 3; ++i) a.versor[i] = static_cast<float>(editValue(edits[i]));
  a.addMassWeight = CheckBoxMS->isChecked();
  a.edited = edited_;
  return a;
}

TFormUsunObc::TFormUsunObc(const DialogContext& context, const DeleteSchemesRequest& request, UserInterface& ui)
    : TarvoDialog(context.owner), context_(context), request_(request), ui_(ui) {
  setObjectName("FormUsunObc");
  setWindowTitle(QString::fromUtf8("Usuwanie schematów (") + QString::number(request.items.size()) + ")");
  if (context.settings) applyDialogColour(*context.settings);
  setClientSize(330, 300);
  CheckBoxAll = checkBox(this, "CheckBoxAll", "Wszystkie", {10, 10, 110, 20});
  CheckBoxWyl = checkBox(this, "CheckBoxWyl", "Wyłączone", {10, 40, 110, 20});
  CheckBoxSt = checkBox(this, "CheckBoxSt", "Obc. stałe", {10, 64, 110, 20});
  CheckBoxZm = checkBox(this, "CheckBoxZm", "Zmienne", {10, 88, 110, 20});
  CheckBoxWar = checkBox(this, "CheckBoxWar", "Warunkowe", {10, 112, 110, 20});
  CheckBoxZal = checkBox(this, "CheckBoxZal", "Zależne", {10, 136, 110, 20});
  Label1 = namedLabel(this, "Label1", "Wybrany", {130, 6, 190, 18});
  CheckListBoxObc = named(new QListWidget(this), "CheckListBoxObc", {130, 26, 190, 226});
  CheckListBoxObc->setToolTip(QString::fromUtf8("Lista schematów obciążenia"));
  for (const std::string& item : request.items) {
    auto* row = new QListWidgetItem(utf8(item), CheckListBoxObc);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(Qt::Unchecked);
  }
  // The position of a box in categories() is the attribute number it stands for, so attribute 2
  // belongs to the third box, CheckBoxZm. A box whose attribute no scheme has is hidden.
  const auto categoryBoxes = categories();
  for (std::size_t a = 0; a < categoryBoxes.size(); ++a) {
    const bool present = std::find(request.attributes.begin(), request.attributes.end(), a) != request.attributes.end();
    categoryBoxes[a]->setVisible(present);
    connect(categoryBoxes[a], &QCheckBox::toggled, this, [this, a](bool on) {
      // The handler reads the dialog's own copy of the request, as it runs long after the
      // constructor. Row and attribute share an index, so the request needs one attribute per
      // item. Unticking a box leaves its rows ticked, so boxes ticked in turn add up.
      if (on) tickWhere([this, a](int row) { return request_.attributes[static_cast<std::size_t>(row)] == a; });
    });
  }
  connect(CheckBoxAll, &QCheckBox::toggled, this, [this](bool on) {
    if (on) tickWhere([](int) { return true; });
  });
  // A click in the list makes the list the choice.
  connect(CheckListBoxObc, &QListWidget::itemClicked, this, [this] {
    // Clearing the boxes fires their toggled handlers with false, which do nothing, so the ticks
    // in the rows survive. Ticks set by tickWhere do not emit itemClicked, so a category box does
    // not clear itself.
    CheckBoxAll->setChecked(false);
    for (QCheckBox* box : categories()) box->setChecked(false);
  });
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {10, 262, 26, 26});
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip("Porada");
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(QString::fromUtf8("Schematy/Usuń"), 2);
  });
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {150, 262, 80, 26});
  SpeedButtonAnuluj->setToolTip(QString::fromUtf8("Zamykanie okna bez dalszych działań"));
  ButtonOK = namedButton(this, "ButtonOK", "OK", {240, 262, 80, 26});
  ButtonOK->setToolTip(QString::fromUtf8("Usuwanie wybranych schematów"));
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
}

// The order is shared by the constructor, which matches it to attribute numbers, and by answer(),
// which fills the category flags from it. Reordering changes which schemes a box selects.
std::array<QCheckBox*, 5> TFormUsunObc::categories() const {
  return {CheckBoxWyl, CheckBoxSt, CheckBoxZm, CheckBoxWar, CheckBoxZal};
}

void TFormUsunObc::tickWhere(const std::function<bool(int)>& rule) {
  for (int row = 0; row < CheckListBoxObc->count(); ++row)
    if (rule(row)) CheckListBoxObc->item(row)->setCheckState(Qt::Checked);
}

void TFormUsunObc::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (context_.prompterOn && context_.showPrompterTopic)
    context_.showPrompterTopic(QString::fromUtf8("Schematy/Usuń"), 1);
}

void TFormUsunObc::ButtonOKClick() {
  closeWith(askQuestion(ui_, "Usunąć zaznaczone schematy?", "Operacja jest nieodwracalna") ? ModalResult::OK
                                                                                             : ModalResult::Abort);
}

DeleteSchemesAnswer TFormUsunObc::answer() const {
  DeleteSchemesAnswer a;
  a.all = CheckBoxAll->isChecked();
  const auto boxes = categories();
  for (std::size_t i = 0; i < boxes.size(); ++i) a.categories[i] = boxes[i]->isChecked();
  // Rows count from 0 and the reported schemes from 1: ticks in the first and third row give 1 and
  // 3. Rows ticked through a box are listed here as well as flagged by their category.
  for (int row = 0; row < CheckListBoxObc->count(); ++row)
    if (CheckListBoxObc->item(row)->checkState() == Qt::Checked) a.ticked.push_back(row + 1);
  return a;
}

}  // namespace tarvo
