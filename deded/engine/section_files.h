#pragma once
// The section program's files: the section file (record 0 the whole section
// with its characteristic points in place of a contour, then the figures),
// the library entry (<name>.PRM, a section file, beside <name>.BMP, a
// 100 × 100 picture the window draws) and the flag file TNZ. Every path is
// absolute and given by the caller; nothing here reads or changes the
// process's current folder. Files are written whole to a temporary name and
// renamed, so a failed write leaves the old file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "deded/engine/engine_messages.h"
#include "deded/engine/page_definition.h"
#include "deded/engine/section_state.h"
#include "platform/core/status.h"

namespace tarvo::deded {

inline constexpr int kMaxCharacteristicPoints = 8;

// Up to eight points of the section farthest out in its principal axes
// (u, v about the centroid of `CurrentProps`), in the order of the list
// they were picked from.
std::vector<SectionPoint> characteristicPoints(const SectionState& state);

enum class CompositeAfterWrite { Keep, Reset };

// Writes the section to `file`. On success the state follows the write:
// single-figure pages keep one figure, `SectionUnsaved` is cleared, and with
// Reset the composite, arbitrary and ribbed-plate pages are emptied. On a
// failed write the state is unchanged and the status names the file.
//
// `controls`, when given, are the values of the page's controls that record
// 0 carries beside the definition (pages 0 to 4: choices, list indices, the
// layout of the shapes' texts, the variable height; the timber page's classes,
// fasteners and battens); without them record 0
// keeps what the last rebuild copied from the definition.
Status WriteSectionFile(SectionState& state, CompositeAfterWrite after, const std::filesystem::path& file,
                        const std::optional<PageControls>& controls = std::nullopt);

// Record 0's fields from the page's controls, and the name and height
// gradient of a variable-height shape.
void applyPageFileFields(std::int32_t page, const PageControls& controls, const TProfileRec& buffer,
                         TSectionFileRec& head);

struct SectionLoad {
  MessageId message = MessageId::None;  // None when loaded
  std::string userSectionName;          // the name the sketch shows, empty below page 4
  bool loaded() const { return message == MessageId::None; }
};

// Reads a section file into the state and sets `FigureEditMode` for the
// page's show handler, which the window clears after showing the page. A
// missing file, or one that is no section file (size, counts, page or a
// real out of range), loads nothing and leaves the state as it was.
SectionLoad LoadSectionFile(SectionState& state, const std::filesystem::path& file);

// The two files of a library entry, from the path the user chose (either
// of them, or the base name).
struct LibraryEntryFiles {
  std::filesystem::path picture;  // <base>.BMP
  std::filesystem::path section;  // <base>.PRM
};
LibraryEntryFiles libraryEntryFiles(const std::filesystem::path& chosen);

// Why a path chosen in the library's save dialog names no entry: it is
// empty, it ends without a file name ("/", "folder/"), or it names an
// existing folder. MessageId::None when it names an entry.
MessageId libraryEntryRefusal(const std::filesystem::path& chosen);

// True when `folder` is the installation folder or lies below it; a
// neighbour whose name merely begins with the installation folder's is not.
bool isInInstallFolder(const std::filesystem::path& folder, const std::filesystem::path& installFolder);

// Writes the flag file the model editor waits for: 2048 bytes, byte 0 1
// when the section was accepted.
Status WriteDoneFlag(const std::filesystem::path& file, bool accepted);

}  // namespace tarvo::deded
