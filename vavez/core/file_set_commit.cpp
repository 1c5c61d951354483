/*
 * Collects new contents and deletions for several files and applies them in one go. Nothing
 * reaches the disk until commit, which writes every non-empty content to a temporary file beside
 * its target, then renames these over the targets and deletes files last. Empty content stands for
 * a deletion throughout. A failure while staging leaves the targets as they were; a later one
 * leaves the renames already done in place.
 */
#include "vavez/core/file_set_commit.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace tarvo {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::filesystem::path temporaryOf(const std::filesystem::path& target) {
  std::filesystem::path temp = target;
  // The process number keeps two programs saving the same target from sharing one temporary file.
  temp += ".new" + std::to_string(::getpid());
  return temp;
}

Status writeWhole(const std::filesystem::path& path, const std::vector<std::uint8_t>& content) {
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
  if (!f) return Status::ioError("Nie można zapisać pliku " + path.string());
  if (std::fwrite(content.data(), 1, content.size(), f.get()) != content.size() || std::fflush(f.get()) != 0 ||
      ::fsync(::fileno(f.get())) != 0)
    return Status::ioError("Błąd zapisu pliku " + path.string());
  // Closed by hand, since the deleter would drop a close error; release() prevents a second close.
  if (std::fclose(f.release()) != 0) return Status::ioError("Błąd zapisu pliku " + path.string());
  return Status::ok();
}

}  // namespace

void FileSetCommit::replace(const std::filesystem::path& target, std::vector<std::uint8_t> content) {
  // A target has at most one entry: the last call wins but keeps the first one's position.
  for (Entry& e : entries_)
    if (e.target == target) {
      e.content = std::move(content);
      return;
    }
  entries_.push_back({target, std::move(content)});
}

void FileSetCommit::remove(const std::filesystem::path& target) { replace(target, {}); }

// Null means no entry for the target; a pointer to an empty vector means a deletion.
const std::vector<std::uint8_t>* FileSetCommit::pending(const std::filesystem::path& target) const {
  for (const Entry& e : entries_)
    if (e.target == target) return &e.content;
  return nullptr;
}

Status FileSetCommit::commit(const CommitHooks& hooks) const {
  std::vector<std::filesystem::path> staged;
  auto discard = [&staged] {
    std::error_code ec;
    for (const auto& temp : staged) std::filesystem::remove(temp, ec);
  };
  for (const Entry& e : entries_) {
    if (e.content.empty()) continue;
    Status s = hooks.beforeStaging ? hooks.beforeStaging(e.target) : Status::ok();
    const auto temp = temporaryOf(e.target);
    if (s) {
      // Listed before the write, so that discard also removes a half-written file.
      staged.push_back(temp);
      s = writeWhole(temp, e.content);
    }
    if (!s) {
      discard();
      return s;
    }
  }
  // From here on only renames and deletions, which do not fail for want of
  // space; each is atomic on its own.
  std::size_t next = 0;
  // Deletions have no slot in staged: with A, a deletion and B, next is 1 when B is renamed.
  for (const Entry& e : entries_) {
    if (e.content.empty()) continue;
    std::error_code ec;
    std::filesystem::rename(staged[next], e.target, ec);
    if (ec) {
      staged.erase(staged.begin(), staged.begin() + static_cast<std::ptrdiff_t>(next));
      discard();
      return Status::ioError("Nie można zastąpić pliku " + e.target.string() + ": " + ec.message());
    }
    ++next;
  }
  for (const Entry& e : entries_) {
    if (!e.content.empty()) continue;
    std::error_code ec;
    // A target already absent sets no error, so its deletion counts as done.
    std::filesystem::remove(e.target, ec);
    if (ec) return Status::ioError("Nie można usunąć pliku " + e.target.string() + ": " + ec.message());
  }
  return Status::ok();
}

}  // namespace tarvo
