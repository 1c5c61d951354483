// Column measuring and fitting of the list window's lists.

#include "common/core/list_table.h"

#include <algorithm>

namespace tarvo {

std::size_t characterCount(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string padLeft(std::string_view text, int width) {
  const int length = static_cast<int>(characterCount(text));
  std::string out(static_cast<std::size_t>(std::max(0, width - length)), ' ');
  out += text;
  return out;
}

std::string padRight(std::string_view text, int width) {
  std::string out(text);
  const int length = static_cast<int>(characterCount(text));
  out.append(static_cast<std::size_t>(std::max(0, width - length)), ' ');
  return out;
}

int FixedPitchMeasurer::listWidth(std::string_view text) const {
  return list_ * static_cast<int>(characterCount(text));
}
int FixedPitchMeasurer::headerWidth(std::string_view text) const {
  return header_ * static_cast<int>(characterCount(text));
}

void FitListColumns(BuiltList& list, int n, const TextMeasurer& measurer) {
  n = std::clamp(n, 1, kListColumnCount);
  for (int i = 0; i < n; ++i) {
    const int target = measurer.headerWidth(list.titles[i]) + 12;
    std::string blanks(static_cast<std::size_t>(std::max(0, list.widths[i])), ' ');
    while (measurer.listWidth(blanks) < target) {
      blanks += ' ';
      ++list.widths[i];
    }
  }
  list.sections.clear();
  list.listWidth = 0;
  const int c = measurer.listPixelsPerInch() == 120 ? 10 : 9;
  for (int i = 0; i < n; ++i) {
    const int width = c * (list.widths[i] + (i == 0 ? 1 : 0));
    list.sections.push_back({list.titles[i], width, false});
    list.listWidth += width;
  }
  list.listWidth += 25;
}

BuiltList buildTable(const std::vector<ListColumn>& columns, const std::vector<ListRow>& rows,
                     const TextMeasurer& measurer) {
  BuiltList list;
  list.titles[0] = "Nr";
  const int n = std::min<int>(kListColumnCount, static_cast<int>(columns.size()) + 1);
  for (int j = 1; j < n; ++j) {
    list.titles[j] = columns[j - 1].title;
    list.widths[j] = columns[j - 1].startWidth;
  }
  auto cell = [](const ListRow& row, int j) -> std::string_view {
    const std::size_t k = static_cast<std::size_t>(j - 1);
    return k < row.cells.size() ? std::string_view(row.cells[k]) : std::string_view();
  };
  for (const ListRow& row : rows) {
    list.widths[0] = std::max(list.widths[0], static_cast<int>(characterCount(row.number)) + 1);
    for (int j = 1; j < n; ++j)
      list.widths[j] = std::max(list.widths[j], static_cast<int>(characterCount(cell(row, j))) + 1);
  }
  FitListColumns(list, n, measurer);
  for (int j = 1; j < n; ++j)
    list.sections[j].leftAligned = columns[j - 1].align != CellAlign::Right;
  list.lines.reserve(rows.size());
  for (const ListRow& row : rows) {
    std::string line = padLeft(row.number, list.widths[0]);
    for (int j = 1; j < n; ++j) {
      switch (columns[j - 1].align) {
        case CellAlign::Right: line += padLeft(cell(row, j), list.widths[j]); break;
        case CellAlign::Name:
          if (!cell(row, j).empty()) {
            line += ' ';
            line += cell(row, j);
          }
          break;
        case CellAlign::LeftPadded: {
          std::string text(1, ' ');
          text += cell(row, j);
          line += padRight(text, list.widths[j]);
          break;
        }
      }
    }
    list.lines.push_back(std::move(line));
    for (const std::string& extra : row.after) list.lines.push_back(extra);
  }
  return list;
}

}  // namespace tarvo
