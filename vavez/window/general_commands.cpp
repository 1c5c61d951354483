// The main window's own commands: the layout of its controls, the popup
// menus built from tables (selection, view, zoom, general, show and
// fragment), the keyboard and the wheel, the scheme up-down, and the zoom
// controls the zoom state machine drives.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QWheelEvent>

#include "common/core/number_format.h"
#include "platform/core/file_system.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/canvas.h"
#include "vavez/window/drawing/redraw_model.h"
#include "vavez/window/drawing/hinge_layers.h"
#include "vavez/window/drawing/bar_end_zones.h"
#include "vavez/window/drawing/section_outlines.h"
#include "vavez/window/main_window.h"
#include "vavez/window/window_menus.h"
#include "vavez/window/sketch_box.h"

namespace tarvo {

namespace {

constexpr int kButtonColumnWidth = 119;

enum class Item { Plain, Check, Checked, Radio, RadioChecked, Hidden, Separator };

struct MenuRow {
  const char* name;
  const char* caption;
  Item state;
  void (TFormDane::*handler)();
};

constexpr MenuRow kSeparator{"", "", Item::Separator, nullptr};

// "PopupMenuWybor", in the order of the sketch's menu.
const MenuRow kSelectionMenu[] = {
    {"Zerowanie", "Usuń odczyty", Item::Hidden, nullptr},
    kSeparator,
    {"Nastepny", "Następny schemat", Item::Hidden, nullptr},
    {"CofnijKrok", "Cofnij", Item::Hidden, nullptr},
    kSeparator,
    {"OknoWybor", "&Wybór oknem", Item::RadioChecked, nullptr},
    {"OdcinekWybor", "&Odcinkiem", Item::Radio, nullptr},
    {"LamanaWybor", "&Linią łamaną", Item::Radio, nullptr},
    {"LukWybor", "Ł&ukiem", Item::Radio, nullptr},
    {"WielokatWybor", "Wielo&kątem", Item::Radio, nullptr},
    {"PlaszczWybor", "Płaszczyzną", Item::Radio, nullptr},
    kSeparator,
    {"OdchylkaWybor", "O&dchyłka..", Item::Plain, nullptr},
    kSeparator,
    {"SiatkaWybor", "Siatka", Item::Check, nullptr},
    {"BelkiCiagle", "Ciągle", Item::Check, nullptr},
    {"UstalPodzial", "Podział..", Item::Plain, nullptr},
    {"UstalPrzekroj", "Przekrój..", Item::Plain, nullptr},
    {"UsunOstPret", "Usuń ostatni pręt", Item::Plain, nullptr},
    {"UsunOstOdcinek", "Usuń ost. odcinek", Item::Plain, nullptr},
    kSeparator,
    {"ZakonczWybor", "Zakończ", Item::Plain, nullptr},
};

// Menus whose items the tables of the other command families fill.
constexpr const char* kOtherMenus[] = {
    "PopupMenuPrety",   "PopupMenuMat",    "PopupMenuWezly",    "PopupMenuPodpory", "PopupMenuPrz",
    "PopupMenuProsta",  "PopupMenuPrzeg",  "PopupMenuObc",      "PopupMenuSilyL",   "PopupMenuSilyS",
    "PopupMenuStareObc", "PopupMenuObrot", "PopupMenuTermika",  "PopupMenuSkurcz",  "PopupMenuMont",
    "PopupMenuPrzem",   "PopupMenuPodpObc", "PopupMenuWiezy",   "PopupMenuGrunt",   "PopupMenuGr",
    "PopupMenuWyniki",  "PopupMenuMasy",   "PopupMenuZosUs",    "PopupMenuWymiar",  "PopupMenuRuchome"};

QMenu* buildMenu(TFormDane* window, const char* name, std::span<const MenuRow> rows) {
  auto* menu = new QMenu(window);
  menu->setObjectName(name);
  QActionGroup* radio = nullptr;
  for (const MenuRow& row : rows) {
    if (row.state == Item::Separator) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(row.caption));
    action->setObjectName(row.name);
    action->setCheckable(row.state != Item::Plain && row.state != Item::Hidden);
    action->setChecked(row.state == Item::Checked || row.state == Item::RadioChecked);
    action->setVisible(row.state != Item::Hidden);
    if (row.state == Item::Radio || row.state == Item::RadioChecked) {
      if (!radio) radio = new QActionGroup(menu);
      radio->addAction(action);
    }
    if (row.handler) QObject::connect(action, &QAction::triggered, window, [window, h = row.handler] { (window->*h)(); });
  }
  return menu;
}

void setCaptionColour(QToolButton* button, const QColor& colour) {
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, colour);
  button->setPalette(palette);
}

