#pragma once
// The popup menus of the results window's view, fragment, zoom and show
// commands, of the dimension being placed and of the reaction list, as
// tables in menu order.

#include "postra/window/popup_tables.h"

namespace tarvo {

// "Osie": the view directions form one radio group.
inline constexpr PopupItem kPopupMenuOsie[] = {
    {"PionowaX", "Pionowa &X", PopupItem::Kind::Radio, true},
    {"PionowaY", "Pionowa &Y", PopupItem::Kind::Radio, true},
    {"PionowaZ", "Pionowa &Z", PopupItem::Kind::Radio, true},
    {"RzutXY", "Rzut na XY", PopupItem::Kind::Radio, true},
    {"RzutXZ", "Rzut na XZ", PopupItem::Kind::Radio, true},
    {"RzutYZ", "Rzut na YZ", PopupItem::Kind::Radio, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"Obrot", "Obrót..", PopupItem::Kind::Action, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"WokolX", "Wokół X", PopupItem::Kind::Action, true},
    {"WokolY", "Wokół Y", PopupItem::Kind::Action, true},
    {"WokolZ", "Wokół Z", PopupItem::Kind::Action, true},
};

inline constexpr PopupItem kPopupMenuFragment[] = {
    {"CalyModelFrag", "Cały model", PopupItem::Kind::Check, true},
    {"TylkoPodpory", "tylko Podpory", PopupItem::Kind::Action, true},
    {"AktualnyFrag", "Aktualny", PopupItem::Kind::Action, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"WyborObszaru", "Wybór obszaru", PopupItem::Kind::Check, true},
    {"Plaszczyzna", "Płaszczyzna", PopupItem::Kind::Check, true},
    {"Walec", "Walec", PopupItem::Kind::Check, true},
    {"Stozek", "Stożek", PopupItem::Kind::Check, true},
    {"Wspolrzedne", "Współrzędne", PopupItem::Kind::Check, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"OsieIPoziomy", "Osie i poziomy..", PopupItem::Kind::Action, true},
    {"GrupyElementow", "Grupy elementów", PopupItem::Kind::Action, true},
    {"MaterialyFrag", "Materiały..", PopupItem::Kind::Action, true},
    {"PrzekrojeFrag", "Przekroje..", PopupItem::Kind::Action, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"ZarysModelu", "Zarys modelu", PopupItem::Kind::Check, true},
    {"PokazUsuniete", "Pokaż usunięte", PopupItem::Kind::Action, true},
    {"PokazCaly", "Pokaż cały", PopupItem::Kind::Action, true},
    {"CofnijFrag", "Cofnij", PopupItem::Kind::Action, true},
};

inline constexpr PopupItem kPopupMenuZoom[] = {
    {"Oknem", "Oknem", PopupItem::Kind::Action, true},
    {"Klikiem", "Klikiem", PopupItem::Kind::Action, true},
    {"JedenDoJednego", "  1 : 1", PopupItem::Kind::Action, true},
};

inline constexpr PopupItem kPokazRozne[] = {
    {"PoleRobocze", "Pole robocze", PopupItem::Kind::Action, true},
    {"FormatLiczb", "Format", PopupItem::Kind::Action, true},
    {"Odchylka", "Odchyłka", PopupItem::Kind::Action, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"Polski", "Polski", PopupItem::Kind::Radio, true},
    {"Angielski", "Angielski", PopupItem::Kind::Radio, true},
    {"Niemiecki", "Niemiecki", PopupItem::Kind::Radio, true},
    {"InnyJezyk", "Inny język", PopupItem::Kind::Radio, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"ZmienOpis", "Zmien opis", PopupItem::Kind::Action, true},
    {"SiatkaDanych", "Siatka danych", PopupItem::Kind::Action, true},
};

inline constexpr PopupItem kPokazWspolrzedne[] = {
    {"PokazWsp", "Pokaż wsp.", PopupItem::Kind::Check, true},
    {"CzytajWsp", "Czytaj wsp.", PopupItem::Kind::Action, true},
    {"UsunWybraneWsp", "Usuń wybrane", PopupItem::Kind::Action, true},
    {"UsunWszystkieWsp", "Usun wszystkie", PopupItem::Kind::Action, true},
    {"TylkoMarkery", "Tylko Markery", PopupItem::Kind::Check, true},
};

inline constexpr PopupItem kPokazWymiary[] = {
    {"PokazWymiary", "Pokaż wymiary", PopupItem::Kind::Check, true},
    {"NowyWymiar", "Nowy wymiar", PopupItem::Kind::Action, true},
    {"UsunWybraneWym", "Usuń wybrane", PopupItem::Kind::Action, true},
    {"UsunWszystkieWym", "Usuń wszystkie", PopupItem::Kind::Action, true},
};

inline constexpr PopupItem kPokazNumeracje[] = {
    {"NumeryWezlow", "Węzłów", PopupItem::Kind::Check, true},
    {"NumeryBelek", "Belek", PopupItem::Kind::Check, true},
};

inline constexpr PopupItem kPokazUklady[] = {
    {"UkladyBelek", "Układy wsp.belek", PopupItem::Kind::Check, true},
    {"UkladyWezlowe", "Układy węzłowe", PopupItem::Kind::Check, true},
};

inline constexpr PopupItem kPokazIkony[] = {
    {"IkonyWezlow", "Ikony węzłów", PopupItem::Kind::Check, true},
    {"IkonyPodpor", "Ikony podpór", PopupItem::Kind::Check, true},
    {"Przeguby", "Przeguby", PopupItem::Kind::Check, true},
    {"IkonaPrzegubu", "Ikona przegubu", PopupItem::Kind::Action, true},
};

// "Pokaż".
inline constexpr PopupItem kPopupMenuPokaz[] = {
    {"PodkladCAD", "Podkład CAD", PopupItem::Kind::Check, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"Statyka", "Statyka", PopupItem::Kind::Radio, true},
    {"Dynamika", "Dynamika", PopupItem::Kind::Radio, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"MasySkupione", "Masy skupione", PopupItem::Kind::Check, true},
    {"Suflera", "Suflera", PopupItem::Kind::Check, true},
    {"PoradyIOpisy", "Porady i opisy", PopupItem::Kind::Action, true},
    {"RozneMenu", "Różne", PopupItem::Kind::Submenu, true, kPokazRozne},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"WspolrzedneMenu", "Współrzędne", PopupItem::Kind::Submenu, true, kPokazWspolrzedne},
    {"Odleglosci", "Odległości", PopupItem::Kind::Action, true},
    {"Gabaryty", "Gabaryty", PopupItem::Kind::Check, true},
    {"WymiaryMenu", "Wymiary", PopupItem::Kind::Submenu, true, kPokazWymiary},
    {"NumeracjeMenu", "Numeracje", PopupItem::Kind::Submenu, true, kPokazNumeracje},
    {"UkladyMenu", "Układy wsp.", PopupItem::Kind::Submenu, true, kPokazUklady},
    {"IkonyMenu", "Pokaż ikony", PopupItem::Kind::Submenu, true, kPokazIkony},
    {"MiejscaMax", "Miejsca max.", PopupItem::Kind::Check, true},
    {nullptr, nullptr, PopupItem::Kind::Separator, true},
    {"KrokAnalizy", "Krok analizy", PopupItem::Kind::Action, true},
    {"OProgramie", "O programie", PopupItem::Kind::Action, true},
};

// Opened while a new dimension is placed.
inline constexpr PopupItem kPopupMenuWymiar[] = {
    {"Poziomo", "Poziomo", PopupItem::Kind::Action, true},
    {"Pionowo", "Pionowo", PopupItem::Kind::Action, true},
};

// Opened from the list window.
inline constexpr PopupItem kPopupMenuListaRea[] = {
    {"ZwyklyPlik", "Zwykły plik", PopupItem::Kind::Action, true},
    {"PlikZSilami", "Plik z siłami", PopupItem::Kind::Action, true},
};

}  // namespace tarvo
