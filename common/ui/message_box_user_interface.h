#pragma once
// Library code's messages shown with the message box of the running program.

#include "common/core/user_interface.h"
#include "common/ui/message_box.h"

namespace tarvo {

class MessageBoxUserInterface : public UserInterface {
 public:
  explicit MessageBoxUserInterface(MessageBoxContext context) : context_(context) {}
  bool showMessage(const UserMessage& message) override;
  void setOwner(QWidget* owner) { context_.owner = owner; }

 private:
  MessageBoxContext context_;
};

}  // namespace tarvo
