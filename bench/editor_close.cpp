// The editor's "Zamknij" on a real job, as the program runs it: the same
// start as the `vavez` program, then, once the window is up, a click on
// "Zamknij". The monotonic time of the click goes to stdout, so a timer
// outside (bench/editor_close.py) measures from the click until the process
// has ended; the end of the editor's run (its event loop and its window)
// is printed too.
//
//   editor_close [--changed] <job path without extension>
//
// --changed marks the model changed before the click, so the close writes
// the model's files as it does after an edit.

#include <QApplication>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "vavez/app/editor_program.h"

namespace {

long long monotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void stamp(const char* what) {
  std::printf("%s %lld\n", what, monotonicNs());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<std::string> arguments;
  bool changed = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--changed")
      changed = true;
    else
      arguments.push_back(a);
  }
  if (arguments.size() != 1) {
    std::fprintf(stderr, "usage: editor_close [--changed] <job path without extension>\n");
    return 2;
  }
  int toolkitArgc = 1;
  QApplication app(toolkitArgc, argv);
  const int status = tarvo::runEditor(app, arguments, [changed](tarvo::TFormDane& window) {
    QTimer::singleShot(0, &window, [&window, changed] {
      if (changed) window.state.store.setModelChanged();
      stamp("click");
      window.SpeedButtonZamknij->click();
    });
  });
  stamp("run-ended");
  return status;
}
