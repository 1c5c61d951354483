#include "vavez/geometry/variable_structure.h"

#include "common/picture/view_state.h"
#include "jobfiles/bound_files.h"

namespace tarvo {

namespace {

// .ZME's records are read and written as .ZMB's: both are (element, scheme).
std::vector<TSwitchedBarRec> asBars(const std::vector<TSwitchedElementRec>& records) {
  std::vector<TSwitchedBarRec> out;
  for (const TSwitchedElementRec& r : records) out.push_back({r.element, r.scheme});
  return out;
}
std::vector<TSwitchedElementRec> asElements(const std::vector<TSwitchedBarRec>& records) {
  std::vector<TSwitchedElementRec> out;
  for (const TSwitchedBarRec& r : records) out.push_back({r.bar, r.scheme});
  return out;
}

// The file's records; none when there is no file.
template <typename T>
Result<std::vector<T>> recordsOf(const JobFiles& job, const JobFile<T>& file) {
  if (!job.exists(file.extension())) return std::vector<T>{};
  return job.readAll(file);
}

}  // namespace

std::vector<TSwitchedBarRec> switchedRecords(const std::vector<std::uint8_t>& marks, std::int32_t scheme,
                                             const std::vector<TSwitchedBarRec>& kept) {
  std::vector<TSwitchedBarRec> out;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i] != 0) out.push_back({static_cast<std::int32_t>(i + 1), scheme});
  for (const TSwitchedBarRec& r : kept)
    if (r.scheme != scheme) out.push_back(r);
  return out;
}

bool VariableStructureCommands::planeElements() const {
  return static_cast<int>(s_.store.modelKind()) >= static_cast<int>(ModelKind::Axisymmetric);
}

std::vector<std::uint8_t>& VariableStructureCommands::marks() {
  std::vector<std::uint8_t>& m = planeElements() ? s_.scheme.SchemeElementsOff : s_.data.BarSwitchedOffInScheme;
  const std::int32_t count = planeElements() ? s_.store.header.planeElementCount
                                             : static_cast<std::int32_t>(s_.store.BarTable().size());
  if (!m.empty() && m.size() < static_cast<std::size_t>(count)) m.resize(static_cast<std::size_t>(count), 0);
  return m;
}

void VariableStructureCommands::startPick(bool* flag, bool switchedOff, const char* prompt) {
  ModelStore& store = s_.store;
  if (!planeElements()) {
    const std::vector<std::uint8_t>& off = marks();
    const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
    std::vector<std::uint8_t> pickable(store.BarTable().size(), 0);
    for (std::size_t b = 0; b < pickable.size(); ++b) {
      const bool isOff = b < off.size() && off[b] != 0;
      pickable[b] = switchedOff ? isOff
                                : !isOff && IsBarOnScreen(s_.view, tables, s_.view.area.width, s_.view.area.height,
                                                          static_cast<std::int32_t>(b + 1));
    }
    store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), std::move(pickable)});
  }
  StartPick(s_, pick_, {flag, PickTarget::Elements, PickPurpose::Edit, SelectionTool::Window, prompt});
  // The marks belong to the current scheme: it must not change meanwhile.
  if (s_.loadServices.SetLoadsToolbarState) s_.loadServices.SetLoadsToolbarState(0);
  w_.EnableMainButtons(false, false);
  w_.SetPickMenuItems(true);
  w_.setFinishVisible(true);
  s_.display.PokazIkonyPodpor = true;
  w_.setMenuItemChecked("PokazIkonyPodpor", true);
  w_.checkSelectionTool(static_cast<int>(SelectionTool::Window));
  if (!planeElements()) w_.drawElementPickMarks();
  w_.redraw();
}

void VariableStructureCommands::StartSwitchOffElements() {
  startPick(&s_.flags.SwitchOffElementsPending, false, "Wybierz zbędne elementy");
}

void VariableStructureCommands::StartRestoreElements() {
  startPick(&s_.flags.RestoreElementsPending, true, "Wybierz potrzebne elementy");
}

