#include "deded/engine/engine_messages.h"

#include <array>
#include <cassert>
#include <utility>

#include "common/core/user_interface.h"

namespace tarvo::deded {

namespace {

constexpr std::array kMessages{
    std::pair{MessageId::None, MessageText{}},
    std::pair{MessageId::ZeroArea, MessageText{kTitleError, "Zerowe pole przekroju", "", "OK", ""}},
    std::pair{MessageId::ProfileNotFound,
              MessageText{kTitleInformation, "Nie ma opisu takiego przekroju", "Spróbuj jeszcze raz", "OK", ""}},
    std::pair{MessageId::IncompleteInstallation, MessageText{kTitleInformation, "Niekompletna instalacja", "", "OK", ""}},
    std::pair{MessageId::SectionFileMissing,
              MessageText{kTitleInformation, "Nie ma pliku z opisem przekroju", "", "OK", ""}},
    std::pair{MessageId::NotASection, MessageText{kTitleInformation, "To nie jest opis przekroju", "", "OK", ""}},
    std::pair{MessageId::InstallFolderRefused,
              MessageText{kTitleInformation, "Tutaj nie wolno zapisywać przekrojów", "", "OK", ""}},
    std::pair{MessageId::NoFileName, MessageText{kTitleInformation, "Nie podano nazwy pliku", "", "OK", ""}},
    std::pair{MessageId::FolderChosen, MessageText{kTitleInformation, "To jest katalog, nie plik", "", "OK", ""}},
    std::pair{MessageId::WallTooThick, MessageText{kTitleError, "Za duża grubość", "", "OK", ""}},
    std::pair{MessageId::SpacingTooLarge, MessageText{kTitleError, "Za duży rozstaw", "", "OK", ""}},
    std::pair{MessageId::RecessTooLarge, MessageText{kTitleError, "Za duże wcięcie", "", "OK", ""}},
    std::pair{MessageId::SectionNotComputed,
              MessageText{kTitleError, "Przekrój nie jest obliczony", "Popraw dane albo wybierz Anuluj", "OK", ""}},
    std::pair{MessageId::TooManyFigures, MessageText{kTitleWarning, "Za dużo figur", "Najwyżej 255", "OK", ""}},
    std::pair{MessageId::NotANumber, MessageText{kTitleError, "To nie jest liczba", "", "OK", ""}},
    std::pair{MessageId::PrinterNotReady, MessageText{kTitleError, "Nie można rozpocząć drukowania", "", "OK", ""}},
};

}  // namespace

const MessageText& messageText(MessageId id) {
  for (const auto& [key, text] : kMessages)
    if (key == id) return text;
  assert(false && "message id without a text");
  return kMessages[0].second;
}

}  // namespace tarvo::deded
