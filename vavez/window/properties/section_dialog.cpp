/*
 * Shows and collects the constants of a cross-section in one modal dialog that serves for looking
 * as well as for typing. The constructor builds the controls, fills them from the request, locks
 * what may not be changed and only then connects the signals, so the filling does not count as
 * user input. Key presses record which fields were typed, the OK check refuses a zero area or
 * moment, and the answer is read from the controls afterwards. The layout follows the model kind,
 * the presence of an outline and the M button.
 */
#include "vavez/window/properties/section_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {

namespace {

constexpr const char* kScales[] = {"0x", "1x", "2x", "3x", "4x", "5x", "6x", "7x", "8x", "9x", "10x", "20x", "40x"};

// The picture panel paints through the dialog's drawing routine.
class OutlineBox : public QWidget {
 public:
  OutlineBox(QWidget* parent, const std::function<void(Canvas&, int, int)>& draw) : QWidget(parent), draw_(draw) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // Empty until the caller sets drawOutline, which can happen only after the constructor; until
    // then the panel paints nothing.
    if (!draw_) return;
    QPainter painter(this);
    PainterCanvas canvas(painter);
    draw_(canvas, width(), height());
  }

 private:
  // A reference to the dialog's own member, not a copy: the box is built while that member is
  // still empty, and a copy would never see the routine assigned later.
  const std::function<void(Canvas&, int, int)>& draw_;
};

// The read-out, the section shown on its bars (both read only) and the
// section given by hand are three uses, each explained by its own topic.
const char* sectionDialogTopic(const SectionDialogRequest& request) {
  if (request.readout) return "Parametry przekroju";
  return request.showChecked ? "Pokaż przekrój/Parametry" : "Przekrój/Parametry";
}

}  // namespace

QComboBox* magnificationList(QWidget* parent, const QRect& geometry, std::uint8_t scale) {
  auto* list = named(new QComboBox(parent), "ComboBoxSkala", geometry);
  list->setToolTip(QString::fromUtf8("Powiekszenie zarysu przekroju"));
  for (const char* s : kScales) list->addItem(s);
  // A scale that is not in the list leaves the first entry selected: 20 finds "20x", while 15
  // finds nothing and the list stays at "0x".
  if (const int i = list->findText(QString::number(scale) + "x"); i >= 0) list->setCurrentIndex(i);
  return list;
}

std::uint8_t scaleOf(const QString& text) {
  return static_cast<std::uint8_t>(std::lround(ParseReal(text.toStdString())));
}

