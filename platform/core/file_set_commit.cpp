#include "platform/core/file_set_commit.h"

#include "platform/core/file_system.h"

namespace tarvo {

namespace {

// The temporary is created exclusively, so a file or a link planted under its
// name is never written through. `created` tells whether it was made (and so
// is ours to remove).
Status writeTemporary(FileSystem& fs, const std::filesystem::path& temp, const std::vector<std::uint8_t>& content,
                      bool& created) {
  auto file = fs.open(temp, OpenMode::CreateNew);
  if (!file) return file.status();
  created = true;
  if (!content.empty())
    if (Status s = (*file)->writeAt(0, content); !s) return s;
  if (Status s = (*file)->sync(); !s) return s;
  return (*file)->close();
}

}  // namespace

void FileSetCommit::put(const std::filesystem::path& target, std::vector<std::uint8_t> content, bool deletes) {
  for (Entry& e : entries_)
    if (e.target == target) {
      e.content = std::move(content);
      e.deletes = deletes;
      return;
    }
  entries_.push_back({target, std::move(content), deletes});
}

void FileSetCommit::replace(const std::filesystem::path& target, std::vector<std::uint8_t> content) {
  const bool deletes = content.empty();
  put(target, std::move(content), deletes);
}

void FileSetCommit::replaceKeepingEmpty(const std::filesystem::path& target, std::vector<std::uint8_t> content) {
  put(target, std::move(content), false);
}

void FileSetCommit::remove(const std::filesystem::path& target) { put(target, {}, true); }

const std::vector<std::uint8_t>* FileSetCommit::pending(const std::filesystem::path& target) const {
  for (const Entry& e : entries_)
    if (e.target == target) return &e.content;
  return nullptr;
}

Status FileSetCommit::commit() const {
  FileSystem& fs = fileSystem();
  struct Staged {
    std::filesystem::path temp;
    const Entry* entry;
  };
  std::vector<Staged> staged;
  // The first error is the one reported; a temporary that cannot be removed
  // is only litter beside the job.
  auto discard = [&fs](const std::vector<Staged>& temps, std::size_t from) {
    for (std::size_t i = from; i < temps.size(); ++i) (void)fs.remove(temps[i].temp);
  };
  for (const Entry& e : entries_) {
    if (e.deletes) continue;
    const std::filesystem::path temp = temporaryPathFor(e.target);
    bool created = false;
    if (Status s = writeTemporary(fs, temp, e.content, created); !s) {
      if (created) (void)fs.remove(temp);
      discard(staged, 0);
      return Status::error(s.kind(), "Nie można zapisać pliku " + e.target.string() + ": " + s.message());
    }
    staged.push_back({temp, &e});
  }
  // From here on only renames and deletions, which do not fail for want of
  // space; each is atomic on its own.
  for (std::size_t i = 0; i < staged.size(); ++i) {
    if (Status s = fs.rename(staged[i].temp, staged[i].entry->target); !s) {
      discard(staged, i);
      return s;
    }
  }
  for (const Entry& e : entries_)
    if (e.deletes)
      if (Status s = fs.remove(e.target); !s) return s;
  return Status::ok();
}

}  // namespace tarvo
