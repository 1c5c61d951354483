#pragma once
// The results program's state: one object made in main and passed by
// reference to every routine of the core and of the windows. It holds the
// job and its header, the settings read at start, the calculation model,
// the combination inputs, the result modes and shown tables, and the plain
// values the later subsystems of the program own (empty until they fill
// them). Nothing here knows about widgets.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/picture_settings.h"
#include "common/core/user_interface.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "jobfiles/load_type_records.h"
#include "jobfiles/result_records.h"
#include "platform/core/program_start.h"
#include "platform/core/record_file.h"
#include "platform/core/settings.h"
#include "postra/core/combination/combination_engine.h"
#include "postra/core/combination/variant_dialog_values.h"
#include "postra/core/combination/variant_inputs.h"
#include "postra/core/lists/buckling_result.h"
#include "postra/core/lists/list_state.h"
#include "postra/core/model/results_model.h"
#include "postra/core/readouts/readout_marks.h"
#include "postra/core/readouts/readout_places.h"
#include "postra/core/state/chart_values.h"
#include "postra/core/state/panel_facts.h"
#include "postra/core/state/pick_state.h"
#include "postra/core/state/picture_inputs.h"
#include "postra/core/state/result_menus.h"
#include "postra/core/state/results_view_state.h"

namespace tarvo {

struct PlacedMovingForces;  // postra/core/results/bar_point_forces.h

// A colour as 0x00BBGGRR.
using ColourRef = std::uint32_t;

inline constexpr int kColourClassCount = 20;

// The result modes and the component choices of the picture.
struct ResultModes {
  bool DeflectionMode = false;
  bool ForceMode = false;
  bool StressMode = false;
  bool ReactionMode = false;
  bool SubgradeMode = false;
  bool DeflectedView = false;
  std::array<bool, 3> DeflectionComponentMask{};  // X, Y, Z
  int ForceComponent = 1;   // 1-based: N, Ty, Tz, Ms, My, Mz
  int StressComponent = 1;  // 1-based
  // The picture styles that show one extreme of an envelope only.
  bool deflectionColourMap = false;       // "Mapa" of "Ugięcia"
  bool deflectionIsolines = false;        // "Izolinie" of "Ugięcia"
  bool forceColourDistribution = false;   // "Rozkład kolorowy" of "Siły wew."
  bool stressColourDistribution = false;  // "Rozkład kolorowy" of "Naprężenia"
  // The component of a mode shape's colour map and isolines, 1-based:
  // "X", "Y", "Z", "Xx", "Yy".
  int dynamicMapComponent = 1;
  // Isolines carry a value label every so many: 0 "Bez opisu", 50 "Rzadko",
  // 20 "Normalnie", 5 "Gęsto".
  int isolineLabelSpacing = 20;
};

// The check marks of the menus the core reads; one value per item.
struct DisplayOptions {
  bool designValues = false;     // "Obliczeniowe" (else "Charakterystyczne")
  EnvelopeExtent envelopeExtent = EnvelopeExtent::Together;
  EnvelopeMode envelopeMode = EnvelopeMode::Characteristic;
  EnvelopeRule envelopeRule = EnvelopeRule::Summation;
  bool reactionForces = true;    // "Reakcje"
  bool reactionMoments = false;  // "Mom.utwier."
  bool reactionsTogether = true; // "Razem"
  bool wholeModel = true;        // "Cały model"
  bool twoSides = true;          // "Dwie strony"
  bool wireOutline = true;       // "Zarys druciany"
  bool modelOutline = true;      // "Zarys modelu"
  bool supportIcons = false;     // "Ikony podpór"
  bool maxPlaces = true;         // "Miejsca max."
  bool normalPositive = false;   // "Normalne (+)"
  bool viewXYZ = false;          // "XYZ" (else "XY")
  bool animation = false;        // "Animacja"
  bool fullMenu = false;         // "M" pressed
  bool prompterChecked = false;  // "Suflera"
  bool prompterItemsShown = true;  // "Suflera" and "Porady i opisy" exist
  bool variantNumberShown = false; // "Nr:" and UpDownNrWar
  bool secondSection = false;      // "Drugi przekrój"
  bool tangentialSubgrade = false; // "Odpór styczny"
};

// Settings of the results program read at start.
struct ResultsSettings {
  bool twoMonitors = false;  // CLOSE "Double"
  int top = 0, left = 0;     // ZURE "Top", "Left"
  bool listNumbering = true; // ZURE "Numeracja"
  bool colourPrinter = false, printerException = false;
  int marginLeft = 7, marginRight = 7, marginTop = 7, marginBottom = 7;
  int paperWidth = 210, paperHeight = 297, printScale = 197;
  int supportIconSize = 15, hingeIconSize = 2, resultIconSize = 30;
  int ClickTolerance = 3;
  bool DecimalPoint = false;
  bool confirmClose = false;  // CLOSE "Zamknij"
};

// The largest and smallest value of one force component of a bar where
// they lie between its value points (m from its start; negative: no value
// point is passed).
struct BarPeak {
  double high = 0, highAt = -1, low = 0, lowAt = -1;
};

// The exact values of every component at one place inside a bar, where a
// course interpolated between the value points would miss them: under a
// concentrated force (two vertices at its place, its two sides) and at a
// peak between value points.
struct BarVertex {
  double at = 0;  // m from the bar's start
  std::array<float, 6> values{};
};

// One value of the shown component at a place along a bar (m).
struct BarOrdinate {
  double at = 0, value = 0;
};

// The shown tables of the current variant or of the envelope (two halves:
// maxima, then minima). Their loaders fill them from the blocks below.
struct ShownTables {
  std::vector<std::array<float, 6>> ShownDisplacements;   // UX, UY, UZ mm; RX, RY, RZ degrees
  std::vector<std::array<float, 12>> ShownBarEndValues;   // per calculation bar: start end, then far end
  std::vector<std::array<float, 10>> ShownBarPointValues; // per intermediate point
  // Per row of ShownBarEndValues, by LoadBarForces: the peaks of N .. Mz
  // between the value points (the envelope's maxima their highs, its
  // minima their lows).
  std::vector<std::array<BarPeak, 6>> ShownBarPeaks;
  // Per row of ShownBarEndValues, by the same loaders: the bar's vertices
  // in order along it (empty for a bar without loads between its nodes).
  std::vector<std::vector<BarVertex>> ShownBarVertices;
  std::vector<TReactionRec> ShownReactions;
  struct SubgradeRow {
    std::int32_t bar = 0;
    double start = 0, end = 0;
  };
  std::vector<SubgradeRow> ShownSubgrade;
  std::vector<std::uint8_t> BarHasStresses;  // per calculation bar, by LoadBarStresses
  // Resultant of the subgrade reactions in global axes, kN (single regime:
  // the maximum holds it), by LoadSubgradeReactions.
  std::array<double, 3> subgradeResultantMax{}, subgradeResultantMin{};
  // The colour-map value of every calculation node of a mode shape (empty
  // unless "Mapa" or "Izolinie" is ticked), by LoadDynamicDisplacements.
  std::vector<double> dynamicMapValues;
  void clear() { *this = ShownTables{}; }
};

// The records of the shown variant as read from the result files, one block
// per file, in calculation order.
struct VariantBlocks {
  std::vector<TNodeDisplacementRec> displacements;  // .PRS or .PRD
  std::vector<TBarForcesRec> barForces;             // .SWB
  std::vector<TReactionRec> reactions;              // .SWR
  std::vector<TFoundationResultRec> subgrade;       // .SWG
  // The .SWB records of every variant as bytes, kept for the envelope's bar
  // loaders from the first of them until the variant or a variant's
  // results change.
  RecordBuffer barForcesOfVariants;
};

// The values of the one quantity a diagram or a colour map shows along the
// bars, taken from the shown tables when the variant, the mode or the
// component changes, so a repaint only projects and draws them. A block
// holds each bar's start and end value (2k, 2k + 1), then the values at the
// intermediate points bar after bar; the envelope's minima block follows.
struct BarValues {
  std::vector<double> BarValueTable;
  std::vector<std::uint8_t> BarHasValues;  // per calculation bar
  std::string ValueUnit;
  std::size_t blockSize = 0;  // 2 bars + points
  std::vector<std::size_t> firstPoint;  // per bar, its first point in a block's points; one past the last at the end
  std::vector<BarPeak> peaks;  // per block and bar: the shown component's peaks between value points
  // The shown component at the vertices, block after block and bar after
  // bar; firstExact per block and bar, one past the last at the end.
  std::vector<BarOrdinate> exact;
  std::vector<std::size_t> firstExact;
  int blocks = 0;             // 0 nothing prepared, 1 a variant, 2 the envelope
  bool stresses = false;      // stress components, else forces
};

struct ScaleMaxima {
  double largestScaledDisplacement = 0;
  std::array<double, 3> axisMaxima{};
  double rangeMin = 1e20, rangeMax = -1e20;  // ResultBlockRange
  double legendMin = 0, legendMax = 0;
};

// How the courses on the picture are drawn: the two factors of the
// ordinate length, ordinates out of the model's plane (plates and solids
// unless a projection is chosen) and the extreme's label.
struct CourseSettings {
  int scaleFactor = 0, secondFactor = 0;
  bool outOfPlane = false;
  bool labels = true;
};

// Values of the picture, read-out and list subsystems that the core sets
// or clears; their owners fill them.
struct LaterSubsystemValues {
  std::vector<std::array<double, 3>> ValueMarks;
  std::vector<std::int32_t> PathNodes;
  std::vector<std::int32_t> PathSegments;
  // The picked chains and values of charts and courses: the node chains of
  // the deflection courses one after another, the point count of each
  // chart curve (or of each chain), and the course along picked bars.
  std::vector<std::int32_t> CourseNodes;
  std::vector<std::int32_t> ChartCurveCounts;
  // The courses on the picture: the entries of CourseNodes of each picked
  // chain (apart from the chart's curves, which a chart made meanwhile
  // would otherwise mix in), the value of every entry (maxima then minima
  // for "Pokaż razem") in its unit, and how they are drawn. The values are
  // read when a chain is added or the variant changes, never in a paint.
  std::vector<std::int32_t> CourseChainCounts;
  std::vector<double> CourseEntryValues;
  std::string CourseValueUnit;
  CourseSettings courseSettings;
  // The chosen displacement component of every calculation node for the
  // maps and isolines of plate models, and its unit ("[mm]" or "[°]").
  std::vector<double> NodeValues;
  std::string NodeValueUnit;
  std::vector<double> CoursePositions;              // metres from the chain's start, ascending
  std::vector<std::array<double, 6>> CourseValues;  // per course point
  ChartState chart;
  std::array<double, 3> AddedDisplacement{};
  bool GroupListMode = false;
  bool AttributeListMode = false;
  bool ChartPickActive = false;
  bool CoursePickActive = false;
  int InfluenceLineMode = 0;
  bool PickActive = false;
  int selectionTool = 0;  // 1..6 of PopupMenuWybor, 0 none
  std::vector<std::uint8_t> courseOptions;
  double diagramScaleForces = 1.0, diagramScaleStresses = 1.0;
  // The kept read-outs: places survive "Zakończ" and are the old read-outs
  // "Stare odczyty" draws; finishes counted since the last "Zakończ".
  std::vector<TReadoutPlaceRec> ReadoutPlaces;
  int ReadoutFinishCount = 0;
  bool ShowToolInPrompt = false;
  std::vector<std::int32_t> CoordinateReadouts;  // nodes, in pick order, repeats kept
  std::vector<DimensionRec> DimensionList;
  ReadoutOptionsSet readoutOptions;
  // The marks of the read-outs computed from the places (PrepareReadouts).
  KeptReadouts readouts;
  // The end nodes of the bar path of a path tool in element mode.
  std::int32_t PathStartNode = 0, PathEndNode = 0;
  std::int32_t InfluenceElement = 0;  // the bar whose influence lines are charted
  bool dimensionMenuShown = true;  // "Gabaryty" shown at the last opening of "Pokaż"
  // The picked items and tool of the last deflection list, for "Stara lista".
  std::vector<std::int32_t> OldPickedItems;
  int oldSelectionTool = 0;
  // The full value list of the read-out is open; its builder reads the rows.
  bool FullValueListShown = false;
  // The bars and the tool of the last force or stress list, for "Stara lista".
  std::vector<std::int32_t> LastListPick;
  int lastListTool = 0;
  // The nodes of the last reaction or subgrade list, for "Stara lista".
  std::vector<std::int32_t> LastListItems;
  // The envelope's full read-out, the per-variant force list and the
  // per-variant stress list are open.
  bool FullReadoutListShown = false;
  bool FullForceListShown = false;
  bool FullStressListShown = false;
  // The tools of PopupMenuWybor a command offers for its pick, bit 1 << tool;
  // 0 offers every tool the model kind has. startPick clears it.
  unsigned offeredTools = 0;
  // The model fragment shown: 0 whole model, 1 window, 3 coordinates or
  // plane, 4 axes and levels, 5 element groups, 7 materials, 8 sections,
  // 9 supports only, 10 structure of the variant, 13 cylinder, 14 cone.
  std::uint8_t FragmentKind = 0;
  std::vector<std::uint8_t> PlateVisible;  // per plate element
  // The calculation nodes' visibility from before each step, the last on top.
  std::vector<std::vector<std::uint8_t>> FragmentHistory;
  std::vector<std::uint8_t> MaterialMask;  // per material of the last choice
  std::vector<std::uint8_t> SectionMask;   // per section of the last choice
  std::int32_t CurrentFragmentSection = 0; // shown alone; 0 none
  std::array<Vec3, 3> PlanePoints{};
  // Button "Fragment" purple and the status panel "Fragment" (else blue, "Cały").
  bool fragmentMarked = false;
  // "Pokaż cały" of the fragment menu while the whole model is shown over a
  // fragment reads "Pokaz fragment".
  bool wholeOverFragment = false;
  // The component (column of the contributor tables) whose governing
  // variable variants "Numery zmiennych" shows: 1..6, 0 none. Kept after
  // the dialog closes.
  std::uint8_t ComponentChoice = 0;
};

// The answers of the critical-force command kept between its computations.
struct BucklingChoices {
  bool footPerStandard = false;  // footings "wg PN", else "wg MES"
  bool askFootAgain = true;      // the footing question is asked
};

// The answer to "Węzeł" at a node of a buckled member.
enum class SwayAnswer { Sway, NoSway, Exact };

struct ResultsState {
  // Stage 1
  std::filesystem::path JobPath;
  std::filesystem::path JobFolder;
  JobFiles job{std::filesystem::path()};
  TJobHeaderRec JobHeader;
  bool dynamics = false;  // "Dynamika" checked; "Statyka" otherwise
  std::string caption;
  std::string applicationTitle;
  int windowTop = 0, windowLeft = 0, windowWidth = 0, windowHeight = 0;
  double ZoomFactor = 1.0;
  int PrintDocumentOpen = 0;
  bool stage2Done = false;

