/*
 * Turns a stored cross-section into a small pixel sketch. ReadSectionContours loads the section
 * file, and a failed read ends in a message on the user interface and an empty result. The
 * contours it returns are in the form FitSectionOutline takes. That routine gathers outline and
 * hole points into one list, scales them by a single factor and centres them in the square.
 */
#include "common/picture/view_section_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvo {

std::optional<SectionContoursRead> ReadSectionContours(const std::filesystem::path& jobBase, int sectionNumber,
                                                       int quarterTurns, UserInterface& ui) {
  const std::filesystem::path file = MakeSectionFileName(jobBase, sectionNumber);
  const Result<SectionFileData> data = readSectionFile(file);
  if (!data) {
    // A damaged file names its fault; a missing one keeps its short answer.
    const std::string what = data.status().isNotFound() ? "Brak pliku: " + file.filename().string() : data.message();
    showError(ui, what, "Zadaj na nowo przekrój");
    return std::nullopt;
  }
  return SectionContoursRead{sectionContoursOf(*data, quarterTurns), data->record};
}

std::vector<ScreenPoint> FitSectionOutline(const SectionContours& contours, int size) {
  std::vector<SectionPoint> points;
  for (const SectionContour& c : contours) {
    points.insert(points.end(), c.outline.begin(), c.outline.end());
    points.insert(points.end(), c.hole.begin(), c.hole.end());
  }
  if (points.empty()) return {};
  double xmin = 1e10, xmax = -1e10, ymin = 1e10, ymax = -1e10;
  for (const SectionPoint& p : points) {
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  const double a = size;
  // An axis without extent gets 1e10, so the other axis sets the scale. With size 100 and a
  // section 0.2 by 0.4, sx is 400 and sy 200; the smaller, 200, keeps the proportions.
  const double sx = xmax - xmin > 0 ? 0.8 * a / (xmax - xmin) : 1e10;
  const double sy = ymax - ymin > 0 ? 0.8 * a / (ymax - ymin) : 1e10;
  const double scale = std::min(sx, sy);

  // Reserves slot 0, which is filled last; the loops before that must leave room for it.
  std::vector<ScreenPoint> result{{0, 0}};
  for (const SectionPoint& p : points)
    result.push_back({roundToScreen((p.x - xmin) * scale), roundToScreen((p.y - ymin) * scale)});
  int hx = 0, hy = 0;  // point 0 counts
  for (const ScreenPoint& p : result) {
    hx = std::max(hx, p.x);
    hy = std::max(hy, p.y);
  }
  const int ox = (size - hx) / 2, oy = (size - hy) / 2;
  // Flips y: at size 100 and hy 80, oy is 10, so y 0 lands at 90 and y 80 at 10.
  for (std::size_t i = 1; i < result.size(); ++i) result[i] = {result[i].x + ox, size - oy - result[i].y};
  result[0] = {ox + roundToScreen(-xmin * scale), size - oy - roundToScreen(-ymin * scale)};
  return result;
}

}  // namespace tarvo
