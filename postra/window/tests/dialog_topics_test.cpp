// The prompter topics of the combination dialogs and of the scale window:
// each shows its topic when it opens and again on its "?".

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <functional>
#include <memory>

#include "platform/widgets/modal_dialog_driver.h"
#include "postra/window/t_form_atrybut.h"
#include "postra/window/t_form_nowy.h"
#include "postra/window/t_form_opis_obc.h"
#include "postra/window/t_form_skala_u.h"
#include "postra/window/t_form_warunek.h"
#include "postra/window/tests/set_dialog_job.h"

namespace tarvo::test {
namespace {

// Opens dialogs and clicks their help buttons while a results view made for the test records each
// prompter topic it is asked to show, with a flag that is false at opening and true on request.
// Both tests compare the whole record with exactly two entries, so a missing, repeated or swapped
// showing fails. The cases of a test share one job state and one context, so the record is cleared
// before each dialog is created.
struct TopicView : ResultsView {
  std::vector<std::pair<std::string, bool>> topics;  // topic, on request
  void showPrompterTopic(std::string_view topic, bool onRequest) override { topics.emplace_back(topic, onRequest); }
};

class DialogTopics : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is constructed.
    ensureApplication();
    s.open(3, 0, permanentRecords(3));
  }
  SetDialogJob s;
  TopicView view;
  // Declared last because members are initialised in declaration order and this initialiser uses
  // both s and view.
  ResultsContext context{s.run.settings, s.run.ui, view, {}};
};

TEST_F(DialogTopics, EachDialogShowsItsTopicWhenItOpensAndOnItsHelpButton) {
  using Make = std::function<std::unique_ptr<TarvoDialog>(ResultsState&, ResultsContext&)>;
  // Holds a factory because the constructors differ: TFormOpisObc takes an extra 2 and TFormNowy
  // an extra false.
  struct Case {
    const char* dialog;
    Make make;
    const char* help;  // object name of its "?"
    const char* topic;
  };
  const Case cases[] = {
      {"TFormWarunek", [](auto& st, auto& c) { return std::make_unique<TFormWarunek>(st, c); }, "ButtonPomoc",
       "Tabele wykluczeń"},
      {"TFormAtrybut", [](auto& st, auto& c) { return std::make_unique<TFormAtrybut>(st, c); }, "ButtonPomoc",
       "Atrybuty i mnożniki"},
      {"TFormOpisObc", [](auto& st, auto& c) { return std::make_unique<TFormOpisObc>(st, c, 2); }, "ButtonPomoc",
       "Mnożnik obciążenia"},
      {"TFormNowy", [](auto& st, auto& c) { return std::make_unique<TFormNowy>(st, c, false); }, "SpeedButtonHelp",
       "Wariant dodany/Definicja"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    view.topics.clear();
    std::unique_ptr<TarvoDialog> dialog = c.make(s.run.state, context);
    dialog->show();
    // findChild also matches derived classes, so the common base finds the button whichever button
    // class the dialog uses.
    auto* help = dialog->findChild<QAbstractButton*>(c.help);
    ASSERT_NE(help, nullptr);
    help->click();
    const std::vector<std::pair<std::string, bool>> wanted{{c.topic, false}, {c.topic, true}};
    EXPECT_EQ(view.topics, wanted);
  }
}

// The scale window opens on the topic of its mode; its "?" names the scale
// of the diagram shown.
TEST_F(DialogTopics, TheScaleWindowFollowsItsMode) {
  struct Case {
    const char* name;
    bool step, deflection, forces, stresses, subgrade;
    const char* opening;
    const char* help;
  };
  const Case cases[] = {
      {"step", true, false, false, false, false, "Odległość robocza", "Odległość robocza"},
      {"deflections", false, true, false, false, false, "Ugięcia/Skala", "Ugięcia/Skala"},
      {"forces", false, false, true, false, false, "Widok/Skala", "Siły wewnętrzne/Skala rzędnych"},
      {"stresses", false, false, false, true, false, "Widok/Skala", "Naprężenia/Skala rzędnych"},
      {"subgrade", false, false, false, false, true, "Widok/Skala", "Odpory/Skala rzędnych"},
      {"reactions", false, false, false, false, false, "Widok/Skala", "Widok/Skala"},
  };
  ResultsState& st = s.run.state;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.topics.clear();
    // All five flags are written on each pass because the state outlives the case: otherwise
    // StepDialogMode from "step" would still be set in "deflections". They are set before the form
    // is constructed, since the opening topic depends on them. The last row sets none and expects
    // the general topic both times.
    st.dialogs.StepDialogMode = c.step;
    st.modes.DeflectionMode = c.deflection;
    st.modes.ForceMode = c.forces;
    st.modes.StressMode = c.stresses;
    st.modes.SubgradeMode = c.subgrade;
    TFormSkalaU form(st, context);
    form.show();
    form.ButtonPomoc->click();
    const std::vector<std::pair<std::string, bool>> wanted{{c.opening, false}, {c.help, true}};
    EXPECT_EQ(view.topics, wanted);
  }
}

}  // namespace
}  // namespace tarvo::test