  // Stage 2
  std::filesystem::path InstallFolder;
  std::filesystem::path ProfileFolder;
  std::filesystem::path descriptionFile;          // OPISY.POL
  std::filesystem::path languageDescriptionFile;  // by header +272; empty for Polish
  std::array<int, 2> DialogPlace{};
  ColourRef BackgroundColour = 0xFFFFFF;
  ColourRef CrossHairColour = 0x000000;
  std::array<ColourRef, kColourClassCount> ColourScale{};
  // Entries 1..8 of the palette, then pick marks (9), contrast (10) and
  // model outline (11); entry 0 unused.
  std::array<ColourRef, 12> DrawingPalette{};
  int ColourClassCount = kColourClassCount;
  std::array<std::string, 6> AxisLabels;
  std::array<std::uint8_t, 3> ScreenAxes{};
  std::vector<std::uint8_t> PromptTopicFlags;
  std::vector<std::int8_t> DiagramSideFlags;
  std::vector<std::int32_t> WallNodes;
  double DeflectionScale = 1.0;
  double AnalysisStep = 0.5;
  double pickTolerance = 0;
  ResultsSettings settings;
  DisplayOptions options;

  ResultsModel model;
  VariantInputs variants;
  std::int32_t DefinedVariant = 0;  // the added variant being defined; B + A + 1 for a new one
  ResultModes modes;
  ShownTables shown;
  VariantBlocks blocks;
  ScaleMaxima maxima;
  BarValues diagram;
  // The concentrated masses (.MAS) of a dynamic job, read with its results.
  std::vector<TMassRec> masses;
  LaterSubsystemValues later;
  // The envelope's engine, prepared by each loader of an envelope picture,
  // and the governing variants collected for the stress drawing.
  CombinationEngine combination;
  std::vector<ContributorMark> ContributorMarks;
  VariantDialogValues dialogs;
  // Projection, fit, zoom and deflected shape of the picture.
  ResultsViewState picture;
  // What the side panel and the pick menu are shown from.
  PanelFacts panel;
  // Tapered sections whose section file was found missing and said so.
  std::vector<std::int32_t> MissingSectionFilesSaid;
  // The moving-load file of a moving-load job could not be read at the
  // start, which said so: the bars are read without the forces standing
  // between their nodes.
  bool MovingForcesUnreadable = false;
  // The moving forces standing between the nodes of bars, placed on their
  // bars once at the start (Not null after it; empty for a job without
  // them): no reader reads the moving-load file again.
  std::shared_ptr<const PlacedMovingForces> movingForces;
  // The running pick of the picture.
  PickState pick;
  // The items of the result modes' menus and the composition panel.
  ResultMenus resultMenus;
  // The menu checks, modes and lists the layers of the picture read.
  PictureInputs drawing;
  // The buffers and flags of the list window, its options and print state.
  ListState lists;
  // The caption and target of the picture put out, kept between outputs.
  PictureSettings PictureCaption;
  // The last computed buckling of a picked chain, drawn while the
  // critical-force command is pending.
  BucklingResult buckling;
  BucklingChoices bucklingChoices;

