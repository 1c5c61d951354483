/*
 * Clicks through the geometry and property menus of a main window and checks which service slots
 * run, in what order, what editor state changes and which layers get drawn. The fixture writes a
 * small job to a temporary folder and loads it into an editor state, but leaves the window
 * unbuilt, so a test can fill the service slots before open() creates the window over that state.
 * Recording slots append to one shared list, which is compared with the expected calls. Further
 * down, working undo and deletion functions replace the recorders, and the results are read from
 * the model tables and from the job's files.
 */
#include "vavez/window/geometry_menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <string>

#include "platform/widgets/canvas.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/window/general_commands.h"
#include "vavez/window/main_window.h"
#include "vavez/window/pick_commands.h"
#include "vavez/window/menu_table.h"
#include "vavez/window/tests/layer_trace.h"

namespace tarvo {
namespace {

// A plane frame of three bars in a row, nodes 1..4 at x = 0, 1, 2, 3,
// loaded in a window. Services are registered by the test before open().
class GeometryMenusWindow : public ::testing::Test {
 protected:
  // The steps build on each other: the job is written, the editor state is made on its folder, the
  // header is read from disk into the store, and the model is loaded after that. A failed ASSERT
  // here ends SetUp, and GoogleTest then skips the test body, so the tests can rely on a loaded
  // model.
  void SetUp() override {
    ensureApplication();
    JobBuilder b(folder.path(), "RAMA", ModelKind::PlaneFrame);
    b.material();
    b.section("S", 10, 100);
    for (int x = 0; x < 4; ++x) b.node(x, 0, 0);
    // n runs from 1 to 3, so the bars join nodes 1-2, 2-3 and 3-4. Nodes 1 and 4 each belong to a
    // single bar, while 2 and 3 are shared; the hiding and purging test depends on that.
    for (int n = 1; n < 4; ++n) b.bar(n, n + 1);
    ASSERT_TRUE(b.write());
    editor = std::make_unique<EditorState>(JobFiles(folder.path(), "RAMA"));
    auto header = readJobHeader(editor->store.job.path("OGL"));
    ASSERT_TRUE(header);
    editor->store.header = *header;
    ASSERT_TRUE(LoadJobModel(editor->store, ui));
    // Set last, because the view is kept in the header and the assignment of the header read from
    // disk would overwrite an earlier choice.
    SetViewDirection(editor->store.header, ViewDirectionKind::Projection, 3);
  }
  // Builds the window with the menu button down, the state in which a side button opens its menu;
  // with the button up, Nodes starts a pick straight away. Hiding gets a getter, not a pointer, so
  // it looks up the form at the time of the call.
  void open() {
    form = std::make_unique<TFormDane>(*editor, settings, ui);
    registerElementHiding(*editor, [this] { return form.get(); });
    form->mainButton(MainButton::Menu)->setChecked(true);
  }
  QAction* item(MenuItem name) { return form->menuItem(name); }
  QMenu* menu(const char* name) { return form->popupMenu(name); }
  // A slot that records its name (and argument) when called.
  std::function<void()> record(const char* name) {
    // Captures the pointer and not a copy of the text, so the name must live as long as the slot
    // does; string literals meet this.
    return [this, name] { calls.push_back(name); };
  }
  // Puts the argument into the recorded text, so one string comparison checks both the slot and
  // its mode: recordWith("StartNodePick") called with 4 records "StartNodePick(4)".
  std::function<void(int)> recordWith(const char* name) {
    return [this, name](int a) { calls.push_back(std::string(name) + "(" + std::to_string(a) + ")"); };
  }

