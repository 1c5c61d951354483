// The page "Złożone" and what it shares with "Dowolne": the list of
// figures, the active figure's move, turn and mirror commands, the return
// from a shape page and the position panels. Each command moves the active
// figure once; every other rebuild sums the figures where they are.

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "common/ui/numeric_keys.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/number_text.h"
#include "deded/engine/section_moduli.h"
#include "deded/window/sketch_box.h"
#include "deded/window/t_deded.h"
#include "deded/window/t_form_profil.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

namespace {

constexpr int kSketchTop = 70, kSketchHeight = 270, kSketchWidth = 323;

QToolButton* blueLink(QWidget* parent, const std::string& name, const char* caption, const QRect& geometry,
                      const char* hint = "") {
  QToolButton* b = linkButton(parent, name.c_str(), QString::fromUtf8(caption));
  QPalette p = b->palette();
  p.setColor(QPalette::ButtonText, clBlue);
  b->setPalette(p);
  b->setGeometry(geometry);
  b->setToolTip(QString::fromUtf8(hint));
  return b;
}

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

void TDeded::buildFigurePage(int page, FigurePageControls& c) {
  QWidget* sheet = TabSheets[static_cast<std::size_t>(page)];
  const bool composite = page == pageCode(SectionPage::Composite);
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
    connect(c.SpeedButtonNowy, &QToolButton::clicked, this, [this] { LabelNowyProfilClick(); });
    connect(c.SpeedButtonZmiana, &QToolButton::clicked, this, [this] { LabelZmianaClick(); });
  } else {
    c.SpeedButtonNowy = blueLink(g, "SpeedButtonNowaD", "Nowa figura", {8, 18, 190, 24});
    c.SpeedButtonAktywna = blueLink(g, "SpeedButtonAktywnaD", "Aktywna figura", {8, 44, 190, 24},
                                    "Zmiana aktywnej figury - można też dwuklikiem w polu figury");
    c.SpeedButtonZmiana = blueLink(g, "SpeedButtonZmianaDow", "Zmiana figury", {8, 70, 190, 24},
                                   "Zmiana kształtu lub wymiarów aktywnej figury");
    c.SpeedButtonUsun =
        blueLink(g, "SpeedButtonUsunD", "Usuń aktywną figurę", {8, 96, 190, 24}, "Usuwanie aktywnej figury");
    connect(c.SpeedButtonNowy, &QToolButton::clicked, this, [this] { LabelNowaDClick(); });
    connect(c.SpeedButtonZmiana, &QToolButton::clicked, this, [this] { LabelZmianaDClick(); });
  }
  c.SpeedButtonUsunCaly = blueLink(g, "SpeedButtonUsunCaly" + d, "Usuń cały przekrój", {8, 122, 190, 24},
                                   "Usuwanie całego przekroju");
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
    edit->setKeyPressHandler([this, &c, edit](char& key) { figureEditKeyPress(c, edit, key); });
    (*r.upDown)->setClickHandler([this, &c, edit](UpDownButton b) { figureUpDown(c, edit, b == UpDownButton::Up); });
    top += 30;
  }
  auto* arrows = new ArrowKeys(this, [this, &c](int key) { figureArrowKey(c, key); });
  c.EditX->installEventFilter(arrows);
  c.EditY->installEventFilter(arrows);
  named(new QLabel("Krok", e), "", {8, top + 3, 70, 18});
  c.ComboBoxKrok = named(new QComboBox(e), ("ComboBoxKrok" + d).c_str(), {80, top, 70, 24});
  c.ComboBoxKrok->setEditable(true);
  c.ComboBoxKrok->addItems({"1", "10", "100"});
  c.ComboBoxKrok->setCurrentText("1");
  connect(c.ComboBoxKrok, &QComboBox::activated, this, [&c] { c.EditX->setFocus(); });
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
  connect(c.ButtonLustroX, &QPushButton::clicked, this, [this, &c] { ButtonLustroClick(c, true); });
  connect(c.ButtonLustroY, &QPushButton::clicked, this, [this, &c] { ButtonLustroClick(c, false); });
  connect(c.Button90, &QPushButton::clicked, this, [this, &c] { Button90Click(c, true); });
  connect(c.Button_90, &QPushButton::clicked, this, [this, &c] { Button90Click(c, false); });

  // The sketch tools, one of them down, above the sketch.
  auto* tools = new QButtonGroup(sheet);
  auto tool = [&](const std::string& name, const char* caption, int left, int width, const char* hint) {
    QToolButton* b = blueLink(sheet, name, caption, {left, 24, width, 22}, hint);
    b->setCheckable(true);
    tools->addButton(b);
    return b;
  };
  const char* readHint = "Klikając w dowolne miejsce usuniesz wcześniejsze odczyty/ Z Shift - dodasz nowe";
  c.SpeedButton1_1 = tool("SpeedButton1_1" + d, "1 : 1", 230, 40, composite ? "Powrót do całego zarysu" : "");
  c.SpeedButtonZoom = tool("SpeedButtonZoom" + d, "Powiększ", 272, 70, composite ? "Powiększanie wybranego fragmentu" : "");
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

