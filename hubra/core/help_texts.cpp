#include "hubra/core/help_texts.h"


namespace tarvo::hubra {

const std::vector<std::string>& AboutText() {
  static const std::vector<std::string> text = {
      "",
      "Tarvo - obliczenia statyczne i dynamiczne konstrukcji prętowych",
      "metodą przemieszczeń",
      "",
      "wersja 6.10",
      "",
      "W skład systemu wchodzą programy:",
      "",
      "  Hubra   - program startowy: zadania, archiwa, konfiguracja",
      "  Vavez   - edytor modelu konstrukcji i obciążeń",
      "  Kalkor  - obliczenia statyczne, dynamiczne i stateczności",
      "  Postra  - przeglądanie wyników, wykresy, listy i wydruki",
      "  Deded   - parametry przekrojowe prętów",
      "",
      "Zadanie to zbiór plików o wspólnej nazwie w jednym katalogu.",
      "Znakiem zadania jest jego szkic, plik <zadanie>.BMP 150 x 150 punktów,",
      "a jego danymi plik nagłówka <zadanie>.OGL i pliki modelu.",
      "",
      "Zadania można pakować do archiwów programem archiwizującym wskazanym",
      "w konfiguracji; spakowane zadanie zostaje na liście dzięki szkicowi",
      "i jest rozpakowywane przy pierwszym otwarciu.",
      "",
      "Ustawienia wspólne wszystkich programów zapisuje okno konfiguracji.",
      "",
      "Program rozpowszechniany jest wraz z kodem źródłowym.",
      "Autorzy nie odpowiadają za skutki użycia wyników obliczeń:",
      "każdy wynik powinien sprawdzić projektant konstrukcji.",
      "",
      "Uwagi i pytania prosimy kierować przyciskiem \"Uwagi i pytania\".",
      "",
      "Dziękujemy za korzystanie z programu.",
      "",
  };
  return text;
}

}  // namespace tarvo::hubra
