/*
 * Places a CAD underlay against the model: its unit, lower-left corner, rotation, level and pick
 * radius. `segments_` stays in the file's own unit, and the multiplier is applied each time screen
 * lines, sizes or the model's underlay are derived from it. Edits preview through the shared view
 * state, followed by a repaint hook. Level and radius go into the job header as they are
 * confirmed, so Anuluj puts back the values saved at opening. OK places the segments and commits
 * them together with the header.
 */
#include "vavez/window/geometry/cad_underlay_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "common/picture/view_math.h"
#include "common/ui/edit_value.h"
#include "common/ui/metre_edits.h"
#include "common/ui/numeric_keys.h"
#include "jobfiles/bound_files.h"
#include "platform/core/file_set_commit.h"
#include "platform/widgets/form_controls.h"
#include "vavez/core/dxf_underlay.h"
#include "vavez/core/model_writers.h"
#include "vavez/geometry/cad_underlay_edit.h"

namespace tarvo {

namespace {

using namespace edits;

QString shownMetres(double v) { return utf8(FormatReal(RealMode::Variable, 4, v, 4, NumberFormat{}) + " m"); }
double valueIn(const NumericEdit* e) { return editValue(e); }

QToolButton* tool(QWidget* parent, const char* name, const char* caption, const QRect& at, const char* hint = "") {
  auto* b = named(new QToolButton(parent), name, at);
  b->setText(utf8(caption));
  if (*hint) b->setToolTip(utf8(hint));
  return b;
}

// The bounds start inverted at 1e20 so that the first segment replaces them all. An empty list
// returns a default CadExtents, as the inverted start would give a width of -2e20.
CadExtents extentsOf(const std::vector<TCadSegmentRec>& segments) {
  CadExtents c{1e20, -1e20, 1e20, -1e20};
  for (const TCadSegmentRec& g : segments) {
    c.xmin = std::min({c.xmin, g.x1, g.x2});
    c.xmax = std::max({c.xmax, g.x1, g.x2});
    c.ymin = std::min({c.ymin, g.y1, g.y2});
    c.ymax = std::max({c.ymax, g.y1, g.y2});
  }
  return segments.empty() ? CadExtents{} : c;
}

}  // namespace

TFormCAD::TFormCAD(EditorState& state, std::filesystem::path underlayFile, UserInterface& ui, CadDialogHooks hooks,
                   const Settings* colours, QWidget* owner)
    : TarvoDialog(owner), s_(state), file_(std::move(underlayFile)), ui_(ui), hooks_(std::move(hooks)) {
  setObjectName("FormCAD");
  setWindowTitle(utf8("Podkład CAD"));
  if (colours) applyDialogColour(*colours);
  setClientSize(360, 300);
  const TJobHeaderRec& h = s_.store.header;
  const int projection = h.viewProjection;
  const char* names[3][5] = {{"Xmin", "Xmax", "Ymin", "Ymax", "Wsp.Z"},
                             {"Ymin", "Ymax", "Zmin", "Zmax", "Wsp.X"},
                             {"Xmin", "Xmax", "Zmin", "Zmax", "Wsp.Y"}};
  // Projection 1 shows Y and Z with X as the level, 2 shows X and Z with Y, and any other value
  // falls back to X and Y with Z.
  const auto& label = names[projection == 1 ? 1 : projection == 2 ? 2 : 0];
  auto row = [this](const char* labelName, const char* caption, const char* editName, const char* upName, int x, int y,
                    const char* hint, QLabel*& l, NumericEdit*& e, UpDown*& u) {
    l = namedLabel(this, labelName, caption, {x, y, 44, 18});
    e = numericEdit(this, editName, {x + 46, y - 2, 90, 22}, "0 m", hint);
    u = named(new UpDown(this), upName, {x + 136, y - 2, 16, 22});
  };
  row("LabelXp", label[0], "EditXp", "UpDownXp", 8, 10, "Ograniczenie podkładu z lewej strony", LabelXp, EditXp, UpDownXp);
  row("LabelXk", label[1], "EditXk", "UpDownXk", 180, 10, "Ograniczenie podkładu z prawej strony", LabelXk, EditXk, UpDownXk);
  row("LabelYp", label[2], "EditYp", "UpDownYp", 8, 40, "Ograniczenie podkładu z dołu", LabelYp, EditYp, UpDownYp);
  row("LabelYk", label[3], "EditYk", "UpDownYk", 180, 40, "Ograniczenie podkładu z góry", LabelYk, EditYk, UpDownYk);
  namedLabel(this, "LabelKrok", "Krok", {8, 72, 40, 18});
  ComboBoxKrok = named(new QComboBox(this), "ComboBoxKrok", {54, 70, 90, 22});
  ComboBoxKrok->addItems({"1 m", "0,1 m", "0,01m"});
  namedLabel(this, "LabelJedn", "Zmienić jednostkę", {168, 72, 114, 18});
  ComboBoxJedn = named(new QComboBox(this), "ComboBoxJedn", {284, 70, 68, 22});
  ComboBoxJedn->addItems({"1x", "0,1x", "0,01x", "0,001x"});
  ComboBoxJedn->setToolTip(utf8("Mnożnik zmiany jednostek"));
  // Any multiplier may be typed; the list offers the usual ones.
  ComboBoxJedn->setEditable(true);
  ComboBoxJedn->setInsertPolicy(QComboBox::NoInsert);
  SpeedButtonKat = tool(this, "SpeedButtonKat", "Obrócić o kąt", {8, 102, 110, 24}, "Obracanie podkładu CAD");
  EditKat = numericEdit(this, "EditKat", {124, 102, 70, 22}, utf8("90°"), "Wartość kąta obrotu podkładu");
  UpDownKat = named(new UpDown(this), "UpDownKat", {194, 102, 16, 22});
  UpDown* zUpDown = nullptr;
  row("LabelZ", label[4], "EditZ", "UpDownZ", 8, 136, "", LabelZ, EditZ, zUpDown);
  UpDownZ = zUpDown;
  namedLabel(this, "LabelR", "Promień wyboru podkład CAD", {170, 130, 186, 18});
  EditR = numericEdit(this, "EditR", {226, 150, 90, 22}, "0,1 m");
  UpDownR = named(new UpDown(this), "UpDownR", {316, 150, 16, 22});
  CheckBoxCaly = checkBox(this, "CheckBoxCaly", "Zostawić cały", {8, 180, 160, 20});
  CheckBoxCaly->setChecked(true);
  SpeedButtonZrodlo = tool(this, "SpeedButtonZrodlo", "Przesuń do źródła", {8, 206, 160, 24});
  SpeedButtonNowy = tool(this, "SpeedButtonNowy", "Inny podkład CAD", {180, 206, 160, 24});
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {8, 266, 26, 26});
  SpeedButtonHelp->setText("?");
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {180, 266, 80, 26});
  SpeedButtonAnuluj->setToolTip(utf8("Zamknięcie okna bez przyjęcia danych"));
  ButtonOK = namedButton(this, "ButtonOK", "OK", {270, 266, 80, 26});
  ButtonOK->setToolTip(utf8("Przyjęcie danych i zamknięcie okna"));

  // Kept for Anuluj, because EditZEnter and EditREnter change the header while the dialog is still
  // open.
  startZ_ = h.underlayZ;
  startR_ = h.underlayPickRadius;
  // A failed read is reported and the dialog still opens, so the later steps must cope with an
  // empty segment list.
  if (auto read = TypedFile<TCadSegmentRec>(file_).readAll()) segments_ = std::move(*read);
  else showError(ui_, read.status().message());
  const CadExtents e = extentsOf(segments_);
  width_ = e.xmax - e.xmin;
  height_ = e.ymax - e.ymin;
  withNodes_ = !s_.store.NodeTable().empty();
  if (withNodes_) {
    // The window has the model's size along the two axes of the projection.
    const PlaneSize size = modelPlaneSize(s_.view.extents, projection);
    modelWidth_ = size.width;
    modelHeight_ = size.height;
    // With nodes present the window size comes from the model, so only the lower edges can be
    // moved.
    for (NumericEdit* edit : {EditXk, EditYk}) edit->setReadOnly(true);
    UpDownXk->hide();
    UpDownYk->hide();
  }
  const ModelKind kind = s_.store.modelKind();
  const int k = static_cast<int>(kind);
  if (k == 1 || k == 4 || k == 5 || k == 7 || k == 8 || k == 9) {
    EditZ->setReadOnly(true);
    UpDownZ->hide();
  }
  EditZ->setText(shownMetres(h.underlayZ));
  // A stored radius of zero leaves the field at its initial 0,1 m.
  if (h.underlayPickRadius > 0) EditR->setText(shownMetres(h.underlayPickRadius));
  SpeedButtonZrodlo->setVisible(h.underlayShiftX != 0 || h.underlayShiftY != 0);
  showSize();

  // Enter writes the value back with its unit and the main window follows.
  const auto window = [this](NumericEdit* e, NumericKeyRule keys, std::function<void()> follow) {
    onKeys(e, keys, ButtonOK, [e, follow] {
      e->setText(shownMetres(valueIn(e)));
      follow();
    });
  };
  // The lower edges take part in the projection, so changing one rebuilds the screen lines. The
  // upper edges do not, so for them a repaint is enough.
  window(EditXp, kSignedRealKeys, [this] { ProjectCadSegments(); });
  window(EditYp, kSignedRealKeys, [this] { ProjectCadSegments(); });
  window(EditXk, kUnsignedRealKeys, [this] { repaint(); });
  window(EditYk, kUnsignedRealKeys, [this] { repaint(); });
  onKeys(EditKat, kSignedRealKeys, ButtonOK, [this] { SpeedButtonKatClick(); });
  onKeys(EditZ, kSignedRealKeys, ButtonOK, [this] { EditZEnter(); });
  onKeys(EditR, kUnsignedRealKeys, ButtonOK, [this] { EditREnter(); });
  // One press moves a lower edge by the chosen step times the unit: step 0,1 m with 0,01x gives
  // 0.001 m. Negative edges are allowed, and a remainder under 1e-6 becomes a plain 0.
  auto lower = [this](NumericEdit* e) {
    return [this, e](UpDownButton b) {
      double v = valueIn(e) + (b == UpDownButton::Up ? 1 : -1) * step() * unit();
      if (std::fabs(v) < 1e-6) v = 0;
      e->setText(shownMetres(v));
      ProjectCadSegments();
    };
  };
  UpDownXp->setClickHandler(lower(EditXp));
  UpDownYp->setClickHandler(lower(EditYp));
  // The upper edges move by the unit alone, without the step list, and stay above their lower
  // edge. With a lower edge of 2 and unit 1, Down from 3 gives 2, which is less than 2 + 1, so the
  // field returns to 3.
  auto upper = [this](NumericEdit* e, NumericEdit* low) {
    return [this, e, low](UpDownButton b) {
      const double v = valueIn(e) + (b == UpDownButton::Up ? 1 : -1) * unit();
      e->setText(shownMetres(v < valueIn(low) + 1 ? valueIn(low) + unit() : v));
      repaint();
    };
  };
  UpDownXk->setClickHandler(upper(EditXk, EditXp));
  UpDownYk->setClickHandler(upper(EditYk, EditYp));
  // Changes only the text; the segments turn when the button or Enter calls SpeedButtonKatClick.
  UpDownKat->setClickHandler([this](UpDownButton b) {
    double v = valueIn(EditKat) + (b == UpDownButton::Up ? 1 : -1);
    if (std::fabs(v) < 1e-6) v = 0;
    EditKat->setText(utf8(FormatReal(RealMode::Variable, 4, v, 4, NumberFormat{}) + "°"));
  });
  UpDownZ->setClickHandler([this](UpDownButton b) {
    double v = valueIn(EditZ) + (b == UpDownButton::Up ? 1 : -1);
    if (std::fabs(v) < 1e-6) v = 0;
    EditZ->setText(shownMetres(v));
    EditZEnter();
  });
  UpDownR->setClickHandler([this](UpDownButton b) {
    EditR->setText(shownMetres(std::max(0.1, valueIn(EditR) + (b == UpDownButton::Up ? 0.1 : -0.1))));
    EditREnter();
  });
  connect(ComboBoxJedn, &QComboBox::activated, this, [this] { ApplyUnitMultiplier(); });
  // A multiplier being typed applies at each key, so the picture follows.
  connect(ComboBoxJedn->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    // Skips unfinished input such as the "0" at the start of "0,01". Without the test, unit()
    // would fall back to 1 and the picture would jump to full size between keys.
    if (ParseReal(text.toStdString()) > 0) ApplyUnitMultiplier();
  });
  connect(ComboBoxJedn->lineEdit(), &QLineEdit::returnPressed, this, [this] { ComboBoxJednEnter(); });
  connect(SpeedButtonKat, &QToolButton::clicked, this, [this] { SpeedButtonKatClick(); });
  connect(SpeedButtonZrodlo, &QToolButton::clicked, this, [this] { SpeedButtonZrodloClick(); });
  connect(SpeedButtonNowy, &QToolButton::clicked, this, [this] { SpeedButtonNowyClick(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

// The combo box text is the only place the multiplier is held. Anything that does not parse to a
// positive number counts as 1, so callers can multiply by the result without checking it.
double TFormCAD::unit() const {
  const double k = ParseReal(ComboBoxJedn->currentText().toStdString());
  return k > 0 ? k : 1;
}

// The clamp also covers index -1, which Qt returns when nothing is selected; it then gives 1 m.
double TFormCAD::step() const {
  static constexpr double kSteps[3] = {1, 0.1, 0.01};
  return kSteps[std::clamp(ComboBoxKrok->currentIndex(), 0, 2)];
}

// With nodes the fields show the model's size whatever the unit; otherwise they show the file's
// size times the multiplier, so a width of 50 at 0,1x reads 5 m.
void TFormCAD::showSize() {
  const double k = unit();
  EditXk->setText(shownMetres(withNodes_ ? modelWidth_ : k * width_));
  EditYk->setText(shownMetres(withNodes_ ? modelHeight_ : k * height_));
}

void TFormCAD::repaint() {
  if (hooks_.repaint) hooks_.repaint();
}

// Rebuilds every preview line from `segments_`, so it must run again after any change to the unit,
// the lower edges, or the view's scale or offset.
void TFormCAD::ProjectCadSegments() {
  // The underlay in the chosen unit with the window's lower-left corner at
  // the model's origin of the picture.
  const double k = unit(), xp = valueIn(EditXp), yp = valueIn(EditYp);
  ViewState& v = s_.view;
  const double s = v.scale();
  v.CadScreenLines.clear();
  // Scales first, then shifts by the view offset: x = 50 at 0,1x with a left edge of 2 and a scale
  // of 10 gives (5 - 2) * 10 = 30 before OffsetX is taken off. Y is subtracted from OffsetY
  // because screen rows grow downwards.
  auto at = [&](double x, double y) {
    return ScreenPoint{screenSum(roundToScreen((k * x - xp) * s), -static_cast<long long>(v.OffsetX)),
                       screenSum(v.OffsetY, -static_cast<long long>(roundToScreen((k * y - yp) * s)))};
  };
  for (const TCadSegmentRec& g : segments_) v.CadScreenLines.push_back({at(g.x1, g.y1), at(g.x2, g.y2)});
  repaint();
}

// Also the common last step after a rotation or a new import, as it refreshes everything derived
// from `segments_` and `width_`/`height_`. The lower edges go back to zero because an edge set in
// the old unit would no longer mark the same place.
void TFormCAD::ApplyUnitMultiplier() {
  // The shown size is always the multiplier times the file's: choosing a
  // unit twice does not compound, and "1x" undoes a choice.
  EditXp->setText("0 m");
  EditYp->setText("0 m");
  showSize();
  const double k = unit();
  s_.data.CadUnderlay.clear();
  // Refilled from the unscaled segments: x = 50 is stored as 5 at 0,1x, and as 0.5 when 0,01x is
  // chosen next.
  for (const TCadSegmentRec& g : segments_) s_.data.CadUnderlay.push_back({k * g.x1, k * g.y1, k * g.x2, k * g.y2});
  s_.view.cadExtents = {0, k * width_, 0, k * height_};
  ProjectCadSegments();
}

// Enter replaces an unusable multiplier with "1x". setEditText does not emit `textEdited`, so the
// multiplier is applied explicitly, and before the refit, which reads the underlay rebuilt by it.
void TFormCAD::ComboBoxJednEnter() {
  if (ParseReal(ComboBoxJedn->currentText().toStdString()) <= 0) ComboBoxJedn->setEditText("1x");
  ApplyUnitMultiplier();
  refitToUnderlay();
}

// Centres the view on the middle of the scaled underlay, measured from the window's lower-left
// corner: a width of 10 with a left edge of 0 gives 5. The projection comes last because it reads
// the scale and offsets of the view.
void TFormCAD::refitToUnderlay() {
  ViewState& v = s_.view;
  const TJobHeaderRec& h = s_.store.header;
  FitCadUnderlay(v, s_.data.CadUnderlay, h.fillFactor);
  const ModelStore& store = s_.store;
  const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
  const double k = unit();
  (void)CentreView(v, tables, viewMatrixOf(h), s_.data.CadUnderlay, UnderlayOptions{true, true}, ui_,
                   v.area.width / 2, v.area.height / 2, k * width_ / 2 - valueIn(EditXp),
                   k * height_ / 2 - valueIn(EditYp));
  ProjectCadSegments();
}

// Turns the segments held in memory and rewrites the underlay file at once, without waiting for
// OK. If the write fails the error is shown, and the dialog goes on with the turned segments.
void TFormCAD::SpeedButtonKatClick() {
  if (segments_.empty()) return;
  CadExtents e;
  rotateCadSegments(segments_, valueIn(EditKat), e);
  if (Status st = TypedFile<TCadSegmentRec>(file_).rewrite(segments_); !st) showError(ui_, st.message());
  // The upper bounds serve as the size, which holds only if the turned segments start at zero; the
  // extents set in ApplyUnitMultiplier start there too.
  width_ = e.xmax;
  height_ = e.ymax;
  ApplyUnitMultiplier();
}

// Puts the shift stored in the header into the lower edges. It can be used once per opening, since
// the button is disabled here and not enabled again.
void TFormCAD::SpeedButtonZrodloClick() {
  SpeedButtonZrodlo->setEnabled(false);
  EditXp->setText(shownMetres(s_.store.header.underlayShiftX));
  EditYp->setText(shownMetres(s_.store.header.underlayShiftY));
  ProjectCadSegments();
}

// The old segments stay in use until an import has delivered new ones. No hook, no chosen file and
// an import without a result all return silently; only a failed import shows a message.
void TFormCAD::SpeedButtonNowyClick() {
  if (!hooks_.chooseDxf) return;
  const auto dxf = hooks_.chooseDxf();
  if (!dxf) return;
  auto imported = importDxfUnderlay(*dxf, file_, ui_);
  if (!imported) return showError(ui_, imported.message());
  if (!imported->has_value()) return;
  segments_ = (*imported)->segments;
  width_ = (*imported)->extents.xmax;
  height_ = (*imported)->extents.ymax;
  ApplyUnitMultiplier();
}

// The field is rewritten from the header's float, so it shows the value as stored.
void TFormCAD::EditZEnter() {
  s_.store.header.underlayZ = static_cast<float>(valueIn(EditZ));
  EditZ->setText(shownMetres(s_.store.header.underlayZ));
}

// The radius is raised to at least 0.1 m before it is stored, so a typed 0 comes back as 0.1.
void TFormCAD::EditREnter() {
  s_.store.header.underlayPickRadius = static_cast<float>(std::max(0.1, valueIn(EditR)));
  EditR->setText(shownMetres(s_.store.header.underlayPickRadius));
}

// Only the level and radius need restoring in the header, as the shift and the partial flag are
// written by OK alone.
void TFormCAD::SpeedButtonAnulujClick() {
  s_.store.header.underlayZ = startZ_;
  s_.store.header.underlayPickRadius = startR_;
  s_.view.CadScreenLines.clear();
  closeWith(ModalResult::Abort);
}

// Commits first and changes the model's underlay afterwards, so a failed commit leaves that data
// as it was and the dialog open for another try.
void TFormCAD::ButtonOKClick() {
  const double k = unit();
  CadWindow w{valueIn(EditXp), valueIn(EditYp), 0, 0};
  // With nodes the window always has the model's size: a left edge of 2 and a model width of 12
  // give a right edge of 14. Without nodes the typed upper edge goes through orderedUpperBound
  // together with the lower edge and the unit.
  w.right = withNodes_ ? w.left + modelWidth_ : orderedUpperBound(w.left, valueIn(EditXk), k);
  w.top = withNodes_ ? w.bottom + modelHeight_ : orderedUpperBound(w.bottom, valueIn(EditYk), k);
  const bool whole = CheckBoxCaly->isChecked();
  const std::vector<TCadSegmentRec> placed = placeCadSegments(segments_, k, whole, w, w.left, w.bottom);
  TJobHeaderRec& h = s_.store.header;
  // stageJobHeader takes the header from the store, so the new values must be in place before the
  // commit. This copy undoes them if the commit fails.
  const TJobHeaderRec before = h;
  h.underlayShiftX = static_cast<float>(w.left);
  h.underlayShiftY = static_cast<float>(w.bottom);
  h.underlayZ = static_cast<float>(valueIn(EditZ));
  // Read and limited again, because a radius typed without Enter has not passed through
  // EditREnter.
  h.underlayPickRadius = static_cast<float>(std::max(0.1, valueIn(EditR)));
  h.underlayPartial = whole ? 0 : 1;
  // The underlay file and the job header go into one set, because the stored shift and partial
  // flag describe exactly these segments.
  FileSetCommit set;
  // Records are packed without gaps, record i starting at i * kSize.
  std::vector<std::uint8_t> bytes(placed.size() * TCadSegmentRec::kSize);
  for (std::size_t i = 0; i < placed.size(); ++i) placed[i].encode(bytes.data() + i * TCadSegmentRec::kSize);
  set.replaceKeepingEmpty(file_, std::move(bytes));
  stageJobHeader(s_.store, set);
  if (Status st = set.commit(); !st) {
    h = before;
    return showError(ui_, st.message());
  }
  s_.data.CadUnderlay = placed;
  s_.view.cadExtents = extentsOf(placed);
  // The lower bounds are set to zero after measuring, so the extents run from the origin even if
  // the first segment starts further in.
  s_.view.cadExtents.xmin = s_.view.cadExtents.ymin = 0;
  const CadFit fit = fitCadWindow(w.right - w.left, w.top - w.bottom, s_.view.area.width, s_.view.area.height,
                                  h.fillFactor > 0 ? h.fillFactor : 0.8);
  // The fitted scale is used only when the underlay is all there is to show. With nodes in the
  // model, or no segments left after placing, the current scale stays and the preview lines are
  // dropped.
  if (placed.empty() || withNodes_) {
    s_.view.CadScreenLines.clear();
  } else {
    s_.view.FitScale = fit.scale;
  }
  s_.display.CalyCAD = false;
  closeWith(ModalResult::OK);
}

}  // namespace tarvo
