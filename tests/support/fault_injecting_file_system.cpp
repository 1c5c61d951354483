/*
 * Passes file operations on to a base file system and makes chosen ones fail, as a failing write,
 * a full disk, a folder without permission or a process that dies midway would. Writes, links,
 * renames and removals go through check(), which counts them by kind and applies the armed rules;
 * writes are then charged against the simulated disk. Opened files are wrapped so that their
 * writes come back to the same object, which must outlive them. An operation refused here returns
 * before the base is called.
 */
#include "tests/support/fault_injecting_file_system.h"

#include <algorithm>
#include <optional>
#include <string>

namespace tarvo {

namespace {

class FaultInjectingFile final : public OpenFile {
 public:
  FaultInjectingFile(FaultInjectingFileSystem& fs, std::unique_ptr<OpenFile> base)
      : fs_(fs), base_(std::move(base)) {}

  const std::filesystem::path& path() const override { return base_->path(); }
  Result<std::uint64_t> size() override { return base_->size(); }
  Status readAt(std::uint64_t offset, MutableBytes out) override { return base_->readAt(offset, out); }
  // Only the part past the known end counts as growth: 50 bytes at offset 80 of a 100-byte file
  // grow it by 30, and a write wholly inside it by 0. The length moves only after the base has
  // written.
  Status writeAt(std::uint64_t offset, Bytes data) override {
    const std::uint64_t length = lengthNow();
    const std::uint64_t end = offset + data.size();
    if (Status s = fs_.beforeWrite(path(), data.size(), end > length ? end - length : 0); !s) return s;
    if (Status s = base_->writeAt(offset, data); !s) return s;
    length_ = std::max(length, end);
    return Status::ok();
  }
  Status append(Bytes data) override {
    const std::uint64_t length = lengthNow();
    if (Status s = fs_.beforeWrite(path(), data.size(), data.size()); !s) return s;
    if (Status s = base_->append(data); !s) return s;
    length_ = length + data.size();
    return Status::ok();
  }
  Status sync() override { return base_->sync(); }
  Status close() override { return base_->close(); }

 private:
  // Asks the base once, at the first write, and then follows this handle's own writes. A size that
  // cannot be read counts as 0.
  std::uint64_t lengthNow() {
    if (!length_) {
      auto size = base_->size();
      length_ = size ? *size : 0;
    }
    return *length_;
  }

  FaultInjectingFileSystem& fs_;
  std::unique_ptr<OpenFile> base_;
  std::optional<std::uint64_t> length_;  // the file's length as written through here
};

const char* describe(FileOperation operation) {
  switch (operation) {
    case FileOperation::Write: return "Błąd zapisu pliku";
    case FileOperation::Rename: return "Nie można zastąpić pliku";
    case FileOperation::Remove: return "Nie można usunąć pliku";
  }
  return "";
}

// Compares whole path components, so /a/bc is not inside /a/b, while the folder itself is. The
// comparison is purely lexical and follows no symbolic links. A folder written with a trailing
// slash ends in an empty component, which the second condition accepts.
bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const auto p = path.lexically_normal();
  const auto f = folder.lexically_normal();
  auto [fEnd, pAt] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return fEnd == f.end() || (std::next(fEnd) == f.end() && fEnd->empty());
}

}  // namespace

// Counts from this call: with three writes already seen, n = 1 fails the fourth. Later ones pass
// again.
void FaultInjectingFileSystem::failNth(FileOperation operation, int n) { failAt_[operation] = seen_[operation] + n; }

// The nth operation is not stopped by the kill itself; what follows it is.
void FaultInjectingFileSystem::killAfterNth(FileOperation operation, int n) {
  killAt_[operation] = seen_[operation] + n;
}

void FaultInjectingFileSystem::failWhen(std::function<bool(FileOperation, const std::filesystem::path&)> rule) {
  rule_ = std::move(rule);
}

// A limit of UINT64_MAX means no limit.
void FaultInjectingFileSystem::fillDiskAfter(std::uint64_t bytes, DiskUse use) {
  diskLeft_ = bytes;
  diskUse_ = use;
}

void FaultInjectingFileSystem::makeReadOnly(const std::filesystem::path& folder) {
  readOnlyFolders_.push_back(folder);
}

int FaultInjectingFileSystem::count(FileOperation operation) const {
  auto it = seen_.find(operation);
  return it == seen_.end() ? 0 : it->second;
}

bool FaultInjectingFileSystem::readOnly(const std::filesystem::path& path) const {
  return std::any_of(readOnlyFolders_.begin(), readOnlyFolders_.end(),
                     [&](const auto& folder) { return inside(path, folder); });
}

