#pragma once
// The ids of the result-mode menus' items and of the menus themselves: the
// row ids the window hands the core when an item is clicked. The row tables
// that give them their captions are in result_menus.h.

#include <string_view>

namespace tarvo {

enum class ResultMenu { Deflections, Forces, Stresses, Reactions, Subgrade, Misc, Count };

// The items of the result-mode menus, one id per caption; the same id
// stands for the same caption in every menu that has it.
enum class ModeItem {
  None,
  Widok, Mapa, Izolinie, Wykres, Przebieg, LinieWplywu, Animacja, LiniaZerowa, ZarysModelu, Brzegi,
  ZarysDruciany, WygladDialog, SkalaUgiecDialog, OpisIzolini, BezOpisu, Rzadko, Normalnie, Gesto, Skladowe,
  XYZ, XY, YZ, ZX, X, Y, Z, Xx, Yy, Zz, Wiodaca, Osobno, WgX, WgY, WgZ, DodajWektorDialog, PrzedzialDialog,
  OdczytUgiec, StareOdczyty, StrzalkaUgiec, ListaUgiec, StaraLista, Skladowa, N, T, Ty, Tz, Ms, Mg, My, Mz,
  WgN, WgT, WgTy, WgTz, WgMs, WgMg, WgMy, WgMz, RozkladKolorowy, WykresyRzednych, ModelUgiety,
  SkalaRzednychDialog, StronaRzednych, ZmianaStrony, JednaStrona, DwieStrony, UsunZmiany,
  PrzedzialWartDialog, Odczyt, PelnaLista, WarZmienne, Lista, DrugiPrzekroj, NormalnePlus, NormalneMinus,
  Normalne, Tnace, TnaceY, TnaceZ, OdSkrecania, SkalaRzednych, OdczytWartosci, PrzebiegNaprezen,
  ListaWartosci, Reakcje, MomUtwier, Przebiegi, Liczby, Jednostkowe, Razem, RX, RY, RZ, MuX, MuY, MuZ, WgRX,
  WgRY, WgRZ, WgMuX, WgMuY, WgMuZ, MiejscaMax, Mapy, Widoki, Wykresy, WspolnyUklad, Glebokosc, MnoznikDialog,
  Odpor, OdporStyczny, StycznyX, StycznyY, SkalaDialog, Przedzial, CzasObliczen, DaneOIteracjach,
  WylaczoneCiegna, Uplastycznienia, NieczynnePodpory, PodporyNieliniowe, PodporyZTarciem, NieczynnePodloze,
  PodlozeNieliniowe, PodlozeZTarciem
};

// One row of a menu table: the id a click hands back and the caption.
struct ResultMenuRow {
  ModeItem id;
  std::string_view caption;
};

}  // namespace tarvo
