// The prompter topics of the results program seen as the user sees them:
// with "Suflera" ticked, each command whose description shows a topic when
// it starts opens the prompter window with that topic's text; and the page
// dialog "Rysunek" answers its "?" whether "Rysuj" or the chart window
// opened it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/ui/printer_link.h"
#include "common/ui/prompter_window.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/state/prompter_topics.h"
#include "postra/window/chart_windows.h"
#include "postra/window/mode_commands.h"
#include "postra/window/panel_commands.h"
#include "postra/window/t_form_wyniki.h"
#include "postra/window/t_form_wykres.h"
#include "postra/window/tests/installed_prompter_fixture.h"
#include "tests/support/help_states.h"
#include "tests/support/postra/chart_jobs.h"

namespace tarvo::test {
namespace {

// The prompter window of that caption among those the walker met, with
// the topic's text.
void expectPrompterWindow(const HelpWalker& walker, const QString& caption, std::string_view topic) {
  expectHelpWindow(walker, caption, resultsPrompterFile(), topic);
}

class OpeningTopics : public InstalledPrompterFixture {
 protected:
  // A window of its own for each command, so no topic was shown before
  // and no pick is pending; the full menus and "Suflera" ticked.
  void freshWindow() { openWithThePrompterOn(); }
};

// The items of the side panel's menus and the side buttons: the object
// name of the item or button, and the topic its start shows.
constexpr OpeningTopicRow kPanelRows[] = {
    // "Pokaż"
    {"SpeedButtonPokaz", "Pokaż"},
    {"CzytajWsp", "Pokaż/Współrzędne"},
    {"NowyWymiar", "Wybierz wymiary"},
    {"Odleglosci", "Pokaż/Odległości"},
    {"Gabaryty", "Pokaż/Wymiary"},
    {"NumeryWezlow", "Pokaż/Numery węzłów"},
    {"NumeryBelek", "Pokaż/Numery elementów"},
    {"UkladyBelek", "Pokaż/Układy belkowe"},
    {"IkonyPodpor", "Pokaż/Ikony podpór"},
    {"MiejscaMax", "Pokaż/Miejsca max"},
    {"PoleRobocze", "Pokaż/Pole robocze"},
    {"FormatLiczb", "Format"},
    {"Odchylka", "Wybór/Odchyłka"},
    {"KrokAnalizy", "Odległość robocza"},
    // The pick tools.
    {"WyborOknem", "Wybór/Okno"},
    {"Odcinkiem", "Wybór/Odcinek"},
    {"LiniaLamana", "Wybór/Łamana"},
    {"Lukiem", "Wybór/Łuk"},
    {"Wielokatem", "Wybór/Wielokąt"},
    {"Plaszczyzna", "Wybór/Płaszczyzna"},
    // Variants and envelopes.
    {"SpeedButtonWariant", "Wariant"},
    {"CharakterWar", "Wariant/Charakterystyczne"},
    {"ObliczenWar", "Wariant/Obliczeniowe"},
    {"MnoznikWar", "Mnożnik obciążenia"},
    {"ListaMnoznikow", "Lista/Atrybuty"},
    {"SpeedButtonObwiednia", "Obwiednia"},
    {"RazemObw", "Obwiednia/Razem"},
    {"MinObw", "Obwiednia/Minimum"},
    {"MaxObw", "Obwiednia/Maksimum"},
    {"CharakterObw", "Obwiednia/Charakterystyczne"},
    {"ObliczenObw", "Obwiednia/Obliczeniowe"},
    {"WspJednoczesnosci", "Obwiednia/Wsp.jednoczesności"},
    {"SumujObw", "Obwiednia/Sumowanie"},
    {"WyborObw", "Obwiednia/Wybór ze stałych"},
    {"AtrybutyObw", "Atrybuty i mnożniki"},
    {"ListaAtrybutow", "Lista/Atrybuty"},
    // View, fragments and pictures.
    {"Obrot", "Osie/Obrót"},
    {"SpeedButtonFragment", "Fragment/Wybór"},
    {"Walec", "Fragment/Walec"},
    {"Stozek", "Fragment/Stożek"},
    {"Wspolrzedne", "Fragment/Współrzędne"},
    {"MaterialyFrag", "Fragment/Materiały"},
    {"PrzekrojeFrag", "Fragment/Przekroje"},
    {"SpeedButtonPowieksz", "Powiększ"},
    {"SpeedButtonRysuj", "Rysunki"},
    // The result modes' buttons.
    {"SpeedButtonUgiecia", "Ugięcia"},
    {"SpeedButtonSily", "Siły wewnętrzne"},
    {"SpeedButtonNaprezenia", "Naprężenia/Belki"},
    {"SpeedButtonReakcje", "Reakcje"},
    {"SpeedButtonWyboczenie", "Siły krytyczne"},
    // Reached through a dialog the command opens first.
    {"SpeedButtonRysuj", "Strona z rysunkami", nullptr, nullptr, "Podpis rysunku"},
};

TEST_F(OpeningTopics, EachCommandOfThePanelShowsItsTopicWhenItStarts) {
  // Every dialog the commands open is walked and closed.
  HelpWalker walker;
  for (const OpeningTopicRow& row : kPanelRows) {
    SCOPED_TRACE(row.command);
    freshWindow();
    prepareWalk(walker, row);
    useCommand(*w, QString::fromUtf8(row.command));
    expectPrompterWindow(walker, "Sufler: " + QString::fromUtf8(row.topic), row.topic);
  }
}

// What a topic says against its dialog: it quotes only captions the dialog
// has in any of its uses, and names every control the dialog shows in any
// of its states.
QStringList topicFaults(const HelpWalker& walker, const DialogStates& states) {
  QStringList faults;
  for (const HelpWalker::DialogHelp& d : walker.dialogHelps) {
    const auto usable = states.usable.find(controlCaption(d.title));
    if (usable == states.usable.end()) {
      faults << d.title + ": its states were not seen";
      continue;
    }
    // A control one of its states shows (an option made anew) counts.
    faults << captionsMissing(d.title, d.helpLines, d.allControls + usable->second)
           << controlsUnexplained(d.topic, d.helpLines, usable->second);
  }
  return faults;
}

// A topic is true to the dialog it explains: each dialog the panel's
// commands and the result menus' scale items open answers its "?" with a
// text whose quoted captions are its own controls and that names each
// control the dialog shows.
TEST_F(OpeningTopics, TheCaptionsATopicQuotesAreThoseOfItsDialog) {
  HelpWalker walker;
  DialogStates states;
  QStringList missing;
  QStringList walked;
  for (const OpeningTopicRow& row : kPanelRows) {
    SCOPED_TRACE(row.command);
    freshWindow();
    prepareWalk(walker, row);
    useCommand(*w, QString::fromUtf8(row.command));
    missing << topicFaults(walker, states);
  }
  const std::pair<ResultMenu, ModeItem> items[] = {{ResultMenu::Deflections, ModeItem::SkalaUgiecDialog},
                                                   {ResultMenu::Forces, ModeItem::SkalaRzednychDialog}};
  for (const auto& [menu, item] : items) {
    freshWindow();
    w->modes().modeButtonClick(menu, false);
    QApplication::processEvents();
    walker.forget();
    QAction* a = w->modes().action(menu, item);
    ASSERT_NE(a, nullptr);
    a->trigger();
    QApplication::processEvents();
    missing << topicFaults(walker, states);
    for (const HelpWalker::DialogHelp& d : walker.dialogHelps) walked << d.topic;
  }
  EXPECT_TRUE(walked.contains(QString::fromUtf8("Siły wewnętrzne/Skala rzędnych"))) << walked.join(", ").toStdString();
  missing.removeDuplicates();
  EXPECT_EQ(missing, QStringList{}) << missing.join("\n").toStdString();
}

// The items of the result-mode menus, each run from its own mode.
TEST_F(OpeningTopics, EachItemOfTheResultMenusShowsItsTopicWhenItStarts) {
  struct Row {
    ResultMenu menu;
    ModeItem item;
    const char* topic;
  };
  using M = ResultMenu;
  using I = ModeItem;
  const Row rows[] = {
      {M::Deflections, I::ZarysModelu, "Pokaż/Zarys modelu"},
      {M::Deflections, I::SkalaUgiecDialog, "Ugięcia/Skala"},
      {M::Deflections, I::ZX, "Ugięcia/Składowe/Dwie"},
      {M::Deflections, I::X, "Ugięcia/Składowe/Jedna"},
      {M::Deflections, I::Osobno, "Ugięcia/Obwiednia/Wiodąca"},
      {M::Deflections, I::DodajWektorDialog, "Ugięcia/Dodaj wektor"},
      {M::Deflections, I::OdczytUgiec, "Ugięcia/Odczyt"},
      {M::Deflections, I::StrzalkaUgiec, "Ugięcia/Strzałka ugięcia"},
      {M::Deflections, I::ListaUgiec, "Ugięcia/Lista"},
      {M::Forces, I::N, "Siły wewnętrzne/Składowa"},
      {M::Forces, I::RozkladKolorowy, "Siły wewnętrzne/Rozkład kolorów"},
      {M::Forces, I::SkalaRzednychDialog, "Siły wewnętrzne/Skala rzędnych"},
      {M::Forces, I::ZmianaStrony, "Siły wewnętrzne/Zmiana strony"},
      {M::Forces, I::DwieStrony, "Siły wewnętrzne/Dwie strony"},
      {M::Forces, I::Odczyt, "Siły wewnętrzne/Odczyt"},
      {M::Forces, I::Przebieg, "Siły wewnętrzne/Przebieg"},
      {M::Forces, I::Lista, "Siły wewnętrzne/Lista"},
      {M::Stresses, I::NormalnePlus, "Naprężenia/Normalne"},
      {M::Stresses, I::Tnace, "Naprężenia/Tnące"},
      {M::Stresses, I::RozkladKolorowy, "Naprężenia/Rozkład kolorów"},
      {M::Reactions, I::Reakcje, "Reakcje/Reakcje"},
      {M::Reactions, I::MomUtwier, "Reakcje/Momenty utwierdzenia"},
      {M::Reactions, I::Liczby, "Reakcje/Wartości liczbowe"},
      {M::Reactions, I::ModelUgiety, "Reakcje/Model ugięty"},
  };
  HelpWalker walker;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.topic);
    freshWindow();
    w->modes().modeButtonClick(row.menu, false);
    QApplication::processEvents();
    QAction* a = w->modes().action(row.menu, row.item);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled() && a->isVisible());
    walker.forget();
    a->trigger();
    QApplication::processEvents();
    expectPrompterWindow(walker, "Sufler: " + QString::fromUtf8(row.topic), row.topic);
  }
}

