#pragma once
// How library code talks to the user without knowing about windows. The
// programs pass a GUI implementation (the message box); tests pass a script.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// Title words and button captions of the messages.
inline constexpr std::string_view kTitleError = "BŁĄD";
inline constexpr std::string_view kTitleWarning = "UWAGA";
inline constexpr std::string_view kTitleQuestion = "PYTANIE";
inline constexpr std::string_view kTitleInformation = "INFORMACJA";
inline constexpr std::string_view kButtonOK = "OK";
inline constexpr std::string_view kButtonYes = "Tak";
inline constexpr std::string_view kButtonNo = "Nie";

struct UserMessage {
  std::string title;          // one of the title words above
  std::string text;
  std::string secondLine;     // empty for none
  std::string okCaption;      // the confirming button
  std::string secondCaption;  // empty when there is no second button
  bool operator==(const UserMessage&) const = default;
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // Shows the message and waits; true when the confirming button was pressed,
  // false for the second button or when the message was closed.
  virtual bool showMessage(const UserMessage& message) = 0;
};

// The usual forms.
void showError(UserInterface& ui, std::string_view text, std::string_view secondLine = {});
void showWarning(UserInterface& ui, std::string_view text, std::string_view secondLine = {});
void showInformation(UserInterface& ui, std::string_view text, std::string_view secondLine = {});
// "PYTANIE" with "Tak" confirming and "Nie" as the second button.
bool askQuestion(UserInterface& ui, std::string_view text, std::string_view secondLine = {});

// The messages of work that may be done again (a read of a job run once
// more because another program committed files meanwhile): one-button
// messages are kept until show() gives them to `user` in order, or clear()
// drops them with the work that said them. A question goes to the user at
// once, as its answer cannot wait.
class HeldUserInterface final : public UserInterface {
 public:
  explicit HeldUserInterface(UserInterface& user) : user_(user) {}
  bool showMessage(const UserMessage& message) override;
  void clear() { held_.clear(); }
  void show();

 private:
  UserInterface& user_;
  std::vector<UserMessage> held_;
};

// For tests: records every message and answers from a script. A message with
// one button is confirmed without an answer in the script; a message with two
// buttons takes the next scripted answer, or, when none is left, is counted
// as unanswered and gets false.
class ScriptedUserInterface : public UserInterface {
 public:
  ScriptedUserInterface() = default;
  explicit ScriptedUserInterface(std::initializer_list<bool> answers) : answers_(answers) {}

  bool showMessage(const UserMessage& message) override;

  void addAnswer(bool confirm) { answers_.push_back(confirm); }
  const std::vector<UserMessage>& messages() const { return messages_; }
  std::size_t unansweredQuestions() const { return unanswered_; }
  std::size_t answersLeft() const { return answers_.size(); }

 private:
  std::deque<bool> answers_;
  std::vector<UserMessage> messages_;
  std::size_t unanswered_ = 0;
};

}  // namespace tarvo
