#include "vavez/core/job_opening.h"

#include <string>
#include <vector>

namespace tarvo {

namespace {

bool readHeader(ModelStore& store, const Settings& settings) {
  auto header = readJobHeader(store.job.path("OGL"));
  if (!header) return false;
  store.header = *header;
  applyEditorOpenDefaults(store.header, headerDefaultsFromSettings(settings));
  return true;
}

// The messages of a loading, held until it ends: a loaded job shows them
// in order, while a damaged one is answered with the one message of a
// destroyed job, which names where its first fault lies.
class HeldMessages : public UserInterface {
 public:
  bool showMessage(const UserMessage& message) override {
    held_.push_back(message);
    return true;
  }
  void showTo(UserInterface& ui) const {
    for (const UserMessage& m : held_) ui.showMessage(m);
  }
  // The file and record of the first error; empty when no error named one.
  std::string firstFault() const {
    for (const UserMessage& m : held_)
      if (m.title == kTitleError) return m.secondLine.empty() ? m.text : m.secondLine;
    return {};
  }

 private:
  std::vector<UserMessage> held_;
};

}  // namespace

OpenOutcome OpenJobModel(ModelStore& store, const Settings& settings, UserInterface& ui, TimedBackupState& backup,
                         const Clock& clock, const JobLoadServices& services) {
  if (Status s = checkJobNameLength(store.job); !s) {
    showError(ui, kJobNotWritten, s.message());
    return OpenOutcome::NotWritable;
  }
  if (!readHeader(store, settings)) {
    showError(ui, "Nie ma takiego zadania");
    return OpenOutcome::NoSuchJob;
  }
  const bool hasCopy = AutoPackExists(store.job);
  bool load = store.header.nodeCount > 0;
  if (hasCopy) {
    load = true;
    if (askQuestion(ui, "Odzyskać poprzedni model?")) {
      if (Status s = RestoreAutoPack(backup, store.job, clock); !s) {
        showError(ui, s.message());
        return OpenOutcome::Destroyed;
      }
      if (!readHeader(store, settings)) {
        showError(ui, "Nie ma takiego zadania");
        return OpenOutcome::NoSuchJob;
      }
    }
  }
  if (load) {
    HeldMessages held;
    const LoadOutcome loaded = LoadJobModel(store, held, services);
    if (loaded.end != LoadEnd::Damaged) held.showTo(ui);
    if (loaded.end == LoadEnd::NotWritten) return OpenOutcome::NotWritable;
    if (!loaded) {
      const std::string fault = held.firstFault();
      showError(ui, "Zadanie zniszczone", fault.empty() ? "Trzeba go usunąć" : fault);
      return OpenOutcome::Destroyed;
    }
  }
  // A copy left behind would be offered again at the next opening and could
  // bring back an older model, so a failed delete is reported.
  if (hasCopy) {
    if (Status s = DeleteAutoPack(store.job); !s) showError(ui, s.message());
  }
  if (!load)
    store.countsAtOpen = {store.header.nodeCount, store.header.barCount, store.header.planeElementCount,
                          store.header.supportCount};
  return OpenOutcome::Opened;
}

}  // namespace tarvo