FigurePageControls& TDeded::shownFigurePage() {
  return PageControl1->currentIndex() == pageCode(SectionPage::Arbitrary) ? Dowolne : Zlozone;
}

void TDeded::fillFigurePageDefinition(TSectionDefRec& def) const {
  const int page = state_.PageState;
  if (page == pageCode(SectionPage::Composite) || page == pageCode(SectionPage::Arbitrary)) {
    const FigurePageControls& c = page == pageCode(SectionPage::Composite) ? Zlozone : Dowolne;
    const bool moving = figures_.commandRunning;
    def.Params[2] = moving ? c.EditX->text().toStdString() : "0";
    def.Params[3] = moving ? c.EditY->text().toStdString() : "0";
    def.Params[4] = moving ? c.EditObrot->text().toStdString() : "0";
    def.MirrorX = figures_.MirrorXRequest ? 1 : 0;
    def.MirrorY = figures_.MirrorYRequest ? 1 : 0;
    def.ForceRebuild = 1;
  } else if (page == pageCode(SectionPage::RibbedPlate) && state_.FigureCount > 0) {
    def.Params[0] = EditGrubosc->text().toStdString();
    def.Params[1] = EditSzerokosc->text().toStdString();
    def.ForceRebuild = 1;
  }
}

void TDeded::TabSheetZlozoneShow() {
  ButtonOK->setToolTip(QString::fromUtf8("Powrót do strony ZŁOŻONE"));
  state_.PageState = pageCode(SectionPage::Composite);
  if (state_.FigureCount > 0 && state_.ActiveFigure == 0) state_.ActiveFigure = 1;
  LayoutCompositePage();
  if (state_.FigureCount > 0) return RecomputeSection();
  FitSketchScale(sketch_, state_, PaintBoxSzkic->width(), PaintBoxSzkic->height(), 0, state_.CurrentProps.Xc,
                 state_.CurrentProps.Yc);
  PaintBoxSzkicPaint();
  sketch_.ReadoutPoints.clear();
  state_.CurrentProps = TSectionPropsRec{};
}

void TDeded::LayoutCompositePage() {
  FigurePageControls& c = PageControl1->currentIndex() == pageCode(SectionPage::Arbitrary) ? Dowolne : Zlozone;
  const bool composite = &c == &Zlozone;
  const int p = PanelWynikow->x();
  const int g = c.GroupBoxNowa->mapTo(this, QPoint(c.GroupBoxNowa->width(), 0)).x();
  PanelSzkic->setGeometry(p - (p - g) / 2 - kSketchWidth / 2, kSketchTop, kSketchWidth, kSketchHeight);
  PaintBoxSzkic->setGeometry(2, 2, kSketchWidth - 4, kSketchHeight - 4);
  PanelSzkic->raise();
  GroupBoxOK->hide();
  PanelKoniec->show();
  ButtonKoniec->setEnabled(true);
  SpeedButtonZapisz->show();
  const int count = state_.FigureCount;
  c.SpeedButtonAktywna->setEnabled(count > 1);
  c.SpeedButtonUsun->setEnabled(count > 1);
  c.SpeedButtonUsunCaly->setEnabled(count > 0);
  c.SpeedButtonZmiana->setEnabled(count > 0);
  c.GroupBoxNowa->setEnabled(true);
  c.GroupBoxEdit->setEnabled(true);
  const bool covered = count > 0 || (!composite && figureDrawingMode_);
  if (covered) CoverPageTabs();
  else Panel1->hide();
  SpeedButtonLista->setEnabled(count > 0);
  SpeedButtonZapisz->setEnabled(count > 0);
  c.GroupBoxEdit->setVisible(count > 0);
  if (count > 0) {
    const int active = std::clamp(state_.ActiveFigure, 1, count);
    const TSectionFileRec* figure = figureAt(state_, active);
    c.GroupBoxNowa->setTitle(QString::fromStdString(
        figureCaption(composite ? "Profil" : "Figura", active, figure ? figure->Props.Name : std::string())));
  } else {
    SpeedButtonCzytaj->setEnabled(true);
    c.PanelX->clear(), c.PanelY->clear(), c.PanelAl->clear();
    c.GroupBoxNowa->setTitle(QString::fromUtf8(composite ? " Nowy profil " : " Nowa figura "));
  }
  c.EditX->setText("0"), c.EditY->setText("0"), c.EditObrot->setText("0");
}

