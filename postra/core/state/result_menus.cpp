#include "postra/core/state/result_menus.h"

#include <algorithm>
#include <cassert>

namespace tarvo {

namespace {

using enum ResultMenu;
using I = ModeItem;

constexpr ResultMenuRow kDeflectionItems[] = {
    {I::Widok, "Widok"}, {I::Mapa, "Mapa"}, {I::Izolinie, "Izolinie"}, {I::Wykres, "Wykres"}, {I::Przebieg, "Przebieg"}, {I::LinieWplywu, "Linie wpływu"}, {I::Animacja, "Animacja"}, {I::LiniaZerowa, "Linia zerowa"}, {I::ZarysModelu, "Zarys modelu"}, {I::Brzegi, "Brzegi"}, {I::ZarysDruciany, "Zarys druciany"}, {I::WygladDialog, "Wygląd.."}, {I::SkalaUgiecDialog, "Skala ugięć.."}, {I::OpisIzolini, "Opis izolini"}, {I::BezOpisu, "Bez opisu"}, {I::Rzadko, "Rzadko"}, {I::Normalnie, "Normalnie"}, {I::Gesto, "Gęsto"}, {I::Skladowe, "Składowe"}, {I::XYZ, "XYZ"}, {I::XY, "XY"}, {I::YZ, "YZ"}, {I::ZX, "ZX"}, {I::X, "X"}, {I::Y, "Y"}, {I::Z, "Z"}, {I::Xx, "Xx"}, {I::Yy, "Yy"}, {I::Zz, "Zz"}, {I::Wiodaca, "Wiodąca"}, {I::Osobno, "Osobno"}, {I::WgX, "wg  X"}, {I::WgY, "wg  Y"}, {I::WgZ, "wg  Z"}, {I::DodajWektorDialog, "Dodaj wektor.."}, {I::PrzedzialDialog, "Przedział.."}, {I::OdczytUgiec, "Odczyt ugięć"}, {I::StareOdczyty, "Stare odczyty"}, {I::StrzalkaUgiec, "Strzałka ugięć"}, {I::ListaUgiec, "Lista ugięć"}, {I::StaraLista, "Stara lista"}};
constexpr ResultMenuRow kForceItems[] = {
    {I::LinieWplywu, "Linie wpływu"}, {I::Skladowa, "Składowa"}, {I::N, "N"}, {I::T, "T"}, {I::Ty, "Ty"}, {I::Tz, "Tz"}, {I::Ms, "Ms"}, {I::Mg, "Mg"}, {I::My, "My"}, {I::Mz, "Mz"}, {I::Wiodaca, "Wiodąca"}, {I::Osobno, "Osobno"}, {I::WgN, "Wg N"}, {I::WgT, "Wg T"}, {I::WgTy, "Wg Ty"}, {I::WgTz, "Wg Tz"}, {I::WgMs, "Wg Ms"}, {I::WgMg, "Wg Mg"}, {I::WgMy, "Wg My"}, {I::WgMz, "Wg Mz"}, {I::RozkladKolorowy, "Rozkład kolorowy"}, {I::WykresyRzednych, "Wykresy rzędnych"}, {I::ModelUgiety, "Model ugięty"}, {I::SkalaRzednychDialog, "Skala rzędnych.."}, {I::StronaRzednych, "Strona rzędnych"}, {I::ZmianaStrony, "Zmiana strony"}, {I::JednaStrona, "Jedna strona"}, {I::DwieStrony, "Dwie strony"}, {I::UsunZmiany, "Usuń zmiany"}, {I::PrzedzialWartDialog, "Przedział wart.."}, {I::Odczyt, "Odczyt"}, {I::StareOdczyty, "Stare odczyty"}, {I::PelnaLista, "Pełna lista"}, {I::WarZmienne, "War.zmienne"}, {I::Przebieg, "Przebieg"}, {I::Lista, "Lista"}, {I::StaraLista, "Stara lista"}};
constexpr ResultMenuRow kStressItems[] = {
    {I::DrugiPrzekroj, "Drugi przekrój"}, {I::Skladowa, "Składowa"}, {I::NormalnePlus, "Normalne (+)"}, {I::NormalneMinus, "Normalne (-)"}, {I::Normalne, "Normalne"}, {I::Tnace, "Tnące"}, {I::TnaceY, "Tnące y`"}, {I::TnaceZ, "Tnące z`"}, {I::OdSkrecania, "Od skręcania"}, {I::RozkladKolorowy, "Rozkład kolorowy"}, {I::WykresyRzednych, "Wykresy rzędnych"}, {I::ModelUgiety, "Model ugięty"}, {I::SkalaRzednych, "Skala rzędnych"}, {I::StronaRzednych, "Strona rzędnych"}, {I::PrzedzialWartDialog, "Przedział wart.."}, {I::OdczytWartosci, "Odczyt wartości"}, {I::StareOdczyty, "Stare odczyty"}, {I::PelnaLista, "Pełna lista"}, {I::WarZmienne, "War.zmienne"}, {I::PrzebiegNaprezen, "Przebieg naprężeń"}, {I::ListaWartosci, "Lista wartości"}, {I::StaraLista, "Stara lista"}};
constexpr ResultMenuRow kReactionItems[] = {
    {I::Reakcje, "Reakcje"}, {I::MomUtwier, "Mom.utwier."}, {I::Wykres, "Wykres"}, {I::Przebiegi, "Przebiegi"}, {I::LinieWplywu, "Linie wpływu"}, {I::Liczby, "Liczby"}, {I::Jednostkowe, "Jednostkowe"}, {I::WygladDialog, "Wygląd.."}, {I::Skladowa, "Składowa"}, {I::Razem, "Razem"}, {I::RX, "RX"}, {I::RY, "RY"}, {I::RZ, "RZ"}, {I::MuX, "MuX"}, {I::MuY, "MuY"}, {I::MuZ, "MuZ"}, {I::Wiodaca, "Wiodąca"}, {I::Osobno, "Osobno"}, {I::WgRX, "Wg RX"}, {I::WgRY, "Wg RY"}, {I::WgRZ, "Wg RZ"}, {I::WgMuX, "Wg MuX"}, {I::WgMuY, "Wg MuY"}, {I::WgMuZ, "Wg MuZ"}, {I::ModelUgiety, "Model ugięty"}, {I::PrzedzialDialog, "Przedział.."}, {I::Odczyt, "Odczyt"}, {I::StareOdczyty, "Stare odczyty"}, {I::Lista, "Lista"}, {I::StaraLista, "Stara lista"}, {I::MiejscaMax, "Miejsca max."}};
constexpr ResultMenuRow kSubgradeItems[] = {
    {I::Mapy, "Mapy"}, {I::Izolinie, "Izolinie"}, {I::Widoki, "Widoki"}, {I::Przebiegi, "Przebiegi"}, {I::Liczby, "Liczby"}, {I::Wykresy, "Wykresy"}, {I::LinieWplywu, "Linie wpływu"}, {I::WspolnyUklad, "Wspólny układ"}, {I::Glebokosc, "Głębokość"}, {I::WygladDialog, "Wygląd.."}, {I::MnoznikDialog, "Mnożnik.."}, {I::Odpor, "Odpór"}, {I::OdporStyczny, "Odpór styczny"}, {I::StycznyX, "Styczny X"}, {I::StycznyY, "Styczny Y"}, {I::SkalaDialog, "Skala.."}, {I::OpisIzolini, "Opis izolini"}, {I::BezOpisu, "Bez opisu"}, {I::Rzadko, "Rzadko"}, {I::Normalnie, "Normalnie"}, {I::Gesto, "Gęsto"}, {I::Przedzial, "Przedział"}, {I::Odczyt, "Odczyt"}, {I::StareOdczyty, "Stare odczyty"}, {I::Lista, "Lista"}, {I::StaraLista, "Stara lista"}};
constexpr ResultMenuRow kMiscItems[] = {
    {I::CzasObliczen, "Czas obliczeń"}, {I::DaneOIteracjach, "Dane o iteracjach"}, {I::WylaczoneCiegna, "Wyłączone cięgna"}, {I::Uplastycznienia, "Uplastycznienia"}, {I::NieczynnePodpory, "Nieczynne podpory"}, {I::PodporyNieliniowe, "Podpory nieliniowe"}, {I::PodporyZTarciem, "Podpory z tarciem"}, {I::NieczynnePodloze, "Nieczynne podłoże"}, {I::PodlozeNieliniowe, "Podłoże nieliniowe"}, {I::PodlozeZTarciem, "Podłoże z tarciem"}};

constexpr ResultSubmenu kDeflectionSubmenus[] = {
    {I::OpisIzolini, I::BezOpisu, I::Gesto}, {I::Skladowe, I::XYZ, I::Zz}, {I::Wiodaca, I::Osobno, I::WgZ}};
constexpr ResultSubmenu kForceSubmenus[] = {
    {I::Skladowa, I::N, I::Mz}, {I::Wiodaca, I::Osobno, I::WgMz}, {I::StronaRzednych, I::ZmianaStrony, I::UsunZmiany}};
constexpr ResultSubmenu kStressSubmenus[] = {{I::Skladowa, I::NormalnePlus, I::OdSkrecania}};
constexpr ResultSubmenu kReactionSubmenus[] = {{I::Skladowa, I::Razem, I::MuZ}, {I::Wiodaca, I::Osobno, I::WgMuZ}};
constexpr ResultSubmenu kSubgradeSubmenus[] = {{I::OpisIzolini, I::BezOpisu, I::Gesto}};

struct TopicEntry {
  ResultMenu menu;
  std::string_view topic;
  std::array<ModeItem, 8> items;  // unused entries None
};

// The prompter topic shown before an item's action.
const TopicEntry kItemTopics[] = {
    {Deflections, "Ugięcia/Widok modelu", {I::Widok}},
    {Deflections, "Animacja", {I::Animacja}},
    {Deflections, "Pokaż/Zarys modelu", {I::ZarysModelu}},
    {Deflections, "Ugięcia/Składowe/Razem", {I::XYZ}},
    {Deflections, "Ugięcia/Składowe/Dwie", {I::XY, I::YZ, I::ZX}},
    {Deflections, "Ugięcia/Składowe/Jedna", {I::X, I::Y, I::Z}},
    {Deflections, "Ugięcia/Obwiednia/Wiodąca", {I::Osobno, I::WgX, I::WgY, I::WgZ}},
    {Deflections, "Ugięcia/Stare odczyty", {I::StareOdczyty}},
    {Deflections, "Ugięcia/Stara lista", {I::StaraLista}},
    {Forces, "Siły wewnętrzne/Składowa", {I::N, I::T, I::Ty, I::Tz, I::Ms, I::Mg, I::My, I::Mz}},
    {Forces, "Siły wewnętrzne/Rozkład kolorów", {I::RozkladKolorowy, I::WykresyRzednych}},
    {Forces, "Siły wewnętrzne/Model ugięty", {I::ModelUgiety}},
    {Forces, "Siły wewnętrzne/Skala rzędnych", {I::SkalaRzednychDialog}},
    {Forces, "Siły wewnętrzne/Zmiana strony", {I::ZmianaStrony}},
    {Forces, "Siły wewnętrzne/Dwie strony", {I::DwieStrony}},
    {Forces, "Siły wewnętrzne/Odczyt", {I::Odczyt}},
    {Forces, "Siły wewnętrzne/Stare odczyty", {I::StareOdczyty}},
    {Forces, "Siły wewnętrzne/Przebieg", {I::Przebieg}},
    {Forces, "Siły wewnętrzne/Lista", {I::Lista}},
    {Forces, "Siły wewnętrzne/Stara lista", {I::StaraLista}},
    {Stresses, "Naprężenia/Normalne", {I::NormalnePlus, I::NormalneMinus}},
    {Stresses, "Naprężenia/Tnące", {I::Tnace, I::TnaceY, I::TnaceZ, I::OdSkrecania}},
    {Stresses, "Naprężenia/Rozkład kolorów", {I::RozkladKolorowy, I::WykresyRzednych}},
    {Stresses, "Naprężenia/Skala rzędnych", {I::SkalaRzednych}},
    {Stresses, "Naprężenia/Zmiana strony", {I::StronaRzednych}},
    {Stresses, "Naprężenia/Odczyt", {I::OdczytWartosci}},
    {Stresses, "Naprężenia/Przebieg", {I::PrzebiegNaprezen}},
    {Stresses, "Naprężenia/Lista", {I::ListaWartosci}},
    {Stresses, "Naprężenia/Stara lista", {I::StaraLista}},
    {Reactions, "Reakcje/Reakcje", {I::Reakcje}},
    {Reactions, "Reakcje/Momenty utwierdzenia", {I::MomUtwier}},
    {Reactions, "Reakcje/Wartości liczbowe", {I::Liczby}},
    {Reactions, "Reakcje/Razem", {I::Razem}},
    {Reactions, "Reakcje/Składowa", {I::RX, I::RY, I::RZ, I::MuX, I::MuY, I::MuZ}},
    {Reactions, "Reakcje/Model ugięty", {I::ModelUgiety}},
    {Reactions, "Reakcje/Odczyt", {I::Odczyt}},
    {Reactions, "Reakcje/Stare odczyty", {I::StareOdczyty}},
    {Reactions, "Reakcje/Lista", {I::Lista}},
    {Reactions, "Reakcje/Stara lista", {I::StaraLista}},
    {Subgrade, "Odpór styczny", {I::OdporStyczny, I::StycznyX, I::StycznyY}},
    {Subgrade, "Reakcje/Stare odczyty", {I::StareOdczyty}},
    {Subgrade, "Siły wewnętrzne/Lista", {I::Lista}},
    {Misc, "Pokaż/Cięgna", {I::WylaczoneCiegna}},
    {Misc, "Pokaż/Nieczynne podpory", {I::NieczynnePodpory, I::PodporyNieliniowe}},
    {Misc, "Pokaż/Podpory z tarciem", {I::PodporyZTarciem}},
    {Misc, "Pokaż/Nieczynne podłoże", {I::NieczynnePodloze}},
    {Misc, "Pokaż/Podłoże nieliniowe", {I::PodlozeNieliniowe}},
    {Misc, "Pokaż/Podłoże z tarciem", {I::PodlozeZTarciem}},
};

}  // namespace

ResultMenus::ResultMenus() {
  for (std::size_t m = 0; m < menus.size(); ++m)
    for (const ResultMenuRow& row : resultMenuRows(static_cast<ResultMenu>(m))) menus[m][row.id];
  for (const auto& [menu, id] : {std::pair{Deflections, I::XYZ}, {Deflections, I::Osobno}, {Deflections, I::Widok},
                                      {Deflections, I::ZarysModelu}, {Deflections, I::ZarysDruciany},
                                      {Forces, I::N}, {Forces, I::Osobno}, {Forces, I::WykresyRzednych},
                                      {Forces, I::DwieStrony}, {Stresses, I::NormalnePlus},
                                      {Stresses, I::WykresyRzednych}, {Reactions, I::Reakcje}, {Reactions, I::Razem},
                                      {Reactions, I::Osobno}, {Reactions, I::MiejscaMax}, {Subgrade, I::Odpor}})
    item(menu, id).checked = true;
  for (ModeItem c : {I::MuX, I::MuY, I::MuZ}) item(Reactions, c).visible = false;
  item(Misc, I::Uplastycznienia).visible = false;
}

ModeMenuItem& ResultMenus::item(ResultMenu menu, ModeItem id) {
  auto& m = menus[static_cast<std::size_t>(menu)];
  auto it = m.find(id);
  assert(it != m.end());
  return it->second;
}

const ModeMenuItem& ResultMenus::item(ResultMenu menu, ModeItem id) const {
  const auto& m = menus[static_cast<std::size_t>(menu)];
  auto it = m.find(id);
  assert(it != m.end());
  return it->second;
}

std::span<const ResultMenuRow> resultMenuRows(ResultMenu menu) {
  switch (menu) {
    case Deflections: return kDeflectionItems;
    case Forces: return kForceItems;
    case Stresses: return kStressItems;
    case Reactions: return kReactionItems;
    case Subgrade: return kSubgradeItems;
    default: return kMiscItems;
  }
}

std::string_view resultItemCaption(ResultMenu menu, ModeItem id) {
  for (const ResultMenuRow& row : resultMenuRows(menu))
    if (row.id == id) return row.caption;
  return {};
}

std::span<const ResultSubmenu> resultSubmenus(ResultMenu menu) {
  switch (menu) {
    case Deflections: return kDeflectionSubmenus;
    case Forces: return kForceSubmenus;
    case Stresses: return kStressSubmenus;
    case Reactions: return kReactionSubmenus;
    case Subgrade: return kSubgradeSubmenus;
    default: return {};
  }
}

std::string_view resultItemTopic(ResultMenu menu, ModeItem id) {
  for (const TopicEntry& e : kItemTopics)
    if (e.menu == menu && id != ModeItem::None && std::find(e.items.begin(), e.items.end(), id) != e.items.end()) return e.topic;
  return {};
}

std::string_view modeButtonTopic(ResultMenu menu) {
  switch (menu) {
    case Forces: return "Siły wewnętrzne";
    case Reactions: return "Reakcje";
    case Subgrade: return "Odpory";
    default: return {};
  }
}

}  // namespace tarvo
