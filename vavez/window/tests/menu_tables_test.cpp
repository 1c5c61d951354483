// Every menu the window builds from a table, item by item as the user sees
// it: name, caption, and the flags h (hidden), c (checkable), x (checked),
// r (radio, one exclusive group per menu level), > (opens a submenu). Items
// of a submenu carry a leading "-".

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QtGlobal>

#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/temp_folder.h"
#include "vavez/window/main_window.h"
#include "vavez/window/menu_items.h"

namespace tarvo {
namespace {

struct Expected {
  const char* menu;
  std::vector<std::string> items;
};

const Expected kMenus[] = {
    {"PopupMenuObc",
     {"NowySchematObc|Nowy schemat|", "StarySchematObc|Edycja starego|>", "UsunObc|Usuń schematy|",
      "RozlozSchemat|Rozłoż obciążenie|>", "SumujRozlozone|Sumuj rozłożone|>", "PokazRozlozone|Pokaż rozłożone|>",
      "ObcRuchome|Obc.ruchome|>", "-DrogoweObc|Drogowe..|", "-KolejoweObc|Kolejowe..|", "-DowolneObc|Dowolne..|",
      "PokazTory|Pokaz tory jazdy|c", "ListaRuchu|Opis obc.ruchom..|", "NowyTorJazdy|Nowy tor jazdy|",
      "ListaRuchuDow|Opis obc.ruchom..|>", "NowyTorDow|Nowy tor jazdy|>", "UsunRuchome|Usuń ruchome|",
      "ListaSumSil|Lista sum sił|", "PokazObc|Pokaż obciążenia|>"}},
    {"PopupMenuStareObc", {}},
    {"PopupMenuSilyS",
     {"ZadajSilyS|Zadaj siły..|", "UsunSilySAll|Usuń wszystkie|", "UsunSilySWyb|Usuń wybrane|",
      "EdytujSilyS|Edycja siły..|h", "ZamienSilyS|Zamień siły..|", "SkalujSilyS|Skaluj..|", "OdczytSilS|Odczyt sił|",
      "ListaSilS|Lista sił..|"}},
    {"PopupMenuSilyL",
     {"TypuCiezar|Typu ciężar..|", "TypuSnieg|Typu śnieg..|", "TypuLod|Typu lód..|", "TypuWiatr|Typu wiatr..|",
      "NoweLin|Nowa siła..|h", "ZadajL|Zadaj siły |h>", "UsunAllLin|Usuń wszystkie|h",
      "UsunWybraneLin|Usuń wybrane|h", "UsunZbedneLin|Usuń zbędne|h", "ZamienL|Zamień siły..|h",
      "ObrocUklad|Obróć układ...|", "SkalujSilyL|Skaluj..|", "PokazTypL|Pokaż typ|h>", "ListaTypowL|Lista typów|",
      "WartosciL|Odczyt obc.|", "ListaMiejscL|Lista miejsc|"}},
    {"PopupMenuObrot", {"ZadajObr|Zadaj nowe|", "UsunObr|Usuń obroty|", "PokazObr|Pokaż dane|"}},
    {"PopupMenuTermika",
     {"TempWezlow|Temp.węzłów|", "TermikaPowloki|Termika powłoki|h", "UsunWszedzieT|Usuń wszędzie|",
      "UsunWybraneT|Usuń wybrane|", "SkalujT1|Skaluj T..|", "OdczytTemperatur|Odczyt temperatur|",
      "ListaTemperatur|Lista temperatur|", "StronaPlus|Strona (+)|cxr", "StronaMinus|Strona (-)|cr",
      "PrzyrostTemp|Przyrost temp.|", "UsunAllTerm|Usuń wszędzie|", "UsunWybraneTerm|Usuń wybrane|",
      "SkalujdT1|Skaluj dT..|", "OdczytdT|Odczyt przyrostów|", "ListadT|Lista przyrostów|",
      "JakPokazacTer|Jak pokazać|>", "-KoloryTer|Kolory|cxr", "-SlupkiTer|Słupki|cr", "-LinieTer|Brzegi|cr",
      "-WektoryTer|Wektory|cr", "BezOpisuT|Bez opisu|h", "DodajSiatkeT|Dodaj siatkę|c"}},
    {"PopupMenuSkurcz",
     {"ZadajSkurcz|Zadaj skurcz|", "JakPokazacSkurcz|Jak pokazać|>", "-KolorySkurcz|Kolory|cxr",
      "-SlupkiSkurcz|Słupki|cr", "-BrzegiSkurcz|Brzegi|cr", "-WektorySkurcz|Wektory|cr",
      "UsunAllSkurcz|Usuń wszystko|", "UsunWybraneSkurcz|Usuń wybrane|", "SkalujSkurcz|Skaluj..|",
      "OdczytSkurczu|Odczyt skurczu|", "ListaSkurczow|Lista skurczów|", "DodajSiatkeSkurcz|Dodaj siatkę|c"}},
    {"PopupMenuMont",
     {"ZadajNaciag|Zadaj naciąg..|", "UsunAllNaciag|Usuń wszystko|", "UsunWybraneNaciag|Usuń wybrane|",
      "OdczytNaciagow|Odczyt naciągów|", "ListaNaciagow|Lista naciagów|", "SkalujMont|Skaluj..|"}},
    {"PopupMenuPrzem",
     {"PrzemWst|Przemieszczenia..|", "Rozpelzanie|Rozpełzanie..|", "Wybrzuszenie|Wybrzuszenie..|",
      "Wklesniecie|Wklęśnięcie..|", "UsunAllPrzem|Usuń wszystkie|", "UsunWybranePrzem|Usuń wybrane|",
      "UsunZbednePrzem|Usuń opis typu|", "EdytujPrzem|Edytuj wartości..|", "ZamienPrzem|Zamien wartości..|",
      "SkalujPrzem|Skaluj..|", "OdczytWartPrzem|Odczyt wartości|", "OdczytTypuP|Odczyt typu|",
      "ListaWarPrzem|Lista wartości|"}},
    {"PopupMenuRuchome",
     {"DodajRuch|Dodaj siłę..|", "EdytujRuch|Edytuj siłę..|", "UsunRuch|Usuń wybrane|", "OdczytSilRuch|Odczyt sił|",
      "ListaSilRuch|Lista sił|"}},
    {"PopupMenuMasy",
     {"PokazMasy|Pokaż masy|c", "ZadajMasySkup|Zadaj masy|", "UsunMasySkup|Usuń wszystkie|",
      "UsunMasyWybrane|Usuń wybrane|", "EdycjaMasSkup|Edycja mas..|", "ZamianaMasSkup|Zamiana mas..|",
      "OdczytMasSkup|Odczyt mas|", "ListaMasSkup|Lista mas|", "MasaWlasna|Masa własna..|"}},
    {"PopupMenuPodpObc",
     {"ElemZbedne|Usuń zbędne elementy|", "ElemWroc|Przywróć elementy|", "ElemAllObc|Wszystkie elementy|",
      "ElemAll|Stała struktura modelu|", "PodpZbedne|Usuń zbędne podpory|", "PodpWroc|Przywróć podpory|",
      "PodpAllObc|Wszystkie podpory|", "PodpAll|Stały układ podpór|", "PodlozeZbedne|Usuń zbędne podłoże|h",
      "PodlozeWroc|Przywróć podłoże|h", "PodlozeAllObc|Całe podłoże|h", "PodlozeAll|Stały układ podłoża|"}},
    {"PopupMenuPokaz",
     {"PokazCAD|Podkład CAD|c", "CalyCAD|Cały zarys CAD|hc", "PokazSuflera|Pokazuj suflera|c",
      "PoradyiOpisy|Porady i opisy|", "Rozne|Różne|>", "-PoleRobocze|Pole robocze|", "-FormatPokaz|Format|",
      "-OdchylkaWyboru|Odchyłka (|", "-PokazWspWezlow|Współrzędne|cx", "-DataNaRys|Bez daty|c",
      "-ZapiszSzkic|Zapisz szkic|", "-MasaiPole|Masa i pole|", "-PolskiOpis|Polski|cxr", "-AngielskiOpis|Angielski|cr",
      "-NiemieckiOpis|Niemiecki|cr", "-InnyOpis|Inny język|cr", "-DodajOpis|Zmień opis|",
      "Wspolrzedne|Współrzędne|>", "-PokazWsp|Pokaż wsp.|c", "-DodajWsp|Czytaj wsp.|", "-UsunWsp|Usuń wybrane|",
      "-UsunAllWsp|Usuń wszystkie|", "-PokazSrodekLuku|Środek łuku|", "-TylkoWezly|Tylko markery|c",
      "Odleglosci|Odległości|", "Gabaryty|Gabaryty|cx", "WymiaryModelu|Wymiary|>", "-PokazWym|Pokaż wymiary|c",
      "-DodajWym|Nowy wymiar|", "-UsunWym|Usuń wybrane|", "-UsunAllWym|Usuń wszystkie|",
      "Skurczone|Skurczone|c", "UkladyWsp|Układy wsp.|>", "-UkladyBelek|Układy wsp.belek|c",
      "-UkladyWezlowe|Układy węzłowe|c", "PokazIkony|Pokaż ikony|>", "-IkonyWezlow|Ikony węzłów|c",
      "-PokazIkonyPodpor|Ikony podpór|cx", "-PodlozePokaz|Pokaż podłoże|c", "-PokazSymetrie|Symetrie|h",
      "-WezZalpokaz|Węzły zależne|c", "-PrzegubyPokaz|Przeguby|c", "-IkonaKoncow|Końców belek|c",
      "-IkonyMas|Ikony mas|c", "PokazWezly|Węzły|>", "-NumeryWezlowPok|Numeracja|c",
      "-Szukajwezla1|&Szukaj węzła..|", "-Listawezlow1|Lista węzłów|", "PokazElementy|Elementy|>",
      "-NumeryBelekPok|Numery belek|c", "-Szukajbelki1|&Szukaj belki..|", "-Opiselementu1|Opis elementu|",
      "-Listabelek1|Lista belek|", "GrupyElem|Grupy..|", "Osieipoziomy1|Osie i poziomy..|",
      "Wartosci|Bez opisu|h", "Oprogramie|O programie|"}},
    {"PopupMenuOgolne",
     {"OpisZadania1|Opis zadania|", "Raport1|Raport|", "ZapiszJako|Zapisz kopię..|", "ZmienModel|Zmień model|",
      "BelkiPlyty|Belki + Płyty|c", "WymienCAD|Podkład CAD|", "UsunCAD|Usuń podkład|"}},
    {"PopupMenuFragment",
     {"CalyModelFrag|&Cały model|cxr", "FragPodp|tylko Podpory|cr", "AktualnyFrag|Aktualny|",
      "FragOkno|&Wybór obszaru|cr", "FragWspolrzedne|W&spółrzędne..|cr", "FragIJK|&Płaszczyzna|cr",
      "FragWalec|Walec|cr", "FragStozek|Stożek|cr", "OsieiPoziomy|&Osie i poziomy..|cr",
      "FragGrupyElem|Grupy elementow|cr", "FragMat|Materiały..|", "FragPrz|Prze&kroje..|",
      "ZarysModelu|&Zarys modelu|cx", "PokazUsunFrag|Pokaż &usunięte|", "PokazCalyFrag|Pokaż cały|",
      "CofnijF|Cofnij|"}},
    {"PopupMenuZosUs", {"ZostawFrag|Zostaw|cxr", "UsunFrag|Usuń|cr"}},
    {"PopupMenuOsie",
     {"PionowaX|Pionowa &X|cr", "PionowaY|Pionowa &Y|cr", "PionowaZ|Pionowa &Z|cr", "RzutnaYZ|Rzut na YZ|cr",
      "RzutnaXZ|Rzut na XZ|cr", "RzutnaXY|Rzut na XY|cr", "ObrotOsi|Obrót...|cr", "WokolX|Wokół X|cr",
      "WokolY|Wokół Y|cr", "WokolZ|Wokół Z|cr"}},
    {"PopupMenuZoom", {"ZoomOknem|Oknem|", "ZoomKlikiem|Klikiem|", "Zoom1_1|1 : 1|"}},
    {"PopupMenuWymiar", {"WymiarPoziomy|Poziomo|cr", "WymiarPionowy|Pionowo|cr"}},
    {"PopupMenuWyniki", {"Statyka|Statyka|", "Dynamika|Dynamika|"}},
};

// The items of one menu level as the table strings; radio items must all
// share the level's one exclusive group.
void describe(QMenu* menu, const std::string& prefix, std::vector<std::string>& out) {
  QActionGroup* group = nullptr;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    std::string flags;
    if (!a->isVisible()) flags += 'h';
    if (a->isCheckable()) flags += 'c';
    if (a->isChecked()) flags += 'x';
    if (QActionGroup* g = a->actionGroup()) {
      flags += 'r';
      EXPECT_TRUE(g->isExclusive()) << a->objectName().toStdString();
      if (group) {
        EXPECT_EQ(g, group) << a->objectName().toStdString();
      }
      group = g;
    }
    if (a->menu()) flags += '>';
    out.push_back(prefix + a->objectName().toStdString() + "|" + a->text().toStdString() + "|" + flags);
    if (a->menu()) describe(a->menu(), "-", out);
  }
}

// The window of an empty job, with its menus as the tables build them.
class EmptyJobWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    state = std::make_unique<EditorState>(JobFiles(temp.path(), "Rama"));
    window = std::make_unique<TFormDane>(*state, settings, ui);
  }

  test::TempFolder temp;
  std::unique_ptr<EditorState> state;
  MemorySettings settings;
  ScriptedUserInterface ui;
  std::unique_ptr<TFormDane> window;
};

