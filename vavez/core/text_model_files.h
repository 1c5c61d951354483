#pragma once
// The model's geometry as plain text: the node file (a comment line, then
// "number X Y Z" lines: the nodes, then the direction points numbered from 1
// again) and the bar file (a comment line, then six-character fields: bar,
// first node, second node, direction point, "   0   0", section). Files are
// in the suite's code page (cp1250); the text here is UTF-8. The reader also
// takes the two older layouts "TEXMOD" and "Tarvo wersja 5.x".

#include <filesystem>
#include <string>
#include <vector>

#include "common/core/number_format.h"
#include "jobfiles/geometry_records.h"
#include "platform/core/status.h"

namespace tarvo {

enum class TextModelFormat { Texmod, Version5, Version6 };

// A non-empty line of a text file and its 1-based line number in the file.
struct TextLine {
  int number = 0;
  std::string text;
};

// The non-empty lines of a file (the comment line first), cp1250 turned into
// UTF-8; a CR before the line end is dropped.
Result<std::vector<TextLine>> readTextLines(const std::filesystem::path& path);
std::vector<TextLine> splitTextLines(std::string_view utf8);

struct TextNodes {
  std::vector<TNodeRec> nodes;
  std::vector<TDirectionPointRec> points;
};
// The data lines after the comment line. Version 6 splits nodes from
// direction points with a running counter (a number above it is a node and
// becomes the counter, any other line a point whose number + 1 becomes it);
// the older layouts read nodes only, and for a space frame every node is a
// direction point as well. A line with fewer fields than the layout needs
// is Invalid, naming `fileName` and the line; so is a field that is not a
// number of the form ParseReal reads, whole and finite, a coordinate beyond
// 1e9 m and a number that does not fit 32 bits ("Błąd w pliku <name>,
// wiersz <n>"). Nothing of a refused file is given.
Result<TextNodes> parseNodeLines(const std::vector<TextLine>& lines, TextModelFormat format, bool spaceFrame,
                                 const std::string& fileName);

// Bars with first node, second node, direction point and section filled
// (numbers of the file: node 1 is the first node read), each with the line
// it came from. A missing field, a node number below 1, or a number read
// that is not whole and finite or does not fit 32 bits is Invalid, naming
// the file and the line.
struct TextBars {
  std::vector<TBarRec> bars;
  std::vector<int> lineNumbers;
  std::vector<int> sections;  // as read; the record's byte is filled on appending
};
Result<TextBars> parseBarLines(const std::vector<TextLine>& lines, TextModelFormat format,
                               const std::string& fileName);

// The files' text. Coordinates by FormatResultValue with 3 decimals (values
// below the format's minimum number as 0); numbers right-aligned in six
// characters with at least one blank before each. Bars with a negative first
// node (hidden) are left out and the others keep their numbers.
std::string nodeFileText(const std::string& comment, const std::vector<TNodeRec>& nodes,
                         const std::vector<TDirectionPointRec>& points, const NumberFormat& format);
std::string barFileText(const std::string& comment, const std::vector<TBarRec>& bars);

// Writes UTF-8 text as cp1250 under a temporary name renamed over `path`; an
// error names the file.
Status writeTextFile(const std::filesystem::path& path, const std::string& utf8);

}  // namespace tarvo