TFormPrzekroj::TFormPrzekroj(const MaterialDialogContext& context, const SectionDialogRequest& request,
                             UserInterface& ui)
    : MaterialDialogBase(context, sectionDialogTopic(request)),
      request_(request),
      ui_(ui),
      truss_(isTruss(request.kind)) {
  setObjectName("FormPrzekroj");
  setWindowTitle(QString::fromUtf8("Parametry przekrojowe"));
  LabelOpis = namedLabel(this, "LabelOpis", "Opis", {10, 12, 40, 18});
  EditOpis = namedEdit(this, "EditOpis", {50, 10, 290, 24});
  EditOpis->setToolTip(QString::fromUtf8("Słowny opis przekroju"));

  GroupBoxPola = named(new QGroupBox(QString::fromUtf8(" Pole przekroju "), this), "GroupBoxPola", {10, 42, 160, 110});
  GroupBoxMB = named(new QGroupBox(QString::fromUtf8(" Momenty bezwładności "), this), "GroupBoxMB", {180, 42, 160, 110});
  const auto edit = [this](QWidget* parent, const char* name, const char* label, const char* hint, int top,
                           QLabel** labelOut) {
    // Skipping the four letters of Edit turns EditAy into LabelAy, so every name passed in has to
    // begin with Edit.
    QLabel* l = namedLabel(parent, (std::string("Label") + (name + 4)).c_str(), label, {8, top + 3, 30, 18});
    if (labelOut) *labelOut = l;
    auto* e = named(new NumericEdit(parent), name, {40, top, 110, 24});
    if (hint) e->setToolTip(QString::fromUtf8(hint));
    // The handler captures its own field, which lets one EditKeyPress serve them all and still
    // know the unit and the field to mark.
    e->setKeyPressHandler([this, e](char& key) { EditKeyPress(e, key); });
    return e;
  };
  EditA = edit(GroupBoxPola, "EditA", "A", "Pole przekroju poprzecznego", 20, &LabelA);
  EditAy = edit(GroupBoxPola, "EditAy", "Ay", "Pole na ścinanie w kierunku y`", 50, &LabelAy);
  EditAz = edit(GroupBoxPola, "EditAz", "Az", "Pole na ścinanie w kierunku z`", 80, &LabelAz);
  EditJs = edit(GroupBoxMB, "EditJs", "Js", "Moment odporności na skręcanie", 20, nullptr);
  EditJy = edit(GroupBoxMB, "EditJy", "Jy", nullptr, 50, nullptr);
  EditJz = edit(GroupBoxMB, "EditJz", "Jz", nullptr, 80, nullptr);
  Label2 = namedLabel(this, "Label2", "Obwód", {10, 163, 50, 18});
  EditObw = named(new NumericEdit(this), "EditObw", {60, 160, 110, 24});
  EditObw->setToolTip(QString::fromUtf8("Obwód przekroju"));
  EditObw->setKeyPressHandler([this](char& key) { EditKeyPress(EditObw, key); });

  PanelPrzP = named(new QFrame(this), "PanelPrzP", {350, 10, 150, 150});
  PanelPrzP->setFrameShape(QFrame::Panel);
  PanelPrzP->setFrameShadow(QFrame::Sunken);
  PaintBoxPrzP = named(new OutlineBox(PanelPrzP, drawOutline), "PaintBoxPrzP", {2, 2, 146, 146});
  SpeedButtonPrz = named(new QToolButton(this), "SpeedButtonPrz", {350, 165, 25, 25});
  SpeedButtonPrz->setText("M");
  SpeedButtonPrz->setCheckable(true);
  SpeedButtonPrz->setToolTip(QString::fromUtf8("Pełny zakres"));
  ComboBoxSkala = magnificationList(this, {380, 165, 60, 24}, request.scale);
  CheckBoxUklad = named(new QCheckBox(QString::fromUtf8("Układ"), this), "CheckBoxUklad", {445, 165, 60, 24});
  CheckBoxUklad->setToolTip(QString::fromUtf8("Układ współrzędnych belki"));

  ButtonOK = namedButton(this, "ButtonOK", "OK", {270, 200, 70, 25});
  ButtonOK->setAutoDefault(false);
  SpeedButtonAnuluj = named(new QToolButton(this), "SpeedButtonAnuluj", {190, 200, 70, 25});
  SpeedButtonAnuluj->setText("Anuluj");
  SpeedButtonRys = named(new QToolButton(this), "SpeedButtonRys", {110, 200, 70, 25});
  SpeedButtonRys->setText("Rysuj");
  SpeedButtonHelp = helpButton({10, 200, 25, 25});

  // The edits show the current section's constants (a new section starts
  // from the last current one); a read-out of a turned bar exchanges the
  // axes.
  const TSectionRec& r = request.record;
  const auto show = [this](NumericEdit* e, double value, const char* unit) {
    e->showValue(value, utf8(FormatReal(RealMode::Variable, 8, value, 2, context_.format) + unit));
  };
  EditOpis->setText(utf8(r.name));
  if (request.count > 0) {
    // Only a read-out swaps the axes: for a record with Jy 800 and Jz 100 the fields then show Jy
    // 100 and Jz 800, and Ay and Az change places likewise. Area, torsion and perimeter do not
    // depend on the axes.
    const bool swap = request.readout && request.swapAxes;
    show(EditA, r.area, " cm^2");
    show(EditAy, swap ? r.shearAreaZ : r.shearAreaY, " cm^2");
    show(EditAz, swap ? r.shearAreaY : r.shearAreaZ, " cm^2");
    show(EditJs, r.torsionConstant, " cm^4");
    show(EditJy, swap ? r.inertiaZ : r.inertiaY, " cm^4");
    show(EditJz, swap ? r.inertiaY : r.inertiaZ, " cm^4");
    show(EditObw, r.perimeter, " cm");
  } else {
    // Starting values for a model without sections. Area and moments begin at 1 because
    // ButtonOKClick refuses zero there; shear areas and perimeter may stay 0.
    EditA->setText("1 cm^2");
    EditAy->setText("0 cm^2");
    EditAz->setText("0 cm^2");
    for (NumericEdit* e : {EditJs, EditJy, EditJz}) e->setText("1 cm^4");
    EditObw->setText("0 cm");
  }
  // A truss has no use for a shear area here, so the Az field is given over to the perimeter. This
  // has to follow the filling above, which put the shear area and its unit into the same field.
  if (truss_) {
    LabelAz->setText("Ob");
    EditAz->setToolTip(QString::fromUtf8("Obwód zewnętrzny"));
    show(EditAz, request.count > 0 ? r.perimeter : 0, " cm");
  }
  // Without an outline the button is hidden and could not be pressed, so it must be on: layOut
  // takes its state as the sign to show the fields.
  SpeedButtonPrz->setChecked(request.hasContours ? request.fullRange : true);
  // Locking covers the constants only; the description stays editable, so a section shown on its
  // bars can still be renamed.
  const bool locked = request.readout || request.showChecked;
  GroupBoxPola->setEnabled(!locked);
  GroupBoxMB->setEnabled(!locked);
  EditObw->setReadOnly(locked);
  if (request.readout) SpeedButtonAnuluj->hide();
  // The section shown on its bars can be drawn while the dialog is open.
  SpeedButtonRys->setVisible(request.readout || request.showChecked);
  if (request.showChecked) {
    setWindowTitle(utf8("Przekrój nr: " + std::to_string(request.number) + " (" + r.name + ")"));
    SpeedButtonAnuluj->setVisible(request.oneByOne);
    CheckBoxUklad->setChecked(request.drawAxes);
  }
  layOut();

  connect(EditOpis, &QLineEdit::textEdited, this, [this] {
    if (filled_) edited_ = true;
  });
  connect(EditOpis, &QLineEdit::returnPressed, this, [this] { ButtonOK->setFocus(); });
  connect(SpeedButtonPrz, &QToolButton::clicked, this, [this] { SpeedButtonPrzClick(); });
  connect(ComboBoxSkala, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (filled_ && onScale) onScale(scaleOf(text));
  });
  connect(CheckBoxUklad, &QCheckBox::toggled, this, [this](bool on) {
    if (filled_ && onAxes) onAxes(on);
  });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(SpeedButtonRys, &QToolButton::clicked, this, [this] {
    if (onDraw) onDraw();
  });
  if (context.settings) applyDialogColour(*context.settings);
  filled_ = true;
}