  // Members are destroyed in reverse order of declaration: the window goes before the editor
  // state, the user interface and the settings it was built on, and the folder goes last, after
  // the state that works on its files.
  test::TempFolder folder;
  MemorySettings settings;
  ScriptedUserInterface ui;
  std::unique_ptr<EditorState> editor;
  std::unique_ptr<TFormDane> form;
  std::vector<std::string> calls;
};

// "name|caption|flags|hint" of every item in order, submenu items after
// their head with a leading "-"; flags: c checked, h hidden, r radio, gN group.
void describe(const QMenu* m, const std::string& indent, std::vector<std::string>& out) {
  // Walks the actions in menu order and recurses into a submenu right after writing its head, so a
  // single flat list fixes both the order and the nesting.
  for (const QAction* a : m->actions()) {
    // Separators are left out, so moving or adding one does not change the rows.
    if (a->isSeparator()) continue;
    std::string flags;
    if (a->isChecked()) flags += "c";
    // This is the action's own visibility setting, which can be read while the menu is closed.
    if (!a->isVisible()) flags += "h";
    if (a->property(kRadioProperty).toBool()) flags += "r";
    // A property that was not set reads as 0 and adds nothing. An item that is checked, hidden and
    // in group 4 gives "chg4", since the flags are appended in a fixed order.
    if (const int g = a->property(kGroupProperty).toInt()) flags.append("g").append(std::to_string(g));
    out.push_back(indent + a->objectName().toStdString() + "|" + a->text().toStdString() + "|" + flags + "|" +
                  a->statusTip().toStdString());
    // One more dash for each level, so an item directly under a submenu head reads
    // "-ZadajImp|...".
    if (a->menu()) describe(a->menu(), indent + "-", out);
  }
}

// Compares whole lists, so an item that is added, removed, moved, renamed or given another flag or
// hint fails. The menus are read without being opened, so the flags are those the window has right
// after open().
TEST_F(GeometryMenusWindow, MenusHoldTheirItemsInOrder) {
  open();
  // Keyed by the menu's object name. The map decides only the order in which menus are checked;
  // inside a menu the order of the rows counts.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"PopupMenuWezly",
       {"PokazIkonyWezlow|Pokaż węzły||", "PrzesunWez|Przesuń węzły||", "PrzesunPoProstej|Przesuń po prostej||",
        "UstawSzerokosc|Ustaw szerokość..|h|", "ObrocWez|Obróć węzły||", "PromienMin|Minimalny promień|h|",
        "PolaczWez|Połącz węzły||", "RazemWez|Razem automat||", "UsunZbedneWez|Usuń zbędne||",
        "LustroWez|Lustrzane odbicie||", "LustroProstopadle|Lustro prostopadłe||", "ProstaWez|Węzły na prostej||",
        "LukWez|Wezły na łuku||", "UkladyWez|Układy węzłowe|r|", "-ZadajUkladyWez|Zadaj układy..||",
        "-UsunWszystkieKier|Usuń wszystkie||", "-UsunWybraneKier|Usuń wybrane||", "-PokazUkladyWez|Pokaż układy||",
        "-CzytajUkladyWez|Odczyt danych||", "Imperfekcje|Imperfekcje|r|", "-ZadajImp|Zadaj imp..||",
        "-PokazImp|Pokaż imp.||", "-OdczytWImp|Odczyt wart.||", "-OdczytTImp|Odczyt typu||",
        "-UsunWImp|Usuń wybrane||", "-UsunImp|Usuń wszystkie||"}},
      {"PopupMenuProsta",
       {"NoweMiejsce|Nowe prosta||", "Wybrwza1|Wybór węzła|c|", "CofnijProsta|Cofnij ||", "ZakonczProsta|Zakończ||"}},
      {"PopupMenuPrety",
       {"DodajPret|Dodaj pręty..||", "DodajSlupR|Dodaj słup..|h|", "DodajLuk|Dodaj łuk..||",
        "Spirala|Dodaj spiralę..||", "DodajBelkiZPlikow|Dodaj z plików..||", "PodzielElem|Podziel pręty..||",
        "PrzedluzB|Przedłuż pręty..||", "PolaczBelki|Skrzyżowane||", "ObrocUkladBelki|Obróć układ wsp.||",
        "PowielBelki|Powiel elementy..||", "UsunBelki|Usuń wybrane||", "SkasujBelki|Skasuj ukryte||",
        "PrzywrocBelki|Przywróć ukryte||", "CofnijBelki|Cofnij o krok||", "WrocBelki|Wróć o krok||",
        "Ciegna|Cięgna|r|", "-ZadajCieg|Zadaj..||", "-PokazCieg|Pokaż||", "-OdczytCieg|Odczyt||", "-UsunCieg|Usuń||",
        "Scinanie|Wsporniki|rg1|", "-ZadajBT|Zadaj||", "-PokazBT|Pokaż||", "-UsunBT|Usuń||",
        "KonceBelek|Końce belek|rg2|", "-ZadajKonce|Zadaj..||", "-PokazKonce|Pokaż||", "-OdczytKonce|Odczyt||",
        "-UsunKonce|Usuń||", "-ZastapPrg|Zastąp||", "ZapiszPlikiBel|Zapisz do plików..|g2|",
        "DlMinimalna|Dł.minimum|g2|"}},
      {"PopupMenuMat",
       {"PokazMat|Pokaż materiał||", "JakPokazacMat|Jak pokazać||", "-MapaMat|Mapa|r|", "-BrzegiMat|Brzegi|cr|",
        "MatStal|Stal||Własności stali wg odpowiedniej normy", "MatBeton|Beton..||Właściwości betonu wg klasy",
        "MatDrewno|Drewno..||Właściwości drewna wg klas", "MatInny|Inny mat..||Właściwości dowolnego materiału",
        "ZbazyM|Z bazy||", "EdycjaBazyM|Edycja bazy||", "MiejsceMat|Zadaj mat.||", "UsunAllMat|Usuń wszystkie||",
        "UsunZbedneMat|Usuń zbędne||", "ZamienMat|Zamień mat..||Usuwanie wybranego materiału",
        "ListaMat|Lista mater.|g2|"}},
      {"PopupMenuPrz",
       {"PokazPrz|Pokaż przekrój..||", "ObliczanyNowy|Obliczany||", "ObliczanyPrz|Obliczany||", "-NowyPrz|Nowy..||",
        "CzytanyPrz|Czytany z bazy..||", "ParametryPrz|Parametry..||", "MiejscePrz|Zadaj przekrój||",
        "ZamienPrz|Zamień przekrój..||", "UsunAllPrz|Usuń wszystkie||", "UsunZbednePrz|Usuń zbędne||",
        "OdczytPrz|Odczyt przekroju||", "ListaPrzek|Lista przekrojów||", "ObrocPrz|Obróć przekrój..||",
        "UstawPrz|Ustaw przekrój..||", "DlugosciBelek|Długości belek|hg1|", "-ZadajDlDrewna|Zadaj|h|",
        "-OdczytDlDrewna|Odczyt|h|", "-UsunDlDrewna|Usuń|h|"}},
      {"PopupMenuPrzeg",
       {"PokazPrzeguby|Pokaż przeguby||", "BelkowyPrg|Belkowy|h|", "KulowyPrg|Kulowy|h|",
        "TeleskopowyPrg|Teleskopowy|h|", "PlatwiowyPrg|Płatwiowy|h|", "SlizgowyPrg|Ślizgowy|h|",
        "PlytowyPrg|Zadaj przeguby|h|", "DefiniowanyPrg|Definiowany..|h|", "ObiektowyPrg|Obiektowy..||",
        "ZadajPrg|Zadaj przegub||", "UsunAllPrg|Usuń wszystkie||", "UsunWybPrg|Usuń wybrane||",
        "PokazTypPrg|Pokaż typy||", "UsunZbednePrg|Usuń zbędne typy||", "OdczytPrg|Odczyt||",
        "ListaPrg1|Lista przegubów||", "OdlMinPrg|Odl.minimalna||", "IkonaPrzegubu|Ikona||"}},
      {"PopupMenuPodpory",
       {"PokazPodpory|Pokaż podpory||", "Sztywne|Sztywne..||", "Podatne|Podatne..||", "Fundamenty|Fundamenty..||",
        "MiejscePodp|Zadaj podporę||", "UsunAllPodp|Usuń wszystkie||", "UsunPodp|Usuń wybrane||",
        "ZamienPodp|Zamień..||", "PokazOpisPodp|Pokaż typ||", "UsunZbednePdp|Zbędne typy||",
        "OdczytPodp|Odczyt typu||", "PokazListaTypPdp|Lista typów||", "OdczytSztywPodp|Odczyt sztyw.||",
        "OdczytPodpor|Odczyt podpór||", "PokazListaPodp|Lista podpór||", "NielinioweP|Nieliniowe||",
        "-ZadajNielinP|Zadaj||", "-PokazNielinP|Pokaż||", "-OdczytNielinP|Odczyt||", "-UsunNielinP|Usuń||"}},
      {"PopupMenuGrunt",
       {"PokazPodloze|Pokaż podłoże||", "Winklera|Winklera..||", "ZadajPodloze|Zadaj||",
        "UsunAllPodloze|Usuń wszędzie||", "UsunWybPodloze|Usuń wybrane||", "UsunZbednePodloze|Usuń zbędne||",
        "OdczytPodloza|Odczyt param.||", "ListaPodloza|Lista param.||", "ListaMiejscPodloza|Lista miejsca||"}},
      {"PopupMenuWiezy",
       {"PokazWiezy|Pokaż symetrie||", "Symetrie|Symetria||", "Definicja|Definicja stopni..||",
        "UsunWszystkieSt|Usuń wszystkie||", "UsunWybraneSt|Usuń wybrane||", "OdczytStopni|Odczyt stopni||",
        "ListaStopni|Lista stopni||", "PokazZalezne|Pokaż zależne||", "WezlyZalezne|Węzły zależne..||",
        "UsunWezlyZalAll|Usuń wszystkie||", "UsunWezlyZalWyb|Usuń wybrane||", "OdczytWezlowZal|Odczyt zależnych||",
        "ListaWezlowZal|Lista zależnych||"}},
  };
  for (const auto& [name, rows] : expected) {
    std::vector<std::string> shown;
    describe(menu(name.c_str()), "", shown);
    EXPECT_EQ(shown, rows) << name;
  }
  // The bar-drawing items of the sketch's menu.
  std::vector<std::string> sketch;
  // Only selected rows of this menu are looked for, wherever they stand in it, so its other items
  // may change without touching this check.
  describe(form->PopupMenuWybor, "", sketch);
  for (const char* row : {"Nastepny|Następny schemat|chg4|", "SiatkaWybor|Siatka|h|", "BelkiCiagle|Ciągle|ch|",
                          "UstalPodzial|Podział..|h|", "UstalPrzekroj|Przekrój..||", "UsunOstPret|Usuń ostatni pręt||",
                          "UsunOstOdcinek|Usuń ost. odcinek||"})
    EXPECT_NE(std::find(sketch.begin(), sketch.end(), row), sketch.end()) << row;
}

