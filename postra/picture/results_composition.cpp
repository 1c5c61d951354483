/*
 * Builds the results picture from an ordered table of layers. Each entry pairs a condition on the
 * context with a drawing routine, and some can also end the picture. composedLayers walks the
 * table and collects the layers whose conditions hold; DrawResultsPicture then draws them in that
 * order, so a later layer lies over an earlier one. The whole choice is made before the first
 * layer is drawn, so what a routine changes in the context cannot alter which layers follow.
 */
#include "postra/picture/results_composition.h"

#include "postra/core/readouts/force_lists.h"
#include "postra/picture/bar_diagrams.h"
#include "postra/picture/course_picture.h"
#include "postra/picture/critical_forces.h"
#include "postra/picture/deformed_shape.h"
#include "postra/picture/model_overlays.h"
#include "postra/picture/model_symbols.h"
#include "postra/picture/pick_marks.h"
#include "postra/picture/picture_courses.h"
#include "postra/picture/readout_layers.h"
#include "postra/picture/picture_messages.h"
#include "postra/picture/title_block.h"

namespace tarvo {

namespace {

using Context = const ResultsDrawContext&;

// These short forms take the context as const, like the conditions in the table; only the drawing
// routines get it writable.
const ResultsState& st(Context c) { return c.state; }
const PictureModes& modes(Context c) { return c.state.drawing.modes; }
const PictureChecks& checks(Context c) { return c.state.drawing.checks; }
bool pending(Context c, PendingAction a) { return c.state.pick.flag(a); }
bool misc(Context c, ModeItem item) { return ticked(c.state, ResultMenu::Misc, item); }

void drawBackground(ResultsDrawContext& c) {
  // Off the screen the clear brush leaves just a frame in the model colour and does not fill the
  // area. On the screen the rectangle is filled with the background colour, which wipes the
  // previous picture.
  if (c.offScreen())
    SetDrawStyle(c, 1, c.colours.model, PenStyle::Solid, 8, c.colours.text, {}, c.colours.background,
                 BrushStyle::Clear);
  else
    SetDrawStyle(c, 1, c.colours.background, PenStyle::Solid, 8, c.colours.text, {}, c.colours.background,
                 BrushStyle::Solid);
  c.canvas.rectangle(c.left(), c.top(), c.left() + c.width, c.top() + c.height);
}

// The subgrade's diagrams along the bars ("Wykresy"); its other pictures
// belong to plate models.
void drawSubgradeLayer(ResultsDrawContext& c) {
  // Without the diagrams the model outline is drawn, so that the layer does not leave the picture
  // without the bars.
  if (ticked(c.state, ResultMenu::Subgrade, ModeItem::Wykresy)) DrawSubgradeDiagrams(c);
  else DrawModelOutline(c);
}

// Either flag replaces the result by the outline, but only wheelZoomOutline also ends the picture
// there.
bool outlineOnly(Context c) { return modes(c).OutlineOnly || modes(c).wheelZoomOutline; }
bool resultShown(Context c) { return !outlineOnly(c); }
// A course on the picture keeps the overlays even with OutlineOnly. wheelZoomOutline needs no test
// here, because the outline layer then ends the picture before the first layer that asks this.
bool overlaysShown(Context c) { return !modes(c).OutlineOnly || modes(c).CourseOnPicture; }
bool fragmentShown(Context c) { return !st(c).options.wholeModel; }
bool selectingBy(Context c, int tool) { return st(c).later.selectionTool == tool; }

void drawPickMarks(ResultsDrawContext& c) {
  // The first case that holds wins: node icons, then element marks for selection tools 1 and 5,
  // then the prompt. While marks are drawn, the prompt is not.
  if (checks(c).nodeIcons) DrawNodePickMarks(c);
  else if (st(c).pick.PickElements && (selectingBy(c, 1) || selectingBy(c, 5))) DrawElementPickMarks(c);
  else ShowPrompt(c, st(c).pick.CurrentPrompt);
}
// Repeats the cases of drawPickMarks and must change together with them. A case added only there
// would not bring up the layer by itself; one added only here would end in the prompt branch. The
// prompt also needs a text and the screen, so it stays out of printed and saved pictures.
bool pickMarksShown(Context c) {
  return overlaysShown(c) &&
         (checks(c).nodeIcons || (st(c).pick.PickElements && (selectingBy(c, 1) || selectingBy(c, 5))) ||
          (!st(c).pick.CurrentPrompt.empty() && !c.offScreen()));
}

// Lists of bar results number the picked bars in the bar models and when
// picked by window; otherwise they mark nodes.
void drawListPick(ResultsDrawContext& c) {
  if (static_cast<int>(c.kind()) < 3 || selectingBy(c, 1)) DrawPickedBarNumbers(c);
  else DrawPickedNodeMarks(c);
}
void drawForceListPick(ResultsDrawContext& c) {
  // For forces the choice between nodes and bars is left to the core's own test, not to the kind
  // of model and the selection tool as in drawListPick.
  if (forceListMarksNodes(st(c))) DrawPickedNodeMarks(c);
  else DrawPickedBarNumbers(c);
}

// The order of the entries is the drawing order, so moving one changes what covers what. The
// fields are the name, the condition, the drawing routine and, where given, the test that ends the
// picture. With SketchOnly the sketch outline always ends it, so nothing below is drawn, not even
// the axes. An entry that ends the picture must therefore stand after everything that is still to
// be seen with it.
constexpr PictureLayer kLayers[] = {
    {"tło", [](Context) { return true; }, drawBackground},
    {"cały model", [](Context c) { return (fragmentShown(c) && st(c).options.modelOutline) || st(c).options.wholeModel; },
     DrawWholeModel},
    {"ramka wyboru", [](Context c) { return st(c).later.PickActive && !c.offScreen(); }, DrawShiftFrame},
    {"szkic: ugięcia", [](Context c) { return modes(c).SketchOnly && pending(c, PendingAction::DeflectionArrow); },
     DrawDeformedShape},
    {"szkic: zarys", [](Context c) { return modes(c).SketchOnly; }, DrawModelOutline, [](Context) { return true; }},
    {"zarys", outlineOnly, DrawModelOutline, [](Context c) { return modes(c).wheelZoomOutline; }},
    {"ugięcia", [](Context c) { return resultShown(c) && st(c).modes.DeflectionMode; }, DrawDeflections},
    {"siły", [](Context c) { return resultShown(c) && !st(c).modes.DeflectionMode && st(c).modes.ForceMode; },
     DrawForceLayer},
    {"naprężenia",
     [](Context c) {
       // The result layers exclude each other: each one checks that the modes before it are off,
       // in the order deflections, forces, stresses, reactions, subgrade. With ForceMode and
       // StressMode both on, only the forces are drawn. A new result layer has to join this chain.
       const ResultModes& m = st(c).modes;
       return resultShown(c) && !m.DeflectionMode && !m.ForceMode && m.StressMode;
     },
     DrawStressLayer},
    {"reakcje",
     [](Context c) {
       // Reactions also give way to a course on the picture, which shows its own drawing over the
       // model.
       const ResultModes& m = st(c).modes;
       return resultShown(c) && !m.DeflectionMode && !m.ForceMode && !m.StressMode && m.ReactionMode &&
              !modes(c).CourseOnPicture;
     },
     DrawReactionLayer},
    {"odpór",
     [](Context c) {
       // The reaction test is negated as a whole, so it matches the layer above: with
       // ReactionMode, SubgradeMode and a course on the picture all on, the reactions step back
       // and the subgrade is drawn.
       const ResultModes& m = st(c).modes;
       return resultShown(c) && !m.DeflectionMode && !m.ForceMode && !m.StressMode &&
              !(m.ReactionMode && !modes(c).CourseOnPicture) && m.SubgradeMode;
     },
     drawSubgradeLayer},
    {"ikony podpór", [](Context c) { return st(c).options.supportIcons; }, DrawSupportIcons},
    {"numery węzłów", [](Context c) { return checks(c).nodeNumbers; }, DrawNodeNumbers},
    {"numery belek", [](Context c) { return checks(c).barNumbers; }, DrawBarNumbers},
    {"wybrana ścieżka", [](Context c) { return overlaysShown(c) && modes(c).PathShown; }, DrawPickedPath},
    {"wyłączone cięgna", [](Context c) { return overlaysShown(c) && ticked(st(c), ResultMenu::Misc, ModeItem::WylaczoneCiegna); }, DrawSlackCables},
    {"stany podpór",
     [](Context c) {
       // One ticked item of the three is enough; the layer is drawn once however many are ticked.
       return overlaysShown(c) && (misc(c, ModeItem::NieczynnePodpory) || misc(c, ModeItem::PodporyNieliniowe) || misc(c, ModeItem::PodporyZTarciem));
     },
     DrawSupportStates},
    {"stany podłoża",
     [](Context c) {
       return overlaysShown(c) && (misc(c, ModeItem::NieczynnePodloze) || misc(c, ModeItem::PodlozeNieliniowe) || misc(c, ModeItem::PodlozeZTarciem));
     },
     DrawSubsoilStates},
    {"tytuł przemieszczeń",
     // A course on the picture writes its own title in this place.
     [](Context c) {
       return overlaysShown(c) && st(c).modes.DeflectionMode && !modes(c).CourseOnPicture &&
              ticked(st(c), ResultMenu::Deflections, ModeItem::Widok);
     },
     DrawDisplacementTitle},
    {"tytuł wykresu",
     [](Context c) {
       // One title layer serves these four modes. Unlike the displacement title, it is not held
       // back by a course on the picture.
       const ResultModes& m = st(c).modes;
       return overlaysShown(c) && (m.ForceMode || m.StressMode || m.ReactionMode || m.SubgradeMode);
     },
     DrawDiagramTitle},
    {"znaczniki wyboru", pickMarksShown, drawPickMarks},
    {"odległości", [](Context c) { return overlaysShown(c) && pending(c, PendingAction::DistanceReadout); },
     DrawDistanceReadout},
    {"współrzędne",
     [](Context c) {
       // Unticking the coordinates hides the read-outs but leaves them in the state, so ticking
       // again brings them back.
       return overlaysShown(c) && !st(c).later.CoordinateReadouts.empty() && checks(c).coordinates;
     },
     DrawCoordinateReadouts},
    {"układy węzłowe", [](Context c) { return overlaysShown(c) && checks(c).nodalSystems; }, DrawNodalSystems},
    {"układy belek", [](Context c) { return overlaysShown(c) && checks(c).barSystems; }, DrawBarLocalSystems},
    {"odczyty ugięć",
     [](Context c) { return overlaysShown(c) && st(c).modes.DeflectionMode && pending(c, PendingAction::DeflectionReadout); },
     DrawDeflectionReadouts},
    {"lista ugięć", [](Context c) { return overlaysShown(c) && pending(c, PendingAction::DeflectionList); },
     DrawPickedNodeMarks},
    {"odczyty sił",
     [](Context c) { return overlaysShown(c) && st(c).modes.ForceMode && pending(c, PendingAction::ForceReadout); },
     DrawForceReadouts},
    {"lista sił", [](Context c) { return overlaysShown(c) && pending(c, PendingAction::ForceList); },
     drawForceListPick},
    {"odczyty naprężeń",
     [](Context c) { return overlaysShown(c) && st(c).modes.StressMode && pending(c, PendingAction::StressReadout); },
     DrawStressReadouts},
    {"lista naprężeń", [](Context c) { return overlaysShown(c) && pending(c, PendingAction::StressList); },
     drawListPick},
    {"odczyty reakcji",
     [](Context c) {
       // Read-outs need their mode as well as their pending action. As the read-out routines all
       // draw the same marks, the mode keeps a read-out pending from another mode off the picture.
       // The list layers ask only for the pending action.
       return overlaysShown(c) && st(c).modes.ReactionMode && pending(c, PendingAction::ReactionReadout);
     },
     DrawReactionReadouts},
    {"lista reakcji", [](Context c) { return overlaysShown(c) && pending(c, PendingAction::ReactionList); },
     DrawPickedNodeMarks},
    {"odczyty odporu",
     [](Context c) {
       return overlaysShown(c) && st(c).modes.SubgradeMode && pending(c, PendingAction::SubgradeReadout);
     },
     DrawSubgradeReadouts},
    {"lista odporu", [](Context c) { return overlaysShown(c) && pending(c, PendingAction::SubgradeList); },
     DrawPickedNodeMarks},
    {"przeguby", [](Context c) { return overlaysShown(c) && checks(c).hinges; }, DrawHinges},
    {"siły krytyczne",
     [](Context c) { return overlaysShown(c) && (modes(c).criticalForces || pending(c, PendingAction::CriticalForces)); },
     DrawCriticalForces},
    {"przebiegi", [](Context c) { return modes(c).CourseOnPicture; }, DrawCoursesOnPicture},
    {"przebieg wzdłuż pręta", [](Context c) { return modes(c).oneBarCourse; }, DrawCourseInset},
    {"osie", [](Context) { return true; }, DrawAxesTriad},
    {"gabaryty", [](Context c) { return checks(c).overallDimensions; }, DrawOverallDimensions},
    {"wymiary", [](Context c) { return checks(c).userDimensions; }, DrawDimensionLines},
    {"teoria II rzędu", [](Context c) { return secondOrderNoteShown(st(c)); }, DrawSecondOrderNote},
    {"tabliczka", [](Context c) { return c.offScreen(); }, DrawTitleBlock},
};

}  // namespace

// Gives the whole table, whatever the conditions say. The table has static storage, so the span
// stays valid.
std::span<const PictureLayer> pictureLayers() { return kLayers; }

// The pointers lead into the static table, so the result may be kept after the call, but it
// describes only the state it was made from.
std::vector<const PictureLayer*> composedLayers(const ResultsDrawContext& c) {
  std::vector<const PictureLayer*> out;
  for (const PictureLayer& layer : kLayers) {
    if (!layer.when(c)) continue;
    out.push_back(&layer);
    // The layer is added before this test, so the one that ends the picture is itself drawn. With
    // wheelZoomOutline on and SketchOnly off, the list stops at the outline, without icons,
    // numbers or axes.
    if (layer.endsPicture && layer.endsPicture(c)) break;
  }
  return out;
}

void DrawResultsPicture(ResultsDrawContext& c) {
  for (const PictureLayer* layer : composedLayers(c)) layer->draw(c);
}

}  // namespace tarvo