// The influence lines of each kind open their case dialog with the one
// text that covers displacements, reactions and internal forces, shown
// on opening and on its "?".
TEST_F(OpeningTopics, TheInfluenceLinesOfEachKindShowTheirTopic) {
  ASSERT_EQ(computedMovingLoadBeam(dir.path()).outcome.end, RunEnd::Computed);
  HelpWalker walker;  // also closes the topic of each mode's button
  for (const ResultMenu menu : {ResultMenu::Deflections, ResultMenu::Reactions, ResultMenu::Forces}) {
    SCOPED_TRACE(static_cast<int>(menu));
    w.reset();
    state = ResultsState();
    w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / "RUCHOME.PRS").string());
    w->show();
    ASSERT_TRUE(state.stage2Done);
    state.options.fullMenu = true;
    QAction* prompter = w->findChild<QAction*>("Suflera");
    if (!prompter->isChecked()) prompter->trigger();
    w->modes().modeButtonClick(menu, false);
    QApplication::processEvents();
    walker.forget();
    w->modes().itemClick(menu, ModeItem::LinieWplywu);
    QApplication::processEvents();
    EXPECT_EQ(walker.dialogsWithHelp, QStringList{"Linie wpływu"});
    expectPrompterWindow(walker, "Sufler: Linia wpływu", "Linia wpływu");
    expectPrompterWindow(walker, "Porada: Linia wpływu", "Linia wpływu");
  }
}