void VariableStructureCommands::mark(std::uint8_t value) {
  if (s_.selectionServices.ApplySelectionTool) s_.selectionServices.ApplySelectionTool();
  if (s_.pick.PickedItems.empty()) return;
  std::vector<std::uint8_t>& m = marks();
  if (m.empty())
    m.assign(static_cast<std::size_t>(planeElements() ? s_.store.header.planeElementCount
                                                      : static_cast<std::int32_t>(s_.store.BarTable().size())),
             0);
  std::vector<std::uint8_t> pickable = s_.store.BarPickable();
  for (std::int32_t e : s_.pick.PickedItems) {
    if (e < 1 || static_cast<std::size_t>(e) > m.size()) continue;
    m[static_cast<std::size_t>(e - 1)] = value;
    if (!planeElements() && static_cast<std::size_t>(e) <= pickable.size()) pickable[static_cast<std::size_t>(e - 1)] = 0;
  }
  if (!planeElements()) {
    ModelStore& store = s_.store;
    store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), std::move(pickable)});
  }
  w_.redraw();
}

void VariableStructureCommands::MarkElementsSwitchedOff() { mark(1); }
void VariableStructureCommands::MarkElementsSwitchedOn() { mark(0); }

void VariableStructureCommands::SaveSwitchedOffElements() {
  const JobFiles& job = s_.store.job;
  const std::int32_t scheme = s_.data.CurrentScheme;
  const bool plane = planeElements();
  const std::vector<std::uint8_t>& m = marks();
  Status st = Status::ok();
  // What was never marked is left as the file has it.
  if (!m.empty()) {
    if (!plane) {
      auto kept = recordsOf(job, files::kZMB);
      st = kept ? job.typed(files::kZMB).rewrite(switchedRecords(m, scheme, *kept)) : kept.status();
    } else {
      auto kept = recordsOf(job, files::kZME);
      st = kept ? job.typed(files::kZME).rewrite(asElements(switchedRecords(m, scheme, asBars(*kept))))
                : kept.status();
    }
  }
  if (!st) showError(ui_, st.message());
  s_.flags.SwitchOffElementsPending = s_.flags.RestoreElementsPending = false;
  if (s_.loadServices.SetLoadsToolbarState) s_.loadServices.SetLoadsToolbarState(1);
}

void VariableStructureCommands::RestoreElementsInScheme() {
  if (w_.prompterShown()) w_.showPrompterTopic("Pzrywróć elementy");
  if (!askQuestion(ui_, "Przywrócić stałą strukture modelu?", "Tylko w tym schemacie")) return;
  const JobFiles& job = s_.store.job;
  const std::int32_t scheme = s_.data.CurrentScheme;
  Status st = Status::ok();
  if (planeElements()) {
    s_.scheme.SchemeElementsOff.clear();
    if (job.exists("ZME")) {
      auto kept = job.readAll(files::kZME);
      st = kept ? job.typed(files::kZME).rewrite(asElements(switchedRecords({}, scheme, asBars(*kept))))
                : kept.status();
    }
  } else {
    s_.data.BarSwitchedOffInScheme.clear();
    if (job.exists("ZMB")) {
      auto kept = job.readAll(files::kZMB);
      st = kept ? job.typed(files::kZMB).rewrite(switchedRecords({}, scheme, *kept)) : kept.status();
    }
  }
  if (!st) showError(ui_, st.message());
  w_.redraw();
}

void VariableStructureCommands::ClearVariableStructure() {
  if (w_.prompterShown()) w_.showPrompterTopic("Stały układ elementów");
  if (askQuestion(ui_, "Usunąć zmienną strukturę modelu?")) {
    s_.data.BarSwitchedOffInScheme.clear();
    s_.scheme.SchemeElementsOff.clear();
    const JobFiles& job = s_.store.job;
    for (const char* extension : {"ZMB", "ZMC", "ZME"})
      if (job.exists(extension))
        if (Status st = job.remove(extension); !st) showError(ui_, st.message());
  }
  w_.redraw();
}

}  // namespace tarvo
