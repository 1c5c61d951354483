// The results program as its own tests run it, with nobody at the screen:
// `postra_logged <log> <job>` appends each message to <log> as one line
// ("title text / second line") and takes it as confirmed. Built for the
// tests only; the shipped program shows message boxes.

#include <fstream>
#include <string>

#include "common/core/user_interface.h"
#include "postra/window/postra_program.h"

namespace {

class LoggedMessages : public tarvo::UserInterface {
 public:
  explicit LoggedMessages(std::string path) : path_(std::move(path)) {}
  bool showMessage(const tarvo::UserMessage& m) override {
    std::ofstream(path_, std::ios::app) << m.title << ' ' << m.text
                                        << (m.secondLine.empty() ? "" : " / " + m.secondLine) << '\n';
    return true;
  }

 private:
  std::string path_;
};

}  // namespace

int main(int argc, char* argv[]) {
  tarvo::PostraProgram program(argc, argv);
  const QStringList arguments = program.arguments();
  if (arguments.isEmpty()) return 2;
  LoggedMessages logged(arguments[0].toStdString());
  return program.run(logged, arguments.size() > 1 ? arguments[1].toStdString() : std::string());
}
