/*
 * Starts the model editor and the solver on the current job through one helper, which shows a
 * failed start to the user and returns false.
 */
#include "postra/core/lists/list_services.h"

namespace tarvo {

namespace {

bool start(ResultsContext& context, const ProgramStart& program) {
  // A startProgram set in the context takes the place of the detached start.
  const Status s = context.startProgram ? context.startProgram(program) : startDetached(program);
  if (s) return true;
  showError(context.ui, s.message(), "Sprawdź ustawienie \"Miejsce\"");
  return false;
}

}  // namespace

bool StartVavez(ResultsState& state, ResultsContext& context) {
  return start(context, {suiteProgram(state.InstallFolder, "vavez"), {state.JobPath.string()}, state.JobFolder});
}

bool StartKalkor(ResultsState& state, ResultsContext& context) {
  return start(context, {suiteProgram(state.InstallFolder, "kalkor"), {state.JobPath.string()}, state.JobFolder});
}


}  // namespace tarvo