// An item can be clicked only while its service slot is filled. One slot is filled before the
// window is built and one after it, to show both moments at which the enabling is worked out.
TEST_F(GeometryMenusWindow, ItemsOfEmptySlotsAreDisabled) {
  editor->geometryServices.StartArcBars = record("arc");
  open();
  EXPECT_TRUE(item(MenuItem::DodajLuk)->isEnabled());
  // None of these items has its slot filled at this point.
  for (MenuItem name : {MenuItem::Spirala, MenuItem::PolaczWez, MenuItem::ZadajCieg, MenuItem::MatBeton,
                        MenuItem::Symetrie, MenuItem::UstalPrzekroj})
    EXPECT_FALSE(item(name)->isEnabled()) << menuItemName(name);
  // A slot registered later counts from the next opening of the menu.
  editor->geometryServices.StartSpiral = record("spiral");
  // Emitting the signal runs the preparation that an opening menu gets, without putting a popup on
  // the screen.
  emit menu("PopupMenuPrety")->aboutToShow();
  EXPECT_TRUE(item(MenuItem::Spirala)->isEnabled());
  item(MenuItem::Spirala)->trigger();
  EXPECT_EQ(calls, std::vector<std::string>{"spiral"});
}

// Runs a table of clicks in one window and compares the exact list of slots called by each. The
// recorders do no work of their own, so any change of state that a check finds was made by the
// menu handlers.
TEST_F(GeometryMenusWindow, HandlersCallTheirSlotsWithTheirModes) {
  editor->geometryServices.BuildNodesMenu = record("BuildNodesMenu");
  editor->geometryServices.StartNodePick = recordWith("StartNodePick");
  editor->geometryServices.StartNewBars = record("StartNewBars");
  editor->geometryServices.DivideNextBars = record("DivideNextBars");
  editor->geometryServices.ExtendNextBars = record("ExtendNextBars");
  editor->propertyServices.ShowSections = recordWith("ShowSections");
  editor->propertyServices.StartSectionRotation = record("StartSectionRotation");
  editor->propertyServices.SetSectionAxisDirection = record("SetSectionAxisDirection");
  editor->propertyServices.DeleteSections = recordWith("DeleteSections");
  // Answers as a cancelled choice, so adding bars to a model without bars has to stop after this
  // call: StartNewBars must not follow in the list.
  editor->geometryServices.TFormStartRamy = [this] {
    calls.push_back("TFormStartRamy");
    return StartFrameChoice{.cancelled = true};
  };
  open();
  EditorState& s = *editor;
  // calls is the complete expected list, so an extra call fails as well as a missing one. check is
  // optional and looks at the state left by act.
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> calls;
    std::function<void()> check;
  };
  // The order of the cases matters, because they share one editor and one window: ShownSection
  // stays at 2 after the second rotation case, and the section display switched on by one case is
  // what the next one starts from.
  const std::vector<Case> cases = {
      {"Węzły with M up", [&] {
         form->mainButton(MainButton::Menu)->setChecked(false);
         form->mainButton(MainButton::Nodes)->click();
       },
       {"StartNodePick(1)"}, [&] { EXPECT_FALSE(menu("PopupMenuWezly")->isVisible()); }},
      {"Węzły in a straight beam", [&] {
         // The kind is changed just for the click and put back to 2 inside the act, so the cases
         // after it run as a frame again.
         s.store.header.modelKind = 3;
         form->mainButton(MainButton::Nodes)->click();
         s.store.header.modelKind = 2;
       },
       {"StartNodePick(1)"}, [&] { EXPECT_FALSE(menu("PopupMenuWezly")->isVisible()); }},
      {"Węzły with M down", [&] {
         // From here on the menu button stays down.
         form->mainButton(MainButton::Menu)->setChecked(true);
         form->mainButton(MainButton::Nodes)->click();
       },
       {"BuildNodesMenu"},
       [&] {
         // The popup is really open here, so it is closed again before the next case clicks
         // anything.
         EXPECT_TRUE(menu("PopupMenuWezly")->isVisible());
         menu("PopupMenuWezly")->hide();
       }},
      {"Dodaj pręty with bars", [&] {
         // Starts from 2, so that the value 1 in the check proves a reset by the item and not an
         // untouched default.
         s.data.NewBarDivisions = 2;
         item(MenuItem::DodajPret)->trigger();
       },
       {"StartNewBars"}, [&] { EXPECT_EQ(s.data.NewBarDivisions, 1); }},
      {"Dodaj pręty without bars", [&] {
         s.data.NewBarDivisions = 2;
         // With no bars in the header the item asks for a starting frame instead of going straight
         // to new bars. The count goes back to 3, the number of bars the fixture wrote.
         s.store.header.barCount = 0;
         item(MenuItem::DodajPret)->trigger();
         s.store.header.barCount = 3;
       },
       {"TFormStartRamy"}, [&] { EXPECT_EQ(s.data.NewBarDivisions, 1); }},
      {"Ciągle from the form's state", [&] { item(MenuItem::BelkiCiagle)->trigger(); }, {},
       [&] {
         // The option is the reverse of the check mark. The item starts checked, as its "ch" flags
         // show; the click clears the mark, and that turns OneBarAtATime on.
         EXPECT_TRUE(s.data.OneBarAtATime);
         EXPECT_FALSE(item(MenuItem::BelkiCiagle)->isChecked());
       }},
      {"Następny schemat idle", [&] { item(MenuItem::Nastepny)->trigger(); }, {}, nullptr},
      {"Następny schemat dividing", [&] {
         // The pending operation decides what the item does: dividing calls DivideNextBars,
         // extending calls ExtendNextBars, and with neither pending, as in the case before, no
         // slot is called. The flag is cleared afterwards so that the next case meets one
         // operation at a time.
         s.pending.DivideBarsPending = true;
         item(MenuItem::Nastepny)->trigger();
         s.pending.DivideBarsPending = false;
       },
       {"DivideNextBars"}, nullptr},
      {"Następny schemat extending", [&] {
         s.pending.ExtendBarsPending = true;
         item(MenuItem::Nastepny)->trigger();
         s.pending.ExtendBarsPending = false;
       },
       {"ExtendNextBars"}, nullptr},
      {"Lustrzane odbicie", [&] {
         // Option and check mark are both set beforehand, to show that the plain mirror clears the
         // two together before it starts pick mode 4.
         s.display.LustroProstopadle = true;
         item(MenuItem::LustroProstopadle)->setChecked(true);
         item(MenuItem::LustroWez)->trigger();
       },
       {"StartNodePick(4)"},
       [&] {
         EXPECT_FALSE(s.display.LustroProstopadle);
         EXPECT_FALSE(item(MenuItem::LustroProstopadle)->isChecked());
       }},
      {"Lustro prostopadłe, twice", [&] {
         // A checkable action flips its mark with each trigger, so the second click would leave it
         // off unless the handler set it again. Both clicks must start a pick and leave the mode
         // on.
         item(MenuItem::LustroProstopadle)->trigger();
         item(MenuItem::LustroProstopadle)->trigger();
       },
       {"StartNodePick(4)", "StartNodePick(4)"},
       [&] {
         EXPECT_TRUE(s.display.LustroProstopadle);
         EXPECT_TRUE(item(MenuItem::LustroProstopadle)->isChecked());
       }},
      {"Obróć przekrój with none on view", [&] { item(MenuItem::ObrocPrz)->trigger(); },
       {"ShowSections(1)", "StartSectionRotation"}, nullptr},
      {"Obróć przekrój with one on view", [&] {
         // With a section already on view the rotation starts at once; with ShownSection at 0, as
         // in the case before, ShowSections(1) has to come first.
         s.data.ShownSection = 2;
         item(MenuItem::ObrocPrz)->trigger();
       },
       {"StartSectionRotation"}, nullptr},
      {"Ustaw przekrój from off", [&] { item(MenuItem::UstawPrz)->trigger(); },
       {"ShowSections(0)", "SetSectionAxisDirection"},
       [&] {
         // Setting the direction needs the sections on display, so the item switches the option
         // and its check mark on itself and draws with ShowSections(0). The next case finds them
         // on and goes straight to the direction.
         EXPECT_TRUE(s.display.PokazPrz);
         EXPECT_TRUE(item(MenuItem::PokazPrz)->isChecked());
       }},
      {"Ustaw przekrój from on", [&] { item(MenuItem::UstawPrz)->trigger(); }, {"SetSectionAxisDirection"},
       [&] { EXPECT_TRUE(item(MenuItem::PokazPrz)->isChecked()); }},
      {"Usuń wszystkie przekroje", [&] {
         // Filled by hand, because DeleteSections is a recorder here: the clearing of both fields
         // is the work of the menu handler.
         s.data.ShownSection = 2;
         s.data.SectionBars = {1, 2};
         item(MenuItem::UsunAllPrz)->trigger();
       },
       {"DeleteSections(0)"},
       [&] {
         EXPECT_EQ(s.data.ShownSection, 0);
         EXPECT_TRUE(s.data.SectionBars.empty());
       }},
  };
  for (const Case& c : cases) {
    // Each case compares only its own calls, so those of the case before are dropped.
    calls.clear();
    c.act();
    EXPECT_EQ(calls, c.calls) << c.what;
    // A case without a check holds an empty function, and calling that would throw.
    if (c.check) {
      // Adds the name of the case to failures raised inside the check, whose own messages do not
      // carry it.
      SCOPED_TRACE(c.what);
      c.check();
    }
  }
}

