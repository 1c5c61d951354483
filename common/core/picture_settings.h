#pragma once
// What a saved or printed figure is called and where it goes, kept for the
// whole run of a program (nothing of it is stored in the job), and the text
// rules of its caption, file name and resolution that the caption dialog and
// the picture commands share.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/status.h"

namespace tarvo {

struct PictureSettings {
  std::string CaptionPrefix;  // "Rys." on first use
  std::string Caption;        // the job title on first use
  std::string FileName;       // without folder and extension
  std::string Folder;         // without a trailing separator
  bool PrefixOn = false;
  bool NumberOn = false;
  bool ToFile = false;        // a file or the clipboard, not the printer
  bool Pcx = false;           // a PCX file, else BMP
  bool Clipboard = false;
  bool NoCaptionDialog = false;
  bool Rasters = false;       // offered again by the dialog; nothing draws it
  bool ColourClipboard = false;
  std::int32_t FigureNumber = 0;  // the last figure's number
  std::int32_t Width = 1024, Height = 768;  // pixels of a picture
};

struct PictureSize {
  std::int32_t width = 0, height = 0;
  bool operator==(const PictureSize&) const = default;
};

// "width x height": the integer before the first "x" and the integer of at
// most four characters after it. Anything else is the conversion error.
Result<PictureSize> ParseResolution(std::string_view text);

// The caption with its head made anew: when `caption` starts with
// `lastPrefix` (the prefix it was built with), that prefix and a number with
// its "." right after it are dropped; then `prefix`, `numberText` and "."
// (when `numberText` is not empty) go in front. Only that head is replaced,
// so a "." in the title itself ("Rama 1.5 m") is kept.
std::string rebuildFigureCaption(std::string_view caption, std::string_view lastPrefix, std::string_view prefix,
                                 std::string_view numberText);

// The file name the caption dialog proposes after `last`: "Rys" and the
// number after "Rys" plus one ("Rys3" gives "Rys4", "Rys" gives "Rys1"),
// "Rys" for an empty name, any other name unchanged.
std::string proposeFigureFileName(std::string_view last);

}  // namespace tarvo
