/*
 * Carries out whole-job commands on the window's EditorState: copying or restoring the job,
 * undoing a step, importing outside geometry and managing the drawing underlay. Handlers change
 * the store or display flags first, then call refit to recompute extents, projection and centre,
 * and then redraw. The underlay exists as a CAD file, as segments with extents in memory, and as
 * flags mirrored by menu ticks, so the handlers have to keep these in step. Registered services
 * look the commands up in the window when they run, while installation connects the menu items and
 * reads slots that must be filled by then.
 */
#include "vavez/window/job/job_commands.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <array>

#include "hubra/core/job_operations.h"
#include "jobfiles/bound_files.h"
#include "platform/core/file_system.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "vavez/core/dxf_underlay.h"
#include "vavez/core/job_copy.h"
#include "vavez/core/job_loading.h"
#include "vavez/core/element_hiding.h"
#include "vavez/core/node_merge.h"
#include "vavez/window/main_window.h"

namespace tarvo {

namespace {

// Qt's file dialogs return an empty name on cancel, which becomes nullopt here, so callers test
// one thing only.
std::optional<std::filesystem::path> chosen(const QString& file) {
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdString());
}

JobCommandDialogs fileDialogs(QWidget* owner) {
  JobCommandDialogs d;
  d.chooseCopyFile = [owner](const std::filesystem::path& folder, const QString& proposed) {
    const QString start = QString::fromStdString((folder / proposed.toStdString()).string());
    return chosen(QFileDialog::getSaveFileName(owner, QString(), start, "Szkice zadan (*.bmp)"));
  };
  d.chooseUnderlayFile = [owner](const std::filesystem::path& folder) {
    return chosen(QFileDialog::getOpenFileName(owner, QString(), QString::fromStdString(folder.string()),
                                               QString::fromUtf8("Podkład .DXF (*.dxf);;Pliki tekstowe (*.txt)")));
  };
  return d;
}

// The second line of "Model musi być w rzucie" by model kind.
const char* projectionNeeded(ModelKind kind) {
  if (isPlaneBarModel(kind)) return "na płaszczyznę XZ";
  if (isSpaceModel(kind)) return "na jedną z płaszczyzn głównych";
  return "na płaszczyznę XY";
}

// "Cofnij" restarts these commands from their start routine.
struct RestartRow {
  // `start` returns a reference to the slot inside the state it is given, so the constant table
  // still finds a routine that was installed later.
  bool (*running)(const EditorState&);
  std::function<void()>& (*start)(EditorState&);
};
// The size must equal the number of rows: with fewer rows the rest would be filled with null
// function pointers, which CofnijKrokClick would call.
const std::array<RestartRow, 10> kRestartRows = {{
    {[](const EditorState& s) { return s.flags.SectionAxisPending; }, &slotOf<&PropertyServices::RestartSectionAxisCommand>},
    {[](const EditorState& s) { return s.flags.SupportPending; }, &slotOf<&PropertyServices::RestartSupportDialog>},
    {[](const EditorState& s) { return s.pending.HingeNodesPending; }, &slotOf<&PropertyServices::StartHingePick>},
    {[](const EditorState& s) { return s.flags.MassesPending; }, &slotOf<&LoadServices::RepeatConcentratedMasses>},
    {[](const EditorState& s) { return s.flags.NodalForcesPending; }, &slotOf<&LoadServices::StartNodalForces>},
    {[](const EditorState& s) { return s.flags.LineLoadsPending; }, &slotOf<&LoadServices::StartLineLoads>},
    {[](const EditorState& s) { return s.flags.NodeTemperaturesPending; }, &slotOf<&LoadServices::StartNodeTemperatures>},
    {[](const EditorState& s) { return s.flags.TemperatureIncrementsPending; }, &slotOf<&LoadServices::StartTemperatureIncrements>},
    {[](const EditorState& s) { return s.flags.ShrinkagePending; }, &slotOf<&LoadServices::StartShrinkage>},
    {[](const EditorState& s) { return s.flags.TensioningPending; }, &slotOf<&LoadServices::StartTensioning>},
}};

}  // namespace

