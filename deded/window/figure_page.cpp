// What the pages "Złożone" and "Dowolne" share: the list of figures, the
// active figure's move, turn and mirror commands, the position panels and
// the sketch's rectangle tools.

#include "deded/window/figure_page.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "common/core/user_interface.h"
#include "common/ui/numeric_keys.h"
#include "deded/engine/arbitrary_figures.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/number_text.h"
#include "deded/engine/section_moduli.h"
#include "deded/window/sketch_box.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

namespace {

// The arrow keys of EditX and EditY step the figure as the up-downs do.
class ArrowKeys : public QObject {
 public:
  ArrowKeys(QObject* parent, std::function<void(int)> onArrow) : QObject(parent), onArrow_(std::move(onArrow)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
        onArrow_(key);
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(int)> onArrow_;
};

std::string figureCaption(const char* kind, int number, const std::string& name) {
  return std::string(" ") + kind + " (" + std::to_string(number) + ") " + name + " ";
}

// Figure `k` when the list holds it.
const TSectionFileRec* figureAt(const SectionState& state, int k) {
  if (k < 1 || k > state.FigureCount || k >= static_cast<int>(state.SectionFigures.size())) return nullptr;
  return &state.SectionFigures[static_cast<std::size_t>(k)];
}

}  // namespace

FigurePage::FigurePage(PageContext& context, QWidget* sheet, bool composite)
    : WindowPage(context, sheet), composite_(composite) {
  buildControls();
}

void FigurePage::buildControls() {
  QWidget* sheet = sheet_;
  FigurePageControls& c = controls;
  const bool composite = composite_;
  const std::string d = composite ? "" : "D";
  c.Heading = named(new QLabel(QString::fromUtf8(composite ? "Przekrój złożony z profili prostych"
                                                           : "Przekrój opisany układem linii łamanych"),
                               sheet),
                    ("LabelTytul" + d).c_str(), {8, 6, 320, 18});
  QFont bold = c.Heading->font();
  bold.setBold(true);
  c.Heading->setFont(bold);

  c.GroupBoxNowa = named(new QGroupBox(QString::fromUtf8(composite ? " Nowy profil " : " Nowa figura "), sheet),
                         ("GroupBoxNowa" + d).c_str(), {8, 28, 210, 150});
  QGroupBox* g = c.GroupBoxNowa;
  if (composite) {
    c.SpeedButtonNowy = blueLink(g, "SpeedButtonNowy", "Nowy profil", {8, 18, 190, 24},
                                 "Dodanie do przekroju nowego profilu");
    c.SpeedButtonAktywna = blueLink(g, "SpeedButtonAktywna", "Aktywny profil", {8, 44, 190, 24},
                                    "Zmiana aktywnego profilu - można też dwuklikiem w polu profilu");
    c.SpeedButtonZmiana = blueLink(g, "SpeedButtonZmiana", "Zmiana profilu", {8, 70, 190, 24},
                                   "Zmiana kształtu lub wielkości aktywnego profilu");
    c.SpeedButtonUsun =
        blueLink(g, "SpeedButtonUsun", "Usuń aktywny profil", {8, 96, 190, 24}, "Usuwanie aktywnego profilu");
  } else {
    c.SpeedButtonNowy = blueLink(g, "SpeedButtonNowaD", "Nowa figura", {8, 18, 190, 24});
    c.SpeedButtonAktywna = blueLink(g, "SpeedButtonAktywnaD", "Aktywna figura", {8, 44, 190, 24},
                                    "Zmiana aktywnej figury - można też dwuklikiem w polu figury");
    c.SpeedButtonZmiana = blueLink(g, "SpeedButtonZmianaDow", "Zmiana figury", {8, 70, 190, 24},
                                   "Zmiana kształtu lub wymiarów aktywnej figury");
    c.SpeedButtonUsun =
        blueLink(g, "SpeedButtonUsunD", "Usuń aktywną figurę", {8, 96, 190, 24}, "Usuwanie aktywnej figury");
  }
  c.SpeedButtonUsunCaly = blueLink(g, ("SpeedButtonUsunCaly" + d).c_str(), "Usuń cały przekrój", {8, 122, 190, 24},
                                   "Usuwanie całego przekroju");
  connect(c.SpeedButtonNowy, &QToolButton::clicked, this, [this] { newFigure(); });
  connect(c.SpeedButtonZmiana, &QToolButton::clicked, this, [this] { changeFigure(); });
  connect(c.SpeedButtonAktywna, &QToolButton::clicked, this, [this] { LabelAktywnaClick(); });
  connect(c.SpeedButtonUsun, &QToolButton::clicked, this, [this] { LabelUsunClick(); });
  connect(c.SpeedButtonUsunCaly, &QToolButton::clicked, this, [this] { LabelUsunCalyClick(); });

  c.GroupBoxEdit = named(new QGroupBox(QString::fromUtf8(composite ? " Edycja profilu " : " Edycja figury "), sheet),
                         ("GroupBoxEdit" + d).c_str(), {8, 182, 210, 214});
  QGroupBox* e = c.GroupBoxEdit;
  struct Row {
    NumericEdit** edit;
    UpDown** upDown;
    const char* name;
    const char* upDownName;
    const char* label;
    const char* hint;
  };
  const Row rows[] = {
      {&c.EditX, &c.UpDownX, "EditX", "UpDownX", "dX [mm]", composite ? "Przesuwa aktywną figurę w poziomie" : ""},
      {&c.EditY, &c.UpDownY, "EditY", "UpDownY", "dY [mm]", composite ? "Przesuwa aktywną figurę w pionie" : ""},
      {&c.EditObrot, &c.UpDownA, "EditObrot", "UpDownA", "Obrót [st]", composite ? "Obraca figurę" : ""}};
  int top = 20;
  for (const Row& r : rows) {
    named(new QLabel(QString::fromUtf8(r.label), e), "", {8, top + 3, 70, 18});
    *r.edit = named(new NumericEdit(e), (std::string(r.name) + d).c_str(), {80, top, 70, 24});
    *r.upDown = named(new UpDown(e), (std::string(r.upDownName) + d).c_str(), {150, top, 34, 24});
    (*r.edit)->setText("0");
    (*r.edit)->setToolTip(QString::fromUtf8(r.hint));
    NumericEdit* edit = *r.edit;
    edit->setKeyPressHandler([this, edit](char& key) { figureEditKeyPress(edit, key); });
    (*r.upDown)->setClickHandler([this, edit](UpDownButton b) { figureUpDown(edit, b == UpDownButton::Up); });
    top += 30;
  }
  auto* arrows = new ArrowKeys(this, [this](int key) { figureArrowKey(key); });
  c.EditX->installEventFilter(arrows);
  c.EditY->installEventFilter(arrows);
  named(new QLabel("Krok", e), "", {8, top + 3, 70, 18});
  c.ComboBoxKrok = named(new QComboBox(e), ("ComboBoxKrok" + d).c_str(), {80, top, 70, 24});
  c.ComboBoxKrok->setEditable(true);
  c.ComboBoxKrok->addItems({"1", "10", "100"});
  c.ComboBoxKrok->setCurrentText("1");
  connect(c.ComboBoxKrok, &QComboBox::activated, this, [this] { controls.EditX->setFocus(); });
  top += 32;
  c.ButtonLustroX = namedButton(e, ("ButtonLustroX" + d).c_str(), "Lustro X", {8, top, 94, 26});
  c.ButtonLustroY = namedButton(e, ("ButtonLustroY" + d).c_str(), "Lustro Y", {106, top, 94, 26});
  c.Button90 = namedButton(e, ("Button90" + d).c_str(), composite ? "Obrót +90" : "Obrot +90", {8, top + 30, 94, 26});
  c.Button_90 = namedButton(e, ("Button_90" + d).c_str(), "Obrót -90", {106, top + 30, 94, 26});
  if (composite) {
    c.ButtonLustroX->setToolTip(QString::fromUtf8("Lustrzane odbicie wzg.osi poziomej"));
    c.Button90->setToolTip(QString::fromUtf8("Obrót aktywnej figury w lewo"));
    c.Button_90->setToolTip(QString::fromUtf8("Obrót aktywnej figury w prawo"));
  }
  connect(c.ButtonLustroX, &QPushButton::clicked, this, [this] { ButtonLustroClick(true); });
  connect(c.ButtonLustroY, &QPushButton::clicked, this, [this] { ButtonLustroClick(false); });
  connect(c.Button90, &QPushButton::clicked, this, [this] { Button90Click(true); });
  connect(c.Button_90, &QPushButton::clicked, this, [this] { Button90Click(false); });

  // The sketch tools, one of them down, above the sketch.
  auto* tools = new QButtonGroup(sheet);
  auto tool = [&](const std::string& name, const char* caption, int left, int width, const char* hint) {
    QToolButton* b = blueLink(sheet, name.c_str(), caption, {left, 24, width, 22}, hint);
    b->setCheckable(true);
    tools->addButton(b);
    return b;
  };
  const char* readHint = "Klikając w dowolne miejsce usuniesz wcześniejsze odczyty/ Z Shift - dodasz nowe";
  c.SpeedButton1_1 = tool("SpeedButton1_1" + d, "1 : 1", 230, 40, composite ? "Powrót do całego zarysu" : "");
  c.SpeedButtonZoom =
      tool("SpeedButtonZoom" + d, "Powiększ", 272, 70, composite ? "Powiększanie wybranego fragmentu" : "");
  c.SpeedButtonOdczyt = tool("SpeedButtonOdczyt" + d, composite ? "Odczyt współrzędnych" : "Odczyt",
                             344, composite ? 150 : 60, readHint);
  if (!composite) c.SpeedButtonZmianaD = tool("SpeedButtonZmianaD", "Zmiana", 406, 60, "współrzędnych punktów");
  c.SpeedButtonOdczyt->setChecked(true);
  connect(c.SpeedButton1_1, &QToolButton::clicked, this, [this] { SpeedButton1_1Click(); });

  QLabel** panels[] = {&c.PanelX, &c.PanelY, &c.PanelAl};
  const char* panelNames[] = {"PanelX", "PanelY", "PanelAl"};
  for (int k = 0; k < 3; ++k) {
    *panels[k] = named(new QLabel(sheet), (std::string(panelNames[k]) + d).c_str(), {230 + 100 * k, 374, 96, 20});
    (*panels[k])->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  }
}

void FigurePage::addDefinition(TSectionDefRec& def) const {
  const FigurePageControls& c = controls;
  const bool moving = figures_.commandRunning;
  def.Params[2] = moving ? c.EditX->text().toStdString() : "0";
  def.Params[3] = moving ? c.EditY->text().toStdString() : "0";
  def.Params[4] = moving ? c.EditObrot->text().toStdString() : "0";
  def.MirrorX = figures_.MirrorXRequest ? 1 : 0;
  def.MirrorY = figures_.MirrorYRequest ? 1 : 0;
  def.ForceRebuild = 1;
}

void FigurePage::layoutFigurePage() {
  FigurePageControls& c = controls;
  const bool composite = composite_;
  ctx_.placeWideSketch(c.GroupBoxNowa);
  const ClosingPanel& closing = ctx_.closing();
  closing.GroupBoxOK->hide();
  closing.PanelKoniec->show();
  closing.ButtonKoniec->setEnabled(true);
  closing.SpeedButtonZapisz->show();
  const int count = ctx_.state().FigureCount;
  c.SpeedButtonAktywna->setEnabled(count > 1);
  c.SpeedButtonUsun->setEnabled(count > 1);
  c.SpeedButtonUsunCaly->setEnabled(count > 0);
  c.SpeedButtonZmiana->setEnabled(count > 0);
  c.GroupBoxNowa->setEnabled(true);
  c.GroupBoxEdit->setEnabled(true);
  const bool covered = count > 0 || drawing();
  if (covered) ctx_.CoverPageTabs();
  else ctx_.hideTabCover();
  closing.SpeedButtonLista->setEnabled(count > 0);
  closing.SpeedButtonZapisz->setEnabled(count > 0);
  c.GroupBoxEdit->setVisible(count > 0);
  if (count > 0) {
    const int active = std::clamp(ctx_.state().ActiveFigure, 1, count);
    const TSectionFileRec* figure = figureAt(ctx_.state(), active);
    c.GroupBoxNowa->setTitle(QString::fromStdString(
        figureCaption(composite ? "Profil" : "Figura", active, figure ? figure->Props.Name : std::string())));
  } else {
    closing.SpeedButtonCzytaj->setEnabled(true);
    c.PanelX->clear(), c.PanelY->clear(), c.PanelAl->clear();
    c.GroupBoxNowa->setTitle(QString::fromUtf8(composite ? " Nowy profil " : " Nowa figura "));
  }
  c.EditX->setText("0"), c.EditY->setText("0"), c.EditObrot->setText("0");
}

void FigurePage::LabelAktywnaClick() {
  if (ctx_.state().FigureCount < 1) return;
  SectionState& state = ctx_.state();
  state.ActiveFigure = state.ActiveFigure + 1 > state.FigureCount ? 1 : state.ActiveFigure + 1;
  const TSectionFileRec* figure = figureAt(ctx_.state(), ctx_.state().ActiveFigure);
  const std::string name = figure ? figure->Props.Name : std::string();
  for (FigurePage* page : {static_cast<FigurePage*>(this), other_}) {
    if (!page) continue;
    const char* kind = page->composite_ ? "Profil" : "Figura";
    page->controls.GroupBoxNowa->setTitle(QString::fromStdString(figureCaption(kind, ctx_.state().ActiveFigure, name)));
  }
  ctx_.PaintBoxSzkicPaint();
}

void FigurePage::LabelUsunClick() {
  const bool arbitrary = !composite_;
  if (!ctx_.askQuestion(utf8(kTitleQuestion), QString::fromUtf8(arbitrary ? "Usunąć figurę?" : "Usunąć profil?"), "",
                        "Tak", "Nie"))
    return;
  ctx_.sketch().ReadoutPoints.clear();
  auto& figures = ctx_.state().SectionFigures;
  const int count = std::min<int>(ctx_.state().FigureCount, static_cast<int>(figures.size()) - 1);
  for (int k = ctx_.state().ActiveFigure; k >= 1 && k < count; ++k)
    figures[static_cast<std::size_t>(k)] = figures[static_cast<std::size_t>(k + 1)];
  ctx_.state().FigureCount = std::max(0, count - 1);
  ctx_.state().ActiveFigure = ctx_.state().FigureCount;
  afterFigureDelete();
}

void FigurePage::LabelUsunCalyClick() {
  if (!ctx_.askQuestion(utf8(kTitleQuestion), QString::fromUtf8("Usunąć cały przekrój?"), "", "Tak", "Nie")) return;
  ctx_.sketch().ReadoutPoints.clear();
  ctx_.state().FigureCount = 0;
  ctx_.state().ActiveFigure = 0;
  ctx_.state().SectionFigures.assign(1, TSectionFileRec{});
  afterFigureDelete();
}

void FigurePage::afterFiguresEmptied() {
  ctx_.sketch().ReadoutPoints.clear();
  layOut();
}

void FigurePage::afterFigureDelete() {
  const bool arbitrary = !composite_;
  layOut();
  ctx_.state().CurrentProps = TSectionPropsRec{};
  ctx_.state().CurrentProps.Name = arbitrary ? "Dowolna" : "Złożona";
  if (ctx_.state().FigureCount > 0) {
    SumComposite(ctx_.state(), RightAngle::Swap, ctx_.state().CurrentProps);
    FindPlasticAxes(ctx_.state(), 1, ctx_.state().FigureCount, ctx_.state().CurrentProps);
    setFigureTorsion(ctx_.state(), ctx_.state().CurrentProps, ctx_.state().ResultFlags);
  }
  ctx_.state().SavedProps = ctx_.state().CurrentProps;
  ctx_.fitSketch();
  ctx_.PaintBoxSzkicPaint();
}

namespace {

// The figure commands run their one rebuild with the edits' numbers.
struct FigureCommand {
  explicit FigureCommand(FigurePageState& state) : figures(state) { figures.commandRunning = true; }
  ~FigureCommand() { figures.commandRunning = false; }
  FigurePageState& figures;
};

}  // namespace

void FigurePage::figureEditKeyPress(NumericEdit* edit, char& key) {
  FigurePageControls& c = controls;
  filterNumericKeyWithBeep(kSectionSignedRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  for (NumericEdit* other : {c.EditX, c.EditY, c.EditObrot})
    if (other != edit) other->setText("0");
  {
    FigureCommand command(figures_);
    ctx_.RecomputeSection();
  }
  ctx_.closing().ButtonKoniec->setFocus();
}

void FigurePage::figureUpDown(NumericEdit* edit, bool up) {
  FigurePageControls& c = controls;
  for (NumericEdit* other : {c.EditX, c.EditY, c.EditObrot})
    if (other != edit) other->setText("0");
  const QString step = c.ComboBoxKrok->currentText();
  edit->setText(up ? step : "-" + step);
  {
    FigureCommand command(figures_);
    ctx_.RecomputeSection();
  }
  if (edit == c.EditY || (edit == c.EditX && !composite_)) edit->setFocus();
}

void FigurePage::figureArrowKey(int key) {
  if (key == Qt::Key_Left || key == Qt::Key_Right) figureUpDown(controls.EditX, key == Qt::Key_Right);
  else figureUpDown(controls.EditY, key == Qt::Key_Up);
}

void FigurePage::ButtonLustroClick(bool aboutX) {
  FigurePageControls& c = controls;
  (aboutX ? figures_.MirrorXRequest : figures_.MirrorYRequest) = true;
  c.EditX->setText("0"), c.EditY->setText("0"), c.EditObrot->setText("0");
  {
    FigureCommand command(figures_);
    ctx_.RecomputeSection();
  }
  figures_.MirrorXRequest = figures_.MirrorYRequest = false;
  c.EditX->setFocus();
}

void FigurePage::Button90Click(bool left) {
  FigurePageControls& c = controls;
  c.EditObrot->setText(left ? "90" : "-90");
  c.EditX->setText("0"), c.EditY->setText("0");
  {
    FigureCommand command(figures_);
    ctx_.RecomputeSection();
  }
  c.EditX->setFocus();
}

void FigurePage::SpeedButton1_1Click() {
  controls.SpeedButtonOdczyt->setChecked(true);
  ctx_.sketch().SketchZoom = 1;
  ctx_.sketch().SketchPan = {0, 0};
  ctx_.fitSketch();
  ctx_.PaintBoxSzkicPaint();
}

void FigurePage::ShowActiveFigurePosition() {
  const int page = ctx_.state().PageState;
  if (page != pageCode(SectionPage::Composite) && page != pageCode(SectionPage::Arbitrary)) return;
  const TSectionFileRec* figure = figureAt(ctx_.state(), ctx_.state().ActiveFigure);
  if (!figure || drawing() || (other_ && other_->drawing())) return;
  const TSectionFileRec& f = *figure;
  auto text = [](const char* name, double v) {
    return QString::fromStdString(name + FormatValue(kAutomaticDecimals, "", v));
  };
  for (FigurePage* page : {static_cast<FigurePage*>(this), other_}) {
    if (!page) continue;
    page->controls.PanelX->setText(text("X=", f.InsertX));
    page->controls.PanelY->setText(text("Y=", f.InsertY));
    page->controls.PanelAl->setText(text("A=", f.Rotation));
  }
}

void FigurePage::sketchMouseDown(PixelPoint at, Qt::MouseButton, bool shift) {
  figures_.ReadoutAddMode = shift;
  figures_.RectangleDragging = true;
  figures_.SketchCursor = at;
  figures_.rectangleEnd = at;
  ctx_.sketchBox().update();
}

void FigurePage::sketchMouseMove(PixelPoint at) {
  if (!figures_.RectangleDragging) return;
  figures_.rectangleEnd = at;
  ctx_.sketchBox().update();
}

void FigurePage::sketchMouseUp(PixelPoint at) {
  if (!figures_.RectangleDragging) return;
  figures_.RectangleDragging = false;
  figures_.rectangleEnd = at;
  const PixelPoint start = figures_.SketchCursor;
  const bool readout = controls.SpeedButtonOdczyt->isChecked() ||
                       (controls.SpeedButtonZmianaD && controls.SpeedButtonZmianaD->isChecked());
  if (readout) {
    SelectPointsInRectangle(start, at);
    ctx_.PaintBoxSzkicPaint();
    return;
  }
  const int left = start.X, top = start.Y, right = at.X, bottom = at.Y;
  if (right - left < 1 || bottom - top < 1) return ctx_.sketchBox().update();
  const double w = ctx_.sketchBox().width(), h = ctx_.sketchBox().height();
  const double f = std::min(w / (right - left), h / (bottom - top));
  const double zoom = ctx_.sketch().SketchZoom, zoomed = zoom * f;
  ctx_.sketch().SketchZoom = zoomed;
  ctx_.sketch().SketchPan[0] = roundPixel((w / 2 - (right + left) / 2.0 + ctx_.sketch().SketchPan[0]) * zoomed / zoom);
  ctx_.sketch().SketchPan[1] = roundPixel((h / 2 - (bottom + top) / 2.0 + ctx_.sketch().SketchPan[1]) * zoomed / zoom);
  ctx_.fitSketch();
  ctx_.PaintBoxSzkicPaint();
}

void FigurePage::SelectPointsInRectangle(PixelPoint c1, PixelPoint c2) {
  if (!figures_.ReadoutAddMode) ctx_.sketch().ReadoutPoints.clear();
  const bool readAll = controls.SpeedButtonOdczyt->isChecked();
  const bool change = controls.SpeedButtonZmianaD && controls.SpeedButtonZmianaD->isChecked();
  std::vector<ReadoutPoint> picked;
  for (const SketchRecordSpan& span : ctx_.sketch().spans) {
    if (!readAll && !(change && span.record == ctx_.state().ActiveFigure)) continue;
    for (int k = 0; k < span.outlineCount + span.holeCount; ++k) {
      const int index = span.firstPixel + k;
      if (index < 0 || index >= static_cast<int>(ctx_.sketch().SketchPixels.size())) continue;
      const PixelPoint& p = ctx_.sketch().SketchPixels[static_cast<std::size_t>(index)];
      if (!(c1.X < p.X && p.X < c2.X && c1.Y < p.Y && p.Y < c2.Y)) continue;
      const bool outline = k < span.outlineCount;
      picked.push_back({index, span.record, outline ? k + 1 : 0, outline ? 0 : k - span.outlineCount + 1});
    }
  }
  ctx_.sketch().ReadoutPoints.insert(ctx_.sketch().ReadoutPoints.end(), picked.begin(), picked.end());
  if (!picked.empty() && change) changePickedPoints(picked);
}

void FigurePage::paintOverlay(QPainter& painter) {
  if (!figures_.RectangleDragging) return;
  const PixelPoint a = figures_.SketchCursor, b = figures_.rectangleEnd;
  painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
  painter.drawRect(QRect(QPoint(a.X, a.Y), QPoint(b.X, b.Y)).normalized());
}

}  // namespace tarvo::deded