// The deletion hangs on the second button, so the usual meaning of the answers is turned round:
// true declines and leaves the slot uncalled, false goes ahead.
TEST_F(GeometryMenusWindow, UnusedSupportTypesGoOnlyOnTak) {
  editor->propertyServices.DeleteUnusedSupportTypes = record("DeleteUnusedSupportTypes");
  open();
  // "Nie" is the confirming (first) button, "Tak" the second.
  ui.addAnswer(true);
  item(MenuItem::UsunZbednePdp)->trigger();
  EXPECT_TRUE(calls.empty());
  ui.addAnswer(false);
  item(MenuItem::UsunZbednePdp)->trigger();
  EXPECT_EQ(calls, std::vector<std::string>{"DeleteUnusedSupportTypes"});
  // Two clicks must have asked two questions. The assertion also guards the indexing below.
  ASSERT_EQ(ui.messages().size(), 2u);
  const UserMessage& m = ui.messages()[0];
  EXPECT_EQ(m.title, "PYTANIE");
  EXPECT_EQ(m.text, "Usunąć opis zbędnych");
  EXPECT_EQ(m.secondLine, "typów podpór?");
  EXPECT_EQ(m.okCaption, "Nie");
  EXPECT_EQ(m.secondCaption, "Tak");
}

// Each display toggle: on draws its layer over the picture (no full
// redraw), off redraws; the twin item of the show menu follows.
TEST_F(GeometryMenusWindow, DisplayTogglesDrawTheirLayerAndKeepTwinsInStep) {
  // One counter is enough for the eight slots, as a single item is clicked at a time and the
  // counter is zeroed for each.
  int drawn = 0;
  const auto draw = [&drawn] { ++drawn; };
  editor->geometryServices.ShowNodalSystems = draw;
  editor->propertyServices.DrawHinges = draw;
  editor->propertyServices.DrawBarEnds = draw;
  editor->propertyServices.DrawDependentNodes = draw;
  editor->geometryServices.DrawCableBars = draw;
  editor->geometryServices.DrawCantileverBars = draw;
  editor->propertyServices.DrawSymmetryConstraints = draw;
  editor->propertyServices.DrawNonlinearSupports = draw;
  open();
  DisplayOptions& d = editor->display;
  // twin is the matching item of the show menu, or nullopt where none is checked. option points
  // into the editor's display options, so it reads the live value after each click.
  struct Toggle {
    MenuItem item;
    std::optional<MenuItem> twin;
    bool* option;
  } toggles[] = {{MenuItem::PokazUkladyWez, MenuItem::UkladyWezlowe, &d.UkladyWezlowe},
                 {MenuItem::PokazPrzeguby, MenuItem::PrzegubyPokaz, &d.PrzegubyPokaz},
                 {MenuItem::PokazKonce, MenuItem::IkonaKoncow, &d.PokazKonce},
                 {MenuItem::PokazZalezne, MenuItem::WezZalpokaz, &d.WezZalpokaz},
                 {MenuItem::PokazCieg, std::nullopt, &d.PokazCieg},
                 {MenuItem::PokazBT, std::nullopt, &d.PokazBT},
                 {MenuItem::PokazWiezy, std::nullopt, &d.PokazWiezy},
                 {MenuItem::PokazNielinP, std::nullopt, &d.PokazNielinP}};
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(std::string(menuItemName(t.item)));
    // Taken afresh for each item, because switching off the one before it has already raised the
    // count.
    const int redraws = form->state.windowPick.redrawCount;
    drawn = 0;
    item(t.item)->trigger();
    EXPECT_TRUE(*t.option);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(form->state.windowPick.redrawCount, redraws);
    EXPECT_TRUE(item(t.item)->isChecked());
    if (t.twin) {
      EXPECT_TRUE(item(*t.twin)->isChecked());
    }
    item(t.item)->trigger();
    EXPECT_FALSE(*t.option);
    // Still 1: switching off does not call the drawing slot again. The layer disappears through
    // the full redraw, which the next line counts.
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(form->state.windowPick.redrawCount, redraws + 1);
    EXPECT_FALSE(item(t.item)->isChecked());
    if (t.twin) {
      EXPECT_FALSE(item(*t.twin)->isChecked());
    }
  }
  // A check the preparation set is switched off by the first click.
  // Switched off, the pairs go through the flush, which writes them first.
  int flushes = 0;
  // Filled after the loop, so the switching off done there is not counted.
  editor->propertyServices.UpdateConstraintsButtonColour = [&flushes] { ++flushes; };
  // The loop left the item unchecked, and only the option is set here. The click must turn the
  // option off, so the handler has to go by the option and not by the new check mark.
  d.WezZalpokaz = true;
  item(MenuItem::PokazZalezne)->trigger();
  EXPECT_FALSE(d.WezZalpokaz);
  EXPECT_EQ(flushes, 1);
}

