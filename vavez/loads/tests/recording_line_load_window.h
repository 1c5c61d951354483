/*
 * Extends the general recording window with the line-load dialogs, so one object serves both the
 * force and the line-load commands. Type dialogs draw on a queue of prepared answers, while the
 * pressure and replacement dialogs give one fixed answer as often as they are asked.
 */
#pragma once
// A window that records what the line-load commands ask of it and answers
// their dialogs from the test.

#include <deque>

#include "vavez/loads/line_load_window.h"
#include "vavez/loads/tests/recording_load_window.h"

namespace tarvo::test {

class RecordingLineLoadWindow : public RecordingLoadWindow, public LineLoadWindow {
 public:
  using RecordingLoadWindow::RecordingLoadWindow;

  // The line-load and the ice dialog share one request list and one answer queue, so a test using
  // both queues the answers in the order of the calls.
  std::optional<TLineLoadTypeRec> editLineLoadType(const LineTypeDialogRequest& r) override { return answer(r); }
  std::optional<TLineLoadTypeRec> editIceType(const LineTypeDialogRequest& r) override { return answer(r); }
  std::optional<PressureSettings> editPressure(const PressureSettings& settings, ModelKind) override {
    pressureShown = settings;
    return pressureAnswer;
  }
  std::optional<LineLoadReplaceChoice> chooseLineLoadReplacement(const std::vector<std::string>& lines) override {
    replaceLines = lines;
    return replaceChoice;
  }
  void applyLineLoadMenu(const LineLoadMenu& m) override { menu = m; }
  void setMenuItemVisible(std::string_view name, bool visible) override {
    // Holds shown items as well as hidden ones: the suffix is + for shown and - for hidden.
    hiddenItems.emplace_back(std::string(name) + (visible ? "+" : "-"));
  }
  // Looks at the last applied menu and not at hiddenItems; a name the menu does not list counts as
  // hidden.
  bool shown(const std::string& name) const {
    for (const auto& [item, visible] : menu.shown)
      if (item == name) return visible;
    return false;
  }

  std::vector<LineTypeDialogRequest> typeRequests;
  std::deque<std::optional<TLineLoadTypeRec>> typeAnswers;
  std::optional<PressureSettings> pressureShown, pressureAnswer;
  std::vector<std::string> replaceLines;
  std::optional<LineLoadReplaceChoice> replaceChoice;
  LineLoadMenu menu;
  std::vector<std::string> hiddenItems;

 private:
  std::optional<TLineLoadTypeRec> answer(const LineTypeDialogRequest& r) {
    typeRequests.push_back(r);
    if (typeAnswers.empty()) return std::nullopt;
    auto a = typeAnswers.front();
    typeAnswers.pop_front();
    return a;
  }
};

}  // namespace tarvo::test
