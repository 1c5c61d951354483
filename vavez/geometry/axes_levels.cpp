/*
 * Builds band records from typed bounds, prints them as list lines and moves the whole list to and
 * from the job's OSI file. MarkBandNodes works apart from that file: it takes bounds directly and
 * leaves its result in the editor state, as node flags plus a switch for the redraw. The bounds
 * are widened there and not in the record, so the stored band keeps the typed numbers.
 */
#include "vavez/geometry/axes_levels.h"

#include <charconv>

#include "jobfiles/bound_files.h"

namespace tarvo {

namespace {

// The first `count` characters of UTF-8 text.
std::string_view firstCharacters(std::string_view text, std::size_t count) {
  // Bytes of the form 10xxxxxx continue a character, so the cut can't split one: "łuk" with a
  // count of 1 gives the two bytes of "ł".
  std::size_t i = 0;
  for (std::size_t n = 0; i < text.size() && n < count; ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(0, i);
}

// The f32 tolerance as the decimal it was typed as (0.01f as 0.01), so a
// band's bounds at a node's typed coordinate take it in.
double typedTolerance(float tolerance) {
  // to_chars writes the shortest text that reads back as the same float. Widening 0.01f directly
  // would give slightly less than 0.01 and lose a node lying exactly on the widened bound.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, tolerance).ptr;
  double value = tolerance;
  std::from_chars(text, end, value);
  return value;
}

}  // namespace

TAxisLevelRec axisLevelRecord(std::uint8_t axis, double lower, double upper, std::string_view description) {
  TAxisLevelRec r;
  r.axis = axis;
  r.minimum = lower;
  r.maximum = upper;
  // The length cut comes before the search for ")". Without a ")" find gives npos, and substr then
  // keeps the whole text.
  std::string_view d = firstCharacters(description, TAxisLevelRec::kDescriptionField - 1);
  r.description = std::string(d.substr(0, d.find(')')));
  return r;
}

std::string axisLevelLine(const TAxisLevelRec& band, const NumberFormat& format) {
  static constexpr const char* kLetters = "XYZ";
  const char letter = band.axis >= 1 && band.axis <= 3 ? kLetters[band.axis - 1] : 'X';
  return std::string(1, letter) + "[" + FormatReal(RealMode::Variable, 4, band.minimum, 4, format) + "/" +
         FormatReal(RealMode::Variable, 4, band.maximum, 4, format) + "] (" + band.description + ")";
}

Result<std::vector<TAxisLevelRec>> readAxesLevels(const JobFiles& job) {
  // A job without the file has an empty list, not an error.
  if (!job.exists("OSI")) return std::vector<TAxisLevelRec>{};
  return job.typed(files::kOSI).readAll();
}

Status writeAxesLevels(const JobFiles& job, const std::vector<TAxisLevelRec>& bands) {
  return job.typed(files::kOSI).rewriteOrDelete(bands);
}

void MarkBandNodes(EditorState& state, std::uint8_t axis, double lower, double upper) {
  const ModelStore& store = state.store;
  const double tolerance = typedTolerance(store.header.pickTolerance);
  const double lo = lower - tolerance, hi = upper + tolerance;
  const auto& nodes = store.NodeTable();
  std::vector<std::int32_t>& marks = state.pick.PickedItems;
  // The list is used here as flags indexed by node, not as picked numbers; assign also clears what
  // an earlier band marked.
  marks.assign(nodes.size(), 0);
  auto coordinate = [axis](const TNodeRec& n) { return axis == 1 ? n.x : axis == 2 ? n.y : n.z; };
  for (const TBarRec& bar : store.BarTable()) {
    if (bar.firstNode <= 0) continue;
    for (std::int32_t n : {bar.firstNode, bar.secondNode}) {
      // Node numbers start at 1, so the range is tested before n - 1 becomes an index.
      if (n < 1 || static_cast<std::size_t>(n) > nodes.size()) continue;
      const double c = coordinate(nodes[static_cast<std::size_t>(n - 1)]);
      if (c >= lo && c <= hi) marks[static_cast<std::size_t>(n - 1)] = 1;
    }
  }
  state.data.AxesLevelsPreview = true;
}

}  // namespace tarvo