// The order matters: after the kill nothing is counted any more, while an operation that fails by
// number, rule or permission has already taken its number.
Status FaultInjectingFileSystem::check(FileOperation operation, const std::filesystem::path& path) {
  if (killed_) {
    ++failed_;
    return Status::ioError(std::string(describe(operation)) + " " + path.string() + ": proces zakończony");
  }
  const int n = ++seen_[operation];
  if (auto kill = killAt_.find(operation); kill != killAt_.end() && kill->second == n) killed_ = true;
  auto at = failAt_.find(operation);
  const bool nth = at != failAt_.end() && at->second == n;
  if (nth || (rule_ && rule_(operation, path))) {
    ++failed_;
    return Status::ioError(std::string(describe(operation)) + " " + path.string() + ": błąd wejścia/wyjścia");
  }
  if (readOnly(path)) {
    ++failed_;
    return Status::ioError(std::string(describe(operation)) + " " + path.string() + ": brak uprawnień");
  }
  return Status::ok();
}

Status FaultInjectingFileSystem::beforeWrite(const std::filesystem::path& path, std::uint64_t bytes,
                                             std::uint64_t growth) {
  if (Status s = check(FileOperation::Write, path); !s) return s;
  // By growth, overwriting existing bytes costs nothing and still succeeds on a full disk.
  const std::uint64_t used = diskUse_ == DiskUse::FileGrowth ? growth : bytes;
  if (used > diskLeft_) {
    ++failed_;
    // The first write that does not fit uses up the rest: with 10 bytes left, a charge of 20
    // fails, and so does a later one of 5.
    diskLeft_ = 0;
    return Status::ioError("Błąd zapisu pliku " + path.string() + ": brak miejsca na dysku");
  }
  if (diskLeft_ != UINT64_MAX) diskLeft_ -= used;
  bytesWritten_ += bytes;
  return Status::ok();
}

Result<std::unique_ptr<OpenFile>> FaultInjectingFileSystem::open(const std::filesystem::path& path, OpenMode mode) {
  // Reading still works after the kill, so what was left on disk can be examined.
  if (killed_ && mode != OpenMode::Read && mode != OpenMode::ReadOwn) {
    ++failed_;
    return Status::ioError("Nie można zapisać pliku " + path.string() + ": proces zakończony");
  }
  if (mode != OpenMode::Read && mode != OpenMode::ReadOwn && readOnly(path)) {
    ++failed_;
    return Status::ioError("Nie można zapisać pliku " + path.string() + ": brak uprawnień");
  }
  auto file = base_.open(path, mode);
  if (!file) return file.status();
  return std::unique_ptr<OpenFile>(new FaultInjectingFile(*this, std::move(*file)));
}

Status FaultInjectingFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (Status s = check(FileOperation::Rename, to); !s) return s;
  // A rename also changes the source's folder, so both ends must be writable.
  if (readOnly(from)) return Status::ioError("Nie można zastąpić pliku " + to.string() + ": brak uprawnień");
  return base_.rename(from, to);
}

Result<bool> FaultInjectingFileSystem::renameIfAbsent(const std::filesystem::path& from,
                                                      const std::filesystem::path& to) {
  if (Status s = check(FileOperation::Rename, to); !s) return s;
  if (readOnly(from)) return Status::ioError("Nie można przenieść pliku " + to.string() + ": brak uprawnień");
  return base_.renameIfAbsent(from, to);
}

Status FaultInjectingFileSystem::hardLink(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Counted as a write, but charged no disk space.
  if (Status s = check(FileOperation::Write, to); !s) return s;
  // The qualified name bypasses the base object and runs FileSystem's own implementation.
  if (refuseLinks_) return FileSystem::hardLink(from, to);
  return base_.hardLink(from, to);
}

Status FaultInjectingFileSystem::remove(const std::filesystem::path& path) {
  if (Status s = check(FileOperation::Remove, path); !s) return s;
  return base_.remove(path);
}

Status FaultInjectingFileSystem::removeAll(const std::filesystem::path& path) {
  // One removal in the count, however many entries the tree holds.
  if (Status s = check(FileOperation::Remove, path); !s) return s;
  return base_.removeAll(path);
}

Status FaultInjectingFileSystem::createFolders(const std::filesystem::path& path) {
  if (killed_) {
    ++failed_;
    return Status::ioError("Nie można utworzyć folderu " + path.string() + ": proces zakończony");
  }
  if (readOnly(path)) {
    ++failed_;
    return Status::ioError("Nie można utworzyć folderu " + path.string() + ": brak uprawnień");
  }
  return base_.createFolders(path);
}

bool FaultInjectingFileSystem::canWriteIn(const std::filesystem::path& folder) {
  return !readOnly(folder) && base_.canWriteIn(folder);
}

Result<std::uint64_t> FaultInjectingFileSystem::freeSpace(const std::filesystem::path& folder) {
  auto free = base_.freeSpace(folder);
  if (!free || diskLeft_ == UINT64_MAX) return free;
  // The simulated remainder can only lower the real figure.
  return std::min(*free, diskLeft_);
}

}  // namespace tarvo
