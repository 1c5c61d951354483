#include "vavez/window/main_window.h"
#include "vavez/window/geometry_menus.h"
#include "vavez/window/sketch_box.h"

#include <QAction>
#include <QScrollBar>
#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/core/number_text.h"
#include "common/ui/printer_link.h"
#include "common/ui/prompter_window.h"
#include "platform/core/file_system.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "vavez/thumbnail/job_thumbnail.h"
#include "vavez/window/main_button_rules.h"
#include "common/ui/view_dialogs.h"
#include "vavez/window/help_print.h"

namespace tarvo {

void setCaptionColour(QToolButton* button, const QColor& colour) { setActiveCaptionColour(button, colour); }

TFormDane::TFormDane(EditorState& editorState, Settings& settings, UserInterface& ui)
    : QMainWindow(nullptr),
      state(editorState),
      store(editorState.store),
      view(editorState.view),
      zoom(editorState.zoom),
      settings_(settings),
      ui_(ui) {
  setObjectName("FormDane");
  resize(900, 640);
  buildLayout();
  buildSideButtons();
  buildStatusBar();
  buildPanels();
  buildMenus();
  FormResize();
  writeThumbnail = [](ModelStore& s) {
    return WriteJobThumbnail(s.job, s.header, s.NodeTable(), s.BarTable(), ThumbnailView::Standard);
  };
  connectPickCommands();
  installGeometryMenus(*this, ui_);
}

namespace {

// Where a side button stands in the column: its row (26 pixels each from
// the top) and whether it fills the row or shares it with a small button.
enum class RowPart { Whole, Left, Right };
struct SideButtonPlace {
  MainButton button;
  int row;
  RowPart part;
};

// The column from the top: the data buttons with "M" (the group box, which
// the loads panel takes over while loads are edited), "Pokaż" with the
// small "?" beside it, a free row for "Zakończ", the run and output
// buttons; the view buttons follow below a gap (FormResize).
constexpr int kZakonczRow = 13;
constexpr SideButtonPlace kSideButtonPlaces[] = {
    {MainButton::General, 0, RowPart::Whole},      {MainButton::Menu, 1, RowPart::Whole},
    {MainButton::Nodes, 2, RowPart::Whole},        {MainButton::Elements, 3, RowPart::Whole},
    {MainButton::Material, 4, RowPart::Whole},     {MainButton::Section, 5, RowPart::Whole},
    {MainButton::Hinges, 6, RowPart::Whole},       {MainButton::Supports, 7, RowPart::Whole},
    {MainButton::Subsoil, 8, RowPart::Whole},      {MainButton::Constraints, 9, RowPart::Whole},
    {MainButton::Loads, 10, RowPart::Whole},       {MainButton::Masses, 11, RowPart::Whole},
    {MainButton::Show, 12, RowPart::Left},         {MainButton::Help, 12, RowPart::Right},
    {MainButton::Recover, 14, RowPart::Whole},     {MainButton::Calculation, 15, RowPart::Whole},
    {MainButton::Results, 16, RowPart::Whole},     {MainButton::Draw, 17, RowPart::Whole},
    {MainButton::Axes, 18, RowPart::Whole},        {MainButton::Fragment, 19, RowPart::Whole},
    {MainButton::Zoom, 20, RowPart::Whole},
};
static_assert(std::size(kSideButtonPlaces) == kMainButtonCount);

constexpr int kRowPitch = 26, kFirstRowTop = 4, kButtonLeft = 4, kButtonWidth = 100, kButtonHeight = 24;
constexpr int kSmallButtonWidth = 24;

QRect sideButtonRect(int row, RowPart part) {
  const int top = kFirstRowTop + row * kRowPitch;
  switch (part) {
    case RowPart::Left:
      return {kButtonLeft, top, kButtonWidth - kSmallButtonWidth - 2, kButtonHeight};
    case RowPart::Right:
      return {kButtonLeft + kButtonWidth - kSmallButtonWidth, top, kSmallButtonWidth, kButtonHeight};
    case RowPart::Whole:
      break;
  }
  return {kButtonLeft, top, kButtonWidth, kButtonHeight};
}

}  // namespace

void TFormDane::buildSideButtons() {
  static constexpr const char* kNames[kMainButtonCount] = {
      "SpeedButtonOgolne", "SpeedButtonWezly", "SpeedButtonElem", "SpeedButtonMater",  "SpeedButtonPrzek",
      "SpeedButtonPrzeg",  "SpeedButtonPodp",  "SpeedButtonPodloze", "SpeedButtonWiezy", "SpeedButtonPokaz",
      "SpeedButtonSchemat", "SpeedButtonMasy", "SpeedButtonOblicz", "SpeedButtonRatuj",  "SpeedButtonWyniki",
      "SpeedButtonRys",    "SpeedButtonOsie",  "SpeedButtonFrag",   "SpeedButtonZoom",   "SpeedButtonMenu",
      "SpeedButtonHelp"};
  for (const SideButtonPlace& place : kSideButtonPlaces) {
    auto* button = new QToolButton(PanelMenu);
    button->setObjectName(kNames[static_cast<std::size_t>(place.button)]);
    const std::string_view caption = mainButtonCaption(place.button);
    button->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    button->setGeometry(sideButtonRect(place.row, place.part));
    buttons_[static_cast<std::size_t>(place.button)] = button;
  }
  mainButton(MainButton::Menu)->setCheckable(true);
  // "Wyniki" shows once the job's results are known to exist (the data
  // buttons' marks), not while the opening still asks its questions.
  mainButton(MainButton::Results)->hide();
  SpeedButtonZakoncz = new QToolButton(PanelMenu);
  SpeedButtonZakoncz->setObjectName("SpeedButtonZakoncz");
  SpeedButtonZakoncz->setText(QString::fromUtf8("Zakończ"));
  SpeedButtonZakoncz->setGeometry(sideButtonRect(kZakonczRow, RowPart::Whole));
  SpeedButtonZakoncz->hide();
  QFont bold = SpeedButtonZakoncz->font();
  bold.setBold(true);
  SpeedButtonZakoncz->setFont(bold);
  // Below the view buttons; FormResize puts it under their group box.
  SpeedButtonZamknij = new QToolButton(PanelMenu);
  SpeedButtonZamknij->setObjectName("SpeedButtonZamknij");
  SpeedButtonZamknij->setText("Zamknij");
  SpeedButtonZamknij->setFont(bold);
  SpeedButtonZamknij->setGeometry(sideButtonRect(21, RowPart::Whole));
  styleSideButtons();
}

void TFormDane::buildStatusBar() {
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  setStatusBar(StatusBar1);
  QFont font = StatusBar1->font();
  font.setPointSize(10);
  StatusBar1->setFont(font);
  for (std::size_t i = 0; i < statusPanels.size(); ++i) {
    statusPanels[i] = new QLabel(StatusBar1);
    statusPanels[i]->setObjectName(QString("StatusPanel%1").arg(i));
    StatusBar1->addWidget(statusPanels[i]);
  }
  static constexpr int kWidths[9] = {85, 85, 85, 85, 85, 110, 70, 83, 50};
  for (std::size_t i = 0; i < statusPanels.size(); ++i) statusPanels[i]->setMinimumWidth(kWidths[i]);
  for (std::size_t i : {5u, 6u, 7u}) statusPanels[i]->setAlignment(Qt::AlignCenter);
  statusPanels[5]->setText("X/Y");
  statusPanels[6]->setText("1 : 1");
  statusPanels[7]->setText(QString::fromUtf8("Cały "));
  statusPanels[8]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  StatusBar1->setToolTip("Skala 1 : 1");
}

void TFormDane::buildPanels() {
  PanelObc = new QFrame(PanelMenu);
  PanelObc->setObjectName("PanelObc");
  PanelObc->setGeometry(4, 4, 111, 30);
  UpDownNrObc = new QSpinBox(PanelObc);
  UpDownNrObc->setObjectName("UpDownNrObc");
  UpDownNrObc->setGeometry(4, 2, 60, 24);
  PanelObc->hide();

  Panel1 = new QFrame(PanelSzkic);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Label1 = new QLabel(Panel1);
  Label1->setObjectName("Label1");
  Label1->setGeometry(2, 2, 80, 15);
  SpeedButton1 = new QToolButton(Panel1);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText("x");
  SpeedButton1->setToolTip("Zamknij");
  ListBox1 = new QListWidget(Panel1);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setToolTip("Zadawanie w nowym miejscu");
  connect(SpeedButton1, &QToolButton::clicked, Panel1, &QFrame::hide);
  Panel1->hide();
}

PrinterLink& TFormDane::printerLink() {
  if (!printerLink_) {
    printerLink_ = std::make_shared<PrinterLink>();
    printerLink_->ui = &ui_;
    printerLink_->owner = this;
  }
  return *printerLink_;
}

void TFormDane::showPrompterTopic(PrompterMode mode, std::string_view name) {
  PrompterContext context;
  context.program = SuiteProgram::Vavez;
  context.state = &prompter;
  context.settings = &settings_;
  context.ui = &ui_;
  context.place = &dialogPlace;
  context.owner = this;
  context.modelHasNodes = store.header.nodeCount > 0;
  context.uncheckPrompter = [this] { menuItem(MenuItem::PokazSuflera)->setChecked(false); };
  context.printTopic = [this](const QString& caption, const QStringList& lines) {
    if (Status s = PrintHelpTopic(state, printerLink(), caption, lines); !s) showError(ui_, s.message());
  };
  ShowPrompterTopic(context, mode, name);
}

QAction* TFormDane::menuItem(MenuItem item) const { return findMenuItem(*this, item); }

QAction* TFormDane::menuItemNamed(std::string_view objectName) const { return findMenuItem(*this, objectName); }

ViewTables TFormDane::tables() const {
  return {store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
}

Status TFormDane::writeHeader() { return writeJobHeader(store.job.path("OGL"), store.header); }

void TFormDane::ShowModelCounts() {
  const TJobHeaderRec& h = store.header;
  const QFontMetrics metrics(StatusBar1->font());
  QString texts[6];
  texts[0] = QString::fromUtf8(" Węzłów:") + QString::number(h.nodeCount);
  if (h.barCount > 0) texts[1] = " Belek:" + QString::number(h.barCount);
  if (h.planeElementCount > 0) texts[2] = QString::fromUtf8(" Płaskich:") + QString::number(h.planeElementCount);
  if (h.supportCount > 0) {
    texts[3] = QString::fromUtf8(" Podpór:") + QString::number(h.supportCount);
    if (store.job.exists("EGR")) {
      auto count = store.job.file("EGR").count();
      if (count) texts[3] += QString::fromUtf8(" Podłoże:") + QString::number(*count);
    }
  }
  // A new scheme open in the loads panel reaches the header's count only
  // when it is written; until then it counts from its opening.
  const bool newSchemeOpen = PanelObc->isVisibleTo(this) && state.data.CurrentScheme > h.schemeCount;
  texts[4] = QString::fromUtf8(" Obciążeń:") + QString::number(newSchemeOpen ? state.data.CurrentScheme : h.schemeCount);
  for (int i = 0; i < 5; ++i) {
    statusPanels[static_cast<std::size_t>(i)]->setText(texts[i]);
    const int blanks = texts[i].isEmpty() ? 0 : metrics.horizontalAdvance("    ");
    statusPanels[static_cast<std::size_t>(i)]->setFixedWidth(metrics.horizontalAdvance(texts[i]) + blanks);
  }
  statusPanels[5]->setText("0/0");
  statusPanels[5]->setFixedWidth(metrics.horizontalAdvance("0.000/0.000/0.000"));
}

void TFormDane::MarkDataButtons() {
  const bool menuDown = mainButton(MainButton::Menu)->isChecked();
  const DataButtonMarks marks = dataButtonMarks(store.header, jobButtonFacts(store), menuDown);
  for (MainButton b : allMainButtons()) {
    if (marks.purple[b]) setCaptionColour(mainButton(b), clPurple);
    if (auto visible = marks.visibility(b)) mainButton(b)->setVisible(*visible);
  }
  // "Węzły" takes the colour of "Elementy" whichever it is.
  setCaptionColour(mainButton(MainButton::Nodes),
                   mainButton(MainButton::Elements)->palette().color(QPalette::Active, QPalette::ButtonText));
  mainButton(MainButton::Menu)->setToolTip(QString::fromUtf8(marks.menuHint));
}

void TFormDane::EnableMainButtons(bool enabled, bool drawEnabled) {
  Panel1->hide();
  const ButtonStates states =
      mainButtonsEnabled(enabled, drawEnabled, store.header, jobButtonFacts(store), PanelObc->isVisibleTo(this));
  for (MainButton b : allMainButtons())
    if (isEnabledByMainRule(b)) mainButton(b)->setEnabled(states[b]);
  StatusBar1->setToolTip(view.ZoomFactor != 1 ? "Skala 1 : 1" : "");
}

void TFormDane::ShowMainButtons(bool visible) {
  const MainButtonVisibility shown =
      tarvo::ShowMainButtons(visible, mainPanelStateOf(store.header, PanelObc->isVisibleTo(this)));
  for (MainButton b : allMainButtons()) mainButton(b)->setVisible(shown.shown(b));
}

void TFormDane::SetPickMenuItems(bool shown) {
  UpDownNrObc->setEnabled(!state.windowPick.DrawButtonState);
  menuItem(MenuItem::CofnijKrok)->setText("Cofnij");
  menuItem(MenuItem::OdcinekWybor)->setText("Odcinkiem");
  menuItem(MenuItem::LamanaWybor)->setText(QString::fromUtf8("Linią łamaną"));
  menuItem(MenuItem::LukWybor)->setText(QString::fromUtf8("Łukiem"));
  menuItem(MenuItem::WielokatWybor)->setText(QString::fromUtf8("Wielokątem"));
  menuItem(MenuItem::Nastepny)->setVisible(false);
  menuItem(MenuItem::CofnijKrok)->setVisible(false);
  const bool menuDown = mainButton(MainButton::Menu)->isChecked();
  const ModelKind kind = store.header.kind();
  for (MenuItem name : {MenuItem::OknoWybor, MenuItem::OdcinekWybor, MenuItem::OdchylkaWybor, MenuItem::ZakonczWybor}) menuItem(name)->setVisible(shown);
  SpeedButtonZakoncz->setVisible(shown);
  const bool beam = kind == ModelKind::StraightBeam;
  menuItem(MenuItem::LamanaWybor)->setVisible(shown && menuDown && !beam);
  menuItem(MenuItem::WielokatWybor)->setVisible(shown && menuDown && !beam);
  menuItem(MenuItem::LukWybor)->setVisible(shown && !beam);
  menuItem(MenuItem::PlaszczWybor)->setVisible(shown && menuDown && isSpaceModel(kind));
  for (MenuItem name : {MenuItem::SiatkaWybor, MenuItem::BelkiCiagle, MenuItem::UstalPodzial, MenuItem::UstalPrzekroj, MenuItem::UsunOstPret, MenuItem::UsunOstOdcinek})
    menuItem(name)->setVisible(false);
}

void TFormDane::ShowPickList(const QString& caption) {
  if (UpDownNrObc->isVisibleTo(this)) return;
  QFont font = ListBox1->font();
  font.setPointSize(8);
  ListBox1->setFont(font);
  Label1->setText(caption);
  // The list is sized from what it needs to show its rows whole: the rows'
  // own size hints, its frame and, past ten rows, the vertical scroll bar.
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBox1->setTextElideMode(Qt::ElideNone);
  const int count = ListBox1->count();
  const int frame = 2 * ListBox1->frameWidth();
  const int rows = std::min(count, 10);
  const int rowHeight = count > 0 ? ListBox1->sizeHintForRow(0) : QFontMetrics(font).height();
  const int height = rows * rowHeight + frame;
  const int scrollBar = count > 10 ? ListBox1->verticalScrollBar()->sizeHint().width() : 0;
  const int widest = count > 0 ? ListBox1->sizeHintForColumn(0) + QFontMetrics(font).horizontalAdvance("  ") : 0;
  int width = std::max(widest, QFontMetrics(Label1->font()).horizontalAdvance(caption) + 16) + frame + scrollBar;
  width = std::min(width, std::max(100, PaintBoxSzkic->width() / 3));
  ListBox1->setGeometry(2, 17, width, height);
  Panel1->resize(width + 5, height + 19);
  SpeedButton1->setGeometry(Panel1->width() - 13, 2, 11, 13);
  Panel1->setVisible(count > 1);
}

void TFormDane::ShowViewMenu() {
  viewMenuPosition = QCursor::pos();
  showPrompterTopic(PrompterMode::Automatic, "Osie");
  const ModelKind kind = store.header.kind();
  for (MenuItem name : {MenuItem::RzutnaXZ, MenuItem::RzutnaYZ, MenuItem::ObrotOsi})
    menuItem(name)->setVisible(kind != ModelKind::StraightBeam);
  const int vertical = store.header.axonometricView, projection = store.header.viewProjection;
  menuItem(MenuItem::PionowaX)->setChecked(vertical == 1);
  menuItem(MenuItem::PionowaY)->setChecked(vertical == 2);
  menuItem(MenuItem::PionowaZ)->setChecked(vertical == 3);
  menuItem(MenuItem::RzutnaYZ)->setChecked(projection == 1);
  menuItem(MenuItem::RzutnaXZ)->setChecked(projection == 2);
  menuItem(MenuItem::RzutnaXY)->setChecked(projection == 3);
  menuItem(MenuItem::ObrotOsi)->setChecked(vertical == 0 && projection == 0);
  const bool space = isSpaceModel(kind);
  const bool verticalPlane = isPlaneBarModel(kind) || kind == ModelKind::StraightBeam || isInPlaneSurfaceModel(kind);
  menuItem(MenuItem::WokolX)->setVisible(space);
  menuItem(MenuItem::WokolY)->setVisible(space || (verticalPlane && menuItem(MenuItem::PionowaY)->isChecked()));
  menuItem(MenuItem::WokolZ)->setVisible(space || (isLoadedAcrossXY(kind) && menuItem(MenuItem::PionowaZ)->isChecked()));
}

void TFormDane::projectAndCentre() { pickControls_->projectAndCentre(true); }

void TFormDane::redraw() { RedrawModel(); }

void TFormDane::ShowViewRotationDialog() {
  QAction* icons = menuItem(MenuItem::PokazIkonyPodpor);
  const bool iconsChecked = icons->isChecked();
  icons->setChecked(false);
  EnableMainButtons(false, false);
  view.FitScale *= 0.6;
  const std::vector<std::int32_t> readouts = std::move(state.pickData.CoordinateReadouts);
  state.pickData.CoordinateReadouts.clear();

  showPrompterTopic(PrompterMode::Automatic, "Osie/Obrót");
  // Every arrow turns the view at once, and a turned view is a free rotation
  // however the dialog closes, so the header never names a projection the
  // matrix no longer shows.
  TFormWokol dialog(this, state.RotationStep, [this](int axis, double degrees) {
    Mat3 m = viewMatrixOf(store.header);
    RotateView(axis, m, degrees);
    storeViewMatrix(store.header, m);
    store.header.viewProjection = 0;
    store.header.axonometricView = 0;
    projectAndCentre();
    redraw();
  });
  dialog.applyDialogColour(settings_);
  dialog.setHelpHandler([this] { showPrompterTopic(PrompterMode::OnRequest, "Osie/Obrót"); });
  (void)dialog.showModalAt(dialogPlace);
  state.pickData.CoordinateReadouts = readouts;
  icons->setChecked(iconsChecked);
  if (!zoom.ZoomWindowActive) EnableMainButtons(true, true);
  projectAndCentre();
  redraw();
}

void TFormDane::ShowDrawingAreaDialog() {
  const double f = store.header.fillFactor;
  const int w = view.area.width, h = view.area.height;
  state.windowPick.workingFieldOutline = ScreenRect{static_cast<int>((1 - f) * w / 2), static_cast<int>((1 - f) * h / 2),
                                                    static_cast<int>((1 + f) * w / 2), static_cast<int>((1 + f) * h / 2)};
  update();
  EnableMainButtons(false, false);
  TFormObszar dialog(this);
  dialog.applyDialogColour(settings_);
  dialog.setHelpHandler([this] { showPrompterTopic(PrompterMode::OnRequest, "Pokaż/Pole robocze"); });
  showPrompterTopic(PrompterMode::Automatic, "Pokaż/Pole robocze");
  dialog.EditObszar->setText(QString::number(std::lround(f * 100)) + "%");
  if (dialog.showModalAt(dialogPlace) == ModalResult::OK) {
    const double v = ParseReal(dialog.EditObszar->text().toStdString());
    if (v > 30 && v < 96) {
      store.header.fillFactor = static_cast<float>(v / 100);
      if (Status s = writeHeader(); !s) showError(ui_, s.message());
      projectAndCentre();
      // The shared fill factor is a fraction, as every program reads it.
      if (dialog.CheckBoxAll->isChecked())
        settings_.RegWriteString(setup_key::kDate, "Stopien", QString::number(v / 100).toStdString());
    }
  }
  state.windowPick.workingFieldOutline.reset();
  redraw();
  EnableMainButtons(true, true);
}

void TFormDane::ToggleDrawingDate() {
  // The item took its new check when it was triggered; inverting it again
  // here would leave the date as it was.
  state.display.BezDaty = menuItem(MenuItem::DataNaRys)->isChecked();
  store.header.drawingsWithoutDate = state.display.BezDaty ? 1 : 0;
  if (Status s = writeHeader(); !s) showError(ui_, s.message());
}

void TFormDane::AddPickedPoint(std::int32_t number) {
  PickPoint entry;
  entry.number = number;
  const bool lineTool = menuItem(MenuItem::OdcinekWybor)->isChecked() || menuItem(MenuItem::LamanaWybor)->isChecked() ||
                        menuItem(MenuItem::LukWybor)->isChecked();
  const WindowPickState& pick = state.windowPick;
  // A node pick (a track of travel, for one) works on the clicked nodes' places.
  const bool pointPick = menuItem(MenuItem::PlaszczWybor)->isChecked() || pick.NodePointPick ||
                         state.pick.PickNodes || (pick.ElementPickMode && lineTool);
  const auto nodeCount = static_cast<std::int32_t>(store.NodeTable().size());
  if (pointPick) {
    if (number > 0 && number <= nodeCount) {
      const TNodeRec& n = store.NodeTable()[static_cast<std::size_t>(number - 1)];
      state.pickData.LastPickedPoint = {n.x, n.y, n.z};
      if (static_cast<std::size_t>(number) <= view.NodeScreenPoints.size())
        entry.screen = view.NodeScreenPoints[static_cast<std::size_t>(number - 1)];
    }
    entry.model = state.pickData.LastPickedPoint;
    if (pick.ArcPickState) {
      const std::uint8_t way = state.data.arcSettings.ArcGivenBy;
      if (view.PickPoints.empty())
        state.pick.CurrentPrompt = way == 4 || way == 5 ? "Wybierz początek łuku" : "Wybierz punkt pośredni";
      else
        state.pick.CurrentPrompt = "Wybierz koniec łuku";
    }
  } else if (pick.ElementPickMode) {
    const auto b = static_cast<std::size_t>(number - 1);
    if (number >= 1 && b < view.BarMidPoints.size()) entry.screen = view.BarMidPoints[b];
    if (number >= 1 && b < store.BarCentres().size()) entry.model = toVec3(store.BarCentres()[b]);
  }
  view.PickPoints.push_back(entry);
}

void TFormDane::AddDistanceReadout() {
  if (view.PickPoints.size() < 2) return;
  state.windowPick.DistanceReadouts.push_back({view.PickPoints[0].number, view.PickPoints[1].number});
  state.pickData.ReadoutMarks.push_back({view.PickPoints[0].number, view.PickPoints[1].number});
  redraw();
}

}  // namespace tarvo