void TDeded::LabelNowyProfilClick() {
  if (state_.FigureCount >= kMaxFigures) return showMessage(MessageId::TooManyFigures);
  sketch_.SketchZoom = 1;
  sketch_.SketchPan = {0, 0};
  TFormProfil dialog(settings_, hasCatalogue(), this);
  if (dialog.showModalAt(DialogPosition) != ModalResult::OK) return;
  GroupBoxOK->show();
  state_.ActiveFigure = state_.FigureCount + 1;
  state_.ReturnPage = pageCode(SectionPage::Composite);
  showPage(dialog.chosenPage());
}

void TDeded::ButtonOKClick() {
  state_.FigureCount = std::max(state_.FigureCount, state_.ActiveFigure);
  state_.SectionFigures.resize(static_cast<std::size_t>(state_.FigureCount) + 1);
  if (state_.ActiveFigure >= 1)
    state_.SectionFigures[static_cast<std::size_t>(state_.ActiveFigure)] = state_.SectionFigures[0];
  GroupBoxOK->hide();
  showPage(state_.ReturnPage);
}

void TDeded::LabelAktywnaClick() {
  if (state_.FigureCount < 1) return;
  state_.ActiveFigure = state_.ActiveFigure + 1 > state_.FigureCount ? 1 : state_.ActiveFigure + 1;
  const TSectionFileRec* figure = figureAt(state_, state_.ActiveFigure);
  const std::string name = figure ? figure->Props.Name : std::string();
  Zlozone.GroupBoxNowa->setTitle(QString::fromStdString(figureCaption("Profil", state_.ActiveFigure, name)));
  Dowolne.GroupBoxNowa->setTitle(QString::fromStdString(figureCaption("Figura", state_.ActiveFigure, name)));
  PaintBoxSzkicPaint();
}

void TDeded::LabelZmianaClick() {
  const TSectionFileRec* figure = figureAt(state_, state_.ActiveFigure);
  if (!figure) return;
  sketch_.SketchZoom = 1;
  sketch_.SketchPan = {0, 0};
  const int page = figure->Page;
  state_.PageState = page == pageCode(SectionPage::Sets) ? pageCode(SectionPage::Rolled) : page;
  GroupBoxOK->show();
  state_.FigureEditMode = true;
  state_.ReturnPage = pageCode(SectionPage::Composite);
  showPage(state_.PageState);
}

void TDeded::LabelUsunClick() {
  const bool arbitrary = PageControl1->currentIndex() == pageCode(SectionPage::Arbitrary);
  if (!askQuestion("PYTANIE", QString::fromUtf8(arbitrary ? "Usunąć figurę?" : "Usunąć profil?"), "", "Tak", "Nie"))
    return;
  sketch_.ReadoutPoints.clear();
  auto& figures = state_.SectionFigures;
  const int count = std::min<int>(state_.FigureCount, static_cast<int>(figures.size()) - 1);
  for (int k = state_.ActiveFigure; k >= 1 && k < count; ++k)
    figures[static_cast<std::size_t>(k)] = figures[static_cast<std::size_t>(k + 1)];
  state_.FigureCount = std::max(0, count - 1);
  state_.ActiveFigure = state_.FigureCount;
  afterFigureDelete();
}

void TDeded::LabelUsunCalyClick() {
  if (!askQuestion("PYTANIE", QString::fromUtf8("Usunąć cały przekrój?"), "", "Tak", "Nie")) return;
  sketch_.ReadoutPoints.clear();
  state_.FigureCount = 0;
  state_.ActiveFigure = 0;
  state_.SectionFigures.assign(1, TSectionFileRec{});
  afterFigureDelete();
}