  std::int32_t schemeCount() const { return JobHeader.schemeCount; }
  std::int32_t variantCount() const { return JobHeader.schemeCount + JobHeader.addedVariantCount; }
};

// The modal option dialogs a command opens before its pick; the profile
// dialog serves the list whose pending flag comes first, the force read-out
// dialog the force read-out while its flag is set, else the stress read-out.
enum class OptionsDialog {
  DeflectionReadout,
  Profile,
  ForceReadout,
  ReactionReadout,  // "Odczyt reakcji"
  ReactionList,     // "Lista reakcji"
  SubgradeReadout,  // "Odczyt odporu"
  SubgradeList,     // "Lista odporów"
};

// How the list window shows the filled list buffers.
struct ResultListRequest {
  std::string caption;
  bool numberBoxShown = true;  // "Numer"
  int tag = 0;                 // 1: the full value list begins with a bar place
};

// What the core asks of the picture: the window implements it, tests leave
// it doing nothing.
class ResultsView {
 public:
  virtual ~ResultsView() = default;
  virtual void setLoadingMessage(bool /*shown*/) {}
  virtual void repaint() {}
  virtual void setBusy(bool /*busy*/) {}
  virtual void hideCompositionPanel() {}
  // The facts of the side panel or the pick menu changed (ResultsState::panel).
  virtual void panelChanged() {}
  // The zoom window's rectangle was dragged: the picture zooms to it.
  virtual void finishZoomWindow() {}
  // The colour legend and its cursors go back to rest.
  virtual void hideLegend() {}
  // The prompter's topic: when "Suflera" is ticked, or asked for by the
  // user (onRequest) whatever the tick.
  virtual void showPrompterTopic(std::string_view /*topic*/, bool /*onRequest*/) {}
  // The animation of the deflected shape starts again from the view just
  // drawn (options.animation is set).
  virtual void startAnimation() {}
  // The animation stops: the timer, its picture and vectors go.
  virtual void stopAnimation() {}
  // The option dialog at DialogPlace; true on "OK". Without a window the
  // command goes on with the options it has.
  virtual bool showOptionsDialog(OptionsDialog /*dialog*/) { return true; }
  // The list window over the list buffers, modally; true when it closed
  // with "OK". Without a window the buffers stay as filled.
  virtual bool showResultList(const ResultListRequest& /*request*/) { return true; }
  // "Strzałka ugięcia" over the picked segment, modally.
  virtual void showDeflectionArrow() {}
  // "Numery zmiennych" of the last read-out place, modally, under
  // `caption`. Without a window nothing is shown.
  virtual void showGoverningVariants(const std::string& /*caption*/) {}
  // The chart window over the chart data: opened, or redrawn when it is
  // open already.
  virtual void showChartWindow() {}
  // "Linie wpływu": true on "OK" with the case kinds taken. Without a
  // window every moving case is taken.
  virtual bool showInfluenceDialog() { return true; }
  // The course window over the course data, modally.
  virtual void showCourseWindow() {}
  // "Węzeł" at a calculation node of a buckled member: may it sway along
  // the member's axis `axis` ('y' or 'z')? The first question of a
  // computation offers "?" and, with `exactOffered`, "Ścisłe". Without a
  // window every node is held.
  virtual SwayAnswer askNodeSway(std::int32_t /*node*/, char /*axis*/, bool /*firstQuestion*/,
                                 bool /*exactOffered*/) {
    return SwayAnswer::NoSway;
  }
  // "Sztywność stopy" at a calculation node: the footing model and whether
  // the question comes again. Without a window the choices stay.
  virtual void askFootModel(std::int32_t /*node*/, BucklingChoices& /*choices*/) {}
};

// The services a routine of the core reaches the outside through.
struct ResultsContext {
  Settings& settings;
  UserInterface& ui;
  ResultsView& view;
  // Starts another program; default startDetached.
  std::function<Status(const ProgramStart&)> startProgram;
};

}  // namespace tarvo
