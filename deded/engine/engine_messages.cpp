#include "deded/engine/engine_messages.h"

#include <array>
#include <cassert>
#include <utility>

namespace tarvo::deded {

namespace {

constexpr std::array kMessages{
    std::pair{MessageId::None, MessageText{}},
    std::pair{MessageId::ZeroArea, MessageText{"BŁĄD", "Zerowe pole przekroju", "", "OK", ""}},
    std::pair{MessageId::ProfileNotFound,
              MessageText{"INFORMACJA", "Nie ma opisu takiego przekroju", "Spróbuj jeszcze raz", "OK", ""}},
    std::pair{MessageId::IncompleteInstallation, MessageText{"INFORMACJA", "Niekompletna instalacja", "", "OK", ""}},
    std::pair{MessageId::SectionFileMissing,
              MessageText{"INFORMACJA", "Nie ma pliku z opisem przekroju", "", "OK", ""}},
    std::pair{MessageId::NotASection, MessageText{"INFORMACJA", "To nie jest opis przekroju", "", "OK", ""}},
    std::pair{MessageId::InstallFolderRefused,
              MessageText{"INFORMACJA", "Tutaj nie wolno zapisywać przekrojów", "", "OK", ""}},
    std::pair{MessageId::WallTooThick, MessageText{"BŁĄD", "Za duża grubość", "", "OK", ""}},
    std::pair{MessageId::SpacingTooLarge, MessageText{"BŁĄD", "Za duży rozstaw", "", "OK", ""}},
    std::pair{MessageId::RecessTooLarge, MessageText{"BŁĄD", "Za duże wcięcie", "", "OK", ""}},
    std::pair{MessageId::SectionNotComputed,
              MessageText{"BŁĄD", "Przekrój nie jest obliczony", "Popraw dane albo wybierz Anuluj", "OK", ""}},
    std::pair{MessageId::TooManyFigures, MessageText{"UWAGA", "Za dużo figur", "Najwyżej 255", "OK", ""}},
    std::pair{MessageId::NotANumber, MessageText{"BŁĄD", "To nie jest liczba", "", "OK", ""}},
    std::pair{MessageId::PrinterNotReady, MessageText{"BŁĄD", "Nie można rozpocząć drukowania", "", "OK", ""}},
};

}  // namespace

const MessageText& messageText(MessageId id) {
  for (const auto& [key, text] : kMessages)
    if (key == id) return text;
  assert(false && "message id without a text");
  return kMessages[0].second;
}

}  // namespace tarvo::deded
