// "Pokaż przekrój..": a chosen section along its bars, every section in
// turn or every bar with its own; "Odczyt przekroju": the constants of the
// section of a picked bar. Each ends in the parameter dialog of the section
// on view.

#include <algorithm>

#include "vavez/properties/section_orientation.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

// The section on view: the menu's check, the number the drawing reads.
void showSection(SectionOrientationContext& c, std::int32_t number) {
  EditorState& s = c.state;
  s.data.ShownSection = number;
  s.display.PokazPrz = true;
  c.window.setItemChecked(SectionItem::PokazPrz, true);
}

// The section's outlines with their axes on SectionBars, then its dialog.
void showWithDialog(SectionOrientationContext& c) {
  c.state.data.SectionAxesShown = true;
  c.window.redraw();
  SectionContext sections = c.sections();
  EditSectionParameters(sections, false);
}

// Widens the visibility flags first, so bars hidden by a fragment count in the search; the flags
// are not put back here, even when the section has no bars and the message ends the call.
void showChosen(SectionOrientationContext& c, int number) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  // A fragment hides bars; the chosen section is looked for on all of them.
  std::vector<std::uint8_t> bars(store.BarTable().size(), 1);
  std::vector<std::uint8_t> nodes = store.NodeVisible();
  // The flags may be shorter than the node table; added nodes start hidden. The loop below then
  // shows the end nodes of active bars: a bar from node 4 to node 7 sets entries 3 and 6.
  nodes.resize(store.NodeTable().size(), 0);
  for (const TBarRec& b : store.BarTable()) {
    if (!b.isActive()) continue;
    for (std::int32_t n : {b.firstNode, b.secondNode})
      if (n >= 1 && static_cast<std::size_t>(n) <= nodes.size()) nodes[static_cast<std::size_t>(n - 1)] = 1;
  }
  store.setElementFlags({std::move(nodes), std::move(bars), store.NodePickable(), store.BarPickable()});
  SectionContext sections = c.sections();
  // Must come before CollectSectionBars, which compares the bars with the CurrentSection set here.
  if (!makeSectionCurrent(sections, number, 0)) return;
  CollectSectionBars(s);
  if (s.data.SectionBars.empty()) {
    showInformation(c.ui, "Przekroju nr: " + std::to_string(number), "tutaj nie ma");
    return;
  }
  showSection(c, number);
  showWithDialog(c);
}

}  // namespace

void ShowSections(SectionOrientationContext& c, bool chosenOnly) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  CommandData& d = s.data;
  const int count = store.header.sectionCount;
  c.window.redraw();
  if (count <= 0) return;
  // With a single section there is nothing to choose, so the choice dialog is skipped and section
  // 1 goes straight to its parameters.
  if (count == 1) {
    SectionContext sections = c.sections();
    if (!makeSectionCurrent(sections, 1, 0)) return;
    CollectSectionBars(s);
    showSection(c, 1);
    return showWithDialog(c);
  }
  // The buttons stay off while the choice is open, so an early return added below has to switch
  // them on again, as the failed read does.
  c.window.EnableMainButtons(false, false);
  const auto records = readSections(store);
  if (!records) {
    showError(c.ui, records.status().message());
    return c.window.EnableMainButtons(true, true);
  }
  ShowSectionsRequest request;
  for (std::size_t i = 0; i < records->size(); ++i) request.lines.push_back(std::to_string(i + 1) + "." + (*records)[i].name);
  request.kind = store.modelKind();
  request.verticalAxisSet = store.header.axonometricView != 0;
  request.chosenOnly = chosenOnly;
  request.scale = d.SectionMagnification;
  request.drawAxes = d.SectionAxesShown;
  const auto answer = c.window.ChooseShownSections(request);
  if (answer) {
    if (answer->turnView && store.header.axonometricView == 0) {
      const ModelKind kind = store.modelKind();
      // The view is turned only if no axonometric view is set yet: a PlaneFrame passes 2 to
      // turnView, a SpaceFrame 3.
      const bool yUp = kind == ModelKind::PlaneTruss || kind == ModelKind::StraightBeam || kind == ModelKind::PlaneFrame;
      c.window.turnView(yUp ? 2 : 3);
    }
    switch (answer->mode) {
      case ShowSectionsAnswer::Mode::Chosen:
        // The answer counts from 0 and sections from 1, so index 2 shows section 3.
        showChosen(c, answer->index + 1);
        break;
      case ShowSectionsAnswer::Mode::OneByOne:
        ShowSectionsOneByOne(c);
        break;
      case ShowSectionsAnswer::Mode::Together: {
        d.AllSectionsTogether = true;
        d.SectionMagnification = answer->scale;
        d.SectionAxesShown = answer->drawAxes;
        SectionContext sections = c.sections();
        makeSectionCurrent(sections, 1, 0);
        const auto on = barsOnScreen(s);
        // Here SectionBars takes the bars on screen whatever their section. Section 1 merely
        // serves as the number on view, since BuildSectionsMenu needs ShownSection above 0 to keep
        // the item checked. No parameter dialog opens in this mode.
        d.SectionBars.clear();
        for (std::size_t b = 0; b < on.size(); ++b)
          if (on[b]) d.SectionBars.push_back(static_cast<std::int32_t>(b + 1));
        showSection(c, 1);
        c.window.redraw();
        break;
      }
    }
  }
  c.window.EnableMainButtons(true, true);
}

