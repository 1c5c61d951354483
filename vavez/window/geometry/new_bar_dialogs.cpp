/*
 * Holds the two dialogs that set how new bars are drawn: one for a node at a distance or a
 * division into parts, with material and section, and one for division, grid, length limit and
 * hinges. Both open from EditorState and store their choices there on "OK". They share
 * divisionSettings and NewBarDivisions, so the choice stored by one shows up in the other.
 * EditNewBarProperties and EditBarDrawingSettings show them and, after "OK", bring the menu ticks
 * of the window into line through applyToWindow.
 */
#include "vavez/window/geometry/new_bar_dialogs.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "jobfiles/bound_files.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/geometry/new_bars.h"
#include "vavez/window/main_window.h"
#include "common/ui/metre_edits.h"

namespace tarvo {

namespace {

using namespace edits;

bool showsAxisChoice(ModelKind kind) { return kind == ModelKind::SpaceFrame || kind == ModelKind::Solid; }

}  // namespace

TFormPrzRamy::TFormPrzRamy(EditorState& state, const MaterialSectionNames& names, UserInterface& ui,
                           const Settings* settings, QWidget* owner)
    : TarvoDialog(owner), s_(state), ui_(ui) {
  setObjectName("FormPrzRamy");
  setWindowTitle("Dodaj belki");
  if (settings) applyDialogColour(*settings);
  TJobHeaderRec& h = s_.store.header;
  DivisionSettings& d = s_.data.divisionSettings;
  // Either list makes room for the material and section group: `left` becomes 250 instead of 10
  // and the window 490 wide instead of 250. A list without a value means that the job has no such
  // file.
  const bool group = names.materials || names.sections;
  const int left = group ? 250 : 10;
  setClientSize(left + 240, 250);

  ButtonOK = namedButton(this, "ButtonOK", "OK", {left + 150, 216, 80, 26});
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {left + 60, 216, 80, 26});
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {left, 216, 26, 26});
  SpeedButtonHelp->setText("?");
  connectHelpButton(SpeedButtonHelp);

  CheckBoxWez = checkBox(this, "CheckBoxWez", "Węzeł", {left, 10, 80, 20});
  namedLabel(this, "LabelWez", "Odl.od pocz.", {left + 84, 10, 80, 20});
  // Replaces a zero in the state itself, so the 1 m stays there even after "Anuluj". The minimal
  // bar length below is treated the same way, with 0.01 m.
  if (d.NodeDistance == 0) d.NodeDistance = 1.0;
  EditWez = numericEdit(this, "EditWez", {left + 84, 32, 80, 22}, metres(d.NodeDistance, 2),
                        "Odległość od początkowego węzła");
  // The lambda refers to the header in the state, not to the local name `h`, so it stays valid
  // after the constructor and gives the minimum as it is when called.
  UpDownWez = realUpDown(this, "UpDownWez", EditWez, 0.1, [&h] { return static_cast<double>(h.minBarLength); });
  RadioButtonM = radio(this, "RadioButtonM", "M", {left, 58, 40, 20});
  RadioButtonX = radio(this, "RadioButtonX", "X", {left + 44, 58, 40, 20});
  RadioButtonY = radio(this, "RadioButtonY", "Y", {left + 88, 58, 40, 20});
  RadioButtonZ = radio(this, "RadioButtonZ", "Z", {left + 132, 58, 40, 20});
  // Keeps these four exclusive among themselves, apart from the three axis buttons further down,
  // which get a group of their own.
  auto* measure = new QButtonGroup(this);
  for (QRadioButton* r : {RadioButtonM, RadioButtonX, RadioButtonY, RadioButtonZ}) measure->addButton(r);
  CheckBoxPodz = checkBox(this, "CheckBoxPodz", "Podział", {left, 90, 80, 20});
  EditPodz = numericEdit(this, "EditPodz", {left + 84, 90, 60, 22}, "1", "Podział wybranego odcinka");
  UpDownPodz = named(new UpDown(this), "UpDownPodz", {left + 144, 90, 16, 22});
  UpDownPodz->setAssociate(EditPodz);
  UpDownPodz->setRange(1, 1000000);
  namedLabel(this, "LabelDlMin", "Minimalna dl. elementu", {left, 120, 160, 20});
  if (h.minBarLength == 0) h.minBarLength = 0.01f;
  EditDlMin = numericEdit(this, "EditDlMin", {left + 84, 142, 80, 22}, metres(h.minBarLength, 2));
  UpDownDlMin = realUpDown(this, "UpDownDlMin", EditDlMin, 0.1, [] { return 0.1; });
  CheckBoxCiagle = checkBox(this, "CheckBoxCiagle", "Ciągle", {left, 176, 80, 20});
  CheckBoxPrg = checkBox(this, "CheckBoxPrg", "Przeguby", {left + 90, 176, 100, 20});
  // The box says "continuous" and the state says "one bar at a time", so the value is inverted
  // here and again in ButtonOKClick.
  CheckBoxCiagle->setChecked(!s_.data.OneBarAtATime);
  CheckBoxPrg->setChecked(s_.data.HingesOnNewBars);
  // A positive count means that a division was stored earlier, so its mode is shown again.
  // Otherwise only the measure along M is preset.
  if (s_.data.NewBarDivisions > 0) {
    CheckBoxWez->setChecked(d.NodeAtDistance);
    QRadioButton* axis[] = {RadioButtonM, RadioButtonX, RadioButtonY, RadioButtonZ};
    // MeasureAxis 0 to 3 stands for M, X, Y and Z, in the order of the array. The min keeps a
    // larger stored value inside it, so that one selects Z.
    axis[std::min<int>(d.MeasureAxis, 3)]->setChecked(true);
    CheckBoxPodz->setChecked(!d.NodeAtDistance);
    EditPodz->setText(QString::number(s_.data.NewBarDivisions));
  } else {
    RadioButtonM->setChecked(true);
  }

  GroupBoxMatPrz = named(new QGroupBox(this), "GroupBoxMatPrz", {10, 4, 230, 206});
  LabelMat = namedLabel(GroupBoxMatPrz, "LabelMat", "Materiał", {8, 12, 200, 18});
  ComboBoxMat = named(new QComboBox(GroupBoxMatPrz), "ComboBoxMat", {8, 32, 214, 22});
  LabelPrz = namedLabel(GroupBoxMatPrz, "LabelPrz", "Przekrój", {8, 62, 200, 18});
  ComboBoxPrz = named(new QComboBox(GroupBoxMatPrz), "ComboBoxPrz", {8, 82, 214, 22});
  LabelKierunek = namedLabel(GroupBoxMatPrz, "LabelKierunek", "Kierunek osi y` przekroju", {8, 116, 214, 18});
  RadioButtonOsX = radio(GroupBoxMatPrz, "RadioButtonOsX", "X", {8, 138, 40, 20}, "Zgodny z osią X");
  RadioButtonOsY = radio(GroupBoxMatPrz, "RadioButtonOsY", "Y", {52, 138, 40, 20}, "Zgodny z osią Y");
  RadioButtonOsZ = radio(GroupBoxMatPrz, "RadioButtonOsZ", "Z", {96, 138, 40, 20}, "Zgodny z osią Z");
  auto* direction = new QButtonGroup(this);
  for (QRadioButton* r : {RadioButtonOsX, RadioButtonOsY, RadioButtonOsZ}) direction->addButton(r);
  fillMaterialSectionCombos(ComboBoxMat, ComboBoxPrz, names);
  // The stored numbers start at 1 and the combo at 0: material 3 selects index 2. A stored 0 means
  // none chosen yet and shows the first entry.
  if (names.materials) ComboBoxMat->setCurrentIndex(d.NewBarMaterial > 0 ? d.NewBarMaterial - 1 : 0);
  ComboBoxMat->setVisible(names.materials.has_value());
  LabelMat->setVisible(names.materials.has_value());
  if (names.sections) ComboBoxPrz->setCurrentIndex(d.NewBarSection > 0 ? d.NewBarSection - 1 : 0);
  ComboBoxPrz->setVisible(names.sections.has_value());
  LabelPrz->setVisible(names.sections.has_value());
  const ModelKind kind = s_.store.modelKind();
  // The direction of the section's axis is asked only when the model kind has a choice and the job
  // has sections.
  const bool axisChoice = showsAxisChoice(kind) && h.sectionCount > 0;
  for (QWidget* w : std::initializer_list<QWidget*>{LabelKierunek, RadioButtonOsX, RadioButtonOsY, RadioButtonOsZ})
    w->setVisible(axisChoice);
  // A stored 0 means not chosen yet: the default is then Z (3) for space frames and solids and Y
  // (2) for the other kinds. It is set even when the buttons are hidden.
  const std::uint8_t axisCode = d.SectionAxis != 0 ? d.SectionAxis : (showsAxisChoice(kind) ? 3 : 2);
  (axisCode == 1 ? RadioButtonOsX : axisCode == 2 ? RadioButtonOsY : RadioButtonOsZ)->setChecked(true);
  GroupBoxMatPrz->setVisible(group);

  // On Enter a zero distance turns into 1 m, so the refusal of zero in ButtonOKClick is not met on
  // that way.
  onKeys(EditWez, kUnsignedRealKeys, ButtonOK, [this] {
    const double v = valueOf(EditWez);
    EditWez->setText(metres(v == 0 ? 1.0 : v, 4));
  });
  onKeys(EditPodz, kUnsignedIntegerKeys, ButtonOK);
  // A zero here goes back to the minimum held in the header, which the constructor has made
  // non-zero.
  onKeys(EditDlMin, kUnsignedRealKeys, ButtonOK, [this] {
    const double v = valueOf(EditDlMin);
    EditDlMin->setText(metres(v == 0 ? static_cast<double>(s_.store.header.minBarLength) : v, 4));
  });
  connect(CheckBoxWez, &QCheckBox::clicked, this, [this] { CheckBoxWezClick(); });
  connect(CheckBoxPodz, &QCheckBox::clicked, this, [this] { CheckBoxPodzClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  enableModes();
}

// Goes by CheckBoxWez alone. That is enough because the two click handlers keep CheckBoxPodz
// opposite to it.
void TFormPrzRamy::enableModes() {
  const bool node = CheckBoxWez->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{EditWez, UpDownWez, RadioButtonM, RadioButtonX, RadioButtonY, RadioButtonZ})
    w->setEnabled(node);
  for (QWidget* w : std::initializer_list<QWidget*>{EditPodz, UpDownPodz, EditDlMin, UpDownDlMin}) w->setEnabled(!node);
}

