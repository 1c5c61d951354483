// The tables of the main window's menus: loads, masses, variable structure,
// show, general, fragment, view, zoom, dimension and results. Items whose
// operation belongs to a later subsystem call its service slot; the items
// the command families handle themselves are connected by object name.

#include "vavez/window/main_window.h"
#include "vavez/window/menu_table.h"

namespace tarvo {

namespace {

using S = EditorServices;
constexpr ItemState P = ItemState::Plain, C = ItemState::Check, CC = ItemState::Checked, R = ItemState::Radio,
                    RC = ItemState::RadioChecked, H = ItemState::Hidden, HC = ItemState::HiddenCheck;
constexpr Nesting Top = Nesting::Top, Sub = Nesting::Submenu, In = Nesting::Child;

const MenuEntry kSeparator{"", "", ItemState::Separator};

const MenuEntry kLoads[] = {
    {"NowySchematObc", "Nowy schemat"},
    {"StarySchematObc", "Edycja starego", P, Sub},
    {"UsunObc", "Usuń schematy", P, Top, nullptr, call(&S::DeleteSchemes)},
    kSeparator,
    {"RozlozSchemat", "Rozłoż obciążenie", P, Sub},
    {"SumujRozlozone", "Sumuj rozłożone", P, Sub},
    {"PokazRozlozone", "Pokaż rozłożone", P, Sub},
    kSeparator,
    {"ObcRuchome", "Obc.ruchome", P, Sub},
    {"DrogoweObc", "Drogowe..", P, In, nullptr, call(&S::StartRoadVehicleLoad)},
    {"KolejoweObc", "Kolejowe..", P, In, nullptr, call(&S::StartRailVehicleLoad)},
    {"DowolneObc", "Dowolne..", P, In, nullptr, call(&S::StartUserMovingLoad)},
    {"PokazTory", "Pokaz tory jazdy", C},
    {"ListaRuchu", "Opis obc.ruchom..", P, Top, nullptr, call(&S::ShowMovingLoadDefinition)},
    {"NowyTorJazdy", "Nowy tor jazdy", P, Top, nullptr, call(&S::StartVehicleTrack)},
    {"ListaRuchuDow", "Opis obc.ruchom..", P, Sub},
    {"NowyTorDow", "Nowy tor jazdy", P, Sub},
    {"UsunRuchome", "Usuń ruchome", P, Top, nullptr, call(&S::DeleteMovingLoads)},
    kSeparator,
    {"ListaSumSil", "Lista sum sił", P, Top, nullptr, call(&S::ShowSchemeSumsList)},
    {"PokazObc", "Pokaż obciążenia", P, Sub},
};

const MenuEntry kNodalForces[] = {
    {"ZadajSilyS", "Zadaj siły..", P, Top, nullptr, call(&S::StartNodalForces)},
    {"UsunSilySAll", "Usuń wszystkie", P, Top, nullptr, call(&S::DeleteNodalForces, 1)},
    {"UsunSilySWyb", "Usuń wybrane", P, Top, nullptr, call(&S::DeleteNodalForces, 0)},
    {"EdytujSilyS", "Edycja siły..", H, Top, nullptr, call(&S::StartEditNodalForce)},
    {"ZamienSilyS", "Zamień siły..", P, Top, nullptr, call(&S::ReplaceNodalForceComponent)},
    {"SkalujSilyS", "Skaluj..", P, Top, nullptr, callThenRepaint(&S::ScaleSchemeLoads, 1)},
    kSeparator,
    {"OdczytSilS", "Odczyt sił", P, Top, nullptr, call(&S::StartReadNodalForces)},
    {"ListaSilS", "Lista sił..", P, Top, nullptr, call(&S::StartNodalForceList)},
};

const MenuEntry kLineLoads[] = {
    {"TypuCiezar", "Typu ciężar..", P, Top, nullptr, call(&S::StartLineLoadsOfKind, 1)},
    {"TypuSnieg", "Typu śnieg..", P, Top, nullptr, call(&S::StartLineLoadsOfKind, 2)},
    {"TypuLod", "Typu lód..", P, Top, nullptr, call(&S::StartLineLoadsOfKind, 3)},
    {"TypuWiatr", "Typu wiatr..", P, Top, nullptr, call(&S::StartLineLoadsOfKind, 4)},
    {"NoweLin", "Nowa siła..", H, Top, nullptr, call(&S::StartLineLoadsOfKind, 5)},
    {"ZadajL", "Zadaj siły ", H, Sub},
    kSeparator,
    {"UsunAllLin", "Usuń wszystkie", H, Top, nullptr, call(&S::DeleteLineLoads, 0)},
    {"UsunWybraneLin", "Usuń wybrane", H, Top, nullptr, call(&S::DeleteLineLoads, 1)},
    {"UsunZbedneLin", "Usuń zbędne", H, Top, nullptr, call(&S::DeleteLineLoads, 2)},
    {"ZamienL", "Zamień siły..", H, Top, nullptr, call(&S::ReplaceLineLoads)},
    {"ObrocUklad", "Obróć układ..."},
    {"SkalujSilyL", "Skaluj..", P, Top, nullptr, callThenRepaint(&S::ScaleSchemeLoads, 2)},
    kSeparator,
    {"PokazTypL", "Pokaż typ", H, Sub},
    {"ListaTypowL", "Lista typów", P, Top, nullptr, call(&S::ShowLineLoadTypeList)},
    {"WartosciL", "Odczyt obc.", P, Top, nullptr, call(&S::StartReadLineLoads, 0)},
    {"ListaMiejscL", "Lista miejsc", P, Top, nullptr, call(&S::StartReadLineLoads, 1)},
};

const MenuEntry kRotation[] = {
    {"ZadajObr", "Zadaj nowe", P, Top, nullptr, call(&S::EditRotationLoad, 1)},
    {"UsunObr", "Usuń obroty"},
    {"PokazObr", "Pokaż dane", P, Top, nullptr, call(&S::EditRotationLoad, 0)},
};

const MenuEntry kThermal[] = {
    {"TempWezlow", "Temp.węzłów", P, Top, nullptr, call(&S::StartNodeTemperatures)},
    {"TermikaPowloki", "Termika powłoki", H},
    {"UsunWszedzieT", "Usuń wszędzie", P, Top, nullptr, call(&S::DeleteTemperatures, 1, 1)},
    {"UsunWybraneT", "Usuń wybrane", P, Top, nullptr, call(&S::DeleteTemperatures, 0, 1)},
    {"SkalujT1", "Skaluj T..", P, Top, nullptr, callThenRepaint(&S::ScaleSchemeLoads, 4)},
    {"OdczytTemperatur", "Odczyt temperatur", P, Top, nullptr, call(&S::StartReadTemperatures, 1, 0)},
    {"ListaTemperatur", "Lista temperatur", P, Top, nullptr, call(&S::StartReadTemperatures, 1, 1)},
    {"StronaPlus", "Strona (+)", RC},
    {"StronaMinus", "Strona (-)", R},
    kSeparator,
    {"PrzyrostTemp", "Przyrost temp.", P, Top, nullptr, call(&S::StartTemperatureIncrements)},
    {"UsunAllTerm", "Usuń wszędzie", P, Top, nullptr, call(&S::DeleteTemperatures, 1, 0)},
    {"UsunWybraneTerm", "Usuń wybrane", P, Top, nullptr, call(&S::DeleteTemperatures, 0, 0)},
    {"SkalujdT1", "Skaluj dT..", P, Top, nullptr, callThenRepaint(&S::ScaleSchemeLoads, 5)},
    {"OdczytdT", "Odczyt przyrostów", P, Top, nullptr, call(&S::StartReadTemperatures, 0, 0)},
    {"ListadT", "Lista przyrostów", P, Top, nullptr, call(&S::StartReadTemperatures, 0, 1)},
    {"JakPokazacTer", "Jak pokazać", P, Sub},
    {"KoloryTer", "Kolory", RC, In},
    {"SlupkiTer", "Słupki", R, In},
    {"LinieTer", "Brzegi", R, In},
    {"WektoryTer", "Wektory", R, In},
    {"BezOpisuT", "Bez opisu", H},
    {"DodajSiatkeT", "Dodaj siatkę", C},
};

const MenuEntry kShrinkage[] = {
    {"ZadajSkurcz", "Zadaj skurcz", P, Top, nullptr, call(&S::StartShrinkage)},
    {"JakPokazacSkurcz", "Jak pokazać", P, Sub},
    {"KolorySkurcz", "Kolory", RC, In},
    {"SlupkiSkurcz", "Słupki", R, In},
    {"BrzegiSkurcz", "Brzegi", R, In},
    {"WektorySkurcz", "Wektory", R, In},
    {"UsunAllSkurcz", "Usuń wszystko", P, Top, nullptr, call(&S::DeleteShrinkage, 1)},
    {"UsunWybraneSkurcz", "Usuń wybrane", P, Top, nullptr, call(&S::DeleteShrinkage, 0)},
    {"SkalujSkurcz", "Skaluj..", P, Top, nullptr, callThenRepaint(&S::ScaleSchemeLoads, 6)},
    {"OdczytSkurczu", "Odczyt skurczu", P, Top, nullptr, call(&S::StartReadShrinkage, 0)},
    {"ListaSkurczow", "Lista skurczów", P, Top, nullptr, call(&S::StartReadShrinkage, 1)},
    {"DodajSiatkeSkurcz", "Dodaj siatkę", C},
};

const MenuEntry kTensioning[] = {
    {"ZadajNaciag", "Zadaj naciąg..", P, Top, nullptr, call(&S::StartTensioning)},
    {"UsunAllNaciag", "Usuń wszystko", P, Top, nullptr, call(&S::DeleteTensioning, 1)},
    {"UsunWybraneNaciag", "Usuń wybrane", P, Top, nullptr, call(&S::DeleteTensioning, 0)},
    {"OdczytNaciagow", "Odczyt naciągów", P, Top, nullptr, call(&S::StartReadTensioning, 0)},
    {"ListaNaciagow", "Lista naciagów", P, Top, nullptr, call(&S::StartReadTensioning, 1)},
    {"SkalujMont", "Skaluj..", P, Top, nullptr, callThenRepaint(&S::ScaleSchemeLoads, 7)},
};

const MenuEntry kDisplacements[] = {
    {"PrzemWst", "Przemieszczenia..", P, Top, nullptr, call(&S::StartInitialDisplacements)},
    {"Rozpelzanie", "Rozpełzanie..", P, Top, nullptr, call(&S::StartGroundDeformation, 1)},
    {"Wybrzuszenie", "Wybrzuszenie..", P, Top, nullptr, call(&S::StartGroundDeformation, 2)},
    {"Wklesniecie", "Wklęśnięcie..", P, Top, nullptr, call(&S::StartGroundDeformation, 3)},
    kSeparator,
    {"UsunAllPrzem", "Usuń wszystkie", P, Top, nullptr, call(&S::DeleteInitialDisplacements, 1)},
    {"UsunWybranePrzem", "Usuń wybrane", P, Top, nullptr, call(&S::DeleteInitialDisplacements, 0)},
    {"UsunZbednePrzem", "Usuń opis typu", P, Top, nullptr, call(&S::DeleteDisplacementTypes)},
    {"EdytujPrzem", "Edytuj wartości..", P, Top, nullptr, call(&S::StartEditDisplacement)},
    {"ZamienPrzem", "Zamien wartości..", P, Top, nullptr, call(&S::ReplaceDisplacementComponent)},
    {"SkalujPrzem", "Skaluj..", P, Top, nullptr, callThenRepaint(&S::ScaleSchemeLoads, 8)},
    kSeparator,
    {"OdczytWartPrzem", "Odczyt wartości", P, Top, nullptr, call(&S::StartReadDisplacements, 0)},
    {"OdczytTypuP", "Odczyt typu", P, Top, nullptr, call(&S::StartReadDisplacementType)},
    {"ListaWarPrzem", "Lista wartości", P, Top, nullptr, call(&S::StartReadDisplacements, 1)},
};

const MenuEntry kMovingForces[] = {
    {"DodajRuch", "Dodaj siłę..", P, Top, nullptr, call(&S::AddMovingForce)},
    {"EdytujRuch", "Edytuj siłę.."},
    {"UsunRuch", "Usuń wybrane"},
    {"OdczytSilRuch", "Odczyt sił", P, Top, nullptr, call(&S::StartReadMovingForces)},
    {"ListaSilRuch", "Lista sił", P, Top, nullptr, call(&S::StartListMovingForces)},
};

const MenuEntry kMasses[] = {
    {"PokazMasy", "Pokaż masy", C},
    {"ZadajMasySkup", "Zadaj masy", P, Top, nullptr, call(&S::StartConcentratedMasses)},
    {"UsunMasySkup", "Usuń wszystkie", P, Top, nullptr, call(&S::DeleteMasses, 1)},
    {"UsunMasyWybrane", "Usuń wybrane", P, Top, nullptr, call(&S::DeleteMasses, 0)},
    {"EdycjaMasSkup", "Edycja mas..", P, Top, nullptr, call(&S::StartEditMass)},
    {"ZamianaMasSkup", "Zamiana mas..", P, Top, nullptr, call(&S::ReplaceMasses)},
    kSeparator,
    {"OdczytMasSkup", "Odczyt mas", P, Top, nullptr, call(&S::StartReadMasses)},
    {"ListaMasSkup", "Lista mas", P, Top, nullptr, call(&S::StartMassList)},
    {"MasaWlasna", "Masa własna..", P, Top, nullptr, call(&S::EditSelfMassMultiplier)},
};

const MenuEntry kVariableStructure[] = {
    {"ElemZbedne", "Usuń zbędne elementy", P, Top, nullptr, call(&S::StartSwitchOffElements)},
    {"ElemWroc", "Przywróć elementy", P, Top, nullptr, call(&S::StartRestoreElements)},
    {"ElemAllObc", "Wszystkie elementy", P, Top, nullptr, call(&S::RestoreElementsInScheme)},
    {"ElemAll", "Stała struktura modelu", P, Top, nullptr, call(&S::ClearVariableStructure)},
    kSeparator,
    {"PodpZbedne", "Usuń zbędne podpory", P, Top, nullptr, call(&S::StartSwitchOffSupports)},
    {"PodpWroc", "Przywróć podpory", P, Top, nullptr, call(&S::StartRestoreSupports)},
    {"PodpAllObc", "Wszystkie podpory", P, Top, nullptr, call(&S::RestoreSupportsInScheme)},
    {"PodpAll", "Stały układ podpór", P, Top, nullptr, call(&S::ClearVariableSupports)},
    kSeparator,
    // The subsoil has no switch-off of its own yet, so these three stay hidden.
    {"PodlozeZbedne", "Usuń zbędne podłoże", H},
    {"PodlozeWroc", "Przywróć podłoże", H},
    {"PodlozeAllObc", "Całe podłoże", H},
    {"PodlozeAll", "Stały układ podłoża", P, Top, nullptr, call(&S::ClearVariableSubsoil)},
};

const MenuEntry kShow[] = {
    {"PokazCAD", "Podkład CAD", C},
    {"CalyCAD", "Cały zarys CAD", HC},
    {"PokazSuflera", "Pokazuj suflera", C, Top, &TFormDane::PokazSufleraClick},
    {"PoradyiOpisy", "Porady i opisy"},
    {"Rozne", "Różne", P, Sub},
    {"PoleRobocze", "Pole robocze", P, In, &TFormDane::ShowDrawingAreaDialog},
    {"FormatPokaz", "Format", P, In},
    {"OdchylkaWyboru", "Odchyłka (", P, In, nullptr, call(&S::AskPickTolerance)},
    {"PokazWspWezlow", "Współrzędne", CC, In},
    {"DataNaRys", "Bez daty", C, In, &TFormDane::ToggleDrawingDate},
    {"ZapiszSzkic", "Zapisz szkic", P, In},
    {"MasaiPole", "Masa i pole", P, In, nullptr, call(&S::ShowMassAndArea)},
    {"PolskiOpis", "Polski", RC, In},
    {"AngielskiOpis", "Angielski", R, In},
    {"NiemieckiOpis", "Niemiecki", R, In},
    {"InnyOpis", "Inny język", R, In},
    {"DodajOpis", "Zmień opis", P, In},
    kSeparator,
    {"Wspolrzedne", "Współrzędne", P, Sub},
    {"PokazWsp", "Pokaż wsp.", C, In},
    {"DodajWsp", "Czytaj wsp.", P, In, nullptr, call(&S::StartCoordinateReadout)},
    {"UsunWsp", "Usuń wybrane", P, In, nullptr, call(&S::StartRemoveCoordinateReadouts)},
    {"UsunAllWsp", "Usuń wszystkie", P, In},
    {"PokazSrodekLuku", "Środek łuku", P, In, nullptr, call(&S::StartArcCentre)},
    {"TylkoWezly", "Tylko markery", C, In},
    {"Odleglosci", "Odległości"},
    {"Gabaryty", "Gabaryty", CC},
    {"WymiaryModelu", "Wymiary", P, Sub},
    {"PokazWym", "Pokaż wymiary", C, In},
    {"DodajWym", "Nowy wymiar", P, In, nullptr, call(&S::StartDimension)},
    {"UsunWym", "Usuń wybrane", P, In, nullptr, call(&S::StartRemoveDimension)},
    {"UsunAllWym", "Usuń wszystkie", P, In},
    {"Skurczone", "Skurczone", C, Top, &TFormDane::SkurczoneClick},
    kSeparator,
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
    {"NumeryWezlowPok", "Numeracja", C, In, &TFormDane::NumeryWezlowPokClick},
    {"Szukajwezla1", "&Szukaj węzła..", P, In, nullptr, call(&S::FindNode)},
    {"Listawezlow1", "Lista węzłów", P, In, nullptr, call(&S::StartNodeList)},
    {"PokazElementy", "Elementy", P, Sub},
    {"NumeryBelekPok", "Numery belek", C, In, &TFormDane::NumeryBelekPokClick},
    {"Szukajbelki1", "&Szukaj belki..", P, In, nullptr, call(&S::FindBar)},
    {"Opiselementu1", "Opis elementu", P, In, nullptr, call(&S::StartBarDescription)},
    {"Listabelek1", "Lista belek", P, In, nullptr, call(&S::StartBarList)},
    {"GrupyElem", "Grupy..", P, Top, nullptr, call(&S::StartGroupPick)},
    {"Osieipoziomy1", "Osie i poziomy..", P, Top, nullptr, call(&S::ShowAxesAndLevels)},
    kSeparator,
    {"Wartosci", "Bez opisu", H},
    {"Oprogramie", "O programie"},
};

const MenuEntry kGeneral[] = {
    {"OpisZadania1", "Opis zadania", P, Top, &TFormDane::OpisZadania1Click},
    {"Raport1", "Raport"},
    {"ZapiszJako", "Zapisz kopię..", P, Top, &TFormDane::ZapiszJakoClick},
    {"ZmienModel", "Zmień model", P, Top, &TFormDane::ZmienModelClick},
    {"BelkiPlyty", "Belki + Płyty", C},
    kSeparator,
    {"WymienCAD", "Podkład CAD"},
    {"UsunCAD", "Usuń podkład"},
};

const MenuEntry kFragment[] = {
    {"CalyModelFrag", "&Cały model", RC},
    {"FragPodp", "tylko Podpory", R, Top, nullptr, call(&S::FragmentBySupports)},
    {"AktualnyFrag", "Aktualny", P, Top, nullptr, call(&S::ShowSchemeStructure)},
    {"FragOkno", "&Wybór obszaru", R},
    {"FragWspolrzedne", "W&spółrzędne..", R},
    {"FragIJK", "&Płaszczyzna", R},
    {"FragWalec", "Walec", R, Top, nullptr, call(&S::StartFragmentByCylinder)},
    {"FragStozek", "Stożek", R, Top, nullptr, call(&S::StartFragmentByCone)},
    {"OsieiPoziomy", "&Osie i poziomy..", R},
    {"FragGrupyElem", "Grupy elementow", R, Top, nullptr, call(&S::FragmentByGroups)},
    {"FragMat", "Materiały..", P, Top, nullptr, call(&S::FragmentByMaterials)},
    {"FragPrz", "Prze&kroje..", P, Top, nullptr, call(&S::FragmentBySections)},
    kSeparator,
    {"ZarysModelu", "&Zarys modelu", CC, Top, &TFormDane::ZarysModeluClick},
    {"PokazUsunFrag", "Pokaż &usunięte"},
    {"PokazCalyFrag", "Pokaż cały", P, Top, nullptr, call(&S::ToggleWholeFragment)},
    {"CofnijF", "Cofnij", P, Top, nullptr, call(&S::UndoFragment)},
};

const MenuEntry kKeepOrRemove[] = {
    {"ZostawFrag", "Zostaw", RC},
    {"UsunFrag", "Usuń", R},
};

const MenuEntry kView[] = {
    {"PionowaX", "Pionowa &X", R},
    {"PionowaY", "Pionowa &Y", R},
    {"PionowaZ", "Pionowa &Z", R},
    kSeparator,
    {"RzutnaYZ", "Rzut na YZ", R},
    {"RzutnaXZ", "Rzut na XZ", R},
    {"RzutnaXY", "Rzut na XY", R},
    kSeparator,
    {"ObrotOsi", "Obrót...", R, Top, &TFormDane::ShowViewRotationDialog},
    {"WokolX", "Wokół X", R},
    {"WokolY", "Wokół Y", R},
    {"WokolZ", "Wokół Z", R},
};

const MenuEntry kZoom[] = {
    {"ZoomOknem", "Oknem", P, Top, &TFormDane::ZoomOknemClick},
    {"ZoomKlikiem", "Klikiem", P, Top, &TFormDane::ZoomKlikiemClick},
    {"Zoom1_1", "1 : 1", P, Top, &TFormDane::Zoom1_1Click},
};

const MenuEntry kDimension[] = {
    {"WymiarPoziomy", "Poziomo", R},
    {"WymiarPionowy", "Pionowo", R},
};

const MenuEntry kResults[] = {
    {"Statyka", "Statyka"},
    {"Dynamika", "Dynamika"},
};

const MenuTable kTables[] = {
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

}  // namespace

std::span<const MenuTable> windowMenuTables() { return kTables; }

}  // namespace tarvo
