#pragma once
// The shape every list of the list window shares: up to ten columns with
// titles, widths in characters of the list font, header sections in pixels,
// and the lines themselves. A list is measured through TextMeasurer so that
// the window measures with its fonts and tests and the benchmark with a
// fixed-pitch stand-in.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

inline constexpr int kListColumnCount = 10;

// Widths in pixels of text in the list font ("Courier New" 10) and in the
// header font (size 8).
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual int listWidth(std::string_view text) const = 0;
  virtual int headerWidth(std::string_view text) const = 0;
  virtual int listPixelsPerInch() const = 0;
};

// Every character the same width in each font.
class FixedPitchMeasurer : public TextMeasurer {
 public:
  FixedPitchMeasurer(int listCharacter = 8, int headerCharacter = 6, int pixelsPerInch = 96)
      : list_(listCharacter), header_(headerCharacter), ppi_(pixelsPerInch) {}
  int listWidth(std::string_view text) const override;
  int headerWidth(std::string_view text) const override;
  int listPixelsPerInch() const override { return ppi_; }

 private:
  int list_, header_, ppi_;
};

struct ListHeaderSection {
  std::string title;
  int width = 0;  // pixels
  bool leftAligned = false;
};

struct BuiltList {
  std::array<std::string, kListColumnCount> titles;  // ListColumnTitles
  std::array<int, kListColumnCount> widths{};        // ListColumnWidths, characters
  std::vector<ListHeaderSection> sections;
  int listWidth = 0;  // pixels, the list box and the header
  std::vector<std::string> lines;
};

// Characters of UTF-8 text (the list widths count characters, not bytes).
std::size_t characterCount(std::string_view utf8);
// `text` with leading blanks up to `width` characters.
std::string padLeft(std::string_view text, int width);
std::string padRight(std::string_view text, int width);

// Widens each of the first n columns to its title and makes the header
// sections (right-aligned) and the list width.
void FitListColumns(BuiltList& list, int n, const TextMeasurer& measurer);

// How a column's cells are written.
enum class CellAlign {
  Right,       // leading blanks up to the column width
  Name,        // behind one blank, not padded; the header section left-aligned
  LeftPadded,  // a blank, the text and trailing blanks up to the width; header left-aligned
};

struct ListColumn {
  std::string title;
  CellAlign align = CellAlign::Right;
  int startWidth = 0;
};

struct ListRow {
  std::string number;              // column 0
  std::vector<std::string> cells;  // one per column after the number; missing ones are empty
  // Lines written after the row as they are (extra lines of a subsoil type).
  std::vector<std::string> after;
};

// The two passes over the rows: widths from " " + each text, the columns
// fitted, then one line per row.
BuiltList buildTable(const std::vector<ListColumn>& columns, const std::vector<ListRow>& rows,
                     const TextMeasurer& measurer);

}  // namespace tarvo
