/*
 * Runs the results window on a small solved job named RAMA and checks what it does to the shared
 * state, the recorded messages and the files in the job folder. Creating the window opens the job,
 * so a test that needs a missing job or a special setting arranges it before open(), and one that
 * loses a file while running removes it afterwards. Menu choices change the current variant in the
 * state, and the spinner and displacements follow. Plain activation keeps that choice, while a
 * return from a non-modal window starts again at variant 1. Closing writes the job header and the
 * settings.
 */
#include "postra/window/t_form_wyniki.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWindow>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "postra/window/tests/results_window_fixture.h"
#include "tests/support/virtual_screen.h"
#include "tests/support/window_place_check.h"
#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo::test {
namespace {


// Compares the full caption, including a leading number, and looks only at the menu's own items,
// not into submenus. Returns null when nothing matches, so callers must check.
QAction* itemCaptioned(QMenu* menu, const QString& caption) {
  for (QAction* a : menu->actions())
    if (a->text() == caption) return a;
  return nullptr;
}

class ResultsWindow : public ResultsWindowFixture {
 protected:
  // The window is created but not shown. It may already be finished if the job could not be
  // opened.
  std::unique_ptr<TFormWyniki> open() { return create(); }
};

TEST_F(ResultsWindow, OpensWithItsControlsAndTheJobsCaption) {
  auto w = open();
  ASSERT_FALSE(w->finished());
  w->show();
  EXPECT_TRUE(state.stage2Done);
  // The title carries the job's full path without an extension, the application name just the
  // job's short name.
  EXPECT_EQ(w->windowTitle().toStdString(),
            "Model: ZURE PŁASKA;  Zadanie: " + (dir / "RAMA").string() + ";  Temat: Rama portalowa");
  EXPECT_EQ(QApplication::applicationName().toStdString(), "WYNIKI:RAMA");
  // Pairs of object name and caption. The buttons are looked up by name, so renaming an object
  // breaks this test even if the window looks the same.
  const std::vector<std::pair<const char*, const char*>> buttons = {
      {"SpeedButtonWariant", "Wariant"},   {"SpeedButtonM", "M"},           {"SpeedButtonObwiednia", "Obwiednia"},
      {"SpeedButtonUgiecia", "Ugięcia"},   {"SpeedButtonSily", "Siły wew."}, {"SpeedButtonNaprezenia", "Naprężenia"},
      {"SpeedButtonReakcje", "Reakcje"},   {"SpeedButtonOdpory", "Odpory"}, {"SpeedButtonRozne", "Różne"},
      {"SpeedButtonWyboczenie", "Wyboczenie"}, {"SpeedButtonPokaz", "Pokaż"}, {"SpeedButtonSufler", "?"},
      {"SpeedButtonNieliniowe", "Nieliniowe"}, {"SpeedButtonDane", "Dane"},  {"SpeedButtonRysuj", "Rysuj"},
      {"SpeedButtonZakoncz", "Zakończ"},   {"SpeedButtonOsie", "Osie"},     {"SpeedButtonFragment", "Fragment"},
      {"SpeedButtonPowieksz", "Powiększ"}, {"ButtonZamknij", "Zamknij"}};
  for (const auto& [name, caption] : buttons) {
    auto* b = w->findChild<QToolButton*>(name);
    // Has to stop the test, because the next line uses the pointer.
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->text().toStdString(), caption);
  }
  for (const char* name : {"PanelSzkic", "PanelLegenda", "PanelWLegenda", "PanelSklad", "StatusBar1", "PanelMenu"})
    EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;
  EXPECT_FALSE(w->PanelLegenda->isVisible());
  EXPECT_FALSE(w->PanelSklad->isVisible());
  EXPECT_EQ(w->PanelMenu->width(), 119);
  // The status line of variant 1.
  EXPECT_EQ(w->statusPanels[0]->text().toStdString(), " Bazowy: 1");
  EXPECT_EQ(w->statusPanels[2]->text().toStdString(), " Charakterystyczne");
  EXPECT_EQ(w->statusPanels[6]->text().toStdString(), "Caly");
  EXPECT_EQ(w->ButtonZamknij->toolTip().toStdString(), "Zakończenie przeglądania wyników");
  EXPECT_EQ(w->SpeedButtonNaprezenia->toolTip().toStdString(), "Naprężenia w elementach prętowych");
  // Two schemes: "Nr:" shows.
  EXPECT_TRUE(w->UpDownNrWar->isVisible());
  // Together these two lines fix the order from top to bottom: the menu box, the OFP box, then the
  // close button.
  EXPECT_LE(w->GroupBoxOFP->geometry().bottom(), w->ButtonZamknij->y());
  EXPECT_LE(w->GroupBoxMenu->geometry().bottom(), w->GroupBoxOFP->y());
}

