/*
 * Brings a job into ResultsState in two stages and, at the end, writes the header and settings
 * back. Stage 1 turns the argument into a job path, window place and caption; stage 2 reads the
 * header again, then settings, model, combination set and the first variant's results. Both stages
 * read inside readOneVersion through a lambda that first restores a copy of the state, so a
 * repeated read starts from the same values, while messages wait in a HeldUserInterface until the
 * outcome is known. Stage 2 needs the job and JobPath that stage 1 set, and SaveResultsSettings
 * writes nothing until stage 2 has set stage2Done.
 */
#include "postra/core/state/startup.h"

#include <algorithm>
#include <cctype>

#include "jobfiles/bound_files.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/file_system.h"
#include "platform/core/one_version_read.h"
#include "platform/core/settings_values.h"
#include "postra/core/combination/combination_sets.h"
#include "postra/core/combination/variant_choice.h"
#include "postra/core/lists/list_services.h"
#include "postra/core/model/model_loading.h"
#include "postra/core/results/bar_point_forces.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/file_faults.h"
#include "postra/core/state/force_components.h"
#include "postra/core/state/later_routines.h"

namespace tarvo {

namespace {

// Looked for in the installation folder; when it is missing the prompter items are hidden and the
// start goes on.
constexpr std::string_view kPrompterFile = "POSTRA6.HLP";

// Change the size together with the list: one entry too many does not compile, but one too few
// leaves an empty extension at the end.
constexpr std::array<std::string_view, 70> kResultsExtensions = {
    "GRP", "OSI", "ITE", "ITD", "OGL", "CAD", "KIE", "KIZ", "KIS", "KIW", "KIG", "BEL", "MAT", "PRZ",
    "GRU", "PGP", "PGO", "TYP", "POD", "TGR", "EGR", "SGR", "WIE", "TYG", "SKU", "TYL", "LIB", "LIP",
    "TYC", "CIS", "TEP", "SKB", "SKP", "MON", "MOS", "PRW", "TYW", "MAS", "WAR", "DOD", "ZES", "SUM",
    "ZKB", "ZMC", "ZME", "ZMP", "ZMG", "OBW", "WST", "DST", "WDR", "DDR", "ZBR", "ZBO", "ZBP", "ZBT",
    "ZB3", "RYP", "RYT", "RY3", "WES", "BES", "PRS", "PRD", "SWB", "SWR", "SWG", "SWZ", "NUR", "SSC"};

// Red is the low byte, as in the packing of ColourScale, so 0x800000 is dark blue and 0x000080
// dark red. The setting is an index into this list.
constexpr std::array<ColourRef, 8> kBackgroundColours = {0xFFFFFF, 0x008000, 0x008080, 0x808000,
                                                         0x808080, 0x800000, 0x000080, 0x000000};
constexpr std::array<ColourRef, 8> kCrossHairColours = {0x000000, 0x000080, 0x008000, 0x008080,
                                                        0x800000, 0x800080, 0x808080, 0xC0C0C0};
// Colour classes of maps and legends, class 0 first, as R, G, B.
constexpr std::array<std::array<std::uint8_t, 3>, kColourClassCount> kColourClasses = {{
    {0, 255, 255}, {0, 229, 255}, {0, 198, 255}, {0, 177, 255}, {0, 146, 255}, {0, 107, 255}, {0, 59, 255},
    {0, 0, 225},   {0, 0, 183},   {0, 0, 109},   {136, 0, 0},   {175, 0, 0},   {201, 0, 0},   {229, 0, 0},
    {255, 60, 0},  {255, 101, 0}, {255, 133, 0}, {255, 169, 0}, {255, 210, 0}, {255, 255, 0},
}};

std::string upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // letters outside ASCII can have as plain char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Counts the header gives a meaning to: a negative one makes the header
// unusable.
bool countsAreSane(const TJobHeaderRec& h) {
  // Such counts are later cast to std::size_t for array sizes, where a negative one would become
  // huge. Zero passes.
  for (std::int32_t c : {h.nodeCount, h.barCount, h.supportCount, h.schemeCount, h.addedVariantCount, h.calcNodeCount,
                         h.auxNodeCount, h.activeBarCount, h.segmentBarCount, h.calcPlaneElementCount,
                         h.elasticSupportCount, h.subsoilElementCount, h.kigCount})
    if (c < 0) return false;
  return true;
}

// The job's header, as both stages read it: false, after the message, when
// there is no job or its header is damaged.
bool readStartHeader(ResultsState& state, UserInterface& ui) {
  if (!state.job.exists("OGL")) {
    showError(ui, "Nie ma zadania:", state.JobPath.string());
    return false;
  }
  // A file shorter than one header record counts as damaged without being read, and so does one
  // whose size cannot be had; a longer file is accepted.
  auto size = fileSystem().fileSize(state.job.path("OGL"));
  auto header = size && *size >= TJobHeaderRec::kSize ? readJobHeader(state.job.path("OGL"))
                                                       : Result<TJobHeaderRec>(Status::damaged("OGL"));
  if (!header || !countsAreSane(*header)) {
    reportDamagedFile(ui, state.job.path("OGL"));
    return false;
  }
  // Reached only after both checks, so a refused header leaves JobHeader and caption as they were.
  state.JobHeader = *header;
  state.caption = resultsCaption(state.JobHeader, state.JobPath);
  return true;
}

// One byte per topic line ("#" first) of the prompter file; nothing when
// the file is missing.
std::optional<std::size_t> prompterTopicLines(const std::filesystem::path& file) {
  // A missing and an unreadable file both give nothing, which differs from 0: a file without
  // topics still gives a value, and the prompter items are then shown.
  if (!fileSystem().isFile(file)) return std::nullopt;
  auto bytes = readWholeFile(file);
  if (!bytes) return std::nullopt;
  std::size_t count = 0;
  // Starts true so that a "#" in the very first byte counts. The text "#a\n#b\nc#" gives 2, since
  // its last "#" does not open a line.
  bool lineStart = true;
  for (std::uint8_t b : *bytes) {
    if (lineStart && b == '#') ++count;
    lineStart = b == '\n';
  }
  return count;
}

// Diagram sides from .ZKB when it holds one byte per calculation bar; a
// file of another count is to be deleted.
bool readDiagramSides(ResultsState& state, UserInterface& ui, bool& deleteFile) {
  const std::size_t bars = static_cast<std::size_t>(state.JobHeader.activeBarCount);
  // The default of 1 for each bar stands when .ZKB is absent or has the wrong count.
  state.DiagramSideFlags.assign(bars, 1);
  state.options.twoSides = true;
  deleteFile = false;
  if (!state.job.exists("ZKB")) return true;
  auto count = state.job.typed(files::kZKB).count();
  // A wrong or unobtainable count is no error: the file is only marked here, and StartStageTwo
  // removes it once the whole start has succeeded.
  if (!count || *count != bars) {
    deleteFile = true;
    return true;
  }
  auto sides = state.job.readAll(files::kZKB);
  // Unlike a wrong count, a file of the right count that cannot be read ends the start.
  if (!sides) {
    reportDamagedFile(ui, state.job.path("ZKB"));
    return false;
  }
  for (std::size_t k = 0; k < bars; ++k) state.DiagramSideFlags[k] = (*sides)[k].side;
  return true;
}

// A design-result file whose count is not one record per calculation bar.
bool staleDesignFile(const ResultsState& state, std::string_view extension) {
  // An absent file is not stale, while one whose records cannot be counted is. With 12 calculation
  // bars a file of 11 records is stale.
  if (!state.job.exists(extension)) return false;
  auto count = state.job.file(extension).count();
  return !count || *count != static_cast<std::size_t>(state.JobHeader.activeBarCount);
}

// Needs the job header in place, because its deflection scale and analysis step take precedence
// over the settings.
void readSettings(ResultsState& state, const Settings& settings) {
  const SharedSettings s = readSharedSettings(settings);
  ResultsSettings& r = state.settings;
  r.listNumbering = s.listNumbers;
  r.colourPrinter = s.colourPrinter;
  r.printerException = s.printerException;
  r.marginLeft = s.marginLeft;
  r.marginRight = s.marginRight;
  r.marginTop = s.marginTop;
  r.marginBottom = s.marginBottom;
  r.paperWidth = s.paperWidth;
  r.paperHeight = s.paperHeight;
  r.printScale = s.printScale;
  r.supportIconSize = s.supportIconSize;
  r.hingeIconSize = s.hingeIconSize;
  r.resultIconSize = s.forceIconSize;
  r.ClickTolerance = s.pickSize;
  r.DecimalPoint = s.decimalPoint;
  r.confirmClose = s.confirmClose;
  // The clamp keeps the index inside the eight colours: a setting of 9 uses entry 7, one of -1
  // entry 0.
  state.BackgroundColour = kBackgroundColours[static_cast<std::size_t>(std::clamp(s.backgroundColour, 0, 7))];
  if (s.crossHairColour) state.CrossHairColour = kCrossHairColours[static_cast<std::size_t>(*s.crossHairColour)];
  state.options.fullMenu = s.fullMenu;
  state.options.prompterChecked = s.showPrompter;
  state.InstallFolder = resultsInstallFolder(settings);
  state.ProfileFolder = s.profileFolder ? std::filesystem::path(*s.profileFolder) : std::filesystem::current_path();
  // The first usable source wins: a positive header value, then the setting, then 1.0 in place of
  // zero. Header 2.5 with setting 4 gives 2.5; header 0 with setting 0 gives 1.0.
  state.DeflectionScale = s.resultsScale;
  if (state.JobHeader.deflectionScale > 0) state.DeflectionScale = state.JobHeader.deflectionScale;
  if (state.DeflectionScale == 0) state.DeflectionScale = 1.0;
  // Same order of sources as the deflection scale, with 0.5 as the last resort. The result is the
  // step passed to BuildBarIntermediatePoints, so it must be settled before that call.
  state.AnalysisStep = s.resultsWorkingDistance;
  if (state.JobHeader.analysisStep > 0) state.AnalysisStep = state.JobHeader.analysisStep;
  if (state.AnalysisStep == 0) state.AnalysisStep = 0.5;
}

void setInitialViewState(ResultsState& state) {
  DisplayOptions& o = state.options;
  ResultModes& m = state.modes;
  const ModelKind kind = state.JobHeader.kind();
  o.wholeModel = true;
  // Must come before ShowVariantStatus below, which takes a number under 1 as the envelope and
  // would fill the status line for that instead.
  state.variants.CurrentVariant[0] = 1;
  o.envelopeExtent = EnvelopeExtent::Together;
  o.envelopeRule = EnvelopeRule::Summation;
  o.reactionForces = o.reactionsTogether = true;
  ShowVariantStatus(state);
  m.DeflectionComponentMask = {true, true, true};
  m.DeflectedView = true;
  m.DeflectionMode = true;
  m.ForceComponent = 1;
  m.StressComponent = 1;
  // The bending moment first: "Mg" of the planar kinds, "Mz" of the
  // space frame and the solid model.
  if (hasBendingBars(kind)) {
    m.ForceComponent = forceComponentCode(kind, hasSpaceFrameBars(kind) ? ModeItem::Mz : ModeItem::Mg);
    o.normalPositive = true;
  }
  const TJobHeaderRec& h = state.JobHeader;
  // True needs at least one material and, for a model without surface elements, at least one
  // section as well. A surface model with 2 materials and no section passes; a bar model with the
  // same counts does not.
  o.maxPlaces = !(h.materialCount == 0 || (!hasSurfaceElements(kind) && h.sectionCount == 0));
}

}  // namespace

std::span<const std::string_view> resultsJobExtensions() { return kResultsExtensions; }

ResultsArgument parseResultsArgument(std::string_view argument) {
  ResultsArgument out;
  // Returns before the extension is looked at, so the unnamed job is never opened as dynamics.
  if (argument == "$$$") {
    out.JobPath = "Bez_nazwy";
    return out;
  }
  const JobParameter p = parseJobParameter(argument);
  out.JobPath = p.folder / p.name;
  // Taken from the raw argument because JobPath no longer has the extension. "most.prd" gives
  // dynamics, "most.ogl" does not.
  out.dynamics = upper(std::filesystem::path(std::string(argument)).extension().string()) == ".PRD";
  return out;
}

std::string resultsCaption(const TJobHeaderRec& header, const std::filesystem::path& jobPath) {
  const std::string_view caption = modelKindCaption(header.kind());
  // A kind without a caption of its own falls back to the general word, so the title never starts
  // with the semicolon.
  const std::string model = caption.empty() ? std::string("Wyniki") : std::string(caption);
  return model + ";  Zadanie: " + jobPath.string() + ";  Temat: " + header.title;
}

bool StartStageOne(ResultsState& state, ResultsContext& context, std::string_view argument, ScreenSize screen) {
  const ResultsArgument a = parseResultsArgument(argument);
  state.JobPath = a.JobPath;
  state.dynamics = a.dynamics;
  const SharedSettings s = readSharedSettings(context.settings);
  state.settings.twoMonitors = s.twoMonitors;
  // With two monitors the window takes half the total width: 3840 pixels give 1920.
  state.windowWidth = s.twoMonitors ? screen.width / 2 : screen.width;
  state.windowHeight = screen.height;
  state.windowTop = state.windowLeft = 0;
  state.applicationTitle = "WYNIKI:" + state.JobPath.filename().string();
  state.ZoomFactor = 1.0;
  state.PrintDocumentOpen = 0;
  state.job = JobFiles(state.JobPath);
  // A set of files a killed run left goes wholly in before the job is read.
  // One being written now keeps the job closed; one left as it stands is
  // told and the job is read as it stands.
  HeldUserInterface held(context.ui);
  // Copied after the path, job and window size are set, so a repeated read keeps these and undoes
  // only what the previous run of the lambda changed.
  const ResultsState atStart = state;
  bool headerRead = false;
  const FileSetFinishing finished = readOneVersion(state.job.folder(), [&] {
    state = atStart;
    held.clear();
    headerRead = readStartHeader(state, held);
  });
  // No consistent set of files could be read, so only the busy message is shown and the held ones
  // are left out.
  if (!finished.readable()) {
    showError(context.ui, finished.busy.message());
    return false;
  }
  for (const std::string& warning : finished.warnings) showWarning(context.ui, warning);
  held.show();
  if (!headerRead) return false;
  // A bare job name has no parent path; the current directory then stands for its folder.
  state.JobFolder = state.JobPath.has_parent_path() ? state.JobPath.parent_path() : std::filesystem::current_path();
  // Each coordinate is optional by itself and replaces the zero set above. SaveResultsSettings
  // writes the same two values.
  if (auto top = readSettingInteger(context.settings, setup_key::kZure, "Top")) state.windowTop = static_cast<int>(*top);
  if (auto left = readSettingInteger(context.settings, setup_key::kZure, "Left")) state.windowLeft = static_cast<int>(*left);
  return true;
}

namespace {

// The files of a wrong count that go once the job opened whole.
struct StaleFiles {
  bool zkb = false, dst = false, ddr = false;
};

// What stage 2 reads of the job, from its header on: one run of a read that
// may be run again.
bool loadAtStart(ResultsState& state, ResultsContext& context, PictureSize picture, StaleFiles& stale) {
  // StartStageTwo passes a context whose interface is the held one, so the messages of a run that
  // gets repeated are cleared unseen.
  UserInterface& ui = context.ui;
  // Read again although stage 1 had it, so that the header belongs to the same version of the job
  // as the model and results below.
  if (!readStartHeader(state, ui)) return false;
  TJobHeaderRec& h = state.JobHeader;
  state.DialogPlace = {picture.width / 3, picture.height / 3};
  state.picture.view.area = {0, 0, picture.width, picture.height};
  // This default, like those for fillFactor and minimumNumber below, changes state.JobHeader
  // itself and is thus still there when CloseResults calls WriteJobHeader.
  if (h.resultsDisplayOption == 0) h.resultsDisplayOption = 6;
  readSettings(state, context.settings);
  SetDrawingColours(state, 1);
  state.pickTolerance = h.pickTolerance;
  switch (h.viewProjection) {
    case 3: state.ScreenAxes = {1, 2, 3}; break;
    case 2: state.ScreenAxes = {1, 3, 2}; break;
    case 1: state.ScreenAxes = {2, 3, 1}; break;
    default: state.ScreenAxes = {0, 0, 0}; break;
  }
  state.options.supportIcons = h.showSupportIcons != 0;
  state.descriptionFile = state.InstallFolder / "OPISY.POL";
  static constexpr std::array<std::string_view, 3> kLanguages = {"OPISY.ANG", "OPISY.NIE", "OPISY.INN"};
  // Languages count from 1, so 2 picks OPISY.NIE; a value outside 1 to 3 leaves the path empty.
  state.languageDescriptionFile = h.descriptionLanguage >= 1 && h.descriptionLanguage <= 3
                                      ? state.InstallFolder / std::string(kLanguages[static_cast<std::size_t>(h.descriptionLanguage - 1)])
                                      : std::filesystem::path();
  const auto topics = prompterTopicLines(state.InstallFolder / std::string(kPrompterFile));
  state.options.prompterItemsShown = topics.has_value();
  // One flag per topic, each starting from the prompter setting, which is why readSettings has to
  // run first. Without the file the list is empty.
  state.PromptTopicFlags.assign(topics.value_or(0), state.options.prompterChecked ? 1 : 0);
  if (h.fillFactor == 0) h.fillFactor = 0.85f;
  if (h.minimumNumber == 0) h.minimumNumber = 1e-6f;
  state.later.diagramScaleForces = state.later.diagramScaleStresses = 1.0;

  // When the bar count check fails the sides are not read, and stale.zkb stays false.
  if (!CalcBarCountMatchesFile(state, ui) || !readDiagramSides(state, ui, stale.zkb)) return false;
  for (std::size_t k = 0; k < state.ColourScale.size(); ++k) {
    const auto& c = kColourClasses[k];
    // Packs red into the low byte, green above it and blue on top: class 7 with 0, 0, 225 becomes
    // 0xE10000, class 14 with 255, 60, 0 becomes 0x003CFF.
    state.ColourScale[k] = c[0] + (static_cast<ColourRef>(c[1]) << 8) + (static_cast<ColourRef>(c[2]) << 16);
  }
  state.AxisLabels = {h.kind() == ModelKind::Axisymmetric ? "R" : "X", "Y", "Z", "Xx", "Yy", "Zz"};
  // Rests on the order of the ModelKind values: a kind placed after Solid gets no wire outline.
  state.options.wireOutline = h.kind() < ModelKind::Solid;
  state.panel.setPickMenuItems(false);
  // "Nr:" shows once the job has opened; dynamics has no shortened menu,
  // whatever the settings said.
  state.options.variantNumberShown = false;
  if (state.dynamics) state.options.fullMenu = true;
  // Off only while the model loads; setInitialViewState turns it on again.
  state.modes.DeflectedView = false;
  state.model.IntermediatePointTotal = 0;

  if (LoadModelAtStart(state, context) != ModelLoad::Loaded) return false;
  CheckMovingForceFile(state, ui);
  if (!state.dynamics) ReadCombinationSet(state, context);
  // Trusses get no intermediate points, and a solid model gets them only when it has calculation
  // bars.
  if ((isBarModel(h.kind()) && !isTruss(h.kind())) || (h.kind() == ModelKind::Solid && h.activeBarCount > 0))
    BuildBarIntermediatePoints(state.model, state.AnalysisStep);
  setInitialViewState(state);
  state.ColourClassCount = kColourClassCount;
  // Only marks the files, like stale.zkb; a later failure in LoadVariantResults must still leave
  // them in the folder.
  stale.dst = staleDesignFile(state, "DST");
  stale.ddr = staleDesignFile(state, "DDR");
  return LoadVariantResults(state, context) == VariantLoad::Loaded;
}

}  // namespace

bool StartStageTwo(ResultsState& state, ResultsContext& context, PictureSize picture) {
  UserInterface& ui = context.ui;
  // The header, the model and the first variant's results are of one run:
  // a solver that commits meanwhile makes the whole start read again, from
  // the state stage 1 left.
  HeldUserInterface held(ui);
  // The same context except for the interface, so that the loading routines report into held
  // rather than straight to the user.
  ResultsContext quiet{context.settings, held, context.view, context.startProgram};
  const ResultsState atStart = state;
  StaleFiles stale;
  bool loaded = false;
  const FileSetFinishing read = readOneVersion(state.job.folder(), [&] {
    state = atStart;
    held.clear();
    // Cleared for each run, since a file that was stale in one version of the job may match in the
    // next.
    stale = {};
    loaded = loadAtStart(state, quiet, picture, stale);
  });
  if (!read.readable()) {
    showError(ui, read.busy.message());
    return false;
  }
  held.show();
  if (!loaded) return false;
  // From here on nothing is repeated, so drawing, menu changes and deletions happen once, and
  // messages go directly to the real interface.
  FitViewToModel(state);
  CentreView(state, context.ui);
  context.view.repaint();
  state.panel.enableMainButtons(true, true);
  state.options.modelOutline = true;
  const ModelKind kind = state.JobHeader.kind();
  state.options.viewXYZ = isSpaceModel(kind);

  // Only a job that opened whole loses the files of a wrong count.
  for (auto [wrongCount, extension] : {std::pair{stale.zkb, "ZKB"}, {stale.dst, "DST"}, {stale.ddr, "DDR"}})
    if (wrongCount)
      if (Status s = state.job.remove(extension); !s) showError(ui, s.message());

  // Sets every option to zero while keeping the length of the list.
  state.later.courseOptions.assign(state.later.courseOptions.size(), 0);
  state.stage2Done = true;
  return true;
}

void ShowStartWarnings(const ResultsState& state, UserInterface& ui) {
  const TJobHeaderRec& h = state.JobHeader;
  // The last test means a scale under 0.001: 0.0005 gives 0.05 and warns, 0.002 gives 0.2 and does
  // not. A zero scale never warns.
  if (h.materialCount > 0 && (h.sectionCount > 0 || h.plateThicknessCount > 0) && state.DeflectionScale > 0 &&
      state.DeflectionScale * 100 < 0.1)
    showWarning(ui, "Zbyt duże przemieszczenia");
  if (h.unstable != 0) showWarning(ui, "Zadanie niestabilne", "Rozwiązanie niepewne");
  if (h.modelChanged != 0) showWarning(ui, "Do modelu wprowadzono zmiany", "Wyniki mogą być nieaktualne");
}

std::string stressButtonHint(ModelKind kind) {
  if (!hasSurfaceElements(kind)) return "Naprężenia w elementach prętowych";
  if (kind == ModelKind::Plate) return "Naprężenia w powierzchni płyty";
  return "Naprężenia w elementach";
}

Status UpdateBarFlagsFile(const ResultsState& state) {
  const TJobHeaderRec& h = state.JobHeader;
  const std::size_t m = static_cast<std::size_t>(std::max(h.barCount, 0));
  auto bel = state.job.readAll(files::kBEL);
  if (!bel) return bel.status();
  // A count other than the header's returns ok with the file untouched, so the caller shows no
  // error for it.
  if (bel->size() != m) return Status::ok();
  // Stops at the shorter of the two lists, so neither is read past its end.
  for (std::size_t k = 0; k < state.model.CalcBars.size() && k < state.model.CalcBarNumbers.size(); ++k) {
    const std::int32_t b = state.model.CalcBarNumbers[k];
    // Bar numbers count from 1, so number 5 changes record 4; numbers outside 1 to M are skipped.
    // If two calculation bars share a number, the later one's section stays.
    if (b >= 1 && static_cast<std::size_t>(b) <= m) (*bel)[static_cast<std::size_t>(b - 1)].section = state.model.CalcBars[k].section;
  }
  return state.job.typed(files::kBEL).rewrite(*bel);
}

bool CloseResults(ResultsState& state, ResultsContext& context, CloseQuestion question) {
  // The question needs both AskWhenSet and the confirmClose setting. A refusal returns before
  // anything is written, so the program can simply go on.
  if (question == CloseQuestion::AskWhenSet && state.settings.confirmClose &&
      !context.ui.showMessage({std::string(kTitleQuestion), "Zamknąć moduł WYNIKI?", "", std::string(kButtonYes),
                               std::string(kButtonNo)}))
    return false;
  WriteJobHeader(state, context);
  state.later.ValueMarks.clear();
  state.PrintDocumentOpen = 0;
  if (state.JobHeader.activeBarCount > 0 && state.JobHeader.modelChanged != 0) {
    // A failure here is shown but holds up neither the warning, nor StartVavez, nor the close. It
    // comes before StartVavez so that .BEL already has the new sections by then.
    if (Status s = UpdateBarFlagsFile(state); !s) showError(context.ui, s.message());
    showWarning(context.ui, "Do modelu wprowadzono zmiany", "Sprawdź dane i przelicz");
    StartVavez(state, context);
  }
  return true;
}

void SaveResultsSettings(const ResultsState& state, Settings& settings) {
  // A start that ended early must not replace the stored window place and last job with values
  // that were never in use.
  if (!state.stage2Done) return;
  settings.RegWriteBool(setup_key::kZure, "Menu", state.options.fullMenu);
  settings.RegWriteBool(setup_key::kZure, "Sufler", state.options.prompterChecked);
  settings.RegWriteBool(setup_key::kZure, "Numeracja", state.settings.listNumbering);
  settings.RegWriteString(setup_key::kZure, "Ostatnie", state.JobPath.string());
  settings.RegWriteString(setup_key::kZure, "Roboczy", state.JobFolder.string());
  settings.RegWriteString(setup_key::kZure, "Top", std::to_string(state.windowTop));
  settings.RegWriteString(setup_key::kZure, "Left", std::to_string(state.windowLeft));
}

std::filesystem::path resultsInstallFolder(const Settings& settings) {
  const std::string folder = readSettingText(settings, setup_key::kZure, "Miejsce");
  // An empty text counts like no setting and gives the folder of the running program.
  return folder.empty() ? executableFolder() : std::filesystem::path(folder);
}

}  // namespace tarvo