// Passing the form as QObject parent makes the window delete the commands, and it also lets
// jobCommandsOf find them among the form's children.
JobCommands::JobCommands(TFormDane& form, UserInterface& ui, UndoState& undo)
    : QObject(&form), dialogs(fileDialogs(&form)), form_(form), ui_(ui), undo_(undo) {}

Status JobCommands::writeHeader() { return writeJobHeader(form_.store.job.path("OGL"), form_.store.header); }

// Extents come before projection and projection before centring, as each step works on the view
// the previous one updated. With `centreOnUnderlay` the centre is half of the underlay's maxima:
// xmax 24 and ymax 10 give u = 12, v = 5. Otherwise the present ViewCentre is kept. Nothing is
// drawn here; callers redraw afterwards.
void JobCommands::refit(bool centreOnUnderlay) {
  EditorState& s = form_.state;
  const ViewTables tables{s.store.NodeTable(), s.store.BarTable(), s.store.NodeVisible(), s.store.BarVisible()};
  const UnderlayOptions underlay{s.display.PokazCAD, s.display.CalyCAD};
  ComputeModelExtents(s.view, tables, s.store.header);
  ProjectModel(s.view, tables, s.store.header, s.data.CadUnderlay, underlay);
  const double u = centreOnUnderlay ? s.view.cadExtents.xmax / 2 : s.view.ViewCentre.u;
  const double v = centreOnUnderlay ? s.view.cadExtents.ymax / 2 : s.view.ViewCentre.v;
  (void)CentreView(s.view, tables, viewMatrixOf(s.store.header), s.data.CadUnderlay, underlay, ui_,
                   s.view.area.width / 2, s.view.area.height / 2, u, v);
}

