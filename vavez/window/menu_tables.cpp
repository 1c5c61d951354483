// The tables of the main window's menus: loads, masses, variable structure,
// show, general, fragment, view, zoom, dimension and results. Items whose
// operation belongs to a later subsystem call its service slot; the items
// the command families handle themselves are connected by object name.

#include "vavez/window/window_menus.h"

#include "vavez/window/main_window.h"
#include "vavez/window/menu_table.h"

namespace tarvo {

namespace {

using Row = MenuRow<TFormDane>;
constexpr ItemState P = ItemState::Plain, C = ItemState::Check, CC = ItemState::Checked, H = ItemState::Hidden,
                    HC = ItemState::HiddenCheck;
constexpr ItemShape Cmd = ItemShape::Command, Radio = ItemShape::Radio, Sub = ItemShape::Submenu,
                    In = ItemShape::Child, InRadio = ItemShape::ChildRadio;

const Row kLoads[] = {
    {"NowySchematObc", "Nowy schemat"},
    {"StarySchematObc", "Edycja starego", P, Sub},
    {"UsunObc", "Usuń schematy", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteSchemes>()},
    {"RozlozSchemat", "Rozłoż obciążenie", P, Sub},
    {"SumujRozlozone", "Sumuj rozłożone", P, Sub},
    {"PokazRozlozone", "Pokaż rozłożone", P, Sub},
    {"ObcRuchome", "Obc.ruchome", P, Sub},
    {"DrogoweObc", "Drogowe..", P, In, 0, nullptr, nullptr, slot<&LoadServices::StartRoadVehicleLoad>()},
    {"KolejoweObc", "Kolejowe..", P, In, 0, nullptr, nullptr, slot<&LoadServices::StartRailVehicleLoad>()},
    {"DowolneObc", "Dowolne..", P, In, 0, nullptr, nullptr, slot<&LoadServices::StartUserMovingLoad>()},
    {"PokazTory", "Pokaz tory jazdy", C},
    {"ListaRuchu", "Opis obc.ruchom..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::ShowMovingLoadDefinition>()},
    {"NowyTorJazdy", "Nowy tor jazdy", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartVehicleTrack>()},
    {"ListaRuchuDow", "Opis obc.ruchom..", P, Sub},
    {"NowyTorDow", "Nowy tor jazdy", P, Sub},
    {"UsunRuchome", "Usuń ruchome", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteMovingLoads>()},
    {"ListaSumSil", "Lista sum sił", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::ShowSchemeSumsList>()},
    {"PokazObc", "Pokaż obciążenia", P, Sub},
};

const Row kNodalForces[] = {
    {"ZadajSilyS", "Zadaj siły..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartNodalForces>()},
    {"UsunSilySAll", "Usuń wszystkie", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteNodalForces, 1>()},
    {"UsunSilySWyb", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteNodalForces, 0>()},
    {"EdytujSilyS", "Edycja siły..", H, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartEditNodalForce>()},
    {"ZamienSilyS", "Zamień siły..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::ReplaceNodalForceComponent>()},
    {"SkalujSilyS", "Skaluj..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::ScaleSchemeLoads, 1>()},
    {"OdczytSilS", "Odczyt sił", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadNodalForces>()},
    {"ListaSilS", "Lista sił..", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::StartNodalForceList>()},
};

const Row kLineLoads[] = {
    {"TypuCiezar", "Typu ciężar..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartLineLoadsOfKind, 1>()},
    {"TypuSnieg", "Typu śnieg..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartLineLoadsOfKind, 2>()},
    {"TypuLod", "Typu lód..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartLineLoadsOfKind, 3>()},
    {"TypuWiatr", "Typu wiatr..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartLineLoadsOfKind, 4>()},
    {"NoweLin", "Nowa siła..", H, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartLineLoadsOfKind, 5>()},
    {"ZadajL", "Zadaj siły ", H, Sub},
    {"UsunAllLin", "Usuń wszystkie", H, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteLineLoads, 0>()},
    {"UsunWybraneLin", "Usuń wybrane", H, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteLineLoads, 1>()},
    {"UsunZbedneLin", "Usuń zbędne", H, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteLineLoads, 2>()},
    {"ZamienL", "Zamień siły..", H, Cmd, 0, nullptr, nullptr, slot<&LoadServices::ReplaceLineLoads>()},
    {"ObrocUklad", "Obróć układ..."},
    {"SkalujSilyL", "Skaluj..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::ScaleSchemeLoads, 2>()},
    {"PokazTypL", "Pokaż typ", H, Sub},
    {"ListaTypowL", "Lista typów", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::ShowLineLoadTypeList>()},
    {"WartosciL", "Odczyt obc.", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadLineLoads, 0>()},
    {"ListaMiejscL", "Lista miejsc", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadLineLoads, 1>()},
};

const Row kRotation[] = {
    {"ZadajObr", "Zadaj nowe", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::EditRotationLoad, 1>()},
    {"UsunObr", "Usuń obroty"},
    {"PokazObr", "Pokaż dane", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::EditRotationLoad, 0>()},
};

const Row kThermal[] = {
    {"TempWezlow", "Temp.węzłów", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartNodeTemperatures>()},
    {"TermikaPowloki", "Termika powłoki", H},
    {"UsunWszedzieT", "Usuń wszędzie", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteTemperatures, 1, 1>()},
    {"UsunWybraneT", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteTemperatures, 0, 1>()},
    {"SkalujT1", "Skaluj T..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::ScaleSchemeLoads, 4>()},
    {"OdczytTemperatur", "Odczyt temperatur", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadTemperatures, 1, 0>()},
    {"ListaTemperatur", "Lista temperatur", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadTemperatures, 1, 1>()},
    {"StronaPlus", "Strona (+)", CC, Radio},
    {"StronaMinus", "Strona (-)", P, Radio},
    {"PrzyrostTemp", "Przyrost temp.", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartTemperatureIncrements>()},
    {"UsunAllTerm", "Usuń wszędzie", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteTemperatures, 1, 0>()},
    {"UsunWybraneTerm", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteTemperatures, 0, 0>()},
    {"SkalujdT1", "Skaluj dT..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::ScaleSchemeLoads, 5>()},
    {"OdczytdT", "Odczyt przyrostów", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadTemperatures, 0, 0>()},
    {"ListadT", "Lista przyrostów", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadTemperatures, 0, 1>()},
    {"JakPokazacTer", "Jak pokazać", P, Sub},
    {"KoloryTer", "Kolory", CC, InRadio},
    {"SlupkiTer", "Słupki", P, InRadio},
    {"LinieTer", "Brzegi", P, InRadio},
    {"WektoryTer", "Wektory", P, InRadio},
    {"BezOpisuT", "Bez opisu", H},
    {"DodajSiatkeT", "Dodaj siatkę", C},
};

const Row kShrinkage[] = {
    {"ZadajSkurcz", "Zadaj skurcz", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartShrinkage>()},
    {"JakPokazacSkurcz", "Jak pokazać", P, Sub},
    {"KolorySkurcz", "Kolory", CC, InRadio},
    {"SlupkiSkurcz", "Słupki", P, InRadio},
    {"BrzegiSkurcz", "Brzegi", P, InRadio},
    {"WektorySkurcz", "Wektory", P, InRadio},
    {"UsunAllSkurcz", "Usuń wszystko", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteShrinkage, 1>()},
    {"UsunWybraneSkurcz", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteShrinkage, 0>()},
    {"SkalujSkurcz", "Skaluj..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::ScaleSchemeLoads, 6>()},
    {"OdczytSkurczu", "Odczyt skurczu", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadShrinkage, 0>()},
    {"ListaSkurczow", "Lista skurczów", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadShrinkage, 1>()},
    {"DodajSiatkeSkurcz", "Dodaj siatkę", C},
};

const Row kTensioning[] = {
    {"ZadajNaciag", "Zadaj naciąg..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartTensioning>()},
    {"UsunAllNaciag", "Usuń wszystko", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteTensioning, 1>()},
    {"UsunWybraneNaciag", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteTensioning, 0>()},
    {"OdczytNaciagow", "Odczyt naciągów", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadTensioning, 0>()},
    {"ListaNaciagow", "Lista naciagów", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadTensioning, 1>()},
    {"SkalujMont", "Skaluj..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::ScaleSchemeLoads, 7>()},
};

const Row kDisplacements[] = {
    {"PrzemWst", "Przemieszczenia..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartInitialDisplacements>()},
    {"Rozpelzanie", "Rozpełzanie..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartGroundDeformation, 1>()},
    {"Wybrzuszenie", "Wybrzuszenie..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartGroundDeformation, 2>()},
    {"Wklesniecie", "Wklęśnięcie..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartGroundDeformation, 3>()},
    {"UsunAllPrzem", "Usuń wszystkie", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteInitialDisplacements, 1>()},
    {"UsunWybranePrzem", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteInitialDisplacements, 0>()},
    {"UsunZbednePrzem", "Usuń opis typu", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteDisplacementTypes>()},
    {"EdytujPrzem", "Edytuj wartości..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartEditDisplacement>()},
    {"ZamienPrzem", "Zamien wartości..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::ReplaceDisplacementComponent>()},
    {"SkalujPrzem", "Skaluj..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::ScaleSchemeLoads, 8>()},
    {"OdczytWartPrzem", "Odczyt wartości", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadDisplacements, 0>()},
    {"OdczytTypuP", "Odczyt typu", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadDisplacementType>()},
    {"ListaWarPrzem", "Lista wartości", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadDisplacements, 1>()},
};

const Row kMovingForces[] = {
    {"DodajRuch", "Dodaj siłę..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::AddMovingForce>()},
    {"EdytujRuch", "Edytuj siłę.."},
    {"UsunRuch", "Usuń wybrane"},
    {"OdczytSilRuch", "Odczyt sił", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadMovingForces>()},
    {"ListaSilRuch", "Lista sił", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartListMovingForces>()},
};

const Row kMasses[] = {
    {"PokazMasy", "Pokaż masy", C},
    {"ZadajMasySkup", "Zadaj masy", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartConcentratedMasses>()},
    {"UsunMasySkup", "Usuń wszystkie", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteMasses, 1>()},
    {"UsunMasyWybrane", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::DeleteMasses, 0>()},
    {"EdycjaMasSkup", "Edycja mas..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartEditMass>()},
    {"ZamianaMasSkup", "Zamiana mas..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::ReplaceMasses>()},
    {"OdczytMasSkup", "Odczyt mas", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::StartReadMasses>()},
    {"ListaMasSkup", "Lista mas", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::StartMassList>()},
    {"MasaWlasna", "Masa własna..", P, Cmd, 0, nullptr, nullptr, slot<&LoadServices::EditSelfMassMultiplier>()},
};

const Row kVariableStructure[] = {
    {"ElemZbedne", "Usuń zbędne elementy", P, Cmd, 0, nullptr, nullptr, slot<&GeometryServices::StartSwitchOffElements>()},
    {"ElemWroc", "Przywróć elementy", P, Cmd, 0, nullptr, nullptr, slot<&GeometryServices::StartRestoreElements>()},
    {"ElemAllObc", "Wszystkie elementy", P, Cmd, 0, nullptr, nullptr, slot<&GeometryServices::RestoreElementsInScheme>()},
    {"ElemAll", "Stała struktura modelu", P, Cmd, 0, nullptr, nullptr, slot<&GeometryServices::ClearVariableStructure>()},
    {"PodpZbedne", "Usuń zbędne podpory", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::StartSwitchOffSupports>()},
    {"PodpWroc", "Przywróć podpory", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::StartRestoreSupports>()},
    {"PodpAllObc", "Wszystkie podpory", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::RestoreSupportsInScheme>()},
    {"PodpAll", "Stały układ podpór", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::ClearVariableSupports>()},
    // The subsoil has no switch-off of its own yet, so these three stay hidden.
    {"PodlozeZbedne", "Usuń zbędne podłoże", H},
    {"PodlozeWroc", "Przywróć podłoże", H},
    {"PodlozeAllObc", "Całe podłoże", H},
    {"PodlozeAll", "Stały układ podłoża", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::ClearVariableSubsoil>()},
};

const Row kShow[] = {
    {"PokazCAD", "Podkład CAD", C},
    {"CalyCAD", "Cały zarys CAD", HC},
    {"PokazSuflera", "Pokazuj suflera", C, Cmd},
    {"PoradyiOpisy", "Porady i opisy"},
    {"Rozne", "Różne", P, Sub},
    {"PoleRobocze", "Pole robocze", P, In, 0, nullptr, &TFormDane::ShowDrawingAreaDialog},
    {"FormatPokaz", "Format", P, In},
    {"OdchylkaWyboru", "Odchyłka (", P, In, 0, nullptr, nullptr, slot<&SelectionServices::AskPickTolerance>()},
    {"PokazWspWezlow", "Współrzędne", CC, In},
    {"DataNaRys", "Bez daty", C, In, 0, nullptr, &TFormDane::ToggleDrawingDate},
    {"ZapiszSzkic", "Zapisz szkic", P, In},
    {"MasaiPole", "Masa i pole", P, In, 0, nullptr, nullptr, slot<&LoadServices::ShowMassAndArea>()},
    {"PolskiOpis", "Polski", CC, InRadio},
    {"AngielskiOpis", "Angielski", P, InRadio},
    {"NiemieckiOpis", "Niemiecki", P, InRadio},
    {"InnyOpis", "Inny język", P, InRadio},
    {"DodajOpis", "Zmień opis", P, In},
    {"Wspolrzedne", "Współrzędne", P, Sub},
    {"PokazWsp", "Pokaż wsp.", C, In},
    {"DodajWsp", "Czytaj wsp.", P, In, 0, nullptr, nullptr, slot<&SelectionServices::StartCoordinateReadout>()},
    {"UsunWsp", "Usuń wybrane", P, In, 0, nullptr, nullptr, slot<&SelectionServices::StartRemoveCoordinateReadouts>()},
    {"UsunAllWsp", "Usuń wszystkie", P, In},
    {"PokazSrodekLuku", "Środek łuku", P, In, 0, nullptr, nullptr, slot<&SelectionServices::StartArcCentre>()},
    {"TylkoWezly", "Tylko markery", C, In},
    {"Odleglosci", "Odległości"},
    {"Gabaryty", "Gabaryty", CC},
    {"WymiaryModelu", "Wymiary", P, Sub},
    {"PokazWym", "Pokaż wymiary", C, In},
    {"DodajWym", "Nowy wymiar", P, In, 0, nullptr, nullptr, slot<&SelectionServices::StartDimension>()},
    {"UsunWym", "Usuń wybrane", P, In, 0, nullptr, nullptr, slot<&SelectionServices::StartRemoveDimension>()},
    {"UsunAllWym", "Usuń wszystkie", P, In},
    {"Skurczone", "Skurczone", C, Cmd},
    {"UkladyWsp", "Układy wsp.", P, Sub},
    {"UkladyBelek", "Układy wsp.belek", C, In},
    {"UkladyWezlowe", "Układy węzłowe", C, In},
    {"PokazIkony", "Pokaż ikony", P, Sub},
    {"IkonyWezlow", "Ikony węzłów", C, In},
    {"PokazIkonyPodpor", "Ikony podpór", CC, In},
    {"PodlozePokaz", "Pokaż podłoże", C, In},
    {"PokazSymetrie", "Symetrie", H, In},
    {"WezZalpokaz", "Węzły zależne", C, In},
    {"PrzegubyPokaz", "Przeguby", C, In},
    {"IkonaKoncow", "Końców belek", C, In},
    {"IkonyMas", "Ikony mas", C, In},
    {"PokazWezly", "Węzły", P, Sub},
    {"NumeryWezlowPok", "Numeracja", C, In},
    {"Szukajwezla1", "&Szukaj węzła..", P, In, 0, nullptr, nullptr, slot<&SelectionServices::FindNode>()},
    {"Listawezlow1", "Lista węzłów", P, In, 0, nullptr, nullptr, slot<&SelectionServices::StartNodeList>()},
    {"PokazElementy", "Elementy", P, Sub},
    {"NumeryBelekPok", "Numery belek", C, In},
    {"Szukajbelki1", "&Szukaj belki..", P, In, 0, nullptr, nullptr, slot<&SelectionServices::FindBar>()},
    {"Opiselementu1", "Opis elementu", P, In, 0, nullptr, nullptr, slot<&SelectionServices::StartBarDescription>()},
    {"Listabelek1", "Lista belek", P, In, 0, nullptr, nullptr, slot<&SelectionServices::StartBarList>()},
    {"GrupyElem", "Grupy..", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::StartGroupPick>()},
    {"Osieipoziomy1", "Osie i poziomy..", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::ShowAxesAndLevels>()},
    {"Wartosci", "Bez opisu", H},
    {"Oprogramie", "O programie"},
};

const Row kGeneral[] = {
    {"OpisZadania1", "Opis zadania"},
    {"Raport1", "Raport"},
    {"ZapiszJako", "Zapisz kopię.."},
    {"ZmienModel", "Zmień model", P, Cmd, 0, nullptr, &TFormDane::ZmienModelClick},
    {"BelkiPlyty", "Belki + Płyty", C},
    {"WymienCAD", "Podkład CAD"},
    {"UsunCAD", "Usuń podkład"},
};

const Row kFragment[] = {
    {"CalyModelFrag", "&Cały model", CC, Radio},
    {"FragPodp", "tylko Podpory", P, Radio, 0, nullptr, nullptr, slot<&SelectionServices::FragmentBySupports>()},
    {"AktualnyFrag", "Aktualny", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::ShowSchemeStructure>()},
    {"FragOkno", "&Wybór obszaru", P, Radio},
    {"FragWspolrzedne", "W&spółrzędne..", P, Radio},
    {"FragIJK", "&Płaszczyzna", P, Radio},
    {"FragWalec", "Walec", P, Radio, 0, nullptr, nullptr, slot<&SelectionServices::StartFragmentByCylinder>()},
    {"FragStozek", "Stożek", P, Radio, 0, nullptr, nullptr, slot<&SelectionServices::StartFragmentByCone>()},
    {"OsieiPoziomy", "&Osie i poziomy..", P, Radio},
    {"FragGrupyElem", "Grupy elementow", P, Radio, 0, nullptr, nullptr, slot<&SelectionServices::FragmentByGroups>()},
    {"FragMat", "Materiały..", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::FragmentByMaterials>()},
    {"FragPrz", "Prze&kroje..", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::FragmentBySections>()},
    {"ZarysModelu", "&Zarys modelu", CC, Cmd},
    {"PokazUsunFrag", "Pokaż &usunięte"},
    {"PokazCalyFrag", "Pokaż cały", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::ToggleWholeFragment>()},
    {"CofnijF", "Cofnij", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::UndoFragment>()},
};

const Row kKeepOrRemove[] = {
    {"ZostawFrag", "Zostaw", CC, Radio},
    {"UsunFrag", "Usuń", P, Radio},
};

const Row kView[] = {
    {"PionowaX", "Pionowa &X", P, Radio},
    {"PionowaY", "Pionowa &Y", P, Radio},
    {"PionowaZ", "Pionowa &Z", P, Radio},
    {"RzutnaYZ", "Rzut na YZ", P, Radio},
    {"RzutnaXZ", "Rzut na XZ", P, Radio},
    {"RzutnaXY", "Rzut na XY", P, Radio},
    {"ObrotOsi", "Obrót...", P, Radio, 0, nullptr, &TFormDane::ShowViewRotationDialog},
    {"WokolX", "Wokół X", P, Radio},
    {"WokolY", "Wokół Y", P, Radio},
    {"WokolZ", "Wokół Z", P, Radio},
};

const Row kZoom[] = {
    {"ZoomOknem", "Oknem"},
    {"ZoomKlikiem", "Klikiem"},
    {"Zoom1_1", "1 : 1"},
};

const Row kDimension[] = {
    {"WymiarPoziomy", "Poziomo", P, Radio},
    {"WymiarPionowy", "Pionowo", P, Radio},
};

const Row kResults[] = {
    {"Statyka", "Statyka"},
    {"Dynamika", "Dynamika"},
};

struct WindowMenu {
  const char* name;
  std::span<const Row> rows;
};

const WindowMenu kMenus[] = {
    {"PopupMenuObc", kLoads},
    {"PopupMenuStareObc", {}},
    {"PopupMenuSilyS", kNodalForces},
    {"PopupMenuSilyL", kLineLoads},
    {"PopupMenuObrot", kRotation},
    {"PopupMenuTermika", kThermal},
    {"PopupMenuSkurcz", kShrinkage},
    {"PopupMenuMont", kTensioning},
    {"PopupMenuPrzem", kDisplacements},
    {"PopupMenuRuchome", kMovingForces},
    {"PopupMenuMasy", kMasses},
    {"PopupMenuPodpObc", kVariableStructure},
    {"PopupMenuPokaz", kShow},
    {"PopupMenuOgolne", kGeneral},
    {"PopupMenuFragment", kFragment},
    {"PopupMenuZosUs", kKeepOrRemove},
    {"PopupMenuOsie", kView},
    {"PopupMenuZoom", kZoom},
    {"PopupMenuWymiar", kDimension},
    {"PopupMenuWyniki", kResults},
};

// Scaling changes the picture, so these items repaint after their slot.
constexpr MenuItem kRepaintedAfter[] = {MenuItem::SkalujSilyS, MenuItem::SkalujSilyL,  MenuItem::SkalujT1,
                                        MenuItem::SkalujdT1,   MenuItem::SkalujSkurcz, MenuItem::SkalujMont,
                                        MenuItem::SkalujPrzem};

}  // namespace

void buildWindowMenus(TFormDane& window) {
  for (const WindowMenu& m : kMenus) {
    auto* menu = new QMenu(&window);
    menu->setObjectName(m.name);
    fillMenu(menu, m.rows, &window, window.state);
    // The radio items of the menu itself exclude each other, as those of a
    // submenu do.
    QActionGroup* radios = nullptr;
    for (QAction* a : menu->actions()) {
      if (!a->property(kRadioProperty).toBool()) continue;
      if (!radios) radios = new QActionGroup(menu);
      radios->addAction(a);
    }
  }
  for (MenuItem item : kRepaintedAfter)
    if (QAction* a = window.menuItem(item))
      QObject::connect(a, &QAction::triggered, &window, [w = &window] { w->RedrawModel(); });
}

bool isWindowMenu(std::string_view name) {
  for (const WindowMenu& m : kMenus)
    if (name == m.name) return true;
  return false;
}

}  // namespace tarvo