bool checked(const TFormDane* w, const char* name) {
  const QAction* a = w->menuItem(name);
  return a && a->isChecked();
}

}  // namespace

void TFormDane::buildLayout() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  PanelMenu = new QFrame(central);
  PanelMenu->setObjectName("PanelMenu");
  PanelSzkic = new QFrame(central);
  PanelSzkic->setObjectName("PanelSzkic");
  PanelSzkic->setFrameShadow(QFrame::Sunken);
  PaintBoxSzkic = new SketchBox(PanelSzkic);
  PaintBoxSzkic->beforePaint = [this] {
    // A cancelled start closes the window at its first paint.
    if (!state.StartCancelled) return false;
    if (!closed_) QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    closed_ = true;
    return true;
  };
  GroupBoxGlowne = new QGroupBox(PanelMenu);
  GroupBoxGlowne->setObjectName("GroupBoxGlowne");
  GroupBoxOFP = new QGroupBox(PanelMenu);
  GroupBoxOFP->setObjectName("GroupBoxOFP");
  // Beside the menu panel, over the sketch's edge: the column of buttons has
  // no free row for them.
  UpDownPrz = new UpDown(central);
  UpDownPrz->setObjectName("UpDownPrz");
  UpDownPrz->setHorizontal();
  UpDownPrz->setClickHandler([this](UpDownButton b) { UpDownPrzClick(b); });
  UpDownPrz->hide();
  LabelPrz = new QLabel(central);
  LabelPrz->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LabelPrz->setObjectName("LabelPrz");
  LabelPrz->hide();
}

void TFormDane::UpDownPrzClick(UpDownButton button) {
  state.pick.PickedItems.clear();
  if (state.selectionServices.StepFragmentSection) state.selectionServices.StepFragmentSection(button == UpDownButton::Up ? 1 : -1);
}

void TFormDane::buildMenus() {
  PopupMenuWybor = buildMenu(this, "PopupMenuWybor", kSelectionMenu);
  buildWindowMenus(*this);
  PopupMenuOsie = popupMenu("PopupMenuOsie");
  PopupMenuZoom = popupMenu("PopupMenuZoom");
  PopupMenuOgolne = popupMenu("PopupMenuOgolne");
  PopupMenuPokaz = popupMenu("PopupMenuPokaz");
  PopupMenuFragment = popupMenu("PopupMenuFragment");
  MenuPokaz = PopupMenuPokaz;
  for (const char* name : kOtherMenus)
    if (!isWindowMenu(name)) (new QMenu(this))->setObjectName(name);
  PaintBoxSzkic->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(PaintBoxSzkic, &QWidget::customContextMenuRequested, this, [this](QPoint p) {
    PopupMenuWyborPopup();
    PopupMenuWybor->popup(PaintBoxSzkic->mapToGlobal(p));
  });
  connect(PopupMenuWybor, &QMenu::aboutToShow, this, [this] { PopupMenuWyborPopup(); });
  connectGeneralCommands();
}

QMenu* TFormDane::popupMenu(const char* objectName) const { return findChild<QMenu*>(objectName); }

