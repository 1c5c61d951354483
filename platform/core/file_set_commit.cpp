#include "platform/core/file_set_commit.h"

#include <algorithm>
#include <string>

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
  // A copy of a target's old content, kept until the whole set is in place.
  struct Kept {
    std::filesystem::path copy;
    std::filesystem::path target;
  };
  std::vector<Staged> staged;
  std::vector<Kept> kept;
  // The first error is the one reported; a temporary that cannot be removed
  // is only litter beside the job.
  auto discard = [&fs, &staged, &kept](std::size_t fromStaged) {
    for (std::size_t i = fromStaged; i < staged.size(); ++i) (void)fs.remove(staged[i].temp);
    for (const Kept& k : kept) (void)fs.remove(k.copy);
  };
  auto refuse = [&](const Status& s, const std::filesystem::path& target) {
    discard(0);
    return Status::error(s.kind(), "Nie można zapisać pliku " + target.string() + ": " + s.message());
  };
  for (const Entry& e : entries_) {
    if (e.deletes) continue;
    const std::filesystem::path temp = temporaryPathFor(e.target);
    bool created = false;
    if (Status s = writeTemporary(fs, temp, e.content, created); !s) {
      if (created) (void)fs.remove(temp);
      return refuse(s, e.target);
    }
    staged.push_back({temp, &e});
  }
  // The old content of every file the set replaces or deletes is copied
  // aside first, so a step refused part-way can put the earlier ones back:
  // a replaced target is never missing, it holds its old content or its new.
  auto keep = [&](const std::filesystem::path& target) -> Status {
    if (!fs.isFile(target)) return Status::ok();
    auto old = readWholeFile(target);
    if (!old) return old.status();
    const std::filesystem::path copy = temporaryPathFor(target);
    bool created = false;
    if (Status s = writeTemporary(fs, copy, *old, created); !s) {
      if (created) (void)fs.remove(copy);
      return s;
    }
    kept.push_back({copy, target});
    return Status::ok();
  };
  for (const Staged& st : staged)
    if (Status s = keep(st.entry->target); !s) return refuse(s, st.entry->target);
  for (const Entry& e : entries_)
    if (e.deletes)
      if (Status s = keep(e.target); !s) return refuse(s, e.target);
  // From here on only renames and deletions, each atomic on its own.
  std::vector<std::filesystem::path> changed;  // targets renamed over or deleted
  auto rollBack = [&](const Status& cause) {
    std::string trouble;
    for (const std::filesystem::path& target : changed) {
      auto k = std::find_if(kept.begin(), kept.end(), [&](const Kept& x) { return x.target == target; });
      Status s = k != kept.end() ? fs.rename(k->copy, target) : fs.remove(target);
      if (!s) trouble += "; " + s.message();
      if (k != kept.end() && s) kept.erase(k);
    }
    return trouble.empty() ? cause : Status::error(cause.kind(), cause.message() + trouble);
  };
  for (std::size_t i = 0; i < staged.size(); ++i) {
    if (Status s = fs.rename(staged[i].temp, staged[i].entry->target); !s) {
      const Status result = rollBack(s);
      discard(i);
      return result;
    }
    changed.push_back(staged[i].entry->target);
  }
  for (const Entry& e : entries_) {
    if (!e.deletes || !fs.isFile(e.target)) continue;
    if (Status s = fs.remove(e.target); !s) {
      const Status result = rollBack(s);
      discard(staged.size());
      return result;
    }
    changed.push_back(e.target);
  }
  discard(staged.size());
  return Status::ok();
}

}  // namespace tarvo
