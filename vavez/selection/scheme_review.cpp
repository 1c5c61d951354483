// Scheme review, the scheme-number read-out and the dialogs of the show menu.

#include "vavez/selection/scheme_review.h"

#include <charconv>
#include <string_view>

#include "jobfiles/bound_files.h"

namespace tarvo {

namespace {

// Self-weight, a rotation or one of the loads the sums take in: the only
// schemes whose resultant means something to the user.
bool holdsSummedLoads(const TLoadSchemeRec& r) {
  const bool weight = r.gravity[0] != 0 || r.gravity[1] != 0 || r.gravity[2] != 0;
  const bool kinds = r.hasLoadKind(LoadKind::MovingForces) || r.hasLoadKind(LoadKind::NodalForces) ||
                     r.hasLoadKind(LoadKind::BarLineLoads) || r.hasLoadKind(LoadKind::PlateLineLoads) ||
                     r.hasLoadKind(LoadKind::PressureLoads) || r.forcesFromFile != 0;
  return weight || kinds || r.rotationSpeed > 0 || r.angularAcceleration > 0;
}

// A dialog opened with the main buttons off, which come back whatever the
// dialog's answer.
void modalDialog(SelectionContext& c, const std::function<void()>& dialog) {
  c.window.EnableMainButtons(false, false);
  if (dialog) dialog();
  c.window.EnableMainButtons(true, true);
}

}  // namespace

std::int32_t schemeMenuItemNumber(const SchemeMenuItem& item) {
  if (item.number) return *item.number;
  std::string caption = item.caption;
  if (const auto amp = caption.find('&'); amp != std::string::npos) caption.erase(amp, 1);
  const std::string_view digits = std::string_view(caption).substr(0, caption.find('.'));
  std::int32_t n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc{} || end != digits.data() + digits.size()) return 0;
  return n;
}

void ShowSchemeLoads(SelectionContext& c, const SchemeMenuItem& item) {
  EditorState& s = c.state;
  const std::int32_t n = schemeMenuItemNumber(item);
  if (n < 1) return;  // an item without a scheme number names no scheme
  s.data.CurrentScheme = n;
  c.window.showSchemeStepper(s.store.header.schemeCount > 1);
  if (s.loadServices.SelectScheme) s.loadServices.SelectScheme(n, false);
  if (s.loadServices.ShowSchemeCaption) s.loadServices.ShowSchemeCaption();
  if (holdsSummedLoads(s.scheme.CurrentSchemeRecord) && s.loadServices.SumSchemeLoads) {
    s.data.SchemeLoadSums = s.loadServices.SumSchemeLoads();
    if (s.loadServices.ShowSchemeLoadSums) (void)s.loadServices.ShowSchemeLoadSums(s.data.SchemeLoadSums);
    const std::string line = s.pick.CurrentPrompt;
    c.window.showPrompt(line);
  }
  if (c.window.prompterShown()) c.window.showPrompterTopic("Pokaż/Obciążenia");
}

void StartSchemeNumberReadout(SelectionContext& c, const SchemeMenuItem& item) {
  EditorState& s = c.state;
  const std::int32_t group = schemeMenuItemNumber(item);
  std::vector<DistributionSchemeEntry>& list = s.scheme.DistributionSchemeList;
  list.clear();
  const JobFiles& job = s.store.job;
  if (s.store.header.schemeCount > 0 && job.exists(files::kWAR.extension())) {
    auto schemes = job.readFirstRequired(files::kWAR, s.store.header.schemeCount);
    if (!schemes) {
      showError(c.ui, schemes.message());
      return;
    }
    for (std::size_t k = 0; k < schemes->size(); ++k)
      if ((*schemes)[k].group == group)
        list.push_back({static_cast<std::int32_t>(k + 1), group, (*schemes)[k].name});
  }
  c.window.EnableMainButtons(false, false);
  const bool ok = s.loadServices.TFormObcRazem && s.loadServices.TFormObcRazem();
  if (!ok) {
    list.clear();
    c.window.EnableMainButtons(true, true);
    return;
  }
  s.flags.SchemeNumberReadoutPending = true;
  s.pick.PickActive = true;
  s.pending.PromptShown = true;
  s.pending.ReadoutMode = true;
  s.pick.PickElements = true;
  s.display.tool = SelectionTool::Window;
  c.window.checkSelectionTool(static_cast<int>(SelectionTool::Window));
  c.window.setFinishVisible(true);
  c.window.setDrawButtonEnabled(true);
  s.pickData.ReadoutMarks.clear();
  c.window.showPrompt("Odczyt numerów schematów - wybierz miejsca");
  ModelStore& store = s.store;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), store.BarVisible()});
  c.window.updateSketchMarks();
}

void ShowAxesAndLevels(SelectionContext& c) { modalDialog(c, c.state.geometryServices.TFormOsiePoz); }

void ShowSchemeComposition(SelectionContext& c) { modalDialog(c, c.state.loadServices.TFormListaObc); }

}  // namespace tarvo
