#include "user_interface.h"

namespace tarvo {

namespace {

void showOne(UserInterface& ui, std::string_view title, std::string_view text, std::string_view secondLine) {
  ui.showMessage({std::string(title), std::string(text), std::string(secondLine), std::string(kButtonOK), ""});
}

}  // namespace

void showError(UserInterface& ui, std::string_view text, std::string_view secondLine) {
  showOne(ui, kTitleError, text, secondLine);
}

void showWarning(UserInterface& ui, std::string_view text, std::string_view secondLine) {
  showOne(ui, kTitleWarning, text, secondLine);
}

void showInformation(UserInterface& ui, std::string_view text, std::string_view secondLine) {
  showOne(ui, kTitleInformation, text, secondLine);
}

bool askQuestion(UserInterface& ui, std::string_view text, std::string_view secondLine) {
  return ui.showMessage({std::string(kTitleQuestion), std::string(text), std::string(secondLine),
                         std::string(kButtonYes), std::string(kButtonNo)});
}

bool HeldUserInterface::showMessage(const UserMessage& message) {
  if (!message.secondCaption.empty()) return user_.showMessage(message);
  held_.push_back(message);
  return true;
}

void HeldUserInterface::show() {
  const std::vector<UserMessage> held = std::move(held_);
  held_.clear();
  for (const UserMessage& m : held) user_.showMessage(m);
}

bool ScriptedUserInterface::showMessage(const UserMessage& message) {
  messages_.push_back(message);
  if (message.secondCaption.empty()) return true;
  if (answers_.empty()) {
    ++unanswered_;
    return false;
  }
  bool answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace tarvo
