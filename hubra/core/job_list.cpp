#include "hubra/core/job_list.h"

#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cctype>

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

// The file size the BMP header announces, at bytes 2 to 5; a file shorter
// than that was cut off.
bool holdsAnnouncedBytes(const std::filesystem::path& file) {
  auto opened = fileSystem().open(file, OpenMode::Read);
  if (!opened) return false;
  std::uint8_t head[6] = {};
  const auto size = fileSystem().fileSize(file);
  if (!size || *size < sizeof head || !(*opened)->readAt(0, head)) return false;
  const std::uint32_t announced = static_cast<std::uint32_t>(head[2]) | static_cast<std::uint32_t>(head[3]) << 8 |
                                  static_cast<std::uint32_t>(head[4]) << 16 |
                                  static_cast<std::uint32_t>(head[5]) << 24;
  return *size >= announced;
}

}  // namespace

bool isJobThumbnail(const std::filesystem::path& file) {
  if (!thumbnailName(file.filename().string()) || !fileSystem().isFile(file)) return false;
  QImageReader reader(QString::fromStdString(file.string()), "bmp");
  reader.setDecideFormatFromContent(false);
  if (!reader.canRead() || reader.size() != QSize(kThumbnailSize, kThumbnailSize)) return false;
  return holdsAnnouncedBytes(file);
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
