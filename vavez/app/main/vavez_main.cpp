// The model editor: one main window on the job named on the command line.

#include "platform/core/command_line.h"
#include "platform/widgets/program_application.h"
#include "vavez/app/editor_program.h"

int main(int argc, char* argv[]) {
  // The job is taken before the toolkit sees the command line: it would
  // take a job named like one of its options for itself.
  const std::vector<std::string> arguments = tarvo::ownArguments(argc, argv);
  int toolkitArgc = 1;
  tarvo::ProgramApplication app(toolkitArgc, argv);
  return tarvo::runEditor(app, arguments);
}
