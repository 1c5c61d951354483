// The general, view and zoom commands of the editor's main window, and the
// controls of the window the zoom state machine drives.

#include "vavez/window/general_commands.h"

#include <utility>

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QWheelEvent>

#include "common/core/number_format.h"
#include "jobfiles/job_header.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/popup_menu.h"
#include "vavez/window/drawing/draw_context.h"
#include "vavez/window/main_window.h"
#include "vavez/window/sketch_box.h"

namespace tarvo {

namespace {

bool checked(const TFormDane& w, MenuItem name) {
  const QAction* a = w.menuItem(name);
  return a && a->isChecked();
}

}  // namespace

GeneralCommands::GeneralCommands(TFormDane& form, Settings& settings, UserInterface& ui)
    : QObject(&form), form_(form), state_(form.state), settings_(settings), ui_(ui) {
  connectItems();
}

void GeneralCommands::UpDownPrzClick(UpDownButton button) {
  state_.pick.PickedItems.clear();
  if (state_.selectionServices.StepFragmentSection)
    state_.selectionServices.StepFragmentSection(button == UpDownButton::Up ? 1 : -1);
}

void GeneralCommands::connectItems() {
  struct Tool {
    MenuItem name;
    SelectionTool tool;
  };
  for (Tool t : {Tool{MenuItem::OknoWybor, SelectionTool::Window}, Tool{MenuItem::OdcinekWybor, SelectionTool::Segment},
                 Tool{MenuItem::LamanaWybor, SelectionTool::Polyline}, Tool{MenuItem::LukWybor, SelectionTool::Arc},
                 Tool{MenuItem::WielokatWybor, SelectionTool::Polygon}}) {
    QAction* item = form_.menuItem(t.name);
    item->setEnabled(static_cast<bool>(state_.selectionServices.SetSelectionMode) || t.tool == SelectionTool::Window);
    connect(item, &QAction::triggered, this, [this, t] {
      state_.display.tool = t.tool;
      if (state_.selectionServices.SetSelectionMode)
        state_.selectionServices.SetSelectionMode(static_cast<int>(t.tool));
    });
  }
  // Items of the window's menu tables that these commands handle.
  struct Handled {
    MenuItem name;
    void (GeneralCommands::*handler)();
  };
  for (Handled h : {Handled{MenuItem::PokazSuflera, &GeneralCommands::PokazSufleraClick},
                    Handled{MenuItem::Skurczone, &GeneralCommands::SkurczoneClick},
                    Handled{MenuItem::NumeryWezlowPok, &GeneralCommands::NumeryWezlowPokClick},
                    Handled{MenuItem::NumeryBelekPok, &GeneralCommands::NumeryBelekPokClick},
                    Handled{MenuItem::OpisZadania1, &GeneralCommands::OpisZadania1Click},
                    Handled{MenuItem::ZapiszJako, &GeneralCommands::ZapiszJakoClick},
                    Handled{MenuItem::ZarysModelu, &GeneralCommands::ZarysModeluClick},
                    Handled{MenuItem::ZoomOknem, &GeneralCommands::ZoomOknemClick},
                    Handled{MenuItem::ZoomKlikiem, &GeneralCommands::ZoomKlikiemClick},
                    Handled{MenuItem::Zoom1_1, &GeneralCommands::Zoom1_1Click}})
    connect(form_.menuItem(h.name), &QAction::triggered, this, [this, handler = h.handler] { (this->*handler)(); });
  connect(form_.menuItem(MenuItem::SiatkaWybor), &QAction::toggled, this,
          [this](bool on) { state_.display.SiatkaWybor = on; });
  connect(form_.menuItem(MenuItem::PokazCAD), &QAction::toggled, this, [this](bool on) {
    state_.display.PokazCAD = on;
    form_.RedrawModel();
  });
  connect(form_.menuItem(MenuItem::CalyCAD), &QAction::toggled, this, [this](bool on) { state_.display.CalyCAD = on; });
  connect(form_.menuItem(MenuItem::Gabaryty), &QAction::toggled, this,
          [this](bool on) { state_.display.Gabaryty = on; });
  connect(form_.menuItem(MenuItem::PokazIkonyPodpor), &QAction::toggled, this,
          [this](bool on) { state_.display.PokazIkonyPodpor = on; });
  struct View {
    MenuItem name;
    ViewDirectionKind kind;
    int code;
  };
  for (View v : {View{MenuItem::PionowaX, ViewDirectionKind::Axonometric, 1},
                 View{MenuItem::PionowaY, ViewDirectionKind::Axonometric, 2},
                 View{MenuItem::PionowaZ, ViewDirectionKind::Axonometric, 3},
                 View{MenuItem::RzutnaXY, ViewDirectionKind::Projection, 3},
                 View{MenuItem::RzutnaXZ, ViewDirectionKind::Projection, 2},
                 View{MenuItem::RzutnaYZ, ViewDirectionKind::Projection, 1}})
    connect(form_.menuItem(v.name), &QAction::triggered, this, [this, v] { setViewFromMenu(v.kind, v.code); });
  // Items that forward to later subsystems stay disabled until registered.
  auto forward = [this](MenuItem name, const std::function<void()>& service) {
    QAction* item = form_.menuItem(name);
    item->setEnabled(static_cast<bool>(service));
    connect(item, &QAction::triggered, this, [service] {
      if (service) service();
    });
  };
  forward(MenuItem::Raport1, state_.selectionServices.ShowReport);
  forward(MenuItem::CalyModelFrag, state_.selectionServices.ShowWholeModel);
  forward(MenuItem::FragOkno, state_.selectionServices.StartFragmentByWindow);
  // The fragment items that open a dialog: "Anuluj" makes no fragment, so
  // the tick goes back to the item of the fragment on view.
  for (QAction* a : form_.PopupMenuFragment->actions())
    if (a->actionGroup())
      connect(a, &QAction::toggled, this, [this, a](bool on) {
        if (!on) lostFragmentTick_ = a;
      });
  auto dialogFragment = [this](MenuItem name, const std::function<void()>& service) {
    QAction* item = form_.menuItem(name);
    item->setEnabled(static_cast<bool>(service));
    connect(item, &QAction::triggered, this, [this, service] {
      QAction* before = std::exchange(lostFragmentTick_, nullptr);
      if (!service) return;
      const std::size_t made = state_.fragment.FragmentHistory.size();
      service();
      if (state_.fragment.FragmentHistory.size() == made && before) before->setChecked(true);
      lostFragmentTick_ = nullptr;
    });
  };
  dialogFragment(MenuItem::FragWspolrzedne, state_.selectionServices.FragmentByCoordinates);
  forward(MenuItem::FragIJK, state_.selectionServices.StartFragmentByPlane);
  dialogFragment(MenuItem::OsieiPoziomy, state_.selectionServices.FragmentByAxesLevels);
  forward(MenuItem::PokazUsunFrag, state_.selectionServices.ShowRemovedPart);
  connect(form_.PopupMenuFragment, &QMenu::aboutToShow, this, [this] { state_.data.ShownSection = 0; });

  connect(form_.mainButton(MainButton::General), &QToolButton::clicked, this, [this] { LabelOgolneClick(); });
  connect(form_.mainButton(MainButton::Menu), &QToolButton::clicked, this, [this] { SpeedButtonMenuClick(); });
  connect(form_.mainButton(MainButton::Zoom), &QToolButton::clicked, this, [this] { LabelZoomClick(); });
  connect(form_.mainButton(MainButton::Axes), &QToolButton::clicked, this, [this] { LabelOsieClick(); });
  connect(form_.mainButton(MainButton::Fragment), &QToolButton::clicked, this, [this] {
    PopupPoint = QCursor::pos();
    if (state_.selectionServices.ShowFragmentMenu) state_.selectionServices.ShowFragmentMenu();
    popupMenuAt(*form_.PopupMenuFragment, PopupPoint);
  });
  connect(form_.mainButton(MainButton::Show), &QToolButton::clicked, this, [this] {
    PopupPoint = QCursor::pos();
    if (state_.selectionServices.PrepareShowMenu) state_.selectionServices.PrepareShowMenu();
    popupMenuAt(*form_.PopupMenuPokaz, PopupPoint);
  });
  form_.StatusBar1->installEventFilter(this);
}

bool GeneralCommands::eventFilter(QObject* watched, QEvent* event) {
  // A click on the status bar brings the scale back to 1 : 1. The event's
  // type is asked first: the filter also sees the children removed while
  // the window is taken down, when its members are gone.
  if (event->type() == QEvent::MouseButtonRelease && watched == form_.StatusBar1 && form_.StatusBar1->isEnabled()) {
    Zoom1_1Click();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void GeneralCommands::ZapiszJakoClick() {
  if (!state_.generalServices.ZapiszJakoClick) return;
  if (Status s = state_.generalServices.ZapiszJakoClick(state_.store); !s) showError(ui_, s.message());
}

void GeneralCommands::wheelZoom(int steps, QPoint windowPoint, bool ctrlAlone) {
  const QPoint p = form_.PaintBoxSzkic->mapFrom(&form_, windowPoint);
  const double s = state_.view.scale();
  const double u = (p.x() + state_.view.OffsetX) / s, v = (state_.view.OffsetY - p.y()) / s;
  state_.view.ZoomFactor *= steps > 0 ? 1.1 : 0.9;
  CentreView(state_.view, tablesOf(state_.store), viewMatrixOf(state_.store.header), state_.data.CadUnderlay,
             {state_.display.PokazCAD, state_.display.CalyCAD}, ui_, p.x(), p.y(), u, v);
  setZoomCaptionColour();
  NumberFormat format;
  format.decimalPoint = false;
  form_.statusPanels[6]->setText(
      QString::fromStdString(FormatReal(RealMode::Fixed, 6, state_.view.ZoomFactor, 1, format)) + " x");
  state_.output.BarsOnlyRedraw = ctrlAlone;
  form_.RedrawModel();
}

void GeneralCommands::setZoomCaptionColour() {
  setCaptionColour(form_.mainButton(MainButton::Zoom), state_.view.ZoomFactor != 1 ? clPurple : clBlue);
}

void GeneralCommands::UpDownNrObcClick(int direction) {
  state_.pick.PickedItems.clear();
  std::int32_t& scheme = state_.data.CurrentScheme;
  scheme += direction > 0 ? 1 : -1;
  if (scheme < 1) scheme = state_.store.header.schemeCount;
  if (scheme > state_.store.header.schemeCount) scheme = 1;
  if (state_.loadServices.SelectScheme) state_.loadServices.SelectScheme(scheme, false);
  if (state_.loadServices.SumSchemeLoads) state_.data.SchemeLoadSums = state_.loadServices.SumSchemeLoads();
  if (state_.loadServices.ShowSchemeLoadSums && !state_.loadServices.ShowSchemeLoadSums(state_.data.SchemeLoadSums))
    state_.scheme.ShownSchemeEmpty = true;
  if (state_.scheme.ShownSchemeEmpty) {
    showWarning(ui_, "Schemat nr: " + std::to_string(scheme), "Brak obciążeń");
    state_.scheme.ShownSchemeEmpty = false;
  }
}

void GeneralCommands::PopupMenuWyborPopup() {
  const bool readouts = !state_.pickData.CoordinateReadouts.empty() || !state_.windowPick.DistanceReadouts.empty();
  form_.menuItem(MenuItem::Zerowanie)->setVisible(!state_.pending.LoadDistributionPending && readouts &&
                                    form_.mainButton(MainButton::Menu)->isChecked());
  if (state_.pending.NewBarsPending) {
    const bool barsAdded = state_.store.header.barCount > state_.data.barCountAtCommandStart;
    form_.menuItem(MenuItem::UsunOstPret)->setVisible(state_.data.NewBarDivisions > 0 && barsAdded);
    form_.menuItem(MenuItem::UsunOstOdcinek)->setVisible(state_.data.NewBarDivisions > 1 && barsAdded);
  }
  if (state_.pending.DivideBarsPending || state_.pending.ExtendBarsPending) {
    QAction* next = form_.menuItem(MenuItem::Nastepny);
    next->setVisible(true);
    next->setCheckable(true);
    next->setChecked(false);
    next->setText(QString::fromUtf8(state_.pending.DivideBarsPending ? "Nowy podział" : "Nowa długość"));
  }
}

void GeneralCommands::LabelOgolneClick() {
  PopupPoint = QCursor::pos();
  form_.Panel1->hide();
  if (checked(form_, MenuItem::PokazSuflera)) form_.showPrompterTopic(PrompterMode::Automatic, "Ogólne");
  const TJobHeaderRec& h = state_.store.header;
  const bool menuDown = form_.mainButton(MainButton::Menu)->isChecked();
  const bool hasElements = h.barCount > 0 || h.planeElementCount > 0;
  const bool writable = h.readOnly == 0;
  const ModelKind kind = h.kind();
  form_.menuItem(MenuItem::ZmienModel)->setVisible(menuDown && hasElements && writable && kind != ModelKind::StraightBeam);
  form_.menuItem(MenuItem::BelkiPlyty)
      ->setVisible(menuDown && kind == ModelKind::Solid && !(h.barCount > 0 && h.planeElementCount > 0));
  form_.menuItem(MenuItem::Raport1)->setVisible(hasElements);
  const bool underlay = menuDown && writable && kind != ModelKind::StraightBeam;
  form_.menuItem(MenuItem::WymienCAD)->setVisible(underlay);
  form_.menuItem(MenuItem::UsunCAD)->setVisible(underlay && state_.store.job.exists("CAD"));
  popupMenuAt(*form_.PopupMenuOgolne, PopupPoint);
}

void GeneralCommands::SpeedButtonMenuClick() {
  state_.fullOptions = form_.mainButton(MainButton::Menu)->isChecked();
  (void)settings_.RegWriteBool(setup_key::kZure, "Menu", state_.fullOptions);
  form_.MarkDataButtons();
}

ZoomContext GeneralCommands::zoomContext() {
  return ZoomContext{state_.zoom,
                     state_.view,
                     tablesOf(state_.store),
                     viewMatrixOf(state_.store.header),
                     state_.data.CadUnderlay,
                     {state_.display.PokazCAD, state_.display.CalyCAD},
                     ui_,
                     *this};
}

void GeneralCommands::LabelZoomClick() {
  PopupPoint = QCursor::pos();
  ZoomContext c = zoomContext();
  HandleZoomButton(c);
}

void GeneralCommands::ZoomOknemClick() {
  ZoomContext c = zoomContext();
  StartZoomWindow(c);
  state_.pending.ZoomWindowMode = state_.zoom.ZoomWindowActive;
  if (!state_.pick.PickActive) state_.pickData.ZoomOwnsPick = state_.pick.PickActive = true;
}

void GeneralCommands::zoomToRectangle() {
  ZoomContext c = zoomContext();
  ZoomToRectangle(c);
  state_.pending.ZoomWindowMode = false;
  // A window zoom started with no command running ends its own pick.
  if (state_.pickData.ZoomOwnsPick) {
    state_.pick.PickActive = false;
    state_.pickData.ZoomOwnsPick = false;
  }
}

void GeneralCommands::ZoomKlikiemClick() {
  ZoomContext c = zoomContext();
  StartZoomByClick(c);
}

void GeneralCommands::Zoom1_1Click() {
  ZoomContext c = zoomContext();
  ResetZoom(c);
}

void GeneralCommands::LabelOsieClick() {
  form_.ShowViewMenu();
  form_.PopupMenuOsie->popup(form_.viewMenuPosition);
}

void GeneralCommands::setViewFromMenu(ViewDirectionKind kind, int code) {
  if (kind == ViewDirectionKind::Axonometric)
    form_.menuItem(MenuItem::CalyCAD)->setChecked(false);
  SetViewDirection(state_.store.header, kind, code);
  if (Status s = writeJobHeader(state_.store.job.path("OGL"), state_.store.header); !s) showError(ui_, s.message());
  form_.pickWindow().projectAndCentre(true);
  form_.RedrawModel();
}

void GeneralCommands::OpisZadania1Click() {
  if (!state_.selectionServices.TFormOpis) return;
  form_.EnableMainButtons(false, false);
  std::string title = state_.store.header.title;
  if (state_.selectionServices.TFormOpis(title)) {
    state_.store.header.title = cutToCharacters(title, 80);
    if (Status s = writeJobHeader(state_.store.job.path("OGL"), state_.store.header); !s) showError(ui_, s.message());
    QString caption = form_.windowTitle();
    const int at = caption.indexOf("Temat: ");
    if (at >= 0) caption = caption.left(at + 7) + QString::fromStdString(state_.store.header.title);
    form_.setWindowTitle(caption);
    form_.MainCaption = caption;
    if (form_.writeThumbnail)
      if (Status s = form_.writeThumbnail(state_.store); !s) showError(ui_, s.message());
  }
  form_.EnableMainButtons(true, true);
}

void GeneralCommands::NumeryWezlowPokClick() {
  form_.showPrompterTopic(PrompterMode::Automatic, "Pokaż/Numery węzłów");
  state_.display.NumeryWezlowPok = form_.menuItem(MenuItem::NumeryWezlowPok)->isChecked();
  form_.RedrawModel();
}

void GeneralCommands::NumeryBelekPokClick() {
  form_.showPrompterTopic(PrompterMode::Automatic, "Pokaż/Numery elementów");
  state_.display.NumeryBelekPok = form_.menuItem(MenuItem::NumeryBelekPok)->isChecked();
  form_.RedrawModel();
}

void GeneralCommands::SkurczoneClick() {
  form_.showPrompterTopic(PrompterMode::Automatic, "Pokaż/Skurczone");
  state_.display.Skurczone = form_.menuItem(MenuItem::Skurczone)->isChecked();
  form_.RedrawModel();
}

void GeneralCommands::ZarysModeluClick() {
  state_.display.ZarysModelu = form_.menuItem(MenuItem::ZarysModelu)->isChecked();
  form_.RedrawModel();
}

void GeneralCommands::PokazSufleraClick() {
  state_.display.PokazSuflera = form_.menuItem(MenuItem::PokazSuflera)->isChecked();
  // Every topic is offered again (or none) with the new check.
  form_.prompter.prompterChecked = state_.display.PokazSuflera;
  form_.prompter.resetFlags();
}

bool GeneralCommands::prompterShown() const { return checked(form_, MenuItem::PokazSuflera); }

void GeneralCommands::showPrompterTopic(std::string_view topic) {
  form_.showPrompterTopic(PrompterMode::Automatic, topic);
}

void GeneralCommands::showPrompt(std::string_view text) {
  state_.pick.CurrentPrompt = std::string(text);
}

void GeneralCommands::enableMainButtons(bool enabled) { form_.EnableMainButtons(enabled, enabled); }

void GeneralCommands::SetPickMenuItems(bool shown) { form_.SetPickMenuItems(shown); }

void GeneralCommands::enableDrawButtonByState() {
  form_.mainButton(MainButton::Draw)->setEnabled(state_.store.header.nodeCount > 0);
}

bool GeneralCommands::windowPickPending() const { return state_.pick.PickActive; }

void GeneralCommands::startWindowPick() { form_.menuItem(MenuItem::OknoWybor)->setChecked(true); }

void GeneralCommands::setFinishVisible(bool visible) {
  form_.SpeedButtonZakoncz->setVisible(visible);
  form_.menuItem(MenuItem::ZakonczWybor)->setVisible(visible);
}

void GeneralCommands::setZoomButton(ZoomButtonLook look) {
  QToolButton* button = form_.mainButton(MainButton::Zoom);
  QFont font = button->font();
  font.setBold(look == ZoomButtonLook::EndClicks);
  button->setFont(font);
  button->setText(look == ZoomButtonLook::EndClicks ? "Koniec kliku" : QString::fromUtf8("Powiększ"));
  setCaptionColour(button, look == ZoomButtonLook::Blue ? clBlue : look == ZoomButtonLook::EndClicks ? clRed : clPurple);
}

void GeneralCommands::setZoomStatus(std::string_view text) {
  form_.statusPanels[6]->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void GeneralCommands::setPictureCursor(PictureCursor cursor) {
  form_.PaintBoxSzkic->setCursor(cursor == PictureCursor::FourArrows ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void GeneralCommands::setStatusBarCursor(StatusBarCursor cursor) {
  form_.StatusBar1->setCursor(cursor == StatusBarCursor::Hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void GeneralCommands::setStatusBarEnabled(bool enabled) { form_.StatusBar1->setEnabled(enabled); }

void GeneralCommands::setZoomWindowItemVisible(bool visible) {
  form_.menuItem(MenuItem::ZoomOknem)->setVisible(visible);
}

void GeneralCommands::setZoomOneItemVisible(bool visible) { form_.menuItem(MenuItem::Zoom1_1)->setVisible(visible); }

void GeneralCommands::openZoomPopup() { popupMenuAt(*form_.PopupMenuZoom, PopupPoint); }

void GeneralCommands::repaint() { form_.RedrawModel(); }

}  // namespace tarvo