// Each item switches on the layer that draws what it shows.
TEST_F(GeometryMenusWindow, ItemsDrawTheirLayersOnTheSketch) {
  // An empty function is enough to fill the slot, and an item with an empty slot would be
  // disabled.
  editor->geometryServices.StartBarSystemRotation = [] {};
  open();
  // The window is given a size and a view first, so that the model has a place on the screen
  // before layers are drawn from the editor state.
  form->resize(900, 640);
  form->FormResize();
  form->general().setViewFromMenu(ViewDirectionKind::Projection, 3);  // the model on the screen
  using Kind = RecordingCanvas::Call::Kind;
  // Redraws the model on a recording canvas of its own and counts the lines of one layer, so a
  // change between two calls comes from the editor state and not from an earlier drawing.
  auto linesOf = [this](const char* layer) {
    int lines = 0;
    for (const auto& call : test::drawnByLayer(*editor, layer)) lines += call.kind == Kind::Line;
    return lines;
  };
  // "Obróć układ wsp.": the picked bars in the section-orientation layer.
  editor->pick.PickedItems = {2};
  // The bar is already picked, yet nothing is drawn: the selection alone does not switch the layer
  // on, the menu item does.
  EXPECT_EQ(linesOf("70"), 0);
  item(MenuItem::ObrocUkladBelki)->trigger();
  EXPECT_EQ(linesOf("70"), 1);
  // Emptied so that the picked bar plays no part in the layers checked next.
  editor->pick.PickedItems.clear();
  // "Pokaż symetrie": a node with a removed translation gets its arrow.
  TRemovedDofRec removed;
  removed.node = 2;
  // A record without a removed direction would give nothing to show, so the first one is marked.
  removed.removed[0] = 1;
  editor->boundary.RemovedDofs = {removed};
  EXPECT_TRUE(test::drawnByLayer(*editor, "3").empty());
  item(MenuItem::PokazWiezy)->trigger();
  EXPECT_FALSE(test::drawnByLayer(*editor, "3").empty());
  // "Pokaż zależne": the line between the two dependent nodes.
  TDependentNodesRec pair;
  pair.nodeA = 1;
  pair.nodeB = 3;
  editor->boundary.DependentNodePairs = {pair};
  // As with the picked bar, holding the data is not enough before the item is clicked.
  EXPECT_EQ(linesOf("4"), 0);
  item(MenuItem::PokazZalezne)->trigger();
  EXPECT_EQ(linesOf("4"), 1);
  // Stands in for the flush and drops the pairs. After the second click the layer is empty and the
  // member itself holds no list, which the last line checks.
  editor->propertyServices.UpdateConstraintsButtonColour = [this] { editor->boundary.DependentNodePairs.reset(); };
  item(MenuItem::PokazZalezne)->trigger();
  EXPECT_EQ(linesOf("4"), 0);
  EXPECT_FALSE(editor->boundary.DependentNodePairs);
}

