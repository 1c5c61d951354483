// The main window's start-up: the header of the job or of a new one, the
// settings of the window and the drawing, the load of the model, and the
// first geometry of a new job.

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <unordered_set>

#include "common/core/number_text.h"
#include "common/ui/descriptions_files.h"
#include "platform/core/settings_values.h"
#include "platform/widgets/window_geometry.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/codes.h"
#include "vavez/core/job_opening.h"
#include "vavez/core/model_kind_change.h"
#include "vavez/properties/hinge_tables.h"
#include "vavez/window/drawing/draw_context.h"
#include "vavez/window/main_window.h"
#include "vavez/window/sketch_box.h"

namespace tarvo {

namespace {

// A plane model whose plane is XZ is drawn there, as a new job of its kind
// starts; every other model without a view shows its XY plane.
ViewProjection fallbackProjection(const TJobHeaderRec& h) {
  return isPlaneBarModel(h.kind()) && h.planeInXZ != 0 ? ViewProjection::OntoXZ : ViewProjection::OntoXY;
}

}  // namespace

// First half of the start, to be followed by FormActivate. It settles the header of a new job,
// sets newJob_, which tells FormActivate whether to load a model, and places and colours the
// window. The model itself is not read here. When it returns NoSuchJob, the rest of the setup has
// been skipped.
StartEnd TFormDane::FormCreate(const std::string& kindWord) {
  QCoreApplication::setApplicationName(QString::fromUtf8("DANE:") + QString::fromStdString(state.JobName));
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1024, 768);
  // With "Double" on, the window takes half the screen width, so 1920 gives 960; the height stays
  // full.
  const QSize size(readSettingBool(settings_, setup_key::kClose, "Double", false) ? screen.width() / 2 : screen.width(),
                   screen.height());
  // A kind word starts a new job only where the job has no header yet.
  const bool headerExists = store.job.exists("OGL");
  // An existing header wins over the kind word, so opening a job with a word on the command line
  // cannot reset it. Without a header, a word that names no kind ends in the error below.
  const std::optional<ModelKind> newKind = headerExists ? std::nullopt : modelKindFromWord(kindWord);
  if (newKind) {
    // The header is cleared before the kind is set and the defaults applied, so nothing from an
    // earlier state of the store is carried into the new job.
    store.header = TJobHeaderRec{};
    store.header.setKind(*newKind);
    applyEditorOpenDefaults(store.header, headerDefaultsFromSettings(settings_));
  } else if (!headerExists) {
    showError(ui_, "Nie ma takiego zadania");
    return StartEnd::NoSuchJob;
  }
  newJob_ = newKind.has_value();
  // Snapshots left by an earlier run belong to a model that is gone.
  if (undoFilesLeftBehind(store.job) && state.generalServices.DeleteUndoFiles)
    if (Status s = state.generalServices.DeleteUndoFiles(store); !s) showError(ui_, s.message());
  // "Left" and "Top" are the values FormDestroy wrote from framePosition at the last close. The
  // first start, with nothing stored, uses the corner 0, 0.
  placeWindow(*this, {{readSettingInt(settings_, setup_key::kZure, "Left", 0), readSettingInt(settings_, setup_key::kZure, "Top", 0)}, size});
  state.output.backgroundIndex = readSettingInt(settings_, setup_key::kScreen, "KolorTla", 0);
  state.output.crossHairIndex = readSettingInt(settings_, setup_key::kScreen, "KolorNici", 0);
  QPalette windowPalette = palette();
  windowPalette.setColor(QPalette::Window, dialogColourOf(readDialogColour(settings_)));
  setPalette(windowPalette);
  return StartEnd::Running;
}

