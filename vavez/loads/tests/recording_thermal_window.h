/*
 * Lets the temperature, shrinkage and tensioning commands run with prepared answers. Each of the
 * three dialogs has its own request list and its own queue, so answers for one kind need no
 * ordering against another. Shown menu items are kept as a set that follows the latest call for
 * each name.
 */
#pragma once
// A window that records what the temperature, shrinkage and tensioning
// commands ask of it and answers their dialogs from the test.

#include <deque>
#include <set>

#include "vavez/loads/tests/recording_load_window.h"
#include "vavez/loads/thermal_window.h"

namespace tarvo::test {

class RecordingThermalWindow : public RecordingLoadWindow, public ThermalWindow {
 public:
  using RecordingLoadWindow::RecordingLoadWindow;

  std::optional<ValueFieldAnswer> editValueField(const ValueFieldRequest& r) override {
    fieldRequests.push_back(r);
    return next(fieldAnswers);
  }
  std::optional<GradientAnswer> editGradient(const GradientRequest& r) override {
    gradientRequests.push_back(r);
    return next(gradientAnswers);
  }
  std::optional<TensioningTemplate> editTensioning(const TensioningTemplate& t) override {
    tensioningShown.push_back(t);
    return next(tensioningAnswers);
  }
  void setMenuItemVisible(std::string_view name, bool visible) override {
    if (visible) shownItems.emplace(name);
    else shownItems.erase(std::string(name));
  }
  // Reads checkedItems, which the test fills. The inherited setMenuItemChecked writes to `checks`,
  // so a tick set by a command does not show up here.
  bool menuItemChecked(std::string_view name) const override { return checkedItems.count(std::string(name)) > 0; }
  bool shown(const std::string& name) const { return shownItems.count(name) > 0; }

  std::vector<ValueFieldRequest> fieldRequests;
  std::deque<std::optional<ValueFieldAnswer>> fieldAnswers;
  std::vector<GradientRequest> gradientRequests;
  std::deque<std::optional<GradientAnswer>> gradientAnswers;
  std::vector<TensioningTemplate> tensioningShown;
  std::deque<std::optional<TensioningTemplate>> tensioningAnswers;
  std::set<std::string> shownItems, checkedItems;

 private:
  // Takes one answer from the front of a queue. An empty queue and a queued nullopt look the same
  // to the command, but only the second uses up an entry.
  template <typename T>
  static std::optional<T> next(std::deque<std::optional<T>>& answers) {
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};

}  // namespace tarvo::test
