// The results program: one window on the computed job named on the command
// line, its messages in message boxes over it.

#include "common/ui/message_box_user_interface.h"
#include "postra/window/postra_program.h"

int main(int argc, char* argv[]) {
  tarvo::PostraProgram program(argc, argv);
  tarvo::MessageBoxUserInterface boxes({tarvo::SuiteProgram::Postra, &program.settings(), nullptr});
  const QStringList arguments = program.arguments();
  return program.run(boxes, arguments.isEmpty() ? std::string() : arguments.first().toStdString(),
                     [&boxes](QWidget& window) { boxes.setOwner(&window); });
}
