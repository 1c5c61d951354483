#pragma once
// The "M" switch of the main window: pressed shows all task buttons,
// released only the main ones; "Archiwizacja zadań" needs an archiver too.

#include <string>

namespace tarvo::hubra {

struct TaskVisibility {
  // "Ostatnie zadanie", "Lista zadań", "Zmiana nazwy", "Zmiana katalogu",
  // "Usuwanie zadań", "Konfiguracja", "Uwagi i pytania", "Parametry przekrojowe".
  bool further = false;
  bool archive = false;  // "Archiwizacja zadań"
  std::string hint;      // of "M"
};

TaskVisibility taskVisibility(bool fullOptions, const std::string& archiverPath);

}  // namespace tarvo::hubra