TEST_F(ResultsWindow, TheVariantMenuInItsOrder) {
  auto w = open();
  QStringList captions;
  // Separators are left out, so one comparison of the joined captions checks wording, completeness
  // and order together.
  for (QAction* a : w->PopupMenuWariant->actions())
    if (!a->isSeparator()) captions << a->text();
  EXPECT_EQ(captions.join('|').toStdString(),
            "Wybór wariantu|Charakterystyczne|Obliczeniowe|Mnożnik obc..|Lista mnożników|Definiuj dodany|"
            "Usuń dodane|Usuń aktualny|Lista składników");
  EXPECT_TRUE(w->menuItem("CharakterWar")->isChecked());
  // Every item of the menu has its dialog now.
  for (const char* name : {"MnoznikWar", "ListaMnoznikow", "DefiniujDodany", "UsunDodane", "UsunAktualny", "ListaSkladnikow"})
    EXPECT_TRUE(w->menuItem(name)->isEnabled()) << name;
}

// Without added variants "Definiuj dodany" defines the first one on a
// click only: the mouse resting on it opens nothing.
TEST_F(ResultsWindow, DefiningTheFirstAddedVariantWaitsForAClick) {
  auto w = open();
  w->show();
  // Clicked only when it is not yet checked, since a second click could switch it off again.
  if (!w->SpeedButtonM->isChecked()) w->SpeedButtonM->click();
  ModalDialogScript script;
  // Ready before the mouse moves: a dialog opened too early would be rejected and listed in
  // answered() instead of blocking the test.
  script.then([](QDialog& d) { d.reject(); });
  w->SpeedButtonWariantClick();
  QMenu* menu = w->PopupMenuWariant;
  QAction* define = w->menuItem("DefiniujDodany");
  ASSERT_TRUE(menu->isVisible());
  ASSERT_TRUE(define->isVisible());
  // Hovering opens a submenu here: "Wybór wariantu" shows its list.
  QTest::mouseMove(menu, menu->actionGeometry(w->WyborWariantu->menuAction()).center());
  QTest::qWait(400);
  // Shows that simulated hovering really works in this menu; without it, the silence of the next
  // item would prove nothing.
  EXPECT_TRUE(w->WyborWariantu->isVisible());
  const QPoint on = menu->actionGeometry(define).center();
  for (int step = 0; step < 3; ++step) {
    // Each step moves by one pixel, so that the menu gets a real movement each time.
    QTest::mouseMove(menu, on + QPoint(step, 0));
    QTest::qWait(400);  // longer than a submenu's opening delay
  }
  EXPECT_TRUE(script.answered().isEmpty()) << script.answered().join('|').toStdString();
  EXPECT_TRUE(menu->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, {}, on);
  // Lets a dialog that is opened from a queued event appear before the answers are counted.
  QApplication::processEvents();
  // Exactly one dialog, and it must stop the test on failure because the next line reads the first
  // answer.
  ASSERT_EQ(script.answered().size(), 1);
  EXPECT_TRUE(script.answered()[0].startsWith("Definicja wariantu dodanego")) << script.answered()[0].toStdString();
}