// Runs after the model is loaded, because bindDescriptionFiles checks the language in the job's
// header. The menu and prompter states read here are those FormDestroy writes back at the end.
void TFormDane::readStartSettings() {
  const Settings& s = settings_;
  state.symbols.IkonaPdp = readSettingInt(s, setup_key::kClose, "IkonaPdp", 15);
  state.symbols.IkonaPrg = readSettingInt(s, setup_key::kClose, "IkonaPrg", 2);
  state.symbols.IkonaSS = readSettingInt(s, setup_key::kClose, "IkonaSS", 30);
  state.symbols.IkonaSL = readSettingInt(s, setup_key::kClose, "IkonaSL", 30);
  state.output.SymbolPenWidth = 3;
  (void)s.RegReadString(setup_key::kZuzadozo, "ExtPak", autoPackExcludedExt_);
  state.pickData.ClickTolerance = readSettingInt(s, setup_key::kClose, "Klick", 3);
  mainButton(MainButton::Menu)->setChecked(readSettingBool(s, setup_key::kZure, "Menu", false));
  // Mirrors the button for code that reads the state instead of the widget, so the two have to be
  // changed together.
  state.fullOptions = mainButton(MainButton::Menu)->isChecked();
  const bool prompterOn = readSettingBool(s, setup_key::kZure, "Sufler", false);
  menuItem(MenuItem::PokazSuflera)->setChecked(prompterOn);
  state.display.PokazSuflera = prompterOn;
  std::string folder;
  // An empty entry counts as a missing one; the folder of the executable is then used.
  // ProgramFolder must be set before bindDescriptionFiles and the diagnosis path below, as both
  // build on it.
  if (!s.RegReadString(setup_key::kZure, "Miejsce", folder) || folder.empty())
    folder = QCoreApplication::applicationDirPath().toStdString();
  state.ProgramFolder = folder;
  std::string profiles;
  // The fallback is the working directory at this moment, so changing that directory earlier in
  // the start also changes where profiles are looked for.
  state.ProfileBaseFolder = s.RegReadString(setup_key::kZure, "Baza profili", profiles) && !profiles.empty()
                                ? std::filesystem::path(profiles)
                                : std::filesystem::current_path();
  state.DiagnosisFile = state.ProgramFolder / "Diagnoza.Dan";
  bindDescriptionFiles();
  prompter = loadPrompter(folder, "VAVEZ6.HLP", prompterOn);
  // Without the prompter's file there is nothing to show, so both menu items that lead to it
  // disappear.
  if (!prompter.file) {
    menuItem(MenuItem::PokazSuflera)->setVisible(false);
    menuItem(MenuItem::PoradyiOpisy)->setVisible(false);
  }
  QPalette palette = PanelSzkic->palette();
  palette.setColor(QPalette::Window, backgroundColourOf(state.output.backgroundIndex));
  PanelSzkic->setPalette(palette);
  // A child widget does not paint its palette's window colour unless this is on.
  PanelSzkic->setAutoFillBackground(true);
}

// Checks the job's language and installs translateLabel. The callback shares ownership of the
// files object, so that object lives on after this method returns; it also holds the window's bare
// pointer and must not be called once the window is gone.
void TFormDane::bindDescriptionFiles() {
  auto files = std::make_shared<DescriptionFiles>(state.ProgramFolder, defaultUserDataFolder());
  TJobHeaderRec& h = store.header;
  // The range check comes before the cast, so a header holding 7 falls back to 0, Polish, instead
  // of becoming an enum value without a meaning.
  if (h.descriptionLanguage < 0 || h.descriptionLanguage > 3) h.descriptionLanguage = 0;
  const auto language = static_cast<DescriptionLanguage>(h.descriptionLanguage);
  if (language != DescriptionLanguage::Polish && !files->exists(language)) {
    showWarning(ui_, "Nie ma pliku", files->installedPath(language).string());
    h.descriptionLanguage = 0;
  }
  // Every label of a redraw passes here: the Polish terms already in the
  // file are remembered so the screen never reads the file again for them.
  struct Binding {
    DescriptionContext context;
    std::unordered_set<std::string> knownTerms;
    bool errorShown = false;
  };
  // Shared rather than captured by value, so that all copies of the callback use one set of known
  // terms and one errorShown flag.
  auto binding = std::make_shared<Binding>();
  binding->context.program = SuiteProgram::Vavez;
  binding->context.ui = &ui_;
  state.translateLabel = [this, files, binding](std::string_view term, std::string_view suffix) {
    // Read from the header at each call, so a language changed during the session applies from the
    // next label. On screen the label is Polish whatever the header says; languages 1 to 3 apply
    // to other output targets.
    const int language = store.header.descriptionLanguage;
    const bool foreign = language >= 1 && language <= 3 && state.output.target != OutputTarget::Screen;
    if (!foreign && binding->knownTerms.count(std::string(term)))
      return std::string(term) + std::string(suffix);
    binding->context.language = foreign ? static_cast<DescriptionLanguage>(language) : DescriptionLanguage::Polish;
    binding->context.OutputTarget = static_cast<int>(state.output.target);
    std::string label;
    const Status status = TranslateLabel(*files, binding->context, term, suffix, label);
    // The flag is collected in state.output and then cleared in the context, so a later label that
    // succeeds does not wipe out an earlier miss.
    if (binding->context.MissingTranslation) state.output.MissingTranslation = true;
    binding->context.MissingTranslation = false;
    if (!status) {
      // One report is enough: the label is drawn in Polish either way.
      if (!binding->errorShown) showError(ui_, status.message());
      binding->errorShown = true;
      return label;
    }
    binding->knownTerms.emplace(term);
    return label;
  };
}