void TFormDane::connectGeneralCommands() {
  struct Tool {
    const char* name;
    SelectionTool tool;
  };
  for (Tool t : {Tool{"OknoWybor", SelectionTool::Window}, Tool{"OdcinekWybor", SelectionTool::Segment},
                 Tool{"LamanaWybor", SelectionTool::Polyline}, Tool{"LukWybor", SelectionTool::Arc},
                 Tool{"WielokatWybor", SelectionTool::Polygon}}) {
    QAction* item = menuItem(t.name);
    item->setEnabled(static_cast<bool>(state.selectionServices.SetSelectionMode) || t.tool == SelectionTool::Window);
    connect(item, &QAction::triggered, this, [this, t] {
      state.display.tool = t.tool;
      if (state.selectionServices.SetSelectionMode) state.selectionServices.SetSelectionMode(static_cast<int>(t.tool));
    });
  }
  connect(menuItem("SiatkaWybor"), &QAction::toggled, this, [this](bool on) { state.display.SiatkaWybor = on; });
  connect(menuItem("PokazCAD"), &QAction::toggled, this, [this](bool on) {
    state.display.PokazCAD = on;
    RedrawModel();
  });
  connect(menuItem("CalyCAD"), &QAction::toggled, this, [this](bool on) { state.display.CalyCAD = on; });
  connect(menuItem("Gabaryty"), &QAction::toggled, this, [this](bool on) { state.display.Gabaryty = on; });
  connect(menuItem("PokazIkonyPodpor"), &QAction::toggled, this,
          [this](bool on) { state.display.PokazIkonyPodpor = on; });
  struct View {
    const char* name;
    ViewDirectionKind kind;
    int code;
  };
  for (View v : {View{"PionowaX", ViewDirectionKind::Axonometric, 1}, View{"PionowaY", ViewDirectionKind::Axonometric, 2},
                 View{"PionowaZ", ViewDirectionKind::Axonometric, 3}, View{"RzutnaXY", ViewDirectionKind::Projection, 3},
                 View{"RzutnaXZ", ViewDirectionKind::Projection, 2}, View{"RzutnaYZ", ViewDirectionKind::Projection, 1}})
    connect(menuItem(v.name), &QAction::triggered, this, [this, v] { setViewFromMenu(v.kind, v.code); });
  // Items that forward to later subsystems stay disabled until registered.
  auto forward = [this](const char* name, const std::function<void()>& service) {
    QAction* item = menuItem(name);
    item->setEnabled(static_cast<bool>(service));
    connect(item, &QAction::triggered, this, [service] {
      if (service) service();
    });
  };
  forward("Raport1", state.selectionServices.ShowReport);
  forward("CalyModelFrag", state.selectionServices.ShowWholeModel);
  forward("FragOkno", state.selectionServices.StartFragmentByWindow);
  forward("FragWspolrzedne", state.selectionServices.FragmentByCoordinates);
  forward("FragIJK", state.selectionServices.StartFragmentByPlane);
  forward("OsieiPoziomy", state.selectionServices.FragmentByAxesLevels);
  forward("PokazUsunFrag", state.selectionServices.ShowRemovedPart);
  connect(PopupMenuFragment, &QMenu::aboutToShow, this, [this] { state.data.ShownSection = 0; });

  connect(mainButton(MainButton::General), &QToolButton::clicked, this, [this] { LabelOgolneClick(); });
  connect(mainButton(MainButton::Menu), &QToolButton::clicked, this, [this] { SpeedButtonMenuClick(); });
  connect(mainButton(MainButton::Zoom), &QToolButton::clicked, this, [this] { LabelZoomClick(); });
  connect(mainButton(MainButton::Axes), &QToolButton::clicked, this, [this] { LabelOsieClick(); });
  connect(mainButton(MainButton::Fragment), &QToolButton::clicked, this,
          [this] {
            if (state.selectionServices.ShowFragmentMenu) state.selectionServices.ShowFragmentMenu();
            PopupMenuFragment->popup(QCursor::pos());
          });
  connect(mainButton(MainButton::Show), &QToolButton::clicked, this, [this] {
    if (state.selectionServices.PrepareShowMenu) state.selectionServices.PrepareShowMenu();
    PopupMenuPokaz->popup(QCursor::pos());
  });
  connect(SpeedButtonZamknij, &QToolButton::clicked, this, [this] { SpeedButtonZamknijClick(); });
  StatusBar1->installEventFilter(this);
}