// Copies the job's files under a chosen name. A named job stays open as it was, while an unnamed
// one is moved and the editor continues under the new name. Cancelling or choosing a taken name
// returns ok, so only a failed copy or move reaches the caller as an error.
Status JobCommands::ZapiszJakoClick() {
  EditorState& s = form_.state;
  ModelStore& store = s.store;
  // The thumbnail is made only when the job has none yet. Failing to write it is shown but does
  // not stop the copy.
  if (!store.job.exists("BMP") && form_.writeThumbnail)
    if (Status st = form_.writeThumbnail(store); !st) showError(ui_, st.message());
  form_.showPrompterTopic(PrompterMode::Automatic, "Zapisz jako");
  if (store.header.readOnly != 0 && !askQuestion(ui_, "W zadaniu zostaną usunięte obciążenia", "Kontynuować?"))
    return Status::ok();
  form_.EnableMainButtons(false, false);
  // Taken before the copy because store.job may be replaced below. An unnamed job offers no file
  // name in the dialog.
  const bool unnamed = isUnnamedJob(store.job.name());
  const std::filesystem::path folder = store.job.folderOrCurrent();
  const auto file = dialogs.chooseCopyFile(folder, unnamed ? QString() : QString::fromStdString(store.job.name()));
  // The buttons are disabled from here on, so each later exit has to call `enable`.
  const auto enable = [this] { form_.EnableMainButtons(true, true); };
  if (!file) {
    enable();
    return Status::ok();
  }
  const std::string name = jobNameFromChosenFile(file->filename().string());
  // A bare file name without a folder lands in the job's own folder.
  const std::filesystem::path targetFolder = file->has_parent_path() ? file->parent_path() : folder;
  const JobFiles target(targetFolder, name);
  // A job counts as present when its OGL file exists; the other files are not looked at here.
  if (target.exists("OGL")) {
    showWarning(ui_, "Takie zadanie już jest", "Podaj inną nazwę");
    enable();
    return Status::ok();
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The archive's members carry the job's names, under which the launcher
  // would never unpack them for the copy: the copy gets its own archive,
  // packed from its files as a renamed job's is.
  const hubra::ArchiveContext archiving{form_.settings(), ui_, hubra::patientWaits()};
  // An empty path means the job has no archive. Otherwise substr(1) drops the dot, so ".abc"
  // becomes "abc", the form in which copyJob takes extensions to leave out. The array only views
  // `archiveExtension`, which therefore has to live until copyJob returns.
  const std::filesystem::path archive = hubra::archiveOf(archiving.settings, folder, store.job.name());
  const std::string archiveExtension = archive.empty() ? std::string() : archive.extension().string().substr(1);
  const std::array<std::string_view, 1> archiveLeftOut{archiveExtension};
  Status result = Status::ok();
  auto copied = copyJob(store.job, target, autoPackGeometryOf(store),
                        archive.empty() ? std::span<const std::string_view>() : archiveLeftOut);
  // A job of that name may have appeared since the check above (another
  // program saved it): nothing of it, nor of this job, may be touched then.
  const bool finished = copied && *copied == JobCopyEnd::Copied;
  // Packing is tried only after a complete copy. If it fails the user is warned, but the copied
  // files stay and the result remains ok.
  if (finished && !archive.empty() && !hubra::packJob(archiving, targetFolder, name))
    showWarning(ui_, "Kopia zadania nie ma archiwum", name);
  // There are three outcomes: an error, a finished copy, and a name taken in the meantime. The
  // last one enters neither branch and is reported once the cursor is back.
  if (!copied) {
    result = copied.status();
  } else if (finished && unnamed) {
    // The editor goes on with the named job wherever it was put, so later
    // saves, snapshots and timed copies all land beside it.
    result = moveUnnamedJob(store.job, target);
    if (result) {
      // The old name has to be read before store.job is overwritten, since the window caption is
      // changed by replacing it.
      const std::string oldName = store.job.name();
      store.job = target;
      s.JobName = name;
      s.firstArgument = target.base().string();
      // With an error code, current_path does not throw. A failed change of folder is ignored and
      // the job stays renamed.
      std::error_code ec;
      std::filesystem::current_path(targetFolder, ec);
      QString caption = form_.windowTitle();
      caption.replace(QString::fromStdString(oldName), QString::fromStdString(name));
      form_.setWindowTitle(caption);
      form_.MainCaption = caption;
    }
  }
  // Qt stacks override cursors, so this call must pair with the one set above; no return may be
  // added between them.
  QApplication::restoreOverrideCursor();
  if (copied && !finished) showWarning(ui_, "Takie zadanie już jest", "Podaj inną nazwę");
  enable();
  return result;
}

// Steps the model back only while nodes are being moved, rotated, joined or mirrored. In any case
// it then restarts the pending commands from the table and drops the points picked so far.
void JobCommands::CofnijKrokClick() {
  EditorState& s = form_.state;
  PendingActions& p = s.pending;
  const PickFlags& f = s.flags;
  if (f.MoveNodesPending || f.RotateNodesPending || f.JoinNodesPending || f.MirrorNodesPending) {
    // An error and an empty history differ: the first shows a message, while the second gives a
    // result with `stepped` false and leaves model and view alone.
    if (auto stepped = StepUndo(undo_, s.store, -1); !stepped) {
      showError(ui_, stepped.message());
    } else if (stepped->stepped) {
      form_.showPrompterTopic(PrompterMode::Automatic, kUndoPrompterTopic);
      refit(false);
      form_.RedrawModel();
    }
  }
  // The loop does not stop at the first match, so several pending commands would each restart. An
  // unfilled slot is skipped, because calling an empty std::function throws.
  for (const RestartRow& row : kRestartRows)
    if (const auto& start = row.start(s); row.running(s) && start) start();
  s.view.PickPoints.clear();
  if (p.NewBarsPending) {
    s.pick.CurrentPrompt = "Wybierz węzeł początkowy";
  }
  if (p.LoadDistributionPending && s.loadServices.JoinLastDistributionGroup) s.loadServices.JoinLastDistributionGroup();
}

// Replaces the model on disk and in memory with the backup. The backup is deleted only after the
// header and the model have loaded, so a failure in an earlier step returns before DeleteAutoPack.
void JobCommands::SpeedButtonRatujClick() {
  EditorState& s = form_.state;
  ModelStore& store = s.store;
  if (form_.PanelObc->isVisibleTo(&form_)) return;  // a scheme is open
  if (!askQuestion(ui_, "Usunąć bieżący model i", "zastąpić postacią zapasową?")) return;
  if (Status st = RestoreAutoPack(s.backup, store.job, *s.backupClock); !st) {
    showError(ui_, st.message());
    return;
  }
  auto header = readJobHeader(store.job.path("OGL"));
  if (!header) {
    showError(ui_, header.message());
    return;
  }
  // The header goes into the store before the model is loaded, because the loader receives only
  // the store and has no other source for the new header.
  store.header = *header;
  if (!loadJobModelReportingDamage(store, ui_)) return;
  s.backup.intervalMinutes = 0;  // the restored model is the copy: no copy of it until the next edit
  form_.mainButton(MainButton::Recover)->setEnabled(false);
  if (Status st = DeleteAutoPack(store.job); !st) showError(ui_, st.message());
  form_.ShowModelCounts();
  refit(false);
  form_.RedrawModel();
}

// Hides nodes lying off the underlay's plane by more than the pick tolerance. With level 3.0 and
// tolerance 0.05, a node at 3.04 is left alone and one at 3.06 is hidden. It never shows a node,
// so those hidden earlier stay hidden.
void JobCommands::applyPlaneSlab() {
  EditorState& s = form_.state;
  ModelStore& store = s.store;
  // The axis is counted from zero: plane 1 compares x, plane 2 y, and other values z. `underlayZ`
  // is thus the level along whichever axis this selects.
  const int axis = store.header.effectiveUnderlayPlane() - 1;
  const double level = store.header.underlayZ, t = store.header.pickTolerance;
  const auto& nodes = store.NodeTable();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const double c = axis == 0 ? nodes[i].x : axis == 1 ? nodes[i].y : nodes[i].z;
    // The limits themselves count as inside. Node numbers start at 1 while the table starts at 0,
    // hence i + 1.
    if (c < level - t || c > level + t) store.setNodeVisible(static_cast<std::int32_t>(i + 1), false);
  }
  s.data.FragmentKind = 3;
  setActiveCaptionColour(form_.mainButton(MainButton::Fragment), clPurple);
}