// Second half of the start: lays out the window, loads the model unless the job is new, reads the
// settings, then either starts an empty model or prepares the view of a filled one. The early
// returns for a failed load come before activated_ is set, so closing after them neither asks to
// save nor writes window settings.
StartEnd TFormDane::FormActivate() {
  FormResize();
  // Needs the area FormResize has just stored: a sketch of 900 by 600 puts dialogs at 300, 200.
  dialogPlace = DialogPlace{view.area.width / 3, view.area.height / 3};
  TJobHeaderRec& h = store.header;
  h.topMargin = 15;
  h.leftMargin = 25;
  if (h.analysisKind == 5) h.readOnly = 1;
  if (!newJob_) {
    state.output.ModelLoading = true;
    // Snapshot 0 is the model as opened, so the first edit can be undone.
    JobLoadServices services;
    // The service may be unset, in which case the step counts as done and the load goes on. The
    // store argument is ignored because the undo service takes none.
    services.saveUndoStep = [this](ModelStore&) {
      return state.generalServices.SaveUndoStep ? state.generalServices.SaveUndoStep() : Status::ok();
    };
    services.writeThumbnail = writeThumbnail;
    const OpenOutcome opened = OpenJobModel(store, settings_, ui_, state.backup, *state.backupClock, services);
    // Lowered before the outcome is examined, so no early return leaves the flag raised.
    state.output.ModelLoading = false;
    if (opened == OpenOutcome::NoSuchJob) return StartEnd::NoSuchJob;
    if (opened == OpenOutcome::Destroyed) return StartEnd::Destroyed;
    if (opened == OpenOutcome::NotWritable) return StartEnd::NotWritable;
  }
  const std::string_view kindCaption = modelKindCaption(h.kind());
  setWindowTitle(QString::fromUtf8(kindCaption.data(), static_cast<qsizetype>(kindCaption.size())) + ";  Zadanie: " +
                 QString::fromStdString(state.JobName) + ";  Temat: " + QString::fromStdString(h.title));
  state.ComponentNames = componentNamesFor(h.kind());
  readStartSettings();
  if (h.barCount > 0 || h.planeElementCount > 0)
    MarkDataButtons();
  else
    ShowMainButtons(false);
  menuItem(MenuItem::DataNaRys)->setChecked(h.drawingsWithoutDate != 0);
  state.display.BezDaty = h.drawingsWithoutDate != 0;
  state.backup.lastAutoPackTime = state.backupClock->nowInDays();
  // The model as loaded is on disk already: copies begin with the first edit.
  state.backup.intervalMinutes = 0;
  SetPickMenuItems(false);
  menuItem(MenuItem::Gabaryty)->setChecked(true);
  // From here on a resize redraws, the close box asks and saves, and FormDestroy writes the
  // settings. The start dialogs below already run in this state.
  activated_ = true;

  // Tests the content, not newJob_, so an opened job that has neither bars nor plane elements is
  // started like a new one. Bar models other than the straight beam go to startNewFrame; the rest
  // use CreateStraightBeamModel, whose false result means the user cancelled.
  if (h.barCount == 0 && h.planeElementCount == 0) {
    store.replaceGeometry({}, {});
    if (isBarModel(h.kind()) && h.kind() != ModelKind::StraightBeam) {
      startNewFrame();
    } else if (state.generalServices.CreateStraightBeamModel) {
      state.StartCancelled = !state.generalServices.CreateStraightBeamModel();
    }
    if (state.StartCancelled) {
      // The window may have been painted under the start dialog already;
      // the paint asked for here is the one that closes it.
      PaintBoxSzkic->update();
      // Still Running, because the window closes itself: the paint finds StartCancelled in the
      // beforePaint callback set by buildLayout and queues the close.
      return StartEnd::Running;
    }
  }
  MainCaption = windowTitle();
  // A header written without a view (by a tool, not by this editor) gets
  // the view its codes name, so the nodes do not all fall on one point.
  if (std::all_of(h.viewMatrix.begin(), h.viewMatrix.end(), [](double v) { return v == 0; })) {
    // The projection code takes precedence over the axonometric one when both are set. With
    // neither, a plane bar model lying in XZ gets the XZ view and anything else XY.
    if (h.viewProjection != 0)
      SetViewDirection(h, ViewDirectionKind::Projection, h.viewProjection);
    else if (h.axonometricView != 0)
      SetViewDirection(h, ViewDirectionKind::Axonometric, h.axonometricView);
    else
      SetViewDirection(h, ViewDirectionKind::Projection, static_cast<int>(fallbackProjection(h)));
  }
  if (h.nodeCount > 0) {
    if (menuItem(MenuItem::PokazSuflera)->isChecked()) showPrompterTopic(PrompterMode::Automatic, "Wybór");
    // The extents come from the loaded tables and have to be ready before projectAndCentre fits
    // the picture at the end of this block.
    ComputeModelExtents(view, tables(), h);
    OfferPlaneJobConversion();
    if (store.job.exists("CAD")) {
      // An underlay that cannot be read is reported, but the model still opens, since the segments
      // are only a background to it.
      if (auto segments = store.job.readAll(files::kCAD))
        state.data.CadUnderlay = std::move(*segments);
      else
        showError(ui_, segments.message());
    }
    // For a space model the segments are read all the same, but their display starts switched off.
    const bool underlay = store.job.exists("CAD") && !isSpaceModel(h.kind());
    menuItem(MenuItem::PokazCAD)->setChecked(underlay);
    state.display.PokazCAD = underlay;
    projectAndCentre();
  }
  ShowMainButtons(true);
  ShowModelCounts();
  MarkDataButtons();
  EnableMainButtons(h.nodeCount > 0, h.nodeCount > 0);
  menuItem(MenuItem::PokazIkonyPodpor)->setChecked(true);
  // Hinges given in an earlier session stay on the picture.
  if (std::any_of(store.BarTable().begin(), store.BarTable().end(), carriesHinge) || store.job.exists("PGP")) {
    state.display.PrzegubyPokaz = true;
    // The same switch stands in two menus, so both checks are set along with the display flag to
    // keep them in agreement.
    for (MenuItem item : {MenuItem::PrzegubyPokaz, MenuItem::PokazPrzeguby})
      if (QAction* a = menuItem(item)) a->setChecked(true);
  }
  state.CoordinateEditMask = coordinateEditMaskFor(h.kind());
  // An empty frame is not drawn here, as startNewFrame has already drawn it. The read-only warning
  // waits until the picture is on the screen.
  if (h.nodeCount > 0) {
    RedrawModel();
    if (h.readOnly) showWarning(ui_, "Zadanie tylko do odczytu");
  }
  return StartEnd::Running;
}

