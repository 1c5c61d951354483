#pragma once
// The model editor's state without widgets: the model, the view and zoom,
// the pick state, the pending-action and mode flags, the display options (one
// value per menu check that the drawing reads) and the output state of the
// drawing, with the plain data later command families own and the drawing
// reads. The program makes one in main and passes it by reference; the
// window mirrors its menu checks into it and the drawing reads only this.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/picture/view_section_outline.h"
#include "common/picture/view_state.h"
#include "common/picture/view_zoom.h"
#include "jobfiles/geometry_records.h"
#include "jobfiles/load_scheme_record.h"
#include "jobfiles/load_type_records.h"
#include "jobfiles/property_records.h"
#include "jobfiles/support_records.h"
#include "vavez/core/model_store.h"
#include "vavez/core/timed_backup.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/curve_settings.h"
#include "vavez/geometry/duplication_settings.h"
#include "vavez/geometry/edit_journal.h"
#include "vavez/geometry/geometry_services.h"
#include "vavez/loads/load_services.h"
#include "vavez/loads/user_force.h"
#include "vavez/properties/property_services.h"
#include "vavez/selection/selection_services.h"
#include "vavez/state/general_services.h"
#include "vavez/state/fragment_state.h"
#include "vavez/state/list_flags.h"
#include "vavez/state/node_command_settings.h"
#include "vavez/state/pick_flags.h"
#include "common/core/printer_page.h"
#include "common/core/picture_settings.h"
#include "vavez/state/scheme_state.h"
#include "vavez/state/displacement_mass_data.h"
#include "vavez/state/overlay_state.h"