// setChecked does not emit clicked, so this handler and the one below do not call each other in
// turn.
void TFormPrzRamy::CheckBoxWezClick() {
  CheckBoxPodz->setChecked(!CheckBoxWez->isChecked());
  enableModes();
}

void TFormPrzRamy::CheckBoxPodzClick() {
  CheckBoxWez->setChecked(!CheckBoxPodz->isChecked());
  enableModes();
}

// The checks come before the division settings are touched. A failed one warns, puts a usable text
// in the edit and returns, which leaves the dialog open.
void TFormPrzRamy::ButtonOKClick() {
  TJobHeaderRec& h = s_.store.header;
  const bool node = CheckBoxWez->isChecked();
  const double distance = valueOf(EditWez);
  // Zero is refused only in the node mode; in the division mode this edit is disabled and its
  // value is not used.
  if (node && distance == 0) {
    showWarning(ui_, "Nie może być zerowa odległość");
    EditWez->setText("1 m");
    return;
  }
  // toInt gives 0 for an empty text, for one that is no number and for one too large for an int,
  // so all of these end in the zero check below.
  const int parts = EditPodz->text().toInt();
  if (!node) {
    if (valueOf(EditDlMin) == 0) {
      showWarning(ui_, "Nie może być zerowa długość");
      if (h.minBarLength == 0) h.minBarLength = 0.01f;
      EditDlMin->setText(metres(h.minBarLength, 4));
      return;
    }
    if (parts == 0) {
      showWarning(ui_, "Nie może być zerowy podział");
      EditPodz->setText("1");
      return;
    }
  }
  DivisionSettings& d = s_.data.divisionSettings;
  // Starts from fresh settings, so a length limit or a last part stored by the other dialog is
  // dropped. Material, section and axis also fall back to their defaults when the group below is
  // hidden.
  d = DivisionSettings{};
  d.EqualParts = false;
  d.NodeAtDistance = node;
  // A node at a distance is stored as a division in two whose first part has that length: 1.5 m
  // gives FirstPart 1.5 with 2 divisions and EqualParts false. A plain division of 4 gives 4
  // divisions with EqualParts true.
  if (node) {
    d.FirstPart = distance;
    s_.data.NewBarDivisions = 2;
  } else {
    s_.data.NewBarDivisions = parts;
    d.EqualParts = true;
  }
  d.MeasureAxis = RadioButtonX->isChecked() ? 1 : RadioButtonY->isChecked() ? 2 : RadioButtonZ->isChecked() ? 3 : 0;
  // isVisibleTo tells whether the group itself was hidden by the constructor, even while the
  // dialog is not on screen; isVisible would be false then.
  if (GroupBoxMatPrz->isVisibleTo(this)) {
    // Back to numbers from 1: the first entry is stored as 1, and 0 says that the list had no
    // entries.
    d.NewBarMaterial = ComboBoxMat->count() > 0 ? ComboBoxMat->currentIndex() + 1 : 0;
    d.NewBarSection = ComboBoxPrz->count() > 0 ? ComboBoxPrz->currentIndex() + 1 : 0;
    d.SectionAxis = RadioButtonOsX->isChecked() ? 1 : RadioButtonOsY->isChecked() ? 2 : 3;
  }
  s_.data.OneBarAtATime = !CheckBoxCiagle->isChecked();
  s_.data.HingesOnNewBars = CheckBoxPrg->isChecked();
  closeWith(ModalResult::OK);
}

