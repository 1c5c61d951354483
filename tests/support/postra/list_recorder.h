#pragma once
// A results state of its own with a view that records the list windows a
// command opens instead of showing them, for the tests of the list
// commands on hand-written result files.

#include <string>
#include <vector>

#include "tests/support/postra/results_fixture.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {

struct ListWindowRecorder : ResultsView {
  bool showResultList(const ResultListRequest& request) override {
    titles.push_back(request.caption);
    numberShown = request.numberBoxShown;
    return answer;
  }
  std::vector<std::string> titles;
  bool numberShown = true;
  bool answer = false;  // "Anuluj": the buffers stay as filled
};

struct RecordedLists {
  TempFolder dir;
  ResultsState s;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  ListWindowRecorder view;
  ResultsContext context{settings, ui, view, {}};
};

}  // namespace tarvo::test