// setChecked does not emit `triggered`, the signal the handlers are connected to. The display
// flags, which refit reads, must therefore be cleared here along with the ticks.
void JobCommands::uncheckUnderlay() {
  form_.menuItem(MenuItem::PokazCAD)->setChecked(false);
  form_.menuItem(MenuItem::CalyCAD)->setChecked(false);
  form_.state.display.PokazCAD = form_.state.display.CalyCAD = false;
}

void JobCommands::PokazCADClick() {
  EditorState& s = form_.state;
  // Qt toggles a checkable item before emitting `triggered`, so isChecked already gives the new
  // state.
  s.display.PokazCAD = form_.menuItem(MenuItem::PokazCAD)->isChecked();
  // Hiding the underlay also switches off its whole-outline view, and showing it again does not
  // bring that back. For solid models, showing it also hides the nodes off its plane.
  if (!s.display.PokazCAD) {
    form_.menuItem(MenuItem::CalyCAD)->setChecked(false);
    s.display.CalyCAD = false;
  } else if (s.store.header.kind() == ModelKind::Solid) {
    applyPlaneSlab();
  }
  refit(false);
  form_.RedrawModel();
}

void JobCommands::CalyCADClick() {
  EditorState& s = form_.state;
  s.display.CalyCAD = form_.menuItem(MenuItem::CalyCAD)->isChecked();
  // Switching the whole outline on centres the view on the underlay; switching it off keeps the
  // present centre.
  refit(s.display.CalyCAD);
  form_.RedrawModel();
}

