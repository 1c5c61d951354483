#include "common/core/user_interface.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(ScriptedUserInterface, RecordsMessagesAndAnswersQuestionsFromTheScript) {
  ScriptedUserInterface ui{true, false};
  showError(ui, "Brak pliku: ", "JOB.PRS");
  EXPECT_TRUE(askQuestion(ui, "Przerwać obliczenia?"));
  EXPECT_FALSE(askQuestion(ui, "Brak podparcia poziomego", "Kontynuować?"));
  EXPECT_FALSE(askQuestion(ui, "Usunąć odczytane współrzędne"));  // script used up
  ASSERT_EQ(ui.messages().size(), 4u);
  EXPECT_EQ(ui.messages()[0], (UserMessage{"BŁĄD", "Brak pliku: ", "JOB.PRS", "OK", ""}));
  EXPECT_EQ(ui.messages()[2], (UserMessage{"PYTANIE", "Brak podparcia poziomego", "Kontynuować?", "Tak", "Nie"}));
  EXPECT_EQ(ui.unansweredQuestions(), 1u);
  EXPECT_EQ(ui.answersLeft(), 0u);
}

}  // namespace
}  // namespace tarvo