// Run once at the end of the filling and again at each press of the M button. Three widths result:
// 510 with outline and fields, 160 for the outline alone, 350 for the fields without an outline.
void TFormPrzekroj::layOut() {
  const bool outline = request_.hasContours;
  PanelPrzP->setVisible(outline);
  SpeedButtonPrz->setVisible(outline);
  const bool full = SpeedButtonPrz->isChecked();
  const bool scaleShown = outline && request_.showChecked && request_.kind > ModelKind::SpaceTruss;
  ComboBoxSkala->setVisible(scaleShown);
  CheckBoxUklad->setVisible(!truss_ && request_.showChecked);
  LabelOpis->setVisible(full);
  EditOpis->setVisible(full);
  GroupBoxPola->setVisible(full);
  GroupBoxMB->setVisible(full && !truss_);
  Label2->setVisible(full && !truss_);
  EditObw->setVisible(full && !truss_);
  LabelAy->setVisible(!truss_);
  EditAy->setVisible(!truss_);
  // The picture alone is narrow: "M", the magnification and the buttons
  // move under it (the buttons in two rows), so none of them is cut off.
  const bool narrow = outline && !full;
  setClientSize(outline ? (full ? 510 : 160) : 350, narrow ? 265 : 235);
  PanelPrzP->move(narrow ? 5 : 350, 10);
  SpeedButtonPrz->move(narrow ? 5 : 350, 165);
  ComboBoxSkala->move(narrow ? 35 : 380, 165);
  // Without an outline "Układ" stands beside the perimeter.
  CheckBoxUklad->move(narrow ? 100 : (outline ? 445 : 190), outline ? 165 : 160);
  SpeedButtonHelp->move(narrow ? 5 : 10, 200);
  ButtonOK->move(narrow ? 85 : 270, 200);
  SpeedButtonRys->move(narrow ? 5 : 110, narrow ? 230 : 200);
  SpeedButtonAnuluj->move(narrow ? 85 : 190, narrow ? 230 : 200);
}

void TFormPrzekroj::SpeedButtonPrzClick() { layOut(); }