void JobCommands::WymienCADClick() {
  EditorState& s = form_.state;
  ModelStore& store = s.store;
  const ModelKind kind = store.header.kind();
  // Zero means the model is in no principal projection. It is refused because a space model later
  // takes this value as the plane of its underlay.
  if (store.header.viewProjection == 0) {
    showWarning(ui_, "Model musi być w rzucie", projectionNeeded(kind));
    return;
  }
  form_.showPrompterTopic(PrompterMode::Automatic, "Nowy podkład CAD");
  if (store.job.exists("CAD") && !askQuestion(ui_, "Wprowadzić nowy podkład CAD?")) return;
  const auto file = dialogs.chooseUnderlayFile(store.job.folderOrCurrent());
  if (!file) return;
  // The new underlay waits beside the old one until "OK", so "Anuluj" leaves
  // the old underlay and its view as they were.
  const std::filesystem::path cad = store.job.path("CAD");
  const std::filesystem::path staged = temporaryPathFor(cad);
  FileSystem& fs = fileSystem();
  auto imported = importDxfUnderlay(*file, staged, ui_);
  // The import has three results: an error, an empty optional when nothing was imported, and an
  // underlay. In the first two cases the displayed underlay has not been touched yet.
  if (!imported) {
    (void)fs.remove(staged);
    showError(ui_, imported.message());
    return;
  }
  if (!imported->has_value()) return;
  // These are copies, not references, because showUnderlay overwrites the state before the dialog
  // gives its answer.
  const std::vector<TCadSegmentRec> oldSegments = s.data.CadUnderlay;
  const CadExtents oldExtents = s.view.cadExtents;
  const bool oldShown = s.display.PokazCAD, oldWhole = s.display.CalyCAD;
  showUnderlay(**imported);
  // Without an installed dialog the import counts as accepted.
  const bool ok = !s.geometryServices.TFormCAD || s.geometryServices.TFormCAD(staged);
  // A cancelled dialog leaves this status ok, so the branch below can tell it from a failed rename
  // and shows a message only for the latter.
  Status replaced = ok ? fs.rename(staged, cad) : Status::ok();
  if (ok && replaced) {
    // The dialog may have clipped, scaled or turned the segments it wrote.
    if (s.geometryServices.TFormCAD)
      if (auto segments = store.job.readAll(files::kCAD)) {
        // If the file cannot be read back, the segments from the first import stay in memory. The
        // extents are reset because they were measured on the replaced segments.
        s.data.CadUnderlay = std::move(*segments);
        s.view.cadExtents = {};
        FitCadUnderlay(s.view, s.data.CadUnderlay, store.header.fillFactor);
      }
    if (isSpaceModel(kind)) {
      // The plane has to be set before applyPlaneSlab, which takes its axis from the header, and
      // before writeHeader, which saves it with the job.
      store.header.underlayPlane = store.header.viewProjection;
      applyPlaneSlab();
    }
    if (Status st = writeHeader(); !st) showError(ui_, st.message());
    // The dialog's "OK" leaves the whole underlay unticked; the new
    // underlay is shown whole, the view fitted to it.
    form_.menuItem(MenuItem::CalyCAD)->setChecked(true);
    s.display.CalyCAD = true;
    refit(true);
  } else {
    (void)fs.remove(staged);
    if (!replaced) showError(ui_, replaced.message());
    // Undoes what showUnderlay changed: segments, extents, both flags and both ticks. The refit
    // comes last because it projects with these values.
    s.data.CadUnderlay = oldSegments;
    s.view.cadExtents = oldExtents;
    form_.menuItem(MenuItem::PokazCAD)->setChecked(oldShown);
    form_.menuItem(MenuItem::CalyCAD)->setChecked(oldWhole);
    s.display.PokazCAD = oldShown;
    s.display.CalyCAD = oldWhole;
    refit(false);
  }
  form_.RedrawModel();
}

