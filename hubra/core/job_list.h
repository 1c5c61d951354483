#pragma once
// The jobs of a folder as the job list shows them, and its paging. A job is
// known by its thumbnail <job>.bmp (any case, one "." only) of 150 x 150
// pixels; only the picture's header is read here, the pictures themselves
// are decoded by the window for the eight buttons on view.

#include <filesystem>
#include <string>
#include <vector>

namespace tarvo::hubra {

inline constexpr int kThumbnailSize = 150;
inline constexpr int kJobsPerPage = 8;

struct JobEntry {
  std::string fileName;  // the thumbnail's name as spelled
  std::string job;       // the part before its "."
};

// True when `file` is a plain file named <job>.bmp in any case with one "."
// and a BMP header of 150 x 150 pixels whose file holds the bytes the header
// announces. A picture that cannot be read is no thumbnail.
bool isJobThumbnail(const std::filesystem::path& file);

// The thumbnails of the plain, not hidden files of `folder`, sorted by name
// ignoring case (the folder listing has no useful order of its own).
std::vector<JobEntry> JobEntries(const std::filesystem::path& folder);

enum class PageButton { Start, Next, Previous, End };

// The page on view: 1-based `FirstShown` and `LastShown` (0 with no jobs),
// whether the paging controls show at all (more than one page) and which of
// them are enabled.
struct JobPage {
  int FirstShown = 1;
  int LastShown = 0;
  bool paging = false;
  bool startEnabled = false;
  bool previousEnabled = false;
  bool nextEnabled = false;
  bool endEnabled = false;
  bool operator==(const JobPage&) const = default;
};

// The first page of `n` jobs.
JobPage firstJobPage(int n);
// The page after `button` was pressed on `page`; a button that is not
// enabled changes nothing.
JobPage turnJobPage(const JobPage& page, int n, PageButton button);

}  // namespace tarvo::hubra
