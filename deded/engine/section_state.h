#pragma once
// The section program's state: the figures of the one section it holds,
// the definition the main window's controls give, the properties block the
// generators fill, and the page bookkeeping. One object, made at start and
// passed by reference; a test makes a fresh one.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "deded/engine/profile_record.h"
#include "jobfiles/section_records.h"

namespace tarvo::deded {

// The page of the main window that defines the section; its index in the
// page control and the `Page` of the records.
enum class SectionPage : std::int32_t {
  Rolled = 0,              // "Walcowane"
  Welded = 1,              // "Spawane"
  ColdFormed = 2,          // " Gięte "
  Sets = 3,                // "Zestawy"
  Shapes = 4,              // "Proste"
  Composite = 5,           // "Złożone"
  Arbitrary = 6,           // "Dowolne"
  RibbedPlate = 7,         // "Użebrowanie"
  Timber = 8,              // "Drewniane"
  ReinforcedConcrete = 9,  // "Żelbetowe"
};

inline constexpr std::int32_t pageCode(SectionPage page) { return static_cast<std::int32_t>(page); }

// The definition of the section as the main window's controls give it;
// memory only.
struct TSectionDefRec {
  static constexpr std::size_t kFirstParamLength = 14;  // `Params` 1
  static constexpr std::size_t kParamLength = 10;       // `Params` 2..9
  std::int32_t Page = 0;
  std::int32_t Family = 0;
  std::int32_t Variant = 0;
  std::int32_t Option1 = 0;
  std::int32_t Option2 = 0;
  std::int32_t Option3 = 0;
  std::int32_t ListIndex1 = 0;  // not compared
  std::int32_t ListIndex2 = 0;  // not compared
  std::uint8_t MirrorX = 0;     // 1 while a "Lustro X" rebuild runs
  std::uint8_t MirrorY = 0;     // 1 while a "Lustro Y" rebuild runs
  std::uint8_t ForceRebuild = 0;
  std::array<std::string, 9> Params;  // texts 1..9 (index 0..8)
};

// True when the two definitions are equal: the six choices, the nine texts
// and the three flags; the list indices take no part.
bool CompareDefinitions(const TSectionDefRec& a, const TSectionDefRec& b);

// Copies the definition's fields into a record (record 0 after a rebuild):
// the choices, both list indices and texts 1..8, the first cut to the file's
// 10 characters.
void copyDefinitionToRecord(const TSectionDefRec& def, TSectionFileRec& rec);

// The first `count` characters of a UTF-8 text, counted as the files'
// one-byte characters (the capacity of a string field).
std::string firstCharacters(const std::string& utf8, std::size_t count);

// Eight one-byte flags cleared by every rebuild; the named ones change
// behaviour, the others are reserved.
struct SectionResultFlags {
  static constexpr int kNoTorsionValues = 1;
  static constexpr int kNoShearCentre = 3;
  static constexpr int kNoInnerPerimeter = 7;
  std::array<std::uint8_t, 8> flags{};
  void clear() { flags.fill(0); }
};

// A dimension of the sketch; ends name points of the sketch by index.
struct TSectionDimRec {
  std::uint8_t Horizontal = 0;  // 1 measures an x distance, 0 a y distance
  std::int32_t AnchorA1 = 0;    // point of the first end
  std::int32_t AnchorA2 = 0;    // 0 none; > 0 midpoint with this point; < 0 extension line starts at point -value
  std::int32_t AnchorB1 = 0;
  std::int32_t AnchorB2 = 0;
  std::int32_t Offset = 0;  // pixels from the first end to the dimension line
  std::array<std::int32_t, 2> PointA{};
  std::array<std::int32_t, 2> LineA{};
  std::array<std::int32_t, 2> PointB{};
  std::array<std::int32_t, 2> LineB{};
  std::array<std::int32_t, 2> TextAt{};
  double Value = 0;  // mm
};

struct SectionState {
  // Element 0 the whole section, 1..FigureCount the figures; never empty.
  std::vector<TSectionFileRec> SectionFigures = std::vector<TSectionFileRec>(1);
  std::int32_t FigureCount = 0;
  std::int32_t ActiveFigure = 0;  // figure being edited, 0 none
  TSectionDefRec CurrentDefinition;
  TSectionDefRec PreviousDefinition;
  TSectionPropsRec CurrentProps;
  TSectionPropsRec SavedProps;
  bool SectionChanged = false;
  bool SectionUnsaved = true;  // cleared when the section was written to a file
  std::string SetSpacingH;     // spacings of a built-up set, empty when none
  std::string SetSpacingV;
  TProfileRec ProfileBuffer;
  std::int32_t PageState = 0;   // SectionPage of the page last shown
  std::int32_t ReturnPage = 0;  // page "Powrót" and "Anuluj" return to
  bool FigureEditMode = false;
  SectionResultFlags ResultFlags;
  // The count of the dimensions is their size.
  std::vector<TSectionDimRec> SectionDimensions;
  // The results window halved the properties (beam in a plane of
  // symmetry); cleared when the properties are built or restored anew.
  bool Halved = false;
};

}  // namespace tarvo::deded