// The first click must load before it draws and show the scale last; the second must save and then
// leave no imperfections in memory.
TEST_F(GeometryMenusWindow, ImperfectionsShownAreSavedAndFreedWhenSwitchedOff) {
  editor->geometryServices.LoadImperfections = [this] {
    calls.push_back("Load");
    // Two entries make the later check for emptiness meaningful. Saving is just recorded, so it is
    // the menu handler that empties the list.
    editor->overlays.NodeImperfections.resize(2);
  };
  editor->geometryServices.DrawImperfectionMarks = record("Draw");
  editor->geometryServices.ShowImperfectionScale = record("Scale");
  editor->geometryServices.SaveImperfections = record("Save");
  open();
  item(MenuItem::PokazImp)->trigger();
  EXPECT_EQ(calls, (std::vector<std::string>{"Load", "Draw", "Scale"}));
  calls.clear();
  item(MenuItem::PokazImp)->trigger();
  EXPECT_EQ(calls, std::vector<std::string>{"Save"});
  EXPECT_TRUE(editor->overlays.NodeImperfections.empty());
  EXPECT_FALSE(item(MenuItem::PokazImp)->isChecked());
}

// Hiding, restoring, stepping through the snapshots and purging on a job
// in a temporary folder, with a selection that picks the bars given.
TEST_F(GeometryMenusWindow, HideRestoreUndoAndPurgeBars) {
  // One undo state is shared by the three slots and by the direct saves below, so the menu steps
  // through the same snapshots that the test takes.
  UndoState undo;
  ModelStore& store = editor->store;
  editor->generalServices.StepUndo = [&](int delta) -> Status {
    // Only success or the failure status is passed on, since the slot's type has no room for the
    // value that StepUndo returns.
    auto r = StepUndo(undo, store, delta);
    return r ? Status::ok() : r.status();
  };
  editor->generalServices.DeleteUndoFiles = [&](ModelStore& s) { return DeleteUndoFiles(undo, s.job); };
  editor->generalServices.SaveUndoStep = [&] { return SaveUndoStep(undo, store, ui); };
  std::vector<std::int32_t> picks;
  // Replaces picking with the mouse. The list is read when the tool is applied, so picks has to be
  // set before PickFinished.
  editor->selectionServices.ApplySelectionTool = [&] { editor->pick.PickedItems = picks; };
  open();
  // The first snapshot holds the model with no bar hidden. The second will have bars 1 and 3
  // hidden, the third bar 1 alone.
  ASSERT_TRUE(SaveUndoStep(undo, store, ui));
  const auto hidden = [&store] {
    std::vector<std::int32_t> bars;
    // A hidden bar stays in the table and is marked by a negative first node. Indexes start at 0
    // and bar numbers at 1, hence b + 1.
    for (std::size_t b = 0; b < store.BarTable().size(); ++b)
      if (store.BarTable()[b].firstNode < 0) bars.push_back(static_cast<std::int32_t>(b + 1));
    return bars;
  };

  // The item does not hide anything by itself: it sets the pending flag and the prompt, and the
  // hiding happens when the pick is finished.
  item(MenuItem::UsunBelki)->trigger();
  EXPECT_TRUE(editor->flags.HideElementsPending);
  EXPECT_EQ(editor->pick.CurrentPrompt, "Wybierz zbędne elementy");
  picks = {1, 3};
  form->PickFinished();
  EXPECT_EQ(hidden(), (std::vector<std::int32_t>{1, 3}));
  EXPECT_FALSE(editor->flags.HideElementsPending);  // the hiding ends its own pick
  ASSERT_TRUE(SaveUndoStep(undo, store, ui));

  // Nodes 1 and 4 were ends of hidden bars only; the restore shows them.
  EXPECT_EQ(store.NodeVisible(), (std::vector<std::uint8_t>{0, 1, 1, 0}));
  // The restore works the other way round from the hiding: the picked bars come back. Bar 3 is
  // picked from the hidden 1 and 3, so bar 1 alone remains hidden.
  item(MenuItem::PrzywrocBelki)->trigger();
  EXPECT_TRUE(editor->pending.UnhideElementsPending);
  EXPECT_EQ(store.NodeVisible(), (std::vector<std::uint8_t>{1, 1, 1, 1}));
  picks = {3};
  form->PickFinished();
  // The hiding ended with PickFinished, while the restore is closed with the finishing click
  // before the model is read.
  form->ZakonczWyborClick();
  EXPECT_EQ(hidden(), std::vector<std::int32_t>{1});
  ASSERT_TRUE(SaveUndoStep(undo, store, ui));

  // A step back or forward clicked in the element menu opens the menu again
  // where it stood, so the next step is one click away.
  QMenu* elements = menu("PopupMenuPrety");
  form->mainButton(MainButton::Elements)->click();
  ASSERT_TRUE(elements->isVisible());
  // Noted before the first step, as both reopenings are compared with this place.
  const QPoint place = elements->pos();
  // Sends a real mouse click to the middle of the item, because a click in a popup normally closes
  // it, and trigger() would not go through that. The item must be visible and enabled, or the
  // click would prove nothing.
  const auto clickIn = [elements](QAction* a) {
    ASSERT_TRUE(a->isVisible() && a->isEnabled()) << a->objectName().toStdString();
    QTest::mouseClick(elements, Qt::LeftButton, {}, elements->actionGeometry(a).center());
    // Lets waiting events run, so that the menu has been opened again before its visibility and
    // place are checked.
    QApplication::processEvents();
  };
  // Goes from the third snapshot back to the second, where bars 1 and 3 are hidden; the forward
  // step returns to the third.
  clickIn(item(MenuItem::CofnijBelki));
  EXPECT_EQ(hidden(), (std::vector<std::int32_t>{1, 3}));
  EXPECT_TRUE(elements->isVisible());
  EXPECT_EQ(elements->pos(), place);
  clickIn(item(MenuItem::WrocBelki));
  EXPECT_EQ(hidden(), std::vector<std::int32_t>{1});
  EXPECT_TRUE(elements->isVisible());
  EXPECT_EQ(elements->pos(), place);
  elements->hide();

  // Here the first button confirms, so true lets the purge go ahead.
  ui.addAnswer(true);
  item(MenuItem::SkasujBelki)->trigger();
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "Ta opcja usuwa elementy bezpowrotnie");
  // Bar 1 and node 1, which only it used, are gone; bars 2 and 3 become 1
  // and 2 on nodes renumbered 1..3.
  const auto bars = test::records<TBarRec>(store.job, "BEL");
  // Read back from the job's files, so the purge is checked on disk and not just in the tables in
  // memory.
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(std::make_pair(bars[0].firstNode, bars[0].secondNode), std::make_pair(1, 2));
  EXPECT_EQ(std::make_pair(bars[1].firstNode, bars[1].secondNode), std::make_pair(2, 3));
  EXPECT_EQ(test::records<TNodeRec>(store.job, "WEZ").size(), 3u);
  // The three earlier snapshots went with the purge; the purged model is
  // the one snapshot left.
  EXPECT_EQ(undo.undoStep, 1);
  EXPECT_FALSE(std::filesystem::exists(undoFile(store.job, "$W$", 1)));
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// The painting handler is called directly with a recording canvas, so the window need not be
// shown. The outline slot must stay uncalled while no contours are held, and otherwise get the
// size of the paint box.
TEST_F(GeometryMenusWindow, SectionPreviewDrawsOnlyWhileContoursAreHeld) {
  open();
  auto* panel = form->findChild<QFrame*>("PanelPrz");
  auto* box = form->findChild<QWidget*>("PaintBoxPrz");
  ASSERT_TRUE(panel && box);
  // Asks whether the panel would be visible if the form were. The form is not shown here, so
  // isVisible() would be false in either case.
  EXPECT_FALSE(panel->isVisibleTo(form.get()));
  EXPECT_EQ(box->size(), QSize(97, 97));
  // The lookup goes by object name and the cast has no check of its own, so the name must belong
  // to a PropertyCommands object.
  PropertyCommands* commands = static_cast<PropertyCommands*>(form->findChild<QObject*>("PropertyCommands"));
  ASSERT_TRUE(commands);
  std::vector<std::pair<int, int>> sizes;
  commands->DrawSectionOutline = [&sizes](Canvas&, int w, int h) { sizes.emplace_back(w, h); };
  RecordingCanvas canvas;
  commands->PaintBoxPrzPaint(canvas);
  EXPECT_TRUE(sizes.empty());
  // One default contour is enough, since the condition is only that the list is not empty.
  editor->data.SectionContours.resize(1);
  commands->PaintBoxPrzPaint(canvas);
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{97, 97}}));
  // The end of a pick takes the preview away again.
  panel->show();
  // The panel was shown by hand just before, so it is this click that hides it.
  form->ZakonczWyborClick();
  EXPECT_FALSE(panel->isVisibleTo(form.get()));
}

}  // namespace
}  // namespace tarvo
