// The prompter in the way of the side panel's menus and lists: with
// "Suflera" ticked, "Pokaż" shows its topic and then its menu, whose items
// still run and which leaves "Suflera" as it was; and the list windows that
// have no topic of their own when they open answer "?" with one.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "common/ui/prompter_window.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/readouts/show_readouts.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/window/chart_windows.h"
#include "postra/window/mode_commands.h"
#include "postra/window/panel_commands.h"
#include "postra/window/pick_commands.h"
#include "postra/window/t_form_wyniki.h"
#include "postra/window/t_form_wykres.h"
#include "postra/window/tests/installed_prompter_fixture.h"
#include "tests/support/postra/chart_jobs.h"

namespace tarvo::test {
namespace {

// The caption and text of a help window, closed with "Zamknij".
struct SeenHelp {
  QString caption;
  QStringList lines;
};
DialogAnswer readAndCloseHelp(std::vector<SeenHelp>& seen) {
  return [&seen](QDialog& d) {
    auto* help = dynamic_cast<TFormHelp*>(&d);
    ASSERT_NE(help, nullptr) << d.windowTitle().toStdString();
    SeenHelp h{help->windowTitle(), {}};
    for (int i = 0; i < help->ListBoxHelp->count(); ++i) h.lines << help->ListBoxHelp->item(i)->text();
    seen.push_back(h);
    help->ButtonOk->click();
  };
}

// A popup menu's item picked as the user picks it: a click on its place.
void pickFromMenu(QMenu& menu, QAction& item) {
  const QRect place = menu.actionGeometry(&item);
  ASSERT_TRUE(place.isValid()) << item.objectName().toStdString();
  // As a user does: the mouse goes over the item, then clicks it.
  QTest::mouseMove(&menu, place.center());
  QTest::mouseClick(&menu, Qt::LeftButton, {}, place.center());
}

class PrompterMenus : public InstalledPrompterFixture {
 protected:
  void SetUp() override {
    InstalledPrompterFixture::SetUp();
    if (HasFatalFailure()) return;
    openWithThePrompterOn();
  }
};

// The menu comes up after the topic at the button's click, an item picked
// from it starts its command, and "Suflera" stays ticked throughout.
TEST_F(PrompterMenus, PokazShowsItsTopicThenItsMenuWhoseItemsRun) {
  std::vector<SeenHelp> seen;
  ModalDialogScript script;
  script.then(readAndCloseHelp(seen));  // "Sufler: Pokaż"
  script.then(readAndCloseHelp(seen));  // "Sufler: Pokaż/Miejsca max"
  QToolButton* pokaz = w->SpeedButtonPokaz;
  const QPoint buttonCentre = pokaz->mapToGlobal(pokaz->rect().center());
  QCursor::setPos(buttonCentre);
  pokaz->click();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Sufler: Pokaż");
  EXPECT_EQ(seen[0].lines, prompterTopicText(resultsPrompterFile(), "Pokaż"));

  QMenu* menu = w->commands().PopupMenuPokaz;
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu; }, 5000));
  EXPECT_TRUE(menu->isVisible());
  QAction* suflera = w->findChild<QAction*>("Suflera");
  EXPECT_TRUE(suflera->isChecked());

  // "Suflera" is the menu's first item: a menu that stood unseen under the
  // window took the next click on the button as a pick of it.
  QAction* places = w->findChild<QAction*>("MiejscaMax");
  ASSERT_TRUE(places && places->isVisible() && places->isEnabled());
  const bool placesBefore = places->isChecked();
  pickFromMenu(*menu, *places);
  QApplication::processEvents();
  EXPECT_FALSE(menu->isVisible());
  EXPECT_NE(places->isChecked(), placesBefore);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].caption, "Sufler: Pokaż/Miejsca max");
  EXPECT_TRUE(state.options.prompterChecked);
  EXPECT_TRUE(suflera->isChecked());
  EXPECT_EQ(script.unanswered(), QStringList{});
}

// "Dane o iteracjach" of "Różne": a list with no topic on opening whose
// "?" explains it.
TEST_F(PrompterMenus, TheIterationListAnswersItsQuestionMark) {
  std::vector<SeenHelp> seen;
  ModalDialogScript script;
  bool helpShown = false;
  script.then([&](QDialog& list) {
    EXPECT_EQ(list.windowTitle(), "Dane o iteracjach");
    auto* question = list.findChild<QToolButton*>("SpeedButtonHelp");
    ASSERT_NE(question, nullptr);
    helpShown = question->isVisible();
    if (helpShown) question->click();
    pressButton(list, "ButtonOK");
  });
  script.then(readAndCloseHelp(seen));
  w->modes().modeButtonClick(ResultMenu::Misc, false);
  QApplication::processEvents();
  QAction* iterations = w->modes().action(ResultMenu::Misc, ModeItem::DaneOIteracjach);
  ASSERT_TRUE(iterations && iterations->isEnabled());
  iterations->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(helpShown);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Porada: Dane o iteracjach");
  const QStringList text = prompterTopicText(resultsPrompterFile(), "Dane o iteracjach");
  EXPECT_FALSE(text.isEmpty());
  EXPECT_EQ(seen[0].lines, text);
}

// The chart window's "Lista" of an influence line, whose "?" explains the
// ordinates.
TEST_F(PrompterMenus, TheInfluenceLineListAnswersItsQuestionMark) {
  w.reset();
  state = ResultsState();
  ASSERT_EQ(computedMovingLoadBeam(dir.path()).outcome.end, RunEnd::Computed);
  w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / "RUCHOME.PRS").string());
  w->show();
  ASSERT_TRUE(state.stage2Done);
  state.options.fullMenu = true;
  setPickTolerance(state, 0.01);
  {
    ModalDialogScript cases;
    cases.thenPress("ButtonOK");
    w->modes().modeButtonClick(ResultMenu::Deflections, false);
    w->modes().itemClick(ResultMenu::Deflections, ModeItem::LinieWplywu);
    ASSERT_EQ(cases.remaining(), 0u);
  }
  const ScreenPoint p = pickScreenPoint(state, static_cast<std::size_t>(state.model.calcNodeOf(5)));
  w->picks().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x, p.y);
  w->picks().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x, p.y);
  TFormWykres* chart = openChartWindow(*w);
  ASSERT_NE(chart, nullptr);

  std::vector<SeenHelp> seen;
  ModalDialogScript script;
  script.then([&](QDialog& list) {
    auto* question = list.findChild<QToolButton*>("SpeedButtonHelp");
    ASSERT_TRUE(question && question->isVisible());
    question->click();
    pressButton(list, "ButtonOK");
  });
  script.then(readAndCloseHelp(seen));
  chart->SpeedButtonListaClick();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Porada: Linia wpływu/Lista");
  EXPECT_EQ(seen[0].lines, prompterTopicText(resultsPrompterFile(), "Linia wpływu/Lista"));
  chart->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace tarvo::test
