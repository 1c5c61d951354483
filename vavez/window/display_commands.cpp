#include "vavez/window/display_commands.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "common/picture/view_math.h"
#include "common/ui/descriptions_dialog.h"
#include "common/ui/descriptions_files.h"
#include "common/ui/number_format_dialog.h"
#include "common/ui/prompter_dialog.h"
#include "jobfiles/job_header.h"
#include "platform/widgets/canvas.h"
#include "vavez/window/drawing/draw_context.h"
#include "vavez/window/drawing/nodal_systems.h"
#include "vavez/window/drawing/pick_aids.h"
#include "vavez/window/legend_panel.h"
#include "vavez/window/load_dialog_context.h"
#include "vavez/selection/dimensions.h"
#include "vavez/thumbnail/job_thumbnail.h"
#include "vavez/window/general_commands.h"
#include "vavez/window/main_window.h"
#include "vavez/window/selection_window_ops.h"
#include "vavez/window/sketch_box.h"

namespace tarvo {

namespace {

void setCheckedIfPresent(TFormDane& form, MenuItem name, bool on) {
  if (QAction* item = form.menuItem(name)) item->setChecked(on);
}

}  // namespace

DisplayCommands::DisplayCommands(TFormDane& form, Settings& settings, UserInterface& ui)
    : QObject(&form), form_(form), state_(form.state), settings_(settings), ui_(ui) {
  // The state follows the checks the menus start with.
  state_.display.PokazWspWezlow = form_.menuItem(MenuItem::PokazWspWezlow)->isChecked();
  state_.display.ZarysModelu = form_.menuItem(MenuItem::ZarysModelu)->isChecked();
  new LegendPanel(form_.PaintBoxSzkic);
  connectItems();
}

Status DisplayCommands::writeHeader() { return writeJobHeader(state_.store.job.path("OGL"), state_.store.header); }

void DisplayCommands::PokazIkonyPodporClick(MenuItem triggeredItem) {
  form_.showPrompterTopic(PrompterMode::Automatic, "Pokaż/Ikony podpór");
  const bool on = form_.menuItem(triggeredItem)->isChecked();
  setCheckedIfPresent(form_, MenuItem::PokazIkonyPodpor, on);
  setCheckedIfPresent(form_, MenuItem::PokazPodpory, on);
  state_.display.PokazIkonyPodpor = on;
  state_.store.header.showSupportIcons = on ? 1 : 0;
  if (Status s = writeHeader(); !s) showError(ui_, s.message());
  // The support symbols are the last layer of every redraw.
  form_.RedrawModel();
}

void DisplayCommands::UkladyBelekClick() {
  state_.overlays.BarAxesShown = {true, true, true};
  state_.display.UkladyBelek = form_.menuItem(MenuItem::UkladyBelek)->isChecked();
  form_.RedrawModel();
  if (state_.display.UkladyBelek && state_.BarsWithoutSystemFound)
    showWarning(ui_, "Są belki bez układu wsp.", "Zadaj w nich przekroje");
}

void DisplayCommands::IkonyWezlowClick() {
  // The option, not the item's check, is inverted: the pick marks and the
  // end of a pick change it behind the menus' back.
  const bool on = !state_.display.IkonyWezlow;
  state_.display.IkonyWezlow = on;
  showNodeIconChecks();
  if (on)
    form_.drawOver(DrawNodePickMarks);
  else
    form_.RedrawModel();
}

void DisplayCommands::showNodeIconChecks() {
  setCheckedIfPresent(form_, MenuItem::IkonyWezlow, state_.display.IkonyWezlow);
  setCheckedIfPresent(form_, MenuItem::PokazIkonyWezlow, state_.display.IkonyWezlow);
}

void DisplayCommands::GabarytyClick() {
  form_.showPrompterTopic(PrompterMode::Automatic, "Pokaż/Wymiary");
  state_.display.Gabaryty = form_.menuItem(MenuItem::Gabaryty)->isChecked();
  if (state_.display.Gabaryty)
    form_.drawOver(DrawOverallDimensions);
  else
    form_.RedrawModel();
}

void DisplayCommands::UsunAllWspClick() {
  if (!askQuestion(ui_, "Usunąć odczytane współrzędne")) return;
  state_.pickData.CoordinateReadouts.clear();
  if (form_.menuItem(MenuItem::PokazWsp)->isChecked()) form_.RedrawModel();
}

void DisplayCommands::UsunAllWymClick() {
  if (!askQuestion(ui_, "Usunąć wszystkie wymiary?")) return;
  state_.pickData.DimensionList.clear();
  form_.RedrawModel();
}

void DisplayCommands::OdleglosciClick() {
  state_.pickData.ReadoutMarks.clear();
  form_.showPrompterTopic(PrompterMode::Automatic, "Pokaż/Odległości");
  if (state_.selectionServices.StartDistanceReadout) state_.selectionServices.StartDistanceReadout();
}

void DisplayCommands::WokolClick(int axis) {
  TJobHeaderRec& h = state_.store.header;
  Mat3 m = viewMatrixOf(h);
  RotateView(axis, m, 90);
  storeViewMatrix(h, m);
  const ViewTables tables{state_.store.NodeTable(), state_.store.BarTable(), state_.store.NodeVisible(),
                          state_.store.BarVisible()};
  ViewState& view = state_.view;
  const UnderlayOptions underlay{state_.display.PokazCAD, state_.display.CalyCAD};
  ProjectModel(view, tables, h, state_.data.CadUnderlay, underlay);
  (void)CentreView(view, tables, m, state_.data.CadUnderlay, underlay, ui_, view.area.width / 2,
                   view.area.height / 2, view.ViewCentre.u, view.ViewCentre.v);
  form_.RedrawModel();
  if (Status s = writeHeader(); !s) showError(ui_, s.message());
  // Opened again where it was, so that several turns follow one another.
  form_.PopupMenuOsie->popup(form_.viewMenuPosition);
}

void DisplayCommands::WymiarClick(bool vertical) {
  MainWindowOps ops(form_, settings_);
  SelectionContext c{state_, ops, ui_};
  ChooseDimensionOrientation(c, vertical);
}

void DisplayCommands::BelkiPlytyClick() {
  form_.menuItem(MenuItem::CalyModelFrag)->setChecked(true);
  form_.menuItem(MenuItem::BelkiPlyty)->setChecked(true);
}

void DisplayCommands::OprogramieClick() { showInformation(ui_, "Wersja z: 2012-02-17"); }

void DisplayCommands::PoradyiOpisyClick() {
  form_.EnableMainButtons(false, false);
  PrompterContext c;
  c.program = SuiteProgram::Vavez;
  c.state = &form_.prompter;
  c.settings = &settings_;
  c.ui = &ui_;
  c.place = &form_.dialogPlace;
  c.owner = &form_;
  c.modelHasNodes = state_.store.header.nodeCount > 0;
  c.uncheckPrompter = [this] {
    form_.menuItem(MenuItem::PokazSuflera)->setChecked(false);
    form_.general().PokazSufleraClick();
  };
  ShowPrompterWindow(c);
  form_.EnableMainButtons(true, true);
}

void DisplayCommands::FormatPokazClick() {
  TJobHeaderRec& h = state_.store.header;
  NumberFormat format{NumberFormat::decimalsFromHeaderByte(h.screenDecimals), h.minimumNumber, false};
  NumberFormatDialogContext c;
  c.program = SuiteProgram::Vavez;
  c.settings = &settings_;
  c.owner = &form_;
  c.prompterOn = form_.menuItem(MenuItem::PokazSuflera)->isChecked();
  c.showPrompterTopic = loadDialogContext(form_, settings_, c.prompterOn).showPrompterTopic;
  if (!ShowNumberFormatDialog(format, c, form_.dialogPlace)) return;
  h.screenDecimals = static_cast<std::uint8_t>(format.decimals);
  h.minimumNumber = format.minimumNumber;
  if (Status s = writeHeader(); !s) showError(ui_, s.message());
  form_.RedrawModel();
}

void DisplayCommands::SetDescriptionLanguageClick(int code) {
  const DescriptionFiles files(state_.ProgramFolder, defaultUserDataFolder());
  if (Status s = SetDescriptionLanguage(files, ui_, state_.store.header, [this] { return writeHeader(); }, code); !s)
    showError(ui_, s.message());
}

void DisplayCommands::DodajOpisClick() {
  const DescriptionFiles files(state_.ProgramFolder, defaultUserDataFolder());
  DescriptionsDialogContext c;
  c.program = SuiteProgram::Vavez;
  c.files = &files;
  c.language = static_cast<DescriptionLanguage>(std::clamp(state_.store.header.descriptionLanguage, 0, 3));
  c.settings = &settings_;
  c.owner = &form_;
  c.ui = &ui_;
  c.prompterOn = form_.menuItem(MenuItem::PokazSuflera)->isChecked();
  c.showPrompterTopic = loadDialogContext(form_, settings_, c.prompterOn).showPrompterTopic;
  ShowDescriptionsDialog(c, form_.dialogPlace);
}

void DisplayCommands::connectItems() {
  const auto on = [this](MenuItem name, auto handler) {
    if (QAction* item = form_.menuItem(name)) connect(item, &QAction::triggered, this, handler);
  };
  on(MenuItem::PokazIkonyPodpor, [this] { PokazIkonyPodporClick(MenuItem::PokazIkonyPodpor); });
  on(MenuItem::PokazPodpory, [this] { PokazIkonyPodporClick(MenuItem::PokazPodpory); });
  on(MenuItem::UkladyBelek, [this] { UkladyBelekClick(); });
  on(MenuItem::IkonyWezlow, [this] { IkonyWezlowClick(); });
  on(MenuItem::PokazIkonyWezlow, [this] { IkonyWezlowClick(); });
  on(MenuItem::Gabaryty, [this] { GabarytyClick(); });
  on(MenuItem::PokazWspWezlow,
     [this] { state_.display.PokazWspWezlow = form_.menuItem(MenuItem::PokazWspWezlow)->isChecked(); });
  on(MenuItem::PokazWsp, [this] {
    state_.display.PokazWsp = form_.menuItem(MenuItem::PokazWsp)->isChecked();
    form_.RedrawModel();
  });
  on(MenuItem::TylkoWezly, [this] {
    state_.display.TylkoWezly = form_.menuItem(MenuItem::TylkoWezly)->isChecked();
    form_.RedrawModel();
  });
  on(MenuItem::PokazWym, [this] {
    state_.display.PokazWym = form_.menuItem(MenuItem::PokazWym)->isChecked();
    form_.RedrawModel();
  });
  on(MenuItem::UsunAllWsp, [this] { UsunAllWspClick(); });
  on(MenuItem::UsunAllWym, [this] { UsunAllWymClick(); });
  on(MenuItem::Odleglosci, [this] { OdleglosciClick(); });
  on(MenuItem::WokolX, [this] { WokolClick(1); });
  on(MenuItem::WokolY, [this] { WokolClick(2); });
  on(MenuItem::WokolZ, [this] { WokolClick(3); });
  on(MenuItem::ZostawFrag, [this] {
    if (state_.selectionServices.ZostawFragClick) state_.selectionServices.ZostawFragClick();
  });
  on(MenuItem::UsunFrag, [this] {
    if (state_.selectionServices.UsunFragClick) state_.selectionServices.UsunFragClick();
  });
  on(MenuItem::WymiarPoziomy, [this] { WymiarClick(false); });
  on(MenuItem::WymiarPionowy, [this] { WymiarClick(true); });
  on(MenuItem::BelkiPlyty, [this] { BelkiPlytyClick(); });
  on(MenuItem::Oprogramie, [this] { OprogramieClick(); });
  on(MenuItem::PoradyiOpisy, [this] { PoradyiOpisyClick(); });
  on(MenuItem::FormatPokaz, [this] { FormatPokazClick(); });
  // The user's own sketch: the thumbnail shows the model as the view shows it now.
  on(MenuItem::ZapiszSzkic, [this] {
    const ModelStore& m = state_.store;
    if (Status s = WriteJobThumbnail(m.job, m.header, m.NodeTable(), m.BarTable(), ThumbnailView::Current); !s)
      showError(ui_, s.message());
  });
  const MenuItem languages[] = {MenuItem::PolskiOpis, MenuItem::AngielskiOpis, MenuItem::NiemieckiOpis,
                                MenuItem::InnyOpis};
  for (int code = 0; code < 4; ++code) on(languages[code], [this, code] { SetDescriptionLanguageClick(code); });
  on(MenuItem::DodajOpis, [this] { DodajOpisClick(); });

  const std::pair<MainButton, const char*> hints[] = {
      {MainButton::Calculation, "Wywołanie modułu obliczeń"},
      {MainButton::Results, "Prezentacja wyników obliczeń"},
      {MainButton::Draw, "Rysunek na drukarce, do pliku lub schowka"},
      {MainButton::Help, "Sufler"},
  };
  for (const auto& [b, hint] : hints) form_.mainButton(b)->setToolTip(QString::fromUtf8(hint));
  connect(form_.mainButton(MainButton::Help), &QToolButton::clicked, this, [this] { PoradyiOpisyClick(); });
  connect(form_.mainButton(MainButton::Draw), &QToolButton::clicked, this, [this] {
    if (state_.generalServices.SavePicture) state_.generalServices.SavePicture();
  });
  const auto gate = [this] {
    form_.menuItem(MenuItem::Odleglosci)->setEnabled(static_cast<bool>(state_.selectionServices.StartDistanceReadout));
  };
  gate();
  connect(form_.PopupMenuPokaz, &QMenu::aboutToShow, this, gate);
  connect(form_.PopupMenuPokaz, &QMenu::aboutToShow, this, [this] { showNodeIconChecks(); });
  if (QMenu* nodes = form_.popupMenu("PopupMenuWezly"))
    connect(nodes, &QMenu::aboutToShow, this, [this] { showNodeIconChecks(); });
}

DisplayCommands& installDisplayCommands(TFormDane& form, Settings& settings, UserInterface& ui) {
  return *new DisplayCommands(form, settings, ui);
}

}  // namespace tarvo