namespace tarvo {

// The selection tools of the sketch's menu.
enum class SelectionTool { None = 0, Window = 1, Segment, Polyline, Arc, Polygon, Plane };

// Menu checks the drawing reads; twin items in two menus share one value.
struct DisplayOptions {
  bool Skurczone = false;       // bar ends drawn apart from the nodes
  bool PokazCAD = false;        // "Podkład CAD"
  bool CalyCAD = false;         // "Cały zarys CAD"
  bool SiatkaWybor = false;     // "Siatka"
  bool NumeryWezlowPok = false; // "Numeracja"
  bool NumeryBelekPok = false;  // "Numery belek"
  bool ZarysModelu = false;     // "Zarys modelu"
  bool PokazIkonyPodpor = true; // "Ikony podpór"
  bool Gabaryty = true;
  bool PokazSuflera = false;
  bool BezDaty = false;
  SelectionTool tool = SelectionTool::Window;
  bool PokazWspWezlow = false;  // "Współrzędne": coordinates of picked points
  bool PokazWym = false;        // "Pokaż wymiary"
  bool UkladyWezlowe = false;   // "Układy węzłowe"
  bool PrzegubyPokaz = false;   // "Przeguby"
  bool PokazKonce = false;      // "Pokaż" of "Końce belek"
  bool PokazWsp = false;        // "Pokaż wsp."
  bool TylkoWezly = false;      // "Tylko markery"
  // Checks of the node, element and property menus.
  bool PokazCieg = false;       // "Pokaż" of "Cięgna"
  bool PokazBT = false;         // "Pokaż" of "Wsporniki"
  bool PokazImp = false;        // "Pokaż imp."
  bool PokazPrz = false;        // "Pokaż przekrój.."
  bool PokazMat = false;        // "Pokaż materiał"
  bool MapaMat = false;         // "Jak pokazać": a map, else the edges
  bool PokazNielinP = false;    // "Pokaż" of "Nieliniowe"
  bool PokazWiezy = false;      // "Pokaż symetrie"
  bool WezZalpokaz = false;     // "Węzły zależne" and "Pokaż zależne"
  bool PodlozePokaz = false;    // "Pokaż podłoże"
  bool LustroProstopadle = false;  // the mirror about a line
  bool IkonyWezlow = false;     // "Ikony węzłów" / "Pokaż węzły"
  bool PokazMasy = false;       // "Pokaż masy" / "Ikony mas"
  bool UkladyBelek = false;     // "Układy wsp.belek"
  bool PokazTory = false;       // "Pokaz tory jazdy"
};

// Pending-action and mode flags of the running command. Only the flags the
// drawing of this editor reads so far; each command family adds its own.
struct PendingActions {
  bool NewBarsPending = false;
  bool DivideBarsPending = false;
  bool ExtendBarsPending = false;
  bool LoadDistributionPending = false;
  bool HingeNodesPending = false;
  bool UnhideElementsPending = false;
  bool ReadoutMode = false;
  bool ListMode = false;
  bool PromptShown = false;
  bool GeometryChanged = false;
  bool ZoomWindowMode = false;
};

struct PickState {
  bool PickActive = false;
  bool PickNodes = false;
  bool PickElements = false;
  std::vector<std::int32_t> PickedItems;
  std::vector<std::int32_t> WorkingNodes;
  std::string CurrentPrompt;
};

struct DistanceReadout {
  std::int32_t first = 0, second = 0;
};

// What the main window's side of a pick keeps between clicks.
struct WindowPickState {
  bool DrawButtonState = false;
  bool ArcPickState = false;
  bool NodePointPick = false;
  bool ElementPickMode = false;
  std::vector<DistanceReadout> DistanceReadouts;
  // The working field outlined while its dialog is open.
  std::optional<ScreenRect> workingFieldOutline;
  int redrawCount = 0;  // full redraws asked for, for tests of the dialogs
};

// Where the drawing goes.
enum class OutputTarget : std::uint8_t { Screen = 0, Bitmap = 1, Printer = 2 };

// Colour indices as the settings store them (0..7); the drawing turns them
// into colours.
struct OutputState {
  OutputTarget target = OutputTarget::Screen;
  double OutputPixelsPerMm = 4.0;
  ScreenPoint PaperOffset;
  int SymbolPenWidth = 3;
  int DrawingFontSize = 0;
  int backgroundIndex = 0;  // "KolorTla": 0 white .. 7 black
  int crossHairIndex = 0;   // "KolorNici": 0 black .. 7 silver
  bool ModelLoading = false;
  bool BarsOnlyRedraw = false;
  bool dragging = false;       // the sketch is dragged with the hand cursor
  bool loadsPanelShown = false;
  bool listPicture = false;    // a list page prints its small picture
  bool rotationDialogOpen = false;
  // The picture's caption and whether it goes to a file or the clipboard
  // (then no scale line).
  std::string pictureCaption;
  bool pictureToFile = false;
  std::int32_t DrawingScale = 100;
  // A label drawn off the screen had no translation in the job's
  // description language; the output warns once when it ends.
  bool MissingTranslation = false;
};

// Symbol sizes of CLOSE, in screen pixels.
struct SymbolSizes {
  int IkonaPdp = 15;
  int IkonaPrg = 2;
  int IkonaSS = 30;
  int IkonaSL = 30;
};

// How new bars are divided and what they are made of, kept while the
// program runs and never saved; the part count is CommandData's
// NewBarDivisions.
struct DivisionSettings {
  bool NodeAtDistance = false;    // one node at NodeDistance instead of a division
  bool EqualParts = true;
  bool LengthLimit = false;       // "długość"
  bool ExtendedDivision = false;  // the extended group of "Ustalenia" is open
  double NodeDistance = 0, FirstPart = 0, LastPart = 0, MaxPartLength = 0;  // m
  std::int32_t NewBarMaterial = 0, NewBarSection = 0;  // 1-based, 0 none
  std::uint8_t MeasureAxis = 0;   // 0 along the bar, 1 X, 2 Y, 3 Z
  std::uint8_t SectionAxis = 0;   // the axis code of y' of new bars; the direction dialog of a section sets 0..6
};

// The point at which the next node of a node pick is made, with the
// increments of the node dialogs.
struct NewNodePlace {
  Vec3 point{};
  Vec3 increments{};
  bool UseIncrements = false;
};

// The pressure dialog's choices, kept while the program runs.
struct PressureSettings {
  double onLineIJ = 0, atOneMetre = 0;  // kPa
  bool limitIJ = false, limitJK = false;
  std::array<bool, 3> weight{}, snow{};  // radio buttons X, Y, Z
  std::array<bool, 2> wind{};            // radio buttons y`, z`
  bool perpendicular = false, parallel = false;
};

// Data later command families fill and the drawing reads; empty until then.
struct CommandData {
  std::int32_t CurrentScheme = 0;
  std::array<double, 6> SchemeLoadSums{};
  std::int32_t ShownMaterial = 0;
  std::int32_t CurrentMaterial = 0;  // the material picks assign; 0 none
  std::int32_t ShownSection = 0;
  bool SectionBrowsing = false;
  std::int32_t FoundNode = 0;
  std::int32_t FoundBar = 0;
  std::vector<std::int32_t> CollectedBars;
  std::vector<std::uint8_t> ChosenGroups;
  bool AxesLevelsPreview = false;
  bool SectionNumbersShown = false;
  bool SwitchedOffBarsShown = false;
  std::vector<std::uint8_t> BarSwitchedOffInScheme;
  std::int32_t FragmentKind = 0;
  bool WholeModelOutline = false;
  std::int32_t NewNodesFrom = 0;
  // The bar-drawing command: divisions of each new bar and the bar count
  // when the command began.
  std::int32_t NewBarDivisions = 1;
  std::int32_t barCountAtCommandStart = 0;
  std::vector<TCadSegmentRec> CadUnderlay;
  std::int32_t CurrentSection = 0;  // the section new bars take
  // The record of CurrentSection: the section commands assign, show or edit
  // it, and a new typed section starts from its constants.
  TSectionRec CurrentSectionRecord;
  bool SectionFullRange = true;  // "M" of the parameter dialog
  bool OneByOneMode = false;     // sections shown one by one
  bool AllSectionsTogether = false;  // every bar on view drawn with its own section
  // The orientation asked with a section assignment: the direction dialog
  // opens on the next pick while set; "Nie pytaj więcej" clears it and keeps
  // later assignments of this run from raising it again. The design length
  // of jointed timber bars it last took, m.
  bool AskSectionDirection = false;
  bool SectionDirectionDeclined = false;
  double TimberDesignLength = 0;
  bool DirectionDialogAxes = false;  // "Układ wsp." of the direction dialog
  // "Ustaw przekrój..": 0 by a direction node, 1..6 the axis code; and the
  // node picked for it (0 none).
  std::uint8_t SectionAxisChoice = 0;
  std::int32_t SectionAxisNode = 0;
  // The system the nodal-system command is defining (kind 0: none).
  TNodalSystemRec NodalSystemTemplate;
  // 1-based position in WorkingNodes of the node moved on its own; 0 while
  // all working nodes move together.
  std::int32_t CurrentNodeIndex = 0;
  // While on, the hinges of CurrentHingeType are drawn as squares.
  bool HingeTypeHighlight = false;
  std::int32_t CurrentHingeType = 0;
  // The hinge type being defined, placed or shown; the last read-out also
  // leaves the type it read here.
  THingeTypeRec hingeTypeTemplate;
  // The end zone being defined, placed or made by "Zastąp", and whether the
  // running hinge pick places zones.
  TBarEndRec BarEndTemplate;
  bool BarEndMode = false;
  // The node of each nodal hinge (the first int32 of its record); the
  // header's count (+216) says how many are in use.
  std::vector<std::int32_t> NodalHinges;
  // Width and height in pixels of the starting area of a new frame.
  std::array<std::int32_t, 2> StartAreaPixels{};
  // Bar drawing: one bar at a time (off: each new bar starts where the last
  // ended), and the placement dialog of nodes on a line or an arc.
  bool OneBarAtATime = false;
  DivisionSettings divisionSettings;
  double MaxElementLength = 0;  // m, 0: parts are not limited
  double ExtensionLength = 0;   // m, of "Przedłuż pręty..", kept while the program runs
  NewNodePlace NewNodePoint;
  Vec3 LastNodePoint{};         // the last node placed or picked
  // A click on an empty place opens "Nowy węzeł" (set) or "Współrzędne".
  bool FullNodeDialog = false;
  // The step of the node move's direction buttons, m, kept from run to run.
  double MoveStep = 0.01;
  bool HingesOnNewBars = false;
  bool GridSnap = false;        // a click on an empty place snaps to the grid
  std::int32_t DrawnNodeCount = 0;
  BarDrawingRun barRun;
  // The area of a new frame ("Wymiar"), m, for the grid defaults of "Ustalenia".
  double StartAreaWidth = 10, StartAreaHeight = 10;
  bool PlacementDialogPending = false;
  // The bars on which the section on view is drawn, and its contours.
  std::vector<std::int32_t> SectionBars;
  std::vector<SectionContour> SectionContours;
  // The contours fitted into the preview box; point 0 is the axes' origin.
  std::vector<ScreenPoint> OutlinePoints;
  // Outlines are drawn this many times the model scale; 0: thick lines only.
  std::uint8_t SectionMagnification = 1;
  bool SectionAxesShown = false;
  // Sections whose unreadable file was already reported, so a repaint does
  // not report it again.
  std::vector<std::int32_t> reportedSectionFiles;
  // What the node and bar searches offer next time (0: nothing found yet).
  std::int32_t LastFoundNode = 0;
  std::int32_t LastFoundBar = 0;
  // The last force entered (its node unused), kept between commands and
  // schemes; the distance along a bar it goes at (m, 0: on picked nodes)
  // and the axis that distance is measured on (0 along the bar, 1 X, 2 Y, 3 Z).
  TNodalForceRec ForceTemplate;
  double ForceDistance = 0;
  std::uint8_t ForceDistanceAxis = 0;
  // The per-bar record files as they were before the first bar a force run
  // divided: the run's end keeps them with its undo step.
  std::optional<std::vector<KeptJobFile>> ForceSplitRecordsBefore;
  // The force each item of the in-place list "Siły[kN]" was written from.
  std::vector<std::array<float, 3>> ForceListTriples;
  DuplicationSettings duplication;
  ArcSettings arcSettings;
  SpiralSettings spiralSettings;
  CableSettings cableSettings;
  // The support type being defined, placed or shown (kind 0: none yet; the
  // first dialog starts from the model kind's template) and its 1-based
  // number in .TYP, 0 none. The type read-out's pending action, during which
  // the type dialogs open in edit mode, is PickFlags::SupportTypeReadPending.
  TSupportTypeRec CurrentSupportType;
  std::int32_t CurrentTypeNumber = 0;
  bool AddToExistingSupport = false;  // "Dodaj do istniejącej podpory"; cleared by "Zakończ"
  std::string EditedDescription;      // what the last type dialog left in "Opis"
  // Nodes whose supports the support drawing frames with a small square.
  std::vector<std::int32_t> MarkedSupportNodes;
  // The subsoil type being defined, placed or read (number in its byte 41)
  // with its 1-based number, kept for the next dialog; and the work record
  // of "Nieliniowa podpora", which carries the last dialog's settings.
  TSubsoilTypeRec CurrentSubsoilType;
  std::uint8_t CurrentSubsoilTypeNumber = 0;
  TNonlinearSupportRec CurrentNonlinearSupport;
  // The line-load type being entered, shown or assigned, the pre-fill of the
  // next type dialog; its 1-based record of .TYL (0 after a pressure
  // conversion); set while a type is shown read-only.
  TLineLoadTypeRec CurrentLineLoadType;
  std::int32_t CurrentLineLoadTypeNo = 0;
  bool LineLoadTypeViewMode = false;
  PressureSettings pressureSettings;
  // The components last chosen for removal or as common to dependent nodes
  // (X, Y, Z, rotations about X, Y, Z); each dialog opens with the other's
  // last choice.
  ComponentFlags DofTemplate{};
};

// The axes-and-levels and groups fragments: the checks of their last "OK",
// one entry per list item. Their previews are CommandData's
// AxesLevelsPreview (with PickedItems as one flag per node) and ChosenGroups.
struct FragmentChoiceChecks {
  std::vector<std::uint8_t> AxisFragmentChecks;
  std::vector<std::uint8_t> GroupFragmentChecks;
};

// The loads in memory that the load commands keep and the drawing reads.
// The current scheme's record and the concentrated masses are SchemeState's.
struct LoadsData {
  TMovingLoadRec CurrentMovingLoad;       // the first set of <job>.DRU while the tracks are shown
  // The forces of the user-set dialog: only its "OK" empties the list, so
  // the forces of a dialog left with "Anuluj" come back in the next one.
  std::vector<UserForce> UserForceList;
  bool ExistingUserSet = false;  // a further track of a user set of <job>.DRU
  bool TrackOnlyMode = false;    // a further track of any stored set: its values are frozen
  // Header byte 407 before the "OK" that armed the track pick: the pick
  // ended with "Zakończ" puts it back, as nothing reached <job>.DRU.
  std::uint8_t MovingLoadStateBeforePick = 0;
  // Only the thermal preparation reads it, to show the check of "Dodaj siatkę".
  bool meshShown = false;
};

struct EditorState {
  explicit EditorState(JobFiles job) : store(std::move(job)) {}