// Asks for the size and grid of a new frame and leaves the window waiting for the first node of
// the first bar. It can end early on a cancelled dialog, on text import or when nodes already
// exist; in those cases the picking set up below does not start.
void TFormDane::startNewFrame() {
  TJobHeaderRec& h = store.header;
  state.StartCancelled = false;
  std::string tolerance;
  double pick = 0;
  // A missing entry, an empty one and a stored zero all end as 0.01, while a stored 0.05 is kept.
  if (settings_.RegReadString(setup_key::kDate, "Od_Linii", tolerance) && !tolerance.empty())
    pick = ParseReal(tolerance);
  h.pickTolerance = static_cast<float>(pick == 0 ? 0.01 : pick);
  if (h.minBarLength == 0) h.minBarLength = 0.1f;
  SetNewFrameView(h);
  // Bars are drawn whole, one after another from the last end.
  state.data.MaxElementLength = 0;
  state.data.NewBarDivisions = 1;
  state.data.divisionSettings.EqualParts = true;
  state.data.OneBarAtATime = false;
  state.data.barCountAtCommandStart = h.barCount;
  if (h.nodeCount == 0) view.extents = {0, 0, 0, 0, 0, 0};
  const StartFrameChoice choice = state.geometryServices.TFormStartRamy ? state.geometryServices.TFormStartRamy() : StartFrameChoice{};
  // Only the flag is set; FormActivate reads it and asks for the paint that closes the window.
  if (choice.cancelled) {
    state.StartCancelled = true;
    return;
  }
  // A new frame has nothing worth a copy yet.
  menuItem(MenuItem::ZapiszJako)->setVisible(false);
  view.WorkPlaneLevel = choice.level;
  state.data.StartAreaWidth = choice.width;
  state.data.StartAreaHeight = choice.height;
  h.gridStepH = static_cast<float>(choice.gridStepX);
  h.gridStepV = static_cast<float>(choice.gridStepY);
  state.data.GridSnap = choice.grid;
  state.StartFromTextFiles = choice.readFromTextFiles;
  // The geometry comes from files here, so no drawing command is started. Back in FormActivate,
  // nodeCount decides whether there is a model to show.
  if (choice.readFromTextFiles) {
    if (state.generalServices.ShowTextImportDialog) state.generalServices.ShowTextImportDialog();
    return;
  }
  if (h.nodeCount > 0) return;
  // Drawing bars is already a running command at this point. With PickActive set, endRunningWork
  // finishes it through ZakonczWyborClick before the editor closes.
  state.pick.PickActive = state.pending.NewBarsPending = state.pending.GeometryChanged = state.pick.PickNodes = true;
  menuItem(MenuItem::Skurczone)->setChecked(true);
  state.display.Skurczone = true;
  // The item belongs to the radio group of the selection menu, so checking it releases
  // "OknoWybor". The display tool is set to match, since it does not follow the menu by itself.
  menuItem(MenuItem::OdcinekWybor)->setChecked(true);
  state.display.tool = SelectionTool::Segment;
  FitScaleToSize(view, h, choice.width, choice.height, std::nullopt);
  // Relies on the FitScale computed by the call above: a width of 12 at a scale of 50 gives 600
  // pixels.
  state.data.StartAreaPixels = {static_cast<std::int32_t>(std::lround(choice.width * view.FitScale)),
                                static_cast<std::int32_t>(std::lround(choice.height * view.FitScale))};
  menuItem(MenuItem::SiatkaWybor)->setChecked(choice.grid);
  state.display.SiatkaWybor = choice.grid;
  (void)settings_.RegWriteBool(setup_key::kZure, "Siatka", choice.grid);
  // Comes before the loop that shows items, so that the general setting does not undo it.
  // "CofnijKrok" starts hidden in the menu table and gets a caption that fits this command.
  SetPickMenuItems(false);
  menuItem(MenuItem::CofnijKrok)->setText("Nowa belka");
  for (MenuItem name : {MenuItem::CofnijKrok, MenuItem::SiatkaWybor, MenuItem::BelkiCiagle, MenuItem::UstalPodzial,
                        MenuItem::ZakonczWybor})
    menuItem(name)->setVisible(true);
  menuItem(MenuItem::BelkiCiagle)->setChecked(true);
  SpeedButtonZakoncz->setVisible(true);
  // Both buttons are held back while the first bars are being picked, and "Zakończ" is shown as
  // the way to end the command.
  mainButton(MainButton::Zoom)->setEnabled(false);
  mainButton(MainButton::Menu)->setEnabled(false);
  state.pick.CurrentPrompt = "Wybierz węzeł początkowy";
  state.pending.PromptShown = true;
  // Needed here because FormActivate redraws only models that have nodes, and this one has none
  // yet.
  RedrawModel();
}

}  // namespace tarvo