TEST_F(ResultsWindow, TheEnvelopeMenuInItsOrderAndItsSwitch) {
  auto w = open();
  w->show();
  QStringList captions;
  for (QAction* a : w->PopupMenuObwiednia->actions())
    if (!a->isSeparator()) captions << a->text();
  EXPECT_EQ(captions.join('|').toStdString(),
            "Pokaż razem|Tylko minimum|Tylko maximum|Charakterystyczne|Obliczeniowe|Wsp.jednoczesności|Sumowanie|"
            "Wybór ze stałych|Atrybuty i mnożniki..|Zestaw atrybutów|Usuń zestawy|Usuń aktualny|Lista atrybutów");
  w->SpeedButtonObwiedniaClick();
  w->PopupMenuObwiednia->hide();
  EXPECT_TRUE(w->menuItem("SumujObw")->isChecked());
  EXPECT_FALSE(w->ZestawAtrybutow->menuAction()->isVisible());
  // Triggering the action directly works with the menu already hidden.
  w->menuItem("WyborObw")->trigger();
  EXPECT_EQ(state.options.envelopeRule, EnvelopeRule::PermanentChoice);
  // In the envelope the first slot holds 0 instead of a variant number; choosing variant 2 from
  // the menu would put 2 there.
  EXPECT_EQ(state.variants.CurrentVariant[0], 0);
  EXPECT_EQ(state.variants.CurrentVariant[1], 1);
  // Two permanent schemes: no warning.
  EXPECT_TRUE(ui.messages().empty()) << ::testing::PrintToString(ui.messages().size());
}

TEST_F(ResultsWindow, AVariantChosenFromTheMenuStaysWhenTheWindowIsActivatedAgain) {
  auto w = open();
  w->show();
  w->SpeedButtonWariantClick();
  ASSERT_TRUE(w->WyborWariantu->menuAction()->isVisible());
  // An entry reads number, dot, name.
  QAction* second = itemCaptioned(w->WyborWariantu, QString::fromUtf8("2.Ciężar"));
  ASSERT_NE(second, nullptr);
  w->PopupMenuWariant->hide();
  second->trigger();
  EXPECT_EQ(state.variants.CurrentVariant[0], 2);
  const std::size_t n = solved.nodes.size();
  // Must match before the loop, which indexes both lists by node.
  ASSERT_EQ(state.blocks.displacements.size(), n);
  // The solved displacements lie variant after variant, n nodes each, so node i of variant 2 is at
  // n + i. With 10 nodes, its first one is at index 10.
  for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(state.blocks.displacements[i].values, solved.displacements[n + i].values);
  EXPECT_EQ(w->UpDownNrWar->value(), 2);
  w->hide();
  w->show();
  // Activation is also called by hand, so the check does not depend on the platform delivering
  // focus.
  w->FormActivate();
  EXPECT_EQ(state.variants.CurrentVariant[0], 2);
  EXPECT_TRUE(ui.messages().empty());
}

// Back from another non-modal window of the program (the chart window is
// one) stage 2 runs again and re-establishes the first view: variant 1.
// A chart pick, and a modal dialog, leave the window as it was.
TEST_F(ResultsWindow, StageTwoRunsAgainOnAReturnFromANonModalWindow) {
  auto w = open();
  w->show();
  // Stands in for the chart window. It is a child of the results window but lives on the stack, so
  // it must be declared after w: it is then destroyed first, and the parent does not try to delete
  // it.
  QWidget chart(w.get(), Qt::Tool);
  chart.resize(200, 100);
  // Events are processed after each activation, so that the window sees the focus leave and come
  // back as two separate changes.
  auto returnFrom = [&](QWidget& other) {
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    w->activateWindow();
    QApplication::processEvents();
  };
  w->activateWindow();
  QApplication::processEvents();
  if (QGuiApplication::focusWindow() != w->windowHandle()) GTEST_SKIP() << "no window focus on this platform";

  w->WyborWariantuClick(2);
  // While a chart pick is active, the return belongs to the pick and must not reset the variant.
  state.later.ChartPickActive = true;
  returnFrom(chart);
  EXPECT_EQ(state.variants.CurrentVariant[0], 2);

  state.later.ChartPickActive = false;
  // Called by hand to record that the focus went to the chart. A modal dialog then opens and
  // closes before the focus comes back, and this return must not count as one from the chart.
  w->focusWindowChanged(chart.windowHandle());
  {
    QDialog modal(w.get());
    ModalDialogScript script;
    script.then([](QDialog& d) {
      // Lets the focus reach the dialog before it closes.
      QApplication::processEvents();
      d.accept();
    });
    modal.exec();
  }
  QApplication::processEvents();
  w->focusWindowChanged(w->windowHandle());
  EXPECT_EQ(state.variants.CurrentVariant[0], 2);

  // The same return without a pick or a dialog in between does reset to variant 1, so the earlier
  // checks were not passing merely because nothing happened.
  returnFrom(chart);
  EXPECT_EQ(state.variants.CurrentVariant[0], 1);
  EXPECT_EQ(w->UpDownNrWar->value(), 1);
  EXPECT_FALSE(w->finished());
}