// Puts an underlay into memory and on screen without writing a file. Segments, extents and flags
// must be set before the refit, which centres on the new extents.
void JobCommands::showUnderlay(const DxfUnderlay& underlay) {
  EditorState& s = form_.state;
  s.data.CadUnderlay = underlay.segments;
  s.view.cadExtents = underlay.extents;
  form_.menuItem(MenuItem::PokazCAD)->setChecked(true);
  form_.menuItem(MenuItem::CalyCAD)->setChecked(true);
  s.display.PokazCAD = s.display.CalyCAD = true;
  refit(true);
  form_.RedrawModel();
}

bool JobCommands::ImportDxfUnderlay(const std::filesystem::path& dxfFile) {
  // Here the import writes straight to the job's CAD file, without the staging and confirmation of
  // WymienCADClick.
  auto imported = importDxfUnderlay(dxfFile, form_.store.job.path("CAD"), ui_);
  if (!imported) {
    showError(ui_, imported.message());
    return false;
  }
  if (!imported->has_value()) return false;
  showUnderlay(**imported);
  return true;
}

void JobCommands::UsunCADClick() {
  EditorState& s = form_.state;
  if (!askQuestion(ui_, "Usunąć podkład CAD?")) return;
  // The file goes first: if it cannot be removed, the return leaves the underlay in memory,
  // matching what is still on disk.
  if (s.store.job.exists("CAD"))
    if (Status st = s.store.job.remove("CAD"); !st) {
      showError(ui_, st.message());
      return;
    }
  s.data.CadUnderlay.clear();
  s.view.cadExtents = {};
  uncheckUnderlay();
  if (Status st = writeHeader(); !st) showError(ui_, st.message());
  refit(false);
  form_.RedrawModel();
}

void JobCommands::DodajBelkiZPlikowClick() {
  EditorState& s = form_.state;
  ModelStore& store = s.store;
  // The import dialog returns nothing, so the counts before it serve to detect an import and to
  // number the new bars. An unchanged node count is taken as nothing added.
  const std::int32_t nodes = store.header.nodeCount, bars = store.header.barCount;
  const Status step = s.generalServices.SaveUndoStep ? s.generalServices.SaveUndoStep() : SaveUndoStep(undo_, store, ui_);
  // A failed undo step is only reported; the import still goes ahead.
  if (!step) showError(ui_, step.message());
  if (s.generalServices.ShowTextImportDialog) s.generalServices.ShowTextImportDialog();
  if (store.header.nodeCount == nodes) return;
  if (Status st = MergeCoincidentNodes(store, ui_, MergePlacement::KeepFirst, store.header.pickTolerance); !st)
    showError(ui_, st.message());
  // The merge only hides the nodes it joined to old ones: they go at once,
  // so the files, the counts and the lists hold one node at each place.
  if (PurgeWouldRemoveAnything(store)) {
    PurgeServices purge;
    purge.flushStructureLists = s.propertyServices.FlushStructureLists;
    if (auto r = PurgeHiddenElements(store, ui_, PurgeQuestion::Skip, purge); !r) showError(ui_, r.message());
  }
  // Runs after the purge, when the bar count is final. If 40 bars have become 43, centres are
  // computed for bars 41, 42 and 43.
  if (store.header.barCount > 0) {
    std::vector<std::int32_t> added;
    for (std::int32_t b = bars + 1; b <= store.header.barCount; ++b) added.push_back(b);
    store.ComputeBarCentres(added);
  }
  s.pending.GeometryChanged = true;
  refit(false);
  form_.ShowModelCounts();
  form_.RedrawModel();
}

void JobCommands::ObliczanyNowyClick() {
  EditorState& s = form_.state;
  // Set before the section program starts and cleared if it returns false. With an empty slot it
  // would stay 1, but installJobCommands disables the menu item then.
  s.data.CurrentSection = 1;
  if (s.propertyServices.RunSectionProgram && !s.propertyServices.RunSectionProgram(true)) s.data.CurrentSection = 0;
}