using MenuTables = EmptyJobWindow;

TEST_F(MenuTables, EveryItemInOrderWithItsCaptionAndInitialState) {
  TFormDane& form = *window;
  for (const Expected& e : kMenus) {
    QMenu* menu = form.popupMenu(e.menu);
    ASSERT_NE(menu, nullptr) << e.menu;
    std::vector<std::string> items;
    describe(menu, "", items);
    EXPECT_EQ(items, e.items) << e.menu;
  }
}

TEST(MenuTableSlots, ItemsAreDisabledUntilTheirSlotIsRegistered) {
  ensureApplication();
  test::TempFolder temp;
  EditorState state(JobFiles(temp.path(), "Rama"));
  int scaled = 0, deleted = -1;
  state.loadServices.ScaleSchemeLoads = [&](int kind) { scaled = kind; };
  MemorySettings settings;
  ScriptedUserInterface ui;
  TFormDane form(state, settings, ui);
  EXPECT_TRUE(form.menuItem(MenuItem::SkalujPrzem)->isEnabled());
  EXPECT_FALSE(form.menuItem(MenuItem::UsunAllPrzem)->isEnabled());
  form.menuItem(MenuItem::SkalujPrzem)->trigger();
  EXPECT_EQ(scaled, 8);
  const int redraws = form.state.windowPick.redrawCount;
  form.menuItem(MenuItem::SkalujMont)->trigger();
  EXPECT_EQ(scaled, 7);
  EXPECT_EQ(form.state.windowPick.redrawCount, redraws + 1);  // the sketch is drawn again after scaling

  // A slot registered after the window was made enables its item when the menu opens.
  state.loadServices.DeleteInitialDisplacements = [&](int mode) { deleted = mode; };
  emit form.popupMenu("PopupMenuPrzem")->aboutToShow();
  ASSERT_TRUE(form.menuItem(MenuItem::UsunAllPrzem)->isEnabled());
  form.menuItem(MenuItem::UsunAllPrzem)->trigger();
  EXPECT_EQ(deleted, 1);
}

