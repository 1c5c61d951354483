// The editor's prompter topics seen as the user sees them: with "Pokazuj
// suflera" ticked, each command whose description shows a topic when it
// starts opens the prompter window with that topic's text; the list
// printing shows its own topic and the table dialog "Opis tabeli" answers
// its "?"; the page dialog "Rysunek" of a printed figure answers its "?".

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <map>

#include "jobfiles/bound_files.h"
#include "platform/widgets/modal_dialog_driver.h"

#include "vavez/app/tests/installed_prompter_fixture.h"

namespace tarvo::test {
namespace {

// The prompter window of that caption among those the walker met, with
// the topic's text.
void expectPrompterWindow(const HelpWalker& walker, const QString& caption, std::string_view topic) {
  // The topic's text is looked up in the editor's own prompter file. Captions begin with "Sufler:
  // " when the topic came up by itself and with "Porada: " when a "?" button asked for it, so the
  // caption tells the two ways apart.
  expectHelpWindow(walker, caption, editorPrompterFile(), topic);
}

// The tests here share one pattern: restart the editor, set up a HelpWalker or a dialog script,
// start a command, and then check what was met. The order matters, because the dialogs are modal
// and have to be answered while the command is still running.
class EditorOpeningTopics : public InstalledPrompterEditor {
 protected:
  // The editor started afresh for each command, so no topic was shown
  // before and no pick is pending, with "Pokazuj suflera" ticked.
  void restart() {
    InstalledPrompterEditor::restart();
    QAction* prompter = window().menuItem(MenuItem::PokazSuflera);
    // trigger() toggles the item, so it is used only when the tick is missing; otherwise it would
    // turn the prompter off.
    if (!prompter->isChecked()) prompter->trigger();
    ASSERT_TRUE(prompter->isChecked());
  }
};

// The object name of the menu item or button, and a topic its start shows.
constexpr OpeningTopicRow kOpeningRows[] = {
    {"CofnijBelki", "Elementy/Cofnij"},
    {"CofnijProsta", "Węzły/Ustaw na prostej"},
    {"CofnijProsta", "Wybór"},
    {"CzytajUkladyWez", "Węzły/Układy węzłowe/Odczyt"},
    {"CzytanyPrz", "Przekrój/Czytany"},
    {"Definicja", "Stopnie swobody"},
    {"DlMinimalna", "Elementy/Długość minimalna"},
    {"DodajBelkiZPlikow", "Czytanie z plików"},
    {"DodajLuk", "Pręty na łuku"},
    {"DodajPret", "Dodaj belki"},
    {"DodajRuch", "Siła ruchoma"},
    {"DodajWsp", "Pokaż/Współrzędne"},
    {"DodajWym", "Wybierz wymiary"},
    {"DowolneObc", "Ruchome dowolne"},
    {"DrogoweObc", "Drogowe"},
    {"EdycjaBazyM", "Baza danych materiałowych"},
    {"EdycjaMasSkup", "Edycja masy"},
    {"EdytujPrzem", "Przemieszczenia wstępne/Edycja"},
    {"ElemAll", "Stały układ elementów"},
    {"ElemAllObc", "Pzrywróć elementy"},
    {"FormatPokaz", "Format"},
    {"FragGrupyElem", "Fragment/Osie i poziomy"},
    {"FragMat", "Fragment/Materiały"},
    {"FragPrz", "Fragment/Przekroje"},
    {"FragWspolrzedne", "Fragment/Współrzędne"},
    {"Fundamenty", "Podpory/Fundament"},
    {"Gabaryty", "Pokaż/Wymiary"},
    {"KolejoweObc", "Kolejowe"},
    {"ListaMat", "Pokaż/Materiał/Lista"},
    {"ListaMiejscL", "Liniowe/Lista"},
    {"ListaPodloza", "Podłoże/Lista"},
    {"ListaPrzek", "Pokaż/Przekroje/Lista"},
    {"ListaSumSil", "Obciążenia/Sumy sił"},
    {"ListaTemperatur", "Temperatura/Lista"},
    {"ListaTypowL", "Pokaż/Typy obc.liniowych/Lista"},
    {"ListadT", "Przyrosty temperatury/Lista"},
    {"LukWez", "Węzły/Łuk"},
    {"Listawezlow1", "Lista"},
    {"Listabelek1", "Lista"},
    {"ListaSilS", "Lista"},
    {"ListaPrg1", "Przeguby/Lista"},
    {"ListaMasSkup", "Lista mas"},
    {"FragIJK", "Fragment/Płaszczyzna"},
    {"FragWalec", "Fragment/Walec"},
    {"FragStozek", "Fragment/Walec"},
    {"LustroProstopadle", "Węzły/Odbij w lustrze"},
    {"LustroWez", "Węzły/Odbij w lustrze"},
    {"MasaWlasna", "Masa własna"},
    {"MasaiPole", "Masa i pole"},
    {"MatBeton", "Beton"},
    {"MatDrewno", "Drewno"},
    {"MatInny", "Materiał/Inny"},
    {"NowyPrz", "Przekrój/Obliczany"},
    {"NowySchematObc", "Obciążenia/Nowy schemat"},
    {"NowyTorJazdy", "Drogowe"},
    {"NumeryBelekPok", "Pokaż/Numery elementów"},
    {"NumeryWezlowPok", "Pokaż/Numery węzłów"},
    {"ObiektowyPrg", "Przeguby/Obiektowy"},
    {"ObliczanyNowy", "Przekrój/Obliczany"},
    {"ObrocPrz", "Pokaż przekrój/Parametry"},
    {"ObrocUklad", "Obrót układu belki"},
    {"ObrocUkladBelki", "Obrót układu belki"},
    {"ObrocWez", "Węzły/Obróć"},
    {"ObrotOsi", "Osie/Obrót"},
    {"OdchylkaWyboru", "Wybór/Odchyłka"},
    {"OdczytCieg", "Elementy/Cięgna/Odczyt"},
    {"OdczytMasSkup", "Odczyt masy"},
    {"OdczytMasSkup", "Masy skupione/Odczyt"},
    {"OdczytNaciagow", "Naciagi/Odczyt"},
    {"OdczytNielinP", "Podpory nieliniowe/Odczyt"},
    {"OdczytPodloza", "Podłoże/Odczyt"},
    {"OdczytPodp", "Podpory/Odczyt typu"},
    {"OdczytPodpor", "Podpory/Odczyt"},
    {"OdczytPrg", "Przeguby/Odczyt"},
    {"OdczytPrz", "Przekrój/Odczyt"},
    {"OdczytSilS", "Siły skupione/Odczyt"},
    {"OdczytSkurczu", "Skurcze/Odczyt"},
    {"OdczytSztywPodp", "Podpory/Odczyt sztywności"},
    {"OdczytTemperatur", "Temperatura/Odczyt"},
    {"OdczytTypuP", "Przemieszczenia wstępne/Odczyt typu"},
    {"OdczytWartPrzem", "Przemieszczenia wstępne/Odczyt"},
    {"OdczytdT", "Przyrosty temperatury/Odczyt"},
    {"Odleglosci", "Pokaż/Odległości"},
    {"Opiselementu1", "Pokaż/Elementy/Opis"},
    {"OsieiPoziomy", "Fragment/Osie i poziomy"},
    {"Osieipoziomy1", "Osie i poziomy konstrukcyjne"},
    {"ParametryPrz", "Przekrój/Parametry"},
    {"Podatne", "Podpory/Podatne"},
    {"PodlozeAll", "Stały układ podłoża"},
    {"PodpAll", "Stały układ podpór"},
    {"PodpAllObc", "Zostaw wszystkie"},
    {"PodzielElem", "Elementy/Podział belek"},
    {"PokazCieg", "Elementy/Cięgna/Pokaż"},
    {"PokazIkonyPodpor", "Pokaż/Ikony podpór"},
    {"PokazListaPodp", "Pokaż/Podpory/Lista"},
    {"PokazListaTypPdp", "Pokaż/Podpory/Typy podpór"},
    {"PokazNielinP", "Podpory nieliniowe/Pokaż"},
    {"PokazObr", "Siły ruchu obrotowego"},
    {"PokazPodpory", "Pokaż/Ikony podpór"},
    {"PokazPrz", "Pokaż przekrój/Parametry"},
    {"PokazPrzeguby", "Przeguby/Pokaż"},
    {"PokazSrodekLuku", "Pokaż/Środek łuku"},
    {"PolaczBelki", "Elementy/Połącz"},
    {"PoleRobocze", "Pokaż/Pole robocze"},
    {"PoradyiOpisy", "Pokaż/Suflera"},
    {"PowielBelki", "Elementy/Powiel"},
    {"ProstaWez", "Węzły/Prosta"},
    {"PrzedluzB", "Elementy/Przedłuż"},
    {"PrzegubyPokaz", "Przeguby/Pokaż"},
    {"PrzemWst", "Przemieszczenia wstępne"},
    {"PrzesunPoProstej", "Węzły/Przesuń po prostej"},
    {"PrzesunWez", "Węzły/Przesuń"},
    {"PrzyrostTemp", "Przyrosty temperatury"},
    {"PrzywrocBelki", "Elementy/Przywróć"},
    {"Raport1", "Raport"},
    {"RazemWez", "Węzły/Razem"},
    {"SkasujBelki", "Elementy/Skasuj"},
    {"Skurczone", "Pokaż/Skurczone"},
    {"Spirala", "Elementy/Spirala"},
    {"Symetrie", "Symetria"},
    {"Sztywne", "Podpory/Sztywne"},
    {"Szukajbelki1", "Pokaż/Elementy/Szukaj"},
    {"Szukajwezla1", "Pokaż/Węzły/Szukaj"},
    {"TempWezlow", "Temperatura/Pełny opis"},
    {"TypuCiezar", "Liniowe/Typu ciężar"},
    {"TypuLod", "Liniowe/Typu lód"},
    {"TypuSnieg", "Liniowe/Typu śnieg"},
    {"TypuWiatr", "Liniowe/Typu wiatr"},
    {"UkladyWezlowe", "Pokaż/Układy węzłowe"},
    {"UstawPrz", "Pokaż przekrój/Parametry"},
    {"UstawPrz", "Przekrój/Ustaw"},
    {"UsunAllNaciag", "Naciągi/Usuń wszystkie"},
    {"UsunAllPrg", "Przeguby/Usuń wszystkie"},
    {"UsunAllPrzem", "Przemieszczenia wstępne/Usuń wszystkie"},
    {"UsunAllSkurcz", "Skurcze/Usuń wszystkie"},
    {"UsunAllTerm", "Przyrosty temperatury/Usuń wszystkie"},
    {"UsunBT", "Elementy/Ścinanie belek"},
    {"UsunBelki", "Elementy/Usuń"},
    {"UsunCieg", "Elementy/Cięgna/Usuń"},
    {"UsunMasySkup", "Usuń masy"},
    {"UsunMasyWybrane", "Usuń masy"},
    {"UsunNielinP", "Podpory nieliniowe/Usuń"},
    {"UsunObc", "Schematy/Usuń"},
    {"UsunSilySAll", "Siły skupione/Usuń wszystkie"},
    {"UsunSilySWyb", "Siły skupione/Usuń"},
    {"UsunWszedzieT", "Temperatura/Usuń wszystko"},
    {"UsunWszystkieKier", "Węzły/Układy węzłowe/Usuń wszystkie"},
    {"UsunWybPrg", "Przeguby/Usuń"},
    {"UsunWybraneKier", "Węzły/Układy węzłowe/Usuń"},
    {"UsunWybraneNaciag", "Naciągi/Usuń wybrane"},
    {"UsunWybranePrzem", "Przemieszczenia wstępne/Usuń wybrane"},
    {"UsunWybraneSkurcz", "Skurcze/Usuń wybrane"},
    {"UsunWybraneT", "Temperatura/Usuń"},
    {"UsunWybraneTerm", "Przyrosty temperatury/Usuń"},
    {"UsunZbednePrzem", "Przemieszczenia wstępne/Usuń opis typu"},
    {"UsunZbedneWez", "Węzły/Usuń zbędne"},
    {"WartosciL", "Liniowe/Odczyt"},
    {"WezlyZalezne", "Węzły zależne"},
    {"Winklera", "Podłoże Winklera/Opis"},
    {"WrocBelki", "Elementy/Cofnij"},
    {"WymienCAD", "Nowy podkład CAD"},
    {"ZadajBT", "Elementy/Ścinanie belek"},
    {"ZadajCieg", "Elementy/Cięgna/Zadaj"},
    {"ZadajCieg", "Elementy/Cięgna"},
    {"ZadajImp", "Imperfekcje"},
    {"ZadajKonce", "Końce belek"},
    {"ZadajMasySkup", "Zadaj masy"},
    {"ZadajNielinP", "Podpory nieliniowe/Zadaj"},
    {"ZadajObr", "Siły ruchu obrotowego"},
    {"ZadajSilyS", "Siły skupione"},
    {"ZadajSkurcz", "Skurcze/Opis"},
    {"ZadajUkladyWez", "Węzły/Układy węzłowe"},
    {"ZakonczProsta", "Wybór"},
    {"ZamianaMasSkup", "Zamień masy"},
    {"ZamienMat", "Materiał/Zamień"},
    {"ZamienPodp", "Podpory/Zamień"},
    {"ZamienPrz", "Przekrój/Zamień"},
    {"ZamienPrzem", "Przemieszczenia wstępne/Zamień"},
    {"ZamienSilyS", "Siły skupione/Zamień"},
    {"ZapiszJako", "Zapisz jako"},
    {"ZapiszPlikiBel", "Zapis do plików"},
    {"ZmienModel", "Zmiana modelu"},
    {"SpeedButtonFrag", "Fragment/Wybór"},
    {"SpeedButtonHelp", "Pokaż/Suflera"},
    {"SpeedButtonMater", "Materiał"},
    {"SpeedButtonOblicz", "Obliczenia"},
    {"SpeedButtonOgolne", "Ogólne"},
    {"SpeedButtonOsie", "Osie"},
    {"SpeedButtonPodloze", "Podłoże"},
    {"SpeedButtonPodp", "Podpory"},
    {"SpeedButtonPokaz", "Pokaż"},
    {"SpeedButtonPrzeg", "Przeguby w Ramie"},
    {"SpeedButtonRys", "Rysunki"},
    {"SpeedButtonWiezy", "Więzy"},
    {"SpeedButtonZoom", "Powiększ"},
    // Reached through a dialog the command opens first.
    {"Raport1", "Drukowanie", "FormListy", "SpeedButtonDruk"},
    {"Raport1", "Drukowanie tabeli", "FormListy", "SpeedButtonDruk"},
    {"SpeedButtonRys", "Strona z rysunkami", nullptr, nullptr, "Podpis rysunku"},
};

// Walks the table above row by row. A command with several topics has one row for each, as
// "CofnijProsta" has for "Węzły/Ustaw na prostej" and "Wybór", and is started again from a fresh
// editor for every one of them.
TEST_F(EditorOpeningTopics, EachCommandShowsItsTopicWhenItStarts) {
  HelpWalker walker;
  for (const OpeningTopicRow& row : kOpeningRows) {
    SCOPED_TRACE(row.command);
    restart();
    // The whole row is handed over, because the last three rows hold more than a command and a
    // topic: they name a dialog and the button to press in it, or a dialog's caption. This has to
    // come before the command starts, since the dialogs open during it.
    prepareWalk(walker, row);
    useCommand(window(), QString::fromUtf8(row.command));
    expectPrompterWindow(walker, "Sufler: " + QString::fromUtf8(row.topic), row.topic);
  }
}

// What the dialogs the walker met say wrong in their topics, walked in
// every state.
QStringList topicFaults(const HelpWalker& walker) {
  // The dialogs are grouped by topic before they are judged, so a topic that serves several
  // dialogs is held against all of them together. An empty result means that nothing was found
  // wrong, which is what the callers expect.
  std::map<QString, TopicDialogs> topics;
  gatherTopics(walker.dialogHelps, topics);
  return explainingFaults(topics, editorCaptionsOfOtherUses());
}

// The topics of dialogs the walk of the commands does not open on the
// frame as it stands: the defined hinge's (the hinge menu fills itself
// when it opens), the self weight's (a button of the loads' panel) and the
// node move's (it opens once nodes are picked).
TEST_F(EditorOpeningTopics, TheDialogsReachedOtherwiseExplainTheirControls) {
  const struct {
    const char* topic;
    // The window comes in as a parameter and is not captured, because the rows are built before
    // restart() is first called and each run has to act on the editor as it is after its own
    // restart.
    std::function<void(TFormDane&)> open;
  } rows[] = {
      {"Przeguby/Definiowany", [](TFormDane& w) { w.state.propertyServices.DefineHingeType(7); }},
      {"Ciężar własny", [](TFormDane& w) { w.state.loadServices.EditSelfWeight(); }},
      {"Węzły/Przesuwaj",
       [](TFormDane& w) {
         // The command alone opens no dialog, as it waits for nodes. A window is therefore dragged
         // over nearly the whole sketch, from (2, 2) to 3 pixels short of the far edges: on an
         // area of 400 by 300 it ends at (397, 297). Press, move and release must come in this
         // order to make one drag.
         useCommand(w, "PrzesunWez");
         const QSize area = w.PaintBoxSzkic->size();
         w.PaintBoxSzkicMouseDown(Qt::LeftButton, {}, 2, 2);
         w.PaintBoxSzkicMouseMove({}, area.width() - 3, area.height() - 3);
         w.PaintBoxSzkicMouseUp(Qt::LeftButton, {}, area.width() - 3, area.height() - 3);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.topic);
    restart();
    // A new walker for each row, so the topics gathered below come from this row's dialogs and not
    // from an earlier one's.
    HelpWalker walker;
    // Set before the dialog opens, because the walk takes place while the dialog is up; afterwards
    // it would come too late.
    walker.eachState = true;
    row.open(window());
    // Events still queued after the opener returns are handled first, so that what they bring up
    // is counted too.
    QApplication::processEvents();
    QStringList topics;
    for (const HelpWalker::DialogHelp& d : walker.dialogHelps) topics << d.topic;
    // Other topics may turn up on the way, so the wanted one only has to be among them; on failure
    // the message lists those that were met.
    EXPECT_TRUE(topics.contains(QString::fromUtf8(row.topic))) << topics.join(", ").toStdString();
    const QStringList faults = topicFaults(walker);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  }
}

// "Opis obc.ruchom.." lists the job's set in "Definicja sił ruchomych",
// whose "?" explains it.
TEST_F(EditorOpeningTopics, TheMovingLoadDefinitionAnswersItsHelpButton) {
  restart();
  // The smallest set the definition can list: one force, one track and a step of 0.5. forceCount
  // has to agree with the rows filled in forces, here the first alone.
  TMovingLoadRec set;
  set.kind = 2;
  set.loadClass = 1;
  set.axleLoad = 250;
  set.forces[0][0] = 125;
  set.forceCount = 1;
  set.stepLength = 0.5;
  set.trackCount = 1;
  // The set goes into the job's file, while the header is changed in memory only. Both are in
  // place before the definition is opened, so that it finds a set to show.
  ASSERT_TRUE(window().state.store.job.typed(files::kDRU).writeFresh({set}));
  window().state.store.header.movingLoadKind = 1;
  HelpWalker walker;
  walker.eachState = true;
  // The service is a callable that could be unset, and calling an empty one would throw; the
  // assertion turns that into a plain test failure.
  ASSERT_TRUE(window().state.loadServices.ShowMovingLoadDefinition);
  window().state.loadServices.ShowMovingLoadDefinition();
  QApplication::processEvents();
  // The comparison is exact: this one dialog with a "?" and no other. The next two checks add that
  // its button was not dead and that no topic was reported missing.
  EXPECT_EQ(walker.dialogsWithHelp, QStringList{QString::fromUtf8("Definicja sił ruchomych")});
  EXPECT_EQ(walker.deadHelpButtons, QStringList{});
  EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
  expectPrompterWindow(walker, QString::fromUtf8("Porada: Definicja sił ruchomych"), "Definicja sił ruchomych");
  const QStringList faults = topicFaults(walker);
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// "Drukuj" of a list shows the print's topic, then the table dialog "Opis
// tabeli" shows its own on opening and on its "?".
TEST_F(EditorOpeningTopics, ListPrintingAndItsTableDialogShowTheirTopics) {
  restart();
  HelpWalker walker;
  // This runs while the list dialog is open. Its click on the print button opens the table dialog
  // on top of the list, so the walker meets the second dialog before the first has closed.
  walker.during["FormListy"] = [](QDialog& list) {
    auto* print = list.findChild<QAbstractButton*>("SpeedButtonDruk");
    // An assertion in a lambda leaves the lambda alone, so the test goes on and the checks after
    // the command fail as well.
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isEnabled());
    print->click();
  };
  useCommand(window(), "Raport1");
  // Contains and not equals, as the list dialog was open too and may have a "?" of its own.
  EXPECT_TRUE(walker.dialogsWithHelp.contains("Opis tabeli")) << walker.dialogsWithHelp.join(", ").toStdString();
  EXPECT_EQ(walker.deadHelpButtons, QStringList{});
  // Three windows are expected from one command: the print's topic, then the table dialog's topic
  // by itself, and the same topic once more from the "?", told apart by the caption.
  expectPrompterWindow(walker, "Sufler: Drukowanie", "Drukowanie");
  expectPrompterWindow(walker, "Sufler: Drukowanie tabeli", "Drukowanie tabeli");
  expectPrompterWindow(walker, "Porada: Drukowanie tabeli", "Drukowanie tabeli");
}

// "Rysuj" to the printer: after the caption dialog, the page dialog
// "Rysunek" shows its topic on opening and on its "?".
TEST_F(EditorOpeningTopics, ThePageDialogOfAPrintedFigureShowsItsTopic) {
  restart();
  // Both switches are set after restart(), which would otherwise start the editor without them.
  // The first sends the figure to the printer, the second lets the page dialog come up.
  window().state.picture.ToFile = false;
  window().state.printer.ShowPageSetup = true;
  HelpWalker walker;
  // The caption dialog has to be confirmed for the command to go on; if it were cancelled, the
  // page dialog after it would not be reached.
  walker.confirmed << "Podpis rysunku";
  useCommand(window(), "SpeedButtonRys");
  // The order counts as well: the caption dialog comes first and the page dialog second.
  EXPECT_EQ(walker.dialogsWithHelp, (QStringList{"Podpis rysunku", "Rysunek"}));
  EXPECT_EQ(walker.deadHelpButtons, QStringList{});
  expectPrompterWindow(walker, "Sufler: Strona z rysunkami", "Strona z rysunkami");
  expectPrompterWindow(walker, "Porada: Strona z rysunkami", "Strona z rysunkami");
}

// "Pokaż" and "Powiększ" open their menus where their button was clicked,
// though the prompter came up in between and the mouse stood on its
// "Zamknij" when it closed.
TEST_F(EditorOpeningTopics, PanelMenusOpenAtTheButtonAfterThePrompter) {
  struct Row {
    MainButton button;
    const char* topic;
    // A pointer to a member, so that the table can name the menu before the window it belongs to
    // exists; it is applied to the restarted window further down.
    QMenu* TFormDane::*menu;
  };
  const Row rows[] = {{MainButton::Show, "Pokaż", &TFormDane::PopupMenuPokaz},
                      {MainButton::Zoom, "Powiększ", &TFormDane::PopupMenuZoom}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.topic);
    restart();
    // Fetched after restart(), since a button of the earlier window would no longer be the right
    // one.
    QToolButton* button = window().mainButton(row.button);
    const QPoint clicked = button->mapToGlobal(button->rect().center());
    // click() does not move the mouse, so the cursor is put on the button by hand, where a user's
    // would be.
    QCursor::setPos(clicked);
    QPoint closedAt;
    ModalDialogScript script;
    // Runs inside button->click() below, while the prompter is open, and fills closedAt by
    // reference for the comparison at the end.
    script.then([&](QDialog& help) {
      auto* close = help.findChild<QAbstractButton*>("ButtonOk");
      ASSERT_NE(close, nullptr);
      // The point is worked out before the click, while the dialog is still on the screen. The
      // cursor is then moved there too, so a menu placed by the mouse's position would open at
      // "Zamknij" and be caught.
      closedAt = close->mapToGlobal(close->rect().center());
      QCursor::setPos(closedAt);
      close->click();
    });
    button->click();
    // The menu may open from a queued event after the click has returned, so the queue is emptied
    // before the menu is looked at.
    QApplication::processEvents();
    EXPECT_EQ(script.answered(), QStringList{"Sufler: " + QString::fromUtf8(row.topic)});
    QMenu* menu = window().*row.menu;
    ASSERT_TRUE(menu->isVisible());
    // The position is read before hiding, and the menu is hidden so that the two trial openings
    // start from the same state.
    const QPoint shownAt = menu->pos();
    menu->hide();
    // Where the menu stands when it opens at either point.
    menu->popup(clicked);
    // A menu can be shifted to fit the screen, so its corner need not be the point it was asked
    // for. The test therefore measures where it really lands for each point and compares those
    // places, not the raw points.
    const QPoint atClick = menu->pos();
    menu->hide();
    menu->popup(closedAt);
    const QPoint atClose = menu->pos();
    menu->hide();
    // If both points led to the same place, the last check would pass wherever the menu had
    // opened, so the test stops here in that case.
    ASSERT_NE(atClick, atClose);
    EXPECT_EQ(shownAt, atClick);
  }
}

}  // namespace
}  // namespace tarvo::test