// One list box serves several lists, and the caption above it decides which selection runs. The
// match is on exact text, so a caption changed elsewhere must be changed here too.
void JobCommands::ListBox1DblClick() {
  const EditorState& s = form_.state;
  const struct {
    const char* caption;
    const std::function<void()>& select;
  } rows[] = {
      {"Materiał", s.propertyServices.SelectMaterialFromList},   {"Przekrój", s.propertyServices.SelectSectionFromList},
      {"Podpory", s.propertyServices.SelectSupportTypeFromList}, {"Podłoża", s.propertyServices.SelectSubsoilTypeFromList},
      {"Siły[kN]", s.loadServices.PickNodalForceFromList},   {"Liniowe", s.loadServices.PickLineLoadTypeFromList},
  };
  // The caption is held as a copy, so a selection routine that changes the label cannot make a
  // later row match.
  const QString caption = form_.Label1->text();
  for (const auto& row : rows)
    if (caption == QString::fromUtf8(row.caption) && row.select) row.select();
}

namespace {

// The commands installed in the window; none before installJobCommands.
JobCommands* jobCommandsOf(TFormDane& form) {
  // dynamic_cast is needed because JobCommands has no Q_OBJECT macro, without which qobject_cast
  // does not work.
  for (QObject* child : form.children())
    if (auto* commands = dynamic_cast<JobCommands*>(child)) return commands;
  return nullptr;
}

}  // namespace

// `window` is called when a service runs, so the slots can be filled before the window exists. It
// must then return a window, as the pointer is dereferenced unchecked.
void registerJobServices(EditorState& state, std::function<TFormDane*()> window) {
  state.generalServices.ZapiszJakoClick = [window](ModelStore&) {
    JobCommands* commands = jobCommandsOf(*window());
    // With no commands installed the save reports ok without saving, whereas the import below
    // reports false.
    return commands ? commands->ZapiszJakoClick() : Status::ok();
  };
  state.generalServices.ImportDxfUnderlay = [window](const std::filesystem::path& dxf) {
    JobCommands* commands = jobCommandsOf(*window());
    return commands && commands->ImportDxfUnderlay(dxf);
  };
}

JobCommands& installJobCommands(TFormDane& form, UserInterface& ui, UndoState& undo) {
  auto* c = new JobCommands(form, ui, undo);
  const auto on = [&form, c](MenuItem name, void (JobCommands::*handler)()) {
    // A menu item the form lacks is skipped. Giving `c` as context ends the connection when the
    // commands are destroyed.
    if (QAction* item = form.menuItem(name)) QObject::connect(item, &QAction::triggered, c, [c, handler] { (c->*handler)(); });
  };
  on(MenuItem::CofnijKrok, &JobCommands::CofnijKrokClick);
  on(MenuItem::PokazCAD, &JobCommands::PokazCADClick);
  on(MenuItem::CalyCAD, &JobCommands::CalyCADClick);
  on(MenuItem::WymienCAD, &JobCommands::WymienCADClick);
  on(MenuItem::UsunCAD, &JobCommands::UsunCADClick);
  on(MenuItem::DodajBelkiZPlikow, &JobCommands::DodajBelkiZPlikowClick);
  on(MenuItem::ObliczanyNowy, &JobCommands::ObliczanyNowyClick);
  // The slot is tested once, now: a section program installed later would leave this item
  // disabled.
  form.menuItem(MenuItem::ObliczanyNowy)->setEnabled(static_cast<bool>(form.state.propertyServices.RunSectionProgram));
  QObject::connect(form.mainButton(MainButton::Recover), &QToolButton::clicked, c, [c] { c->SpeedButtonRatujClick(); });
  form.connectCalculationCommands();
  QObject::connect(form.ListBox1, &QListWidget::itemDoubleClicked, c, [c] { c->ListBox1DblClick(); });
  return *c;
}

}  // namespace tarvo