bool TFormDane::eventFilter(QObject* watched, QEvent* event) {
  // A click on the status bar brings the scale back to 1 : 1.
  if (watched == StatusBar1 && event->type() == QEvent::MouseButtonRelease && StatusBar1->isEnabled()) {
    Zoom1_1Click();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFormDane::styleSideButtons() {
  for (MainButton b : allMainButtons()) {
    QToolButton* button = mainButton(b);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(17);
    font.setUnderline(true);
    button->setFont(font);
    button->setAutoRaise(true);
    setCaptionColour(button, clBlue);
  }
  QToolButton* menu = mainButton(MainButton::Menu);
  QFont bold = menu->font();
  bold.setBold(true);
  bold.setUnderline(false);
  menu->setFont(bold);
  setCaptionColour(menu, clRed);
  menu->setToolTip(QString::fromUtf8("Pełny zakres opcji"));
  setCaptionColour(mainButton(MainButton::Recover), clPurple);
  setCaptionColour(mainButton(MainButton::Draw), clGreen);
}

void TFormDane::FormResize() {
  QWidget* central = centralWidget();
  const int w = width(), h = height();
  const int statusHeight = StatusBar1 ? StatusBar1->sizeHint().height() : 20;
  PanelMenu->setGeometry(w - kButtonColumnWidth, 0, kButtonColumnWidth, std::max(central->height(), h - statusHeight));
  PanelSzkic->setGeometry(0, 0, w - kButtonColumnWidth - 10, std::max(1, h - statusHeight - 30));
  PaintBoxSzkic->setGeometry(0, 0, PanelSzkic->width(), PanelSzkic->height());
  view.area.width = PanelSzkic->width();
  view.area.height = PanelSzkic->height();
  QToolButton* first = mainButton(MainButton::General);
  QToolButton* last = mainButton(MainButton::Masses);
  GroupBoxGlowne->setGeometry(0, first->y() - 2, kButtonColumnWidth, last->y() + last->height() - first->y() + 4);
  QToolButton* axes = mainButton(MainButton::Axes);
  QToolButton* zoomButton = mainButton(MainButton::Zoom);
  GroupBoxOFP->setGeometry(0, axes->y() - 2, kButtonColumnWidth, zoomButton->y() + zoomButton->height() - axes->y() + 4);
  GroupBoxGlowne->lower();
  GroupBoxOFP->lower();
  SpeedButtonZamknij->move(SpeedButtonZamknij->x(), GroupBoxOFP->y() + GroupBoxOFP->height() + 30);
  constexpr int kBrowserWidth = 32, kBrowserHeight = 16, kLabelWidth = 140;
  const int browserLeft = PanelMenu->x() - kBrowserWidth - 2;
  UpDownPrz->setGeometry(browserLeft, GroupBoxOFP->y() - kBrowserHeight, kBrowserWidth, kBrowserHeight);
  LabelPrz->setGeometry(browserLeft - kLabelWidth - 2, GroupBoxOFP->y() - 16, kLabelWidth, 16);
  UpDownPrz->raise();
  LabelPrz->raise();
}

void TFormDane::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
  if (activated_) RedrawModel();
}

void TFormDane::RedrawModel() {
  ++state.windowPick.redrawCount;
  // The legend belongs to the picture it was shown for.
  if (auto* legend = findChild<QFrame*>("PanelLegenda")) legend->hide();
  // The timed copy is a side effect of a redraw and is taken before painting.
  if (state.output.target == OutputTarget::Screen) {
    const AutoPackRequest request{PanelObc->isVisibleTo(this), store.modelChanged(), autoPackExcludedExt_};
    const AutoPackGeometry geometry = autoPackGeometryOf(store);
    if (auto copied = SaveAutoPack(state.backup, store.job, request, clock_, &geometry); copied && *copied)
      mainButton(MainButton::Recover)->setEnabled(!PanelObc->isVisibleTo(this));
  }
  state.output.loadsPanelShown = PanelObc->isVisibleTo(this);
  // Hinges too far in for their bars are cleared before the picture is
  // painted, so no paint, picture or printout changes the model.
  if (state.output.target == OutputTarget::Screen)
    removeHingesInShortBars(state, ui_, PaintBoxSzkic->width(), PaintBoxSzkic->height());
  if (state.output.target == OutputTarget::Screen)
    removeEndZonesInShortBars(state, ui_, PaintBoxSzkic->width(), PaintBoxSzkic->height());
  if (state.output.target == OutputTarget::Screen) reportUnreadableSectionFiles(state, ui_);
  RedrawOutcome outcome;
  PaintBoxSzkic->render([&](QImage& image) {
    ImageCanvas canvas(image);
    DrawContext c = makeDrawContext(canvas, state, &settings_, image.width(), image.height());
    outcome = tarvo::RedrawModel(c);
  });
  if (outcome.showCounts) ShowModelCounts();
  PaintBoxSzkic->setCursor(outcome.crossCursor ? Qt::CrossCursor : Qt::ArrowCursor);
}

void TFormDane::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier) {
    ZapiszJakoClick();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    if (askQuestion(ui_, "Zamknąć moduł DANE?")) SpeedButtonZamknijClick();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TFormDane::ZapiszJakoClick() {
  if (!state.generalServices.ZapiszJakoClick) return;
  if (Status s = state.generalServices.ZapiszJakoClick(store); !s) showError(ui_, s.message());
}

void TFormDane::wheelEvent(QWheelEvent* event) {
  const int steps = event->angleDelta().y() > 0 ? 1 : -1;
  const bool ctrlAlone = event->modifiers() == Qt::ControlModifier;
  wheelZoom(steps, event->position().toPoint(), ctrlAlone);
  event->accept();
}

void TFormDane::wheelZoom(int steps, QPoint windowPoint, bool ctrlAlone) {
  const QPoint p = PaintBoxSzkic->mapFrom(this, windowPoint);
  const double s = view.scale();
  const double u = (p.x() + view.OffsetX) / s, v = (view.OffsetY - p.y()) / s;
  view.ZoomFactor *= steps > 0 ? 1.1 : 0.9;
  CentreView(view, tables(), viewMatrixOf(store.header), state.data.CadUnderlay,
             {state.display.PokazCAD, state.display.CalyCAD}, ui_, p.x(), p.y(), u, v);
  setZoomCaptionColour();
  NumberFormat format;
  format.decimalPoint = false;
  statusPanels[6]->setText(QString::fromStdString(FormatReal(RealMode::Fixed, 6, view.ZoomFactor, 1, format)) + " x");
  state.output.BarsOnlyRedraw = ctrlAlone;
  RedrawModel();
}

void TFormDane::setZoomCaptionColour() {
  setCaptionColour(mainButton(MainButton::Zoom), view.ZoomFactor != 1 ? clPurple : clBlue);
}

void TFormDane::UpDownNrObcClick(int direction) {
  state.pick.PickedItems.clear();
  std::int32_t& scheme = state.data.CurrentScheme;
  scheme += direction > 0 ? 1 : -1;
  if (scheme < 1) scheme = store.header.schemeCount;
  if (scheme > store.header.schemeCount) scheme = 1;
  if (state.loadServices.SelectScheme) state.loadServices.SelectScheme(scheme, false);
  if (state.loadServices.SumSchemeLoads) state.data.SchemeLoadSums = state.loadServices.SumSchemeLoads();
  if (state.loadServices.ShowSchemeLoadSums && !state.loadServices.ShowSchemeLoadSums(state.data.SchemeLoadSums))
    showWarning(ui_, "Schemat nr: " + std::to_string(scheme), "Brak obciążeń");
}

void TFormDane::PopupMenuWyborPopup() {
  const bool readouts = !state.pickData.CoordinateReadouts.empty() || !state.windowPick.DistanceReadouts.empty();
  menuItem("Zerowanie")->setVisible(!state.pending.LoadDistributionPending && readouts &&
                                    mainButton(MainButton::Menu)->isChecked());
  if (state.pending.NewBarsPending) {
    const bool barsAdded = store.header.barCount > state.data.barCountAtCommandStart;
    menuItem("UsunOstPret")->setVisible(state.data.NewBarDivisions > 0 && barsAdded);
    menuItem("UsunOstOdcinek")->setVisible(state.data.NewBarDivisions > 1 && barsAdded);
  }
  if (state.pending.DivideBarsPending || state.pending.ExtendBarsPending) {
    QAction* next = menuItem("Nastepny");
    next->setVisible(true);
    next->setCheckable(true);
    next->setChecked(false);
    next->setText(QString::fromUtf8(state.pending.DivideBarsPending ? "Nowy podział" : "Nowa długość"));
  }
}

void TFormDane::LabelOgolneClick() {
  Panel1->hide();
  if (checked(this, "PokazSuflera")) showPrompterTopic(PrompterMode::Automatic, "Ogólne");
  const TJobHeaderRec& h = store.header;
  const bool menuDown = mainButton(MainButton::Menu)->isChecked();
  const bool hasElements = h.barCount > 0 || h.planeElementCount > 0;
  const bool writable = h.readOnly == 0;
  const ModelKind kind = h.kind();
  menuItem("ZmienModel")->setVisible(menuDown && hasElements && writable && kind != ModelKind::StraightBeam);
  menuItem("BelkiPlyty")
      ->setVisible(menuDown && kind == ModelKind::Solid && !(h.barCount > 0 && h.planeElementCount > 0));
  menuItem("Raport1")->setVisible(hasElements);
  const bool underlay = menuDown && writable && kind != ModelKind::StraightBeam;
  menuItem("WymienCAD")->setVisible(underlay);
  menuItem("UsunCAD")->setVisible(underlay && store.job.exists("CAD"));
  PopupMenuOgolne->popup(QCursor::pos());
}

void TFormDane::SpeedButtonMenuClick() {
  state.fullOptions = mainButton(MainButton::Menu)->isChecked();
  (void)settings_.RegWriteBool(setup_key::kZure, "Menu", state.fullOptions);
  MarkDataButtons();
}

ZoomContext TFormDane::zoomContext() {
  return ZoomContext{zoom,
                     view,
                     tables(),
                     viewMatrixOf(store.header),
                     state.data.CadUnderlay,
                     {state.display.PokazCAD, state.display.CalyCAD},
                     ui_,
                     *this};
}

void TFormDane::LabelZoomClick() {
  ZoomContext c = zoomContext();
  HandleZoomButton(c);
}
void TFormDane::ZoomOknemClick() {
  ZoomContext c = zoomContext();
  StartZoomWindow(c);
  state.pending.ZoomWindowMode = zoom.ZoomWindowActive;
  if (!state.pick.PickActive) state.pickData.ZoomOwnsPick = state.pick.PickActive = true;
}
void TFormDane::ZoomKlikiemClick() {
  ZoomContext c = zoomContext();
  StartZoomByClick(c);
}
void TFormDane::Zoom1_1Click() {
  ZoomContext c = zoomContext();
  ResetZoom(c);
}

void TFormDane::LabelOsieClick() {
  ShowViewMenu();
  PopupMenuOsie->popup(viewMenuPosition);
}

void TFormDane::setViewFromMenu(ViewDirectionKind kind, int code) {
  if (kind == ViewDirectionKind::Axonometric)
    menuItem("CalyCAD")->setChecked(false);
  SetViewDirection(store.header, kind, code);
  if (Status s = writeHeader(); !s) showError(ui_, s.message());
  projectAndCentre();
  RedrawModel();
}

void TFormDane::OpisZadania1Click() {
  if (!state.selectionServices.TFormOpis) return;
  EnableMainButtons(false, false);
  std::string title = store.header.title;
  if (state.selectionServices.TFormOpis(title)) {
    store.header.title = cutToCharacters(title, 80);
    if (Status s = writeHeader(); !s) showError(ui_, s.message());
    QString caption = windowTitle();
    const int at = caption.indexOf("Temat: ");
    if (at >= 0) caption = caption.left(at + 7) + QString::fromStdString(store.header.title);
    setWindowTitle(caption);
    MainCaption = caption;
    if (writeThumbnail)
      if (Status s = writeThumbnail(store); !s) showError(ui_, s.message());
  }
  EnableMainButtons(true, true);
}

void TFormDane::NumeryWezlowPokClick() {
  showPrompterTopic(PrompterMode::Automatic, "Pokaż/Numery węzłów");
  state.display.NumeryWezlowPok = menuItem("NumeryWezlowPok")->isChecked();
  RedrawModel();
}
void TFormDane::NumeryBelekPokClick() {
  showPrompterTopic(PrompterMode::Automatic, "Pokaż/Numery elementów");
  state.display.NumeryBelekPok = menuItem("NumeryBelekPok")->isChecked();
  RedrawModel();
}
void TFormDane::SkurczoneClick() {
  showPrompterTopic(PrompterMode::Automatic, "Pokaż/Skurczone");
  state.display.Skurczone = menuItem("Skurczone")->isChecked();
  RedrawModel();
}
void TFormDane::ZarysModeluClick() {
  state.display.ZarysModelu = menuItem("ZarysModelu")->isChecked();
  RedrawModel();
}
void TFormDane::PokazSufleraClick() {
  state.display.PokazSuflera = menuItem("PokazSuflera")->isChecked();
  // Every topic is offered again (or none) with the new check.
  prompter.prompterChecked = state.display.PokazSuflera;
  prompter.resetFlags();
}

// ZoomControls.
bool TFormDane::prompterShown() const { return checked(this, "PokazSuflera"); }
void TFormDane::showPrompterTopic(std::string_view topic) { showPrompterTopic(PrompterMode::Automatic, topic); }
void TFormDane::showPrompt(std::string_view text) {
  state.pick.CurrentPrompt = std::string(text);
}
void TFormDane::enableMainButtons(bool enabled) { EnableMainButtons(enabled, enabled); }
void TFormDane::enableDrawButtonByState() { mainButton(MainButton::Draw)->setEnabled(store.header.nodeCount > 0); }
bool TFormDane::windowPickPending() const { return state.pick.PickActive; }
void TFormDane::startWindowPick() { menuItem("OknoWybor")->setChecked(true); }
void TFormDane::setFinishVisible(bool visible) {
  SpeedButtonZakoncz->setVisible(visible);
  menuItem("ZakonczWybor")->setVisible(visible);
}
void TFormDane::setZoomButton(ZoomButtonLook look) {
  QToolButton* button = mainButton(MainButton::Zoom);
  QFont font = button->font();
  font.setBold(look == ZoomButtonLook::EndClicks);
  button->setFont(font);
  button->setText(look == ZoomButtonLook::EndClicks ? "Koniec kliku" : QString::fromUtf8("Powiększ"));
  setCaptionColour(button, look == ZoomButtonLook::Blue ? clBlue : look == ZoomButtonLook::EndClicks ? clRed : clPurple);
}
void TFormDane::setZoomStatus(std::string_view text) { statusPanels[6]->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))); }
void TFormDane::setPictureCursor(PictureCursor cursor) {
  PaintBoxSzkic->setCursor(cursor == PictureCursor::FourArrows ? Qt::SizeAllCursor : Qt::ArrowCursor);
}
void TFormDane::setStatusBarCursor(StatusBarCursor cursor) {
  StatusBar1->setCursor(cursor == StatusBarCursor::Hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
void TFormDane::setStatusBarEnabled(bool enabled) { StatusBar1->setEnabled(enabled); }
void TFormDane::setZoomWindowItemVisible(bool visible) { menuItem("ZoomOknem")->setVisible(visible); }
void TFormDane::setZoomOneItemVisible(bool visible) { menuItem("Zoom1_1")->setVisible(visible); }
void TFormDane::openZoomPopup() { PopupMenuZoom->popup(QCursor::pos()); }
void TFormDane::repaint() { RedrawModel(); }

}  // namespace tarvo