void TDeded::afterFigureDelete() {
  const bool arbitrary = PageControl1->currentIndex() == pageCode(SectionPage::Arbitrary);
  if (arbitrary) LayoutArbitraryPage();
  else LayoutCompositePage();
  state_.CurrentProps = TSectionPropsRec{};
  state_.CurrentProps.Name = arbitrary ? "Dowolna" : "Złożona";
  if (state_.FigureCount > 0) {
    SumComposite(state_, RightAngle::Swap, state_.CurrentProps);
    FindPlasticAxes(state_, 1, state_.FigureCount, state_.CurrentProps);
  }
  state_.SavedProps = state_.CurrentProps;
  FitSketchScale(sketch_, state_, PaintBoxSzkic->width(), PaintBoxSzkic->height(), 0, state_.CurrentProps.Xc,
                 state_.CurrentProps.Yc);
  PaintBoxSzkicPaint();
}

namespace {

// The figure commands run their one rebuild with the edits' numbers.
struct FigureCommand {
  explicit FigureCommand(FigurePageState& state) : state_(state) { state_.commandRunning = true; }
  ~FigureCommand() { state_.commandRunning = false; }
  FigurePageState& state_;
};

}  // namespace

void TDeded::figureEditKeyPress(FigurePageControls& c, NumericEdit* edit, char& key) {
  filterNumericKeyWithBeep(kSectionSignedRealKeys, key);
  if (key != kEnterKey) return;
  key = 0;
  for (NumericEdit* other : {c.EditX, c.EditY, c.EditObrot})
    if (other != edit) other->setText("0");
  {
    FigureCommand command(figures_);
    RecomputeSection();
  }
  ButtonKoniec->setFocus();
}

void TDeded::figureUpDown(FigurePageControls& c, NumericEdit* edit, bool up) {
  for (NumericEdit* other : {c.EditX, c.EditY, c.EditObrot})
    if (other != edit) other->setText("0");
  const QString step = c.ComboBoxKrok->currentText();
  edit->setText(up ? step : "-" + step);
  {
    FigureCommand command(figures_);
    RecomputeSection();
  }
  if (edit == c.EditY || (edit == c.EditX && &c == &Dowolne)) edit->setFocus();
}

void TDeded::figureArrowKey(FigurePageControls& c, int key) {
  if (key == Qt::Key_Left || key == Qt::Key_Right) figureUpDown(c, c.EditX, key == Qt::Key_Right);
  else figureUpDown(c, c.EditY, key == Qt::Key_Up);
}

void TDeded::ButtonLustroClick(FigurePageControls& c, bool aboutX) {
  (aboutX ? figures_.MirrorXRequest : figures_.MirrorYRequest) = true;
  c.EditX->setText("0"), c.EditY->setText("0"), c.EditObrot->setText("0");
  {
    FigureCommand command(figures_);
    RecomputeSection();
  }
  figures_.MirrorXRequest = figures_.MirrorYRequest = false;
  c.EditX->setFocus();
}

void TDeded::Button90Click(FigurePageControls& c, bool left) {
  c.EditObrot->setText(left ? "90" : "-90");
  c.EditX->setText("0"), c.EditY->setText("0");
  {
    FigureCommand command(figures_);
    RecomputeSection();
  }
  c.EditX->setFocus();
}

void TDeded::SpeedButton1_1Click() {
  shownFigurePage().SpeedButtonOdczyt->setChecked(true);
  sketch_.SketchZoom = 1;
  sketch_.SketchPan = {0, 0};
  FitSketchScale(sketch_, state_, PaintBoxSzkic->width(), PaintBoxSzkic->height(), 0, state_.CurrentProps.Xc,
                 state_.CurrentProps.Yc);
  PaintBoxSzkicPaint();
}

void TDeded::ShowActiveFigurePosition() {
  const int page = state_.PageState;
  if (page != pageCode(SectionPage::Composite) && page != pageCode(SectionPage::Arbitrary)) return;
  const TSectionFileRec* figure = figureAt(state_, state_.ActiveFigure);
  if (!figure || figureDrawingMode_) return;
  const TSectionFileRec& f = *figure;
  auto text = [](const char* name, double v) {
    return QString::fromStdString(name + FormatValue(kAutomaticDecimals, "", v));
  };
  for (FigurePageControls* c : {&Zlozone, &Dowolne}) {
    c->PanelX->setText(text("X=", f.InsertX));
    c->PanelY->setText(text("Y=", f.InsertY));
    c->PanelAl->setText(text("A=", f.Rotation));
  }
}

}  // namespace tarvo::deded
