#pragma once
// A program that waits for another takes no command meanwhile: while a
// UserInputBlock lives, the user's clicks, keys, shortcuts, wheel turns,
// context menus, drops and window closes reach none of the program's
// windows, which are still painted and whose timers still run. So nothing
// the user does can start a command, turn buttons back on, or end the
// program under the program it waits for.

#include <memory>

class QObject;

namespace tarvo {

class UserInputBlock {
 public:
  UserInputBlock();
  ~UserInputBlock();
  UserInputBlock(const UserInputBlock&) = delete;
  UserInputBlock& operator=(const UserInputBlock&) = delete;

 private:
  std::unique_ptr<QObject> filter_;
};

}  // namespace tarvo