NumericEdit* TFormPrzekroj::editOf(SectionField field) const {
  switch (field) {
    case SectionField::A: return EditA;
    case SectionField::Ay: return EditAy;
    case SectionField::Az: return EditAz;
    case SectionField::Js: return EditJs;
    case SectionField::Jy: return EditJy;
    case SectionField::Jz: return EditJz;
    case SectionField::Perimeter: return truss_ ? EditAz : EditObw;
  }
  return EditA;
}

const char* TFormPrzekroj::unitOf(const NumericEdit* e) const {
  // The truss case comes first; tested later, EditAz would get the unit of an area.
  if (e == EditObw || (truss_ && e == EditAz)) return " cm";
  if (e == EditA || e == EditAy || e == EditAz) return " cm^2";
  return " cm^4";
}

void TFormPrzekroj::EditKeyPress(NumericEdit* edit, char& key) {
  filterNumericKeyWithBeep(kUnsignedRealKeys, key);
  if (key == 0) return;
  if (key != kEnterKey) {
    edited_ = true;
    // The loop goes on after a match because in a truss EditAz stands for both Az and Perimeter,
    // and both are then marked as typed.
    for (int f = 0; f < kSectionFieldCount; ++f)
      if (editOf(static_cast<SectionField>(f)) == edit) typed_[static_cast<std::size_t>(f)] = true;
    return;
  }
  // Enter is used up here and is no edit: the entry is rewritten with its unit, so 12 typed for Jy
  // gets cm^4, and the focus moves on.
  key = 0;
  edit->setText(utf8(FormatReal(RealMode::Variable, 8, editValue(edit), 2, context_.format) +
                     unitOf(edit)));
  ButtonOK->setFocus();
}

void TFormPrzekroj::ButtonOKClick() {
  // A value of 1 gets these fields past the zero checks below; in a truss the moment fields are
  // hidden and could not be corrected by hand. Text set this way does not go through EditKeyPress,
  // so typed_ stays as it was.
  if (request_.kind <= ModelKind::PlaneFrame) EditJs->setText("1");
  if (truss_) EditJy->setText("1"), EditJz->setText("1");
  const auto zero = [](const NumericEdit* e) { return editValue(e) == 0; };
  const auto refuse = [this](NumericEdit* e, const char* text, const char* second) {
    showWarning(ui_, text, second);
    e->setFocus();
  };
  // The first zero found ends the click with a warning and the focus in that field; the dialog
  // stays open.
  if (zero(EditA)) return refuse(EditA, "Pole nie może być zerowe", "");
  if (zero(EditJs)) return refuse(EditJs, "Moment na skręcanie", "nie może być zerowy");
  if (zero(EditJy)) return refuse(EditJy, "Moment bezwładności", "nie może być zerowy");
  if (zero(EditJz)) return refuse(EditJz, "Moment bezwładności", "nie może być zerowy");
  closeWith(ModalResult::OK);
}

SectionDialogAnswer TFormPrzekroj::answer() const {
  SectionDialogAnswer a;
  a.name = EditOpis->text().toStdString();
  a.edited = edited_;
  a.typed = typed_;
  a.fullRange = SpeedButtonPrz->isChecked();
  a.scale = scaleOf(ComboBoxSkala->currentText());
  const auto value = [](const NumericEdit* e) { return editValue(e); };
  a.values[static_cast<std::size_t>(SectionField::A)] = value(EditA);
  a.values[static_cast<std::size_t>(SectionField::Perimeter)] = value(editOf(SectionField::Perimeter));
  // For a truss the remaining values stay empty; only the area and the perimeter, read from
  // EditAz, are given.
  if (!truss_) {
    for (SectionField f : {SectionField::Ay, SectionField::Az, SectionField::Js, SectionField::Jy, SectionField::Jz})
      a.values[static_cast<std::size_t>(f)] = value(editOf(f));
    // The shear areas and the perimeter count only while they are shown.
    if (GroupBoxPola->isHidden()) {
      a.values[static_cast<std::size_t>(SectionField::Ay)].reset();
      a.values[static_cast<std::size_t>(SectionField::Az)].reset();
    }
    // isHidden reports a field hidden by layOut itself; isVisible would be false for every field
    // once the dialog is closed, which is when the answer is read. With only the outline shown,
    // Ay, Az and the perimeter go out empty while A, Js, Jy and Jz keep their values.
    if (EditObw->isHidden()) a.values[static_cast<std::size_t>(SectionField::Perimeter)].reset();
  }
  return a;
}

}  // namespace tarvo
