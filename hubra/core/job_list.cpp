#include "hubra/core/job_list.h"

#include <QSize>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

#include "platform/core/file_system.h"

namespace tarvo::hubra {

namespace {

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool thumbnailName(const std::string& name) {
  const auto dot = name.find('.');
  return dot != std::string::npos && dot > 0 && name.find('.', dot + 1) == std::string::npos &&
         lowered(name.substr(dot)) == ".bmp";
}

std::uint32_t little32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The picture's size from its BMP header: "BM", the file size at byte 2,
// the size of the information header at 14, then width and height (16 bits
// each in the old 12-byte header, 32 bits in the later ones, a negative
// height for rows stored top down). Nothing when the header is not a BMP
// one or the file is shorter than the header announces.
std::optional<QSize> bmpHeaderSize(const std::filesystem::path& file) {
  auto opened = fileSystem().open(file, OpenMode::Read);
  if (!opened) return std::nullopt;
  std::uint8_t head[26] = {};
  const auto size = fileSystem().fileSize(file);
  if (!size || *size < sizeof head || !(*opened)->readAt(0, head)) return std::nullopt;
  if (head[0] != 'B' || head[1] != 'M' || *size < little32(head + 2)) return std::nullopt;
  const std::uint32_t info = little32(head + 14);
  if (info == 12) return QSize(head[18] | head[19] << 8, head[20] | head[21] << 8);
  if (info < 40) return std::nullopt;
  const auto height = static_cast<std::int32_t>(little32(head + 22));
  return QSize(static_cast<std::int32_t>(little32(head + 18)), height < 0 ? -height : height);
}

}  // namespace

bool isJobThumbnail(const std::filesystem::path& file) {
  if (!thumbnailName(file.filename().string()) || !fileSystem().isFile(file)) return false;
  return bmpHeaderSize(file) == QSize(kThumbnailSize, kThumbnailSize);
}

std::vector<JobEntry> JobEntries(const std::filesystem::path& folder) {
  std::vector<JobEntry> entries;
  auto listed = fileSystem().list(folder);
  if (!listed) return entries;
  for (const auto& path : *listed) {
    const std::string name = path.filename().string();
    if (name.empty() || name.front() == '.' || !isJobThumbnail(path)) continue;
    entries.push_back({name, name.substr(0, name.find('.'))});
  }
  std::sort(entries.begin(), entries.end(), [](const JobEntry& a, const JobEntry& b) {
    const std::string x = lowered(a.fileName), y = lowered(b.fileName);
    return x != y ? x < y : a.fileName < b.fileName;
  });
  return entries;
}

JobPage firstJobPage(int n) {
  JobPage page;
  page.FirstShown = 1;
  page.LastShown = std::min(n, kJobsPerPage);
  page.paging = n > kJobsPerPage;
  page.nextEnabled = page.endEnabled = page.paging;
  return page;
}

JobPage turnJobPage(const JobPage& page, int n, PageButton button) {
  if (!page.paging) return page;
  JobPage next = page;
  switch (button) {
    case PageButton::Start:
      if (!page.startEnabled) return page;
      return firstJobPage(n);
    case PageButton::Next:
      if (!page.nextEnabled) return page;
      next.FirstShown = page.FirstShown + kJobsPerPage;
      next.LastShown = std::min(page.FirstShown + 2 * kJobsPerPage - 1, n);
      next.previousEnabled = next.startEnabled = true;
      next.nextEnabled = next.endEnabled = next.LastShown < n;
      return next;
    case PageButton::Previous:
      if (!page.previousEnabled) return page;
      // After "Koniec listy" a page need not start at 8k + 1.
      if (page.FirstShown - kJobsPerPage < 1) return firstJobPage(n);
      next.FirstShown = page.FirstShown - kJobsPerPage;
      next.LastShown = page.FirstShown - 1;
      next.nextEnabled = next.endEnabled = true;
      next.previousEnabled = next.startEnabled = next.FirstShown > 1;
      return next;
    case PageButton::End:
      if (!page.endEnabled) return page;
      next.FirstShown = n - kJobsPerPage + 1;
      next.LastShown = n;
      next.previousEnabled = next.startEnabled = true;
      next.nextEnabled = next.endEnabled = false;
      return next;
  }
  return page;
}

}  // namespace tarvo::hubra