// Steps through the sections by opening the parameter dialog for each one that has bars on screen.
// Cancelling the dialog makes EditSectionParameters clear OneByOneMode, which ends the loop: with
// three sections and a cancel at the second, the test for i = 3 fails.
void ShowSectionsOneByOne(SectionOrientationContext& c) {
  EditorState& s = c.state;
  CommandData& d = s.data;
  c.window.EnableMainButtons(false, false);
  if (c.window.prompterShown()) c.window.showPrompterTopic("Pokaż/Przekroje/Po kolei");
  d.AllSectionsTogether = false;
  d.OneByOneMode = true;
  const int count = s.store.header.sectionCount;
  for (int i = 1; i <= count && d.OneByOneMode; ++i) {
    SectionContext sections = c.sections();
    if (!makeSectionCurrent(sections, i, 0)) break;
    showSection(c, i);
    CollectSectionBars(s);
    if (d.SectionBars.empty()) continue;
    showWithDialog(c);
  }
  d.OneByOneMode = false;
  c.window.redraw();
  c.window.EnableMainButtons(true, true);
}

void StartSectionReadout(SectionOrientationContext& c) {
  EditorState& s = c.state;
  c.window.hidePickPanel();
  if (c.window.prompterShown()) c.window.showPrompterTopic("Przekrój/Odczyt");
  // The flag handed over here is the one EditSectionParameters reads to open its dialog as a
  // read-out.
  c.window.startPick({&s.flags.SectionReadoutPending, PickTarget::Elements, PickPurpose::Edit, SelectionTool::Window,
                      "Odczyt przekroju"});
  s.display.PokazPrz = true;
  c.window.setItemChecked(SectionItem::PokazPrz, true);
  c.window.EnableMainButtons(false, true);
  c.window.SetPickMenuItems(true);
  c.window.setFinishVisible(true);
  ModelStore& store = s.store;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), barsOnScreen(s)});
  c.window.redraw();
  c.window.drawPickMarks(true);
}

void FinishSectionReadoutPick(SectionOrientationContext& c) {
  EditorState& s = c.state;
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
  const auto& bars = s.store.BarTable();
  const auto& picked = s.pick.PickedItems;
  // The first picked bar alone decides the section. Bar numbers count from 1, so the range is
  // checked before it becomes an index; a bar with section 0 has none to read.
  if (picked.empty() || picked.front() < 1 || static_cast<std::size_t>(picked.front()) > bars.size()) return;
  const TBarRec& first = bars[static_cast<std::size_t>(picked.front() - 1)];
  if (first.section == 0) return;
  SectionContext sections = c.sections();
  // The bar's quarter turns go along so that the contours are read as the bar is turned; the other
  // showing commands pass 0.
  if (!makeSectionCurrent(sections, first.section, first.quarterTurns)) return;
  s.data.SectionBars = picked;
  showSection(c, first.section);
  showWithDialog(c);
  // The dialog leaves both button groups enabled; the main ones go off again after the read-out,
  // as StartSectionReadout had them.
  c.window.EnableMainButtons(false, true);
}

}  // namespace tarvo