// Opens at one of two widths: SpeedButtonM adds the group with the length limit, the end parts and
// the hinges. FormActivate does the switching.
TFormZmianyRamy::TFormZmianyRamy(EditorState& state, const Settings* settings, QWidget* owner)
    : TarvoDialog(owner), s_(state) {
  setObjectName("FormZmianyRamy");
  setWindowTitle("Ustalenia");
  if (settings) applyDialogColour(*settings);
  TJobHeaderRec& h = s_.store.header;
  const DivisionSettings& d = s_.data.divisionSettings;
  setClientSize(400, 250);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {310, 216, 80, 26});
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {220, 216, 80, 26});
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {10, 216, 26, 26});
  SpeedButtonHelp->setText("?");
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonM = named(new QToolButton(this), "SpeedButtonM", {40, 216, 26, 26});
  SpeedButtonM->setText("M");
  SpeedButtonM->setCheckable(true);

  namedLabel(this, "LabelDlMin", "Minimalna dł. elementu", {10, 10, 160, 18});
  EditDlMin = numericEdit(this, "EditDlMin", {10, 30, 80, 22}, metres(h.minBarLength, 2));
  realUpDown(this, "UpDownDlMin", EditDlMin, 0.1, [] { return 0.1; });
  namedLabel(this, "LabelPodz", "Podział", {10, 60, 80, 18});
  EditPodz = numericEdit(this, "EditPodz", {10, 80, 60, 22}, "1");
  auto* upDownPodz = named(new UpDown(this), "UpDownPodz", {70, 80, 16, 22});
  upDownPodz->setAssociate(EditPodz);
  upDownPodz->setRange(1, 1000000);
  CheckBoxRowno = checkBox(this, "CheckBoxRowno", "Równo", {100, 80, 80, 20});
  CheckBoxOdcinek = checkBox(this, "CheckBoxOdcinek", "Odcinek", {10, 110, 90, 20});
  CheckBoxOdcinek->setChecked(s_.data.OneBarAtATime);

  GroupBoxSiatka = named(new QGroupBox(this), "GroupBoxSiatka", {10, 136, 180, 74});
  CheckBoxSiatka = checkBox(GroupBoxSiatka, "CheckBoxSiatka", "Siatka", {8, 8, 80, 20});
  EditdX = numericEdit(GroupBoxSiatka, "EditdX", {8, 34, 60, 22}, {}, "Poziomy rozstaw między punktami");
  EditdY = numericEdit(GroupBoxSiatka, "EditdY", {92, 34, 60, 22}, {}, "Pionowy rozstaw między punktami");
  realUpDown(GroupBoxSiatka, "UpDowndX", EditdX, 0.1, [] { return 0.1; });
  realUpDown(GroupBoxSiatka, "UpDowndY", EditdY, 0.1, [] { return 0.1; });

  GroupBoxDodat = named(new QGroupBox(this), "GroupBoxDodat", {200, 4, 190, 206});
  CheckBoxDl = checkBox(GroupBoxDodat, "CheckBoxDl", "długość", {8, 8, 100, 20});
  EditDlMax = numericEdit(GroupBoxDodat, "EditDlMax", {8, 30, 80, 22}, metres(d.MaxPartLength, 2),
                          "Maksymalna długość elementu");
  realUpDown(GroupBoxDodat, "UpDownDlMax", EditDlMax, 1, [] { return 1.0; });
  auto belowMinimumIsZero = [] { return 0.0; };
  namedLabel(GroupBoxDodat, "LabelOdcP", "Pierwszy", {8, 60, 80, 18});
  EditOdcP = numericEdit(GroupBoxDodat, "EditOdcP", {8, 80, 80, 22}, metres(d.FirstPart, 2), "Długość pierwszego odcinka");
  realUpDown(GroupBoxDodat, "UpDownOdcP", EditOdcP, 0.1, belowMinimumIsZero);
  namedLabel(GroupBoxDodat, "LabelOdcO", "Ostatni", {8, 108, 80, 18});
  EditOdcO = numericEdit(GroupBoxDodat, "EditOdcO", {8, 128, 80, 22}, metres(d.LastPart, 2), "Długość ostatniego odcinka");
  realUpDown(GroupBoxDodat, "UpDownOdcO", EditOdcO, 0.1, belowMinimumIsZero);
  CheckBoxPrg = checkBox(GroupBoxDodat, "CheckBoxPrg", "Przeguby", {8, 160, 90, 20});
  LabelPrg = namedLabel(GroupBoxDodat, "LabelPrg", "na końcach", {100, 160, 80, 20});
  // Opens with the current choice, so "OK" alone keeps it.
  CheckBoxPrg->setChecked(s_.data.HingesOnNewBars);

  // Only a division stored earlier is shown; otherwise the count stays at "1" and the length limit
  // and the wide layout are not taken from the settings.
  if (s_.data.NewBarDivisions > 0) {
    EditPodz->setText(QString::number(s_.data.NewBarDivisions));
    CheckBoxDl->setChecked(d.LengthLimit);
    SpeedButtonM->setChecked(d.ExtendedDivision);
  }
  CheckBoxSiatka->setChecked(s_.data.GridSnap);
  // Zero grid steps get defaults in the header at once, before "OK". With nodes present they are
  // 0.3 m; in an empty model they are a tenth of the start area, so a width of 12 gives 1.2.
  if (h.nodeCount > 0) {
    if (h.gridStepH == 0) h.gridStepH = 0.3f;
    if (h.gridStepV == 0) h.gridStepV = 0.3f;
  } else {
    if (h.gridStepH == 0) h.gridStepH = static_cast<float>(s_.data.StartAreaWidth / 10);
    if (h.gridStepV == 0) h.gridStepV = static_cast<float>(s_.data.StartAreaHeight / 10);
  }
  EditdX->setText(metres(h.gridStepH, 2, "m"));
  EditdY->setText(metres(h.gridStepV, 2, "m"));
  CheckBoxRowno->setChecked(d.EqualParts);
  // Also called directly below, since the clicked signal that it is connected to does not come
  // from setChecked.
  auto enableGrid = [this] { EditdX->setEnabled(CheckBoxSiatka->isChecked()); EditdY->setEnabled(CheckBoxSiatka->isChecked()); };
  enableGrid();

  for (NumericEdit* e : {EditDlMin, EditDlMax, EditOdcP, EditOdcO, EditdX, EditdY})
    onKeys(e, kUnsignedRealKeys, ButtonOK, [e] { e->setText(e->text() + " m"); });
  onKeys(EditPodz, kUnsignedIntegerKeys, ButtonOK);
  connect(CheckBoxSiatka, &QCheckBox::clicked, this, enableGrid);
  connect(CheckBoxRowno, &QCheckBox::clicked, this, [this] { CheckBoxRownoClick(); });
  connect(CheckBoxDl, &QCheckBox::clicked, this, [this] { CheckBoxDlClick(); });
  connect(SpeedButtonM, &QToolButton::clicked, this, [this] { FormActivate(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  // Settle the enabled states and the layout for the opening values, because the setChecked calls
  // above did not run the click handlers.
  CheckBoxRownoClick();
  FormActivate();
}

// Lays the dialog out anew. Besides the constructor, each click on SpeedButtonM calls it, so it
// must bear being run many times.
void TFormZmianyRamy::FormActivate() {
  const TJobHeaderRec& h = s_.store.header;
  // The grid can be set only in view projections 1 to 3. When the group is hidden its tick and
  // steps remain, and ButtonOKClick still reads them.
  GroupBoxSiatka->setVisible(h.viewProjection >= 1 && h.viewProjection <= 3);
  GroupBoxDodat->setVisible(SpeedButtonM->isChecked());
  EditDlMax->setEnabled(CheckBoxDl->isChecked());
  // Leans on the order of ModelKind: the kinds up to and including SpaceTruss get no hinge box. A
  // new kind put into the enumeration has to respect this.
  const bool hinges = h.kind() > ModelKind::SpaceTruss;
  CheckBoxPrg->setVisible(hinges);
  LabelPrg->setVisible(hinges);
  const bool wide = SpeedButtonM->isChecked();
  setClientSize(wide ? 400 : 200, 250);
  // The buttons follow the width, so "OK" and "Anuluj" stay on the narrow
  // window too.
  if (wide) {
    SpeedButtonAnuluj->setGeometry(220, 216, 80, 26);
    ButtonOK->setGeometry(310, 216, 80, 26);
  } else {
    // Within a width of 200 "Anuluj" takes 72 to 132 and "OK" 136 to 192, clear of SpeedButtonM,
    // which ends at 66.
    SpeedButtonAnuluj->setGeometry(72, 216, 60, 26);
    ButtonOK->setGeometry(136, 216, 56, 26);
  }
}

// The first and last part can be typed when the parts need not be equal, or when a length limit is
// on, whatever the tick for equal parts says.
void TFormZmianyRamy::CheckBoxRownoClick() {
  const bool free = !CheckBoxRowno->isChecked() || CheckBoxDl->isChecked();
  EditOdcP->setEnabled(free);
  EditOdcO->setEnabled(free);
}

// A limit disables the choice of equal parts without clearing its tick, so ButtonOKClick still
// stores it. The last call is needed because the end parts depend on both boxes.
void TFormZmianyRamy::CheckBoxDlClick() {
  const bool limit = CheckBoxDl->isChecked();
  CheckBoxRowno->setEnabled(!limit);
  EditDlMax->setEnabled(limit);
  // Brings in the limit last stored. That is 0 when the previous "OK" had no limit, and the user
  // then has to type one.
  if (limit) EditDlMax->setText(metres(s_.data.MaxElementLength, 2));
  CheckBoxRownoClick();
}

// Unlike the other dialog, this one refuses nothing: it stores what the edits give and closes each
// time.
void TFormZmianyRamy::ButtonOKClick() {
  TJobHeaderRec& h = s_.store.header;
  DivisionSettings& d = s_.data.divisionSettings;
  d.ExtendedDivision = SpeedButtonM->isChecked();
  s_.data.NewBarDivisions = EditPodz->text().toInt();
  d.EqualParts = CheckBoxRowno->isChecked();
  s_.data.OneBarAtATime = CheckBoxOdcinek->isChecked();
  if (h.minBarLength == 0) h.minBarLength = static_cast<float>(valueOf(EditDlMin));
  if (h.minBarLength == 0) h.minBarLength = 0.1f;
  d.FirstPart = valueOf(EditOdcP);
  d.LastPart = valueOf(EditOdcO);
  s_.data.GridSnap = CheckBoxSiatka->isChecked();
  // With snapping off the steps in the header are left alone.
  if (s_.data.GridSnap) {
    double x = valueOf(EditdX), y = valueOf(EditdY);
    // A single zero step takes the other's value: 0 and 0.5 give 0.5 for both.
    if (x == 0) x = y;
    if (y == 0) y = x;
    h.gridStepH = static_cast<float>(x);
    h.gridStepV = static_cast<float>(y);
    // When both steps are zero nothing could be filled in, so snapping is turned off despite the
    // tick.
    s_.data.GridSnap = x > 0 && y > 0;
  }
  d.LengthLimit = CheckBoxDl->isChecked();
  d.MaxPartLength = valueOf(EditDlMax);
  // Here 0 means no limit, while MaxPartLength keeps the typed length even with the box unticked.
  s_.data.MaxElementLength = d.LengthLimit ? d.MaxPartLength : 0;
  s_.data.HingesOnNewBars = CheckBoxPrg->isChecked();
  closeWith(ModalResult::OK);
}

namespace {

// Tells a missing file from an unusable one: nullopt when the job has none, which hides the combo,
// and an empty list when it exists but cannot be read, which shows the combo with no entries.
template <typename T>
std::optional<std::vector<std::string>> namesIn(const JobFiles& job, const JobFile<T>& file) {
  if (!job.exists(file.extension())) return std::nullopt;
  auto records = job.readAll(file);
  std::vector<std::string> names;
  if (records)
    for (const T& r : *records) names.push_back(r.name);
  return names;
}

// What both dialogs' "OK" ends with in the window.
void applyToWindow(TFormDane& w, UserInterface& ui) {
  EditorState& s = w.state;
  // The menu item ticks continuous drawing, the inverse of the stored flag.
  if (QAction* a = w.menuItem(MenuItem::BelkiCiagle)) a->setChecked(!s.data.OneBarAtATime);
  if (s.data.HingesOnNewBars) {
    // A refusal is shown as a warning when the request was invalid and as an error otherwise. The
    // hinge items then keep their ticks, but the callers carry on as after any "OK".
    if (Status st = requestHingesOnNewBars(s); !st) {
      if (st.kind() == StatusKind::Invalid) showWarning(ui, st.message());
      else showError(ui, st.message());
      return;
    }
    // The items are only switched on here; turning hinges off for new bars leaves them as they
    // are.
    for (MenuItem name : {MenuItem::PrzegubyPokaz, MenuItem::PokazPrzeguby})
      if (QAction* a = w.menuItem(name)) a->setChecked(true);
  }
}

}  // namespace

// Entries keep the order of the records, because the dialog stores an entry's position plus one as
// the material or section number. Sections show that number: a second one named A reads "2.A". A
// list without a value leaves its combo untouched.
void fillMaterialSectionCombos(QComboBox* materials, QComboBox* sections, const MaterialSectionNames& names) {
  if (names.materials)
    for (const std::string& n : *names.materials) materials->addItem(utf8(n));
  if (names.sections)
    for (std::size_t i = 0; i < names.sections->size(); ++i)
      sections->addItem(utf8(std::to_string(i + 1) + "." + (*names.sections)[i]));
}

// Reads the job files at each call, so a dialog opened later sees materials and sections added
// since.
MaterialSectionNames materialSectionNames(const JobFiles& job) {
  return {namesIn(job, files::kMAT), namesIn(job, files::kPRZ)};
}

// Returns true only after "OK". On "Anuluj" it leaves before the window is touched.
bool EditNewBarProperties(TFormDane& w, Settings& settings, UserInterface& ui) {
  const JobFiles& job = w.store.job;
  TFormPrzRamy form(w.state, materialSectionNames(job), ui, &settings, &w);
  form.setHelpHandler([&w] { w.showPrompterTopic(PrompterMode::OnRequest, "Dodaj belki"); });
  w.showPrompterTopic(PrompterMode::Automatic, "Dodaj belki");
  if (form.showModalAt(w.dialogPlace) != ModalResult::OK) return false;
  applyToWindow(w, ui);
  return true;
}

bool EditBarDrawingSettings(TFormDane& w, Settings& settings, UserInterface& ui) {
  TFormZmianyRamy form(w.state, &settings, &w);
  form.setHelpHandler([&w] { w.showPrompterTopic(PrompterMode::OnRequest, "Prętowy/Dodaj/Ustalenia"); });
  w.showPrompterTopic(PrompterMode::Automatic, "Prętowy/Dodaj/Ustalenia");
  if (form.showModalAt(w.dialogPlace) != ModalResult::OK) return false;
  EditorState& s = w.state;
  // Taken from the state and not from the dialog's tick, since ButtonOKClick may have turned
  // snapping off for zero steps. The menu and the display flag must both follow it.
  if (QAction* a = w.menuItem(MenuItem::SiatkaWybor)) a->setChecked(s.data.GridSnap);
  s.display.SiatkaWybor = s.data.GridSnap;
  applyToWindow(w, ui);
  ModelStore& store = s.store;
  // Hands three of the four flag sets back unchanged and replaces the third with a 1 for each
  // node. Picking of nodes is then turned on, and the redraw comes last so that it sees all of
  // these changes.
  store.setElementFlags({store.NodeVisible(), store.BarVisible(),
                         std::vector<std::uint8_t>(store.NodeTable().size(), 1), store.BarPickable()});
  s.pick.PickNodes = true;
  w.RedrawModel();
  return true;
}

}  // namespace tarvo
