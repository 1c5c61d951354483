#include "message_box_user_interface.h"

namespace tarvo {

bool MessageBoxUserInterface::showMessage(const UserMessage& m) {
  return ShowMessageBox(context_, QString::fromStdString(m.title), QString::fromStdString(m.text),
                        QString::fromStdString(m.secondLine), QString::fromStdString(m.okCaption),
                        QString::fromStdString(m.secondCaption));
}

}  // namespace tarvo