TEST_F(ResultsWindow, AResultFileMissingWhileRunningClosesWithoutTheQuestion) {
  // Switches on the question at closing, so that its absence below means something.
  ASSERT_TRUE(settings.RegWriteBool(setup_key::kClose, "Zamknij", true));
  auto w = open();
  w->show();
  // Removed only after the window has opened, so the loss is first noticed when the variant change
  // needs the file in force mode.
  std::filesystem::remove(dir / "RAMA.SWB");
  state.modes.ForceMode = true;
  w->WyborWariantuClick(2);
  // Only the missing file is reported; a closing question would be a second message.
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Brak pliku: " + (dir / "RAMA").string() + ".SWB");
  EXPECT_TRUE(w->finished());
  EXPECT_EQ(readJobHeader(dir / "RAMA.OGL").value().addedVariantsRecomputed, 1);
}

TEST_F(ResultsWindow, ZamknijWritesTheHeaderAndTheSettings) {
  auto w = open();
  w->show();
  w->ButtonZamknijClick();
  EXPECT_TRUE(w->finished());
  EXPECT_EQ(readJobHeader(dir / "RAMA.OGL").value().resultsDisplayOption, 6);
  std::string last;
  EXPECT_TRUE(settings.RegReadString(setup_key::kZure, "Ostatnie", last));
  // The job is remembered by its path without an extension.
  EXPECT_EQ(last, (dir / "RAMA").string());
  EXPECT_TRUE(starts.empty());
}

// "Top" and "Left" are read back as they were written: start after start the
// window stays where it was, its frame within the screen's available area.
class ResultsWindowPlace : protected VirtualScreen, public ResultsWindowFixture {};

TEST_F(ResultsWindowPlace, TheWindowKeepsItsPlaceThroughTenStarts) {
  // Bases are constructed in order, so the virtual screen is set up before the fixture. If an
  // application already exists on another screen, the positions would mean nothing.
  if (!VirtualScreen::inUse()) GTEST_SKIP() << "the application was made on another screen";
  std::unique_ptr<ResultsState> fresh;
  // Declared after the state it refers to, so that it is destroyed before it.
  std::unique_ptr<TFormWyniki> w;
  expectPlaceKeptThroughTenStarts(
      settings,
      [&] {
        // The old window must go before the state it refers to is replaced.
        w.reset();
        // A new state for each start: only the settings carry over, so the place can come from
        // nowhere else.
        fresh = std::make_unique<ResultsState>();
        w = std::make_unique<TFormWyniki>(*fresh, settings, ui, (dir / "RAMA.PRS").string());
        w->show();
        return StartedWindow{w.get(), w->StatusBar1};
      },
      [&] { w->ButtonZamknijClick(); });
}

TEST_F(ResultsWindow, AMissingJobEndsBeforeTheWindowShows) {
  // Deleted before the window is created, so opening the job fails at once.
  std::filesystem::remove(dir / "RAMA.OGL");
  auto w = open();
  EXPECT_TRUE(w->finished());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Nie ma zadania:");
  // A start that fails must not leave a settings file in the job folder.
  EXPECT_FALSE(std::filesystem::exists(dir / "setup.ini"));
}

}  // namespace
}  // namespace tarvo::test