  ModelStore store;
  ViewState view;
  ZoomState zoom;
  PickState pick;
  WindowPickState windowPick;
  PendingActions pending;
  DisplayOptions display;
  OutputState output;
  SymbolSizes symbols;
  CommandData data;
  TimedBackupState backup;
  // What the timed copy measures its interval by; not owned.
  const Clock* backupClock = &systemClock();
  // The service slots, one struct per command family.
  GeneralServices generalServices;
  SelectionServices selectionServices;
  GeometryServices geometryServices;
  PropertyServices propertyServices;
  LoadServices loadServices;

  std::string JobName;          // "Bez_nazwy" for a new unnamed job
  std::string firstArgument;    // as given, "$$$" for a new unnamed job
  bool StartCancelled = false;
  bool StartFromTextFiles = false;
  // Set by the bar-without-system and too-short layers and by the
  // calculation start; while set, the layers are drawn.
  bool BarsWithoutSystemFound = false;
  bool TooShortBarsFound = false;
  bool fullOptions = false;  // "M" down
  std::array<std::string, 6> ComponentNames{"X", "Y", "Z", "Xx", "Yy", "Zz"};
  std::array<bool, 3> CoordinateEditMask{true, true, true};
  PickFlags flags;
  PickData pickData;
  double RotationStep = 0;  // degrees; the step of "Obroty" kept from its last "OK" in this run
  NodeCommandSettings nodeCommands;
  FragmentChoiceChecks fragmentChecks;
  FragmentState fragment;
  ListFlags listFlags;
  LoadsData loads;
  DisplacementMassData displacementMass;
  PictureSettings picture;   // the caption and target of the last figure, for this run
  PrinterPageState printer;  // shared by printed figures, the help text and the lists
  SchemeState scheme;
  BoundaryState boundary;
  OverlayState overlays;
  std::filesystem::path ProgramFolder;      // "Miejsce": where the data files are installed
  std::filesystem::path ProfileBaseFolder;  // "Baza profili": the section library
  std::filesystem::path DiagnosisFile;      // <ProgramFolder>/Diagnoza.Dan, named here, opened by its users
  // Labels drawn off the screen in the job's description language; empty:
  // the Polish term as it stands.
  std::function<std::string(std::string_view term, std::string_view suffix)> translateLabel;
};

// The family struct of a state, so a row that names a slot as
// `&GeometryServices::X` reaches it without naming the state's member.
template <typename Family>
Family& servicesOf(EditorState& s) {
  if constexpr (std::is_same_v<Family, GeneralServices>) return s.generalServices;
  else if constexpr (std::is_same_v<Family, SelectionServices>) return s.selectionServices;
  else if constexpr (std::is_same_v<Family, GeometryServices>) return s.geometryServices;
  else if constexpr (std::is_same_v<Family, PropertyServices>) return s.propertyServices;
  else {
    static_assert(std::is_same_v<Family, LoadServices>, "not a family of service slots");
    return s.loadServices;
  }
}
template <typename Family>
const Family& servicesOf(const EditorState& s) {
  return servicesOf<Family>(const_cast<EditorState&>(s));
}

template <typename T>
struct SlotFamily;
template <typename Slot, typename Family>
struct SlotFamily<Slot Family::*> {
  using type = Family;
};

// The slot `Member` (`&LoadServices::X`) of a state.
template <auto Member>
auto& slotOf(EditorState& s) {
  return servicesOf<typename SlotFamily<decltype(Member)>::type>(s).*Member;
}
template <auto Member>
const auto& slotOf(const EditorState& s) {
  return servicesOf<typename SlotFamily<decltype(Member)>::type>(s).*Member;
}

// Component names by model kind ("R" first for axial symmetry).
std::array<std::string, 6> componentNamesFor(ModelKind kind);
// Which of X, Y, Z a node's coordinates may be edited by model kind.
std::array<bool, 3> coordinateEditMaskFor(ModelKind kind);

}  // namespace tarvo
