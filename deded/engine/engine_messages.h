#pragma once
// The section program's messages, one table keyed by id. Engine routines
// show nothing: they return a result naming the message, and the window
// shows it from this table.

#include <string_view>

namespace tarvo::deded {

enum class MessageId {
  None,
  ZeroArea,                // the contours enclose no area
  ProfileNotFound,         // the catalogue has no such profile
  IncompleteInstallation,  // the catalogue cannot be read; the program ends
  SectionFileMissing,      // the section file to read is not there
  NotASection,             // a file or picture that holds no section
  InstallFolderRefused,    // library entries never go into the installation
  NoFileName,              // a library entry chosen without a file name
  FolderChosen,            // a library entry chosen as an existing folder
  WallTooThick,            // a round tube's wall thicker than its radius
  SpacingTooLarge,         // a box's webs do not fit on a flange
  RecessTooLarge,          // a channel's recess leaves no room for the web
  SectionNotComputed,      // "Koniec" with parameter 1 after a failed build
  TooManyFigures,          // the section file counts its figures in one byte
  NotANumber,              // a value typed over a label that is no number
  PrinterNotReady,         // the print job cannot start
};

struct MessageText {
  std::string_view title;   // "BŁĄD", "UWAGA", "PYTANIE" or "INFORMACJA"
  std::string_view text;
  std::string_view detail;  // second line, empty for none
  std::string_view okCaption;
  std::string_view secondCaption;  // empty: one button
};

const MessageText& messageText(MessageId id);

// What an engine routine reports: failed with the message to show, or not.
struct EngineResult {
  bool failed = false;
  MessageId message = MessageId::None;
  static EngineResult success() { return {}; }
  static EngineResult failure(MessageId id) { return {true, id}; }
};

}  // namespace tarvo::deded