using MenuItems = EmptyJobWindow;

// Every handle names exactly one item of the menus the window builds from
// its tables, so no call site reaches a missing or an ambiguous item.
TEST_F(MenuItems, EveryHandleNamesOneItemOfTheWindow) {
  TFormDane& form = *window;
  ASSERT_FALSE(allMenuItems().empty());
  for (MenuItem item : allMenuItems()) {
    const QString name = QString::fromUtf8(menuItemName(item));
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(form.findChildren<QAction*>(name).size(), 1);
    EXPECT_EQ(form.menuItem(item), form.findChild<QAction*>(name));
  }
}

std::vector<std::string> loggedErrors;

void recordErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg) loggedErrors.push_back(message.toStdString());
}

TEST(MenuItemLookup, AnItemMissingFromTheWindowIsAnErrorNamingIt) {
  QObject root;
  loggedErrors.clear();
  const QtMessageHandler previous = qInstallMessageHandler(recordErrors);
  QAction* found = findMenuItem(root, MenuItem::ZakonczWybor);
  qInstallMessageHandler(previous);
  EXPECT_EQ(found, nullptr);
  ASSERT_EQ(loggedErrors.size(), 1u);
  EXPECT_NE(loggedErrors[0].find("\"ZakonczWybor\""), std::string::npos) << loggedErrors[0];
}

}  // namespace
}  // namespace tarvo
