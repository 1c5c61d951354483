#pragma once
// A file system for tests that passes every call to a real one (the POSIX one
// by default, in the test's temporary folder) and fails the operations a test
// chooses: the n-th write, rename or delete from now, every operation a
// predicate picks, writes beyond a disk budget ("disk full"), and anything
// that would change a folder made read-only. Installed for a scope with
// ScopedFileSystem:
//
//   FaultInjectingFileSystem fs;
//   ScopedFileSystem use(fs);
//   fs.failNth(FileOperation::Rename, 2);

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/file_system.h"

namespace tarvo {

enum class FileOperation { Write, Rename, Remove };

class FaultInjectingFileSystem final : public FileSystem {
 public:
  explicit FaultInjectingFileSystem(FileSystem& base = posixFileSystem()) : base_(base) {}

  // The n-th operation of that kind from now fails (1 = the next one).
  void failNth(FileOperation operation, int n);
  // The process counts as killed once the n-th operation of that kind from
  // now has gone through: every later write, rename, delete or creation
  // fails, so what is on the disk is what a kill at that moment leaves.
  void killAfterNth(FileOperation operation, int n);
  bool killed() const { return killed_; }
  // Every operation for which `rule` returns true fails. For a write, the
  // path is the file written; for a rename, the target.
  void failWhen(std::function<bool(FileOperation, const std::filesystem::path&)> rule);
  // How a write uses up the disk: every byte written, or (as a real disk)
  // only the bytes that make a file longer, so rewriting a file's records
  // in place takes no room.
  enum class DiskUse { BytesWritten, FileGrowth };
  // Writes fail with "disk full" once `bytes` more bytes would be used.
  void fillDiskAfter(std::uint64_t bytes, DiskUse use = DiskUse::BytesWritten);
  // Nothing can be created, written, renamed or deleted inside `folder`.
  void makeReadOnly(const std::filesystem::path& folder);
  // hardLink refuses as on a disk without second names (a copy is made
  // instead), and makesSecondNames says so.
  void refuseHardLinks() { refuseLinks_ = true; }
  // Operations seen so far, failed ones included.
  int count(FileOperation operation) const;
  // Bytes written so far through the files this file system opened.
  std::uint64_t bytesWritten() const { return bytesWritten_; }
  // Folder flushes so far.
  int folderSyncs() const { return folderSyncs_; }
  // Whether any operation was made to fail.
  bool failedAny() const { return failed_ > 0; }

  Result<std::unique_ptr<OpenFile>> open(const std::filesystem::path& path, OpenMode mode) override;
  bool isFile(const std::filesystem::path& path) override { return base_.isFile(path); }
  bool isFolder(const std::filesystem::path& path) override { return base_.isFolder(path); }
  Result<std::uint64_t> fileSize(const std::filesystem::path& path) override { return base_.fileSize(path); }
  Result<FileStamp> stamp(const std::filesystem::path& path) override { return base_.stamp(path); }
  Result<EntryInfo> entry(const std::filesystem::path& path) override { return base_.entry(path); }
  Status rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  // Counted and failed as a rename; the rule runs before the base looks at
  // `to`, so a test can put a file there at that very moment.
  Result<bool> renameIfAbsent(const std::filesystem::path& from, const std::filesystem::path& to) override;
  // Counted and failed as a write of `to`.
  Status hardLink(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool makesSecondNames(const std::filesystem::path& file) override {
    return !refuseLinks_ && base_.makesSecondNames(file);
  }
  Status syncFolder(const std::filesystem::path& folder) override {
    ++folderSyncs_;
    return base_.syncFolder(folder);
  }
  Status remove(const std::filesystem::path& path) override;
  Status removeAll(const std::filesystem::path& path) override;
  Status createFolders(const std::filesystem::path& path) override;
  Result<std::vector<std::filesystem::path>> list(const std::filesystem::path& folder) override {
    return base_.list(folder);
  }
  bool canWriteIn(const std::filesystem::path& folder) override;
  Result<std::uint64_t> freeSpace(const std::filesystem::path& folder) override;

  // Called by the open files this file system hands out: `bytes` written,
  // of which `growth` lengthen the file.
  Status beforeWrite(const std::filesystem::path& path, std::uint64_t bytes, std::uint64_t growth);

 private:
  Status check(FileOperation operation, const std::filesystem::path& path);
  bool readOnly(const std::filesystem::path& path) const;

  FileSystem& base_;
  std::map<FileOperation, int> seen_;
  std::map<FileOperation, int> failAt_;
  std::map<FileOperation, int> killAt_;
  bool killed_ = false;
  std::function<bool(FileOperation, const std::filesystem::path&)> rule_;
  std::uint64_t diskLeft_ = UINT64_MAX;
  DiskUse diskUse_ = DiskUse::BytesWritten;
  std::vector<std::filesystem::path> readOnlyFolders_;
  int failed_ = 0;
  bool refuseLinks_ = false;
  std::uint64_t bytesWritten_ = 0;
  int folderSyncs_ = 0;
};

}  // namespace tarvo