// "Rysuj" to the printer: after the caption dialog, the page dialog
// "Rysunek" shows its topic when it opens while "Suflera" is ticked, and
// again on its "?".
TEST_F(OpeningTopics, ThePageDialogOfRysujAnswersItsHelpButton) {
  freshWindow();
  PrinterLink printer;
  w->commands().pictureLinks.printer = &printer;
  state.PictureCaption.ToFile = false;
  state.lists.printerPage.ShowPageSetup = true;
  HelpWalker walker;
  walker.confirmed << "Podpis rysunku";
  w->SpeedButtonRysuj->click();
  QApplication::processEvents();
  EXPECT_EQ(walker.dialogsWithHelp, (QStringList{"Podpis rysunku", "Rysunek"}));
  expectPrompterWindow(walker, "Sufler: Strona z rysunkami", "Strona z rysunkami");
  expectPrompterWindow(walker, "Porada: Strona z rysunkami", "Strona z rysunkami");

  // Opened again, the topic stays silent on opening (it was read) but the
  // "?" still answers.
  walker.forget();
  w->SpeedButtonRysuj->click();
  QApplication::processEvents();
  EXPECT_EQ(walker.helpShown, (QStringList{"Porada: Podpis rysunku", "Porada: Strona z rysunkami"}));
}

// The chart window printed through the same page dialog.
TEST_F(OpeningTopics, ThePageDialogOfTheChartWindowAnswersItsHelpButton) {
  freshWindow();
  // The chart opened with "Suflera" off, ticked again before it prints.
  QAction* prompter = w->findChild<QAction*>("Suflera");
  prompter->trigger();
  setPickTolerance(state, 0.01);
  w->modes().modeButtonClick(ResultMenu::Deflections, false);
  w->modes().itemClick(ResultMenu::Deflections, ModeItem::Wykres);
  clickPicture(*w, nodeOnPicture(state, 2));
  clickPicture(*w, nodeOnPicture(state, 3));
  prompter->trigger();
  ASSERT_TRUE(state.options.prompterChecked);
  TFormWykres* chart = openChartWindow(*w);
  ASSERT_NE(chart, nullptr);
  PrinterLink printer;
  chart->printer = &printer;
  chart->captionChosen = true;
  state.PictureCaption.ToFile = false;
  state.lists.printerPage.ShowPageSetup = true;
  HelpWalker walker;
  chart->OutputChart();
  QApplication::processEvents();
  EXPECT_EQ(walker.dialogsWithHelp, QStringList{"Rysunek"});
  expectPrompterWindow(walker, "Sufler: Strona z rysunkami", "Strona z rysunkami");
  expectPrompterWindow(walker, "Porada: Strona z rysunkami", "Strona z rysunkami");
  chart->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace tarvo::test
