#pragma once
// Another program's commit at a chosen moment of a read: the first time the
// reader opens a file of the given extension (the file already open, so the
// reader holds its old content), a set of files is committed past the
// reader's own file system, as another process would.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/file_set_commit.h"
#include "platform/core/file_system.h"

namespace tarvo::test {

class CommitOnOpening final : public FileSystem {
 public:
  CommitOnOpening(std::string extension, FileSetCommit commit)
      : extension_(std::move(extension)), commit_(std::move(commit)) {}
  bool committed = false;

  Result<std::unique_ptr<OpenFile>> open(const std::filesystem::path& path, OpenMode mode) override {
    auto file = base_.open(path, mode);
    if (file && !committed && path.extension() == extension_) {
      committed = true;
      ScopedFileSystem another(base_);
      EXPECT_TRUE(commit_.commit().isOk());
    }
    return file;
  }
  bool isFile(const std::filesystem::path& p) override { return base_.isFile(p); }
  bool isFolder(const std::filesystem::path& p) override { return base_.isFolder(p); }
  Result<std::uint64_t> fileSize(const std::filesystem::path& p) override { return base_.fileSize(p); }
  Result<FileStamp> stamp(const std::filesystem::path& p) override { return base_.stamp(p); }
  Result<EntryInfo> entry(const std::filesystem::path& p) override { return base_.entry(p); }
  Status rename(const std::filesystem::path& a, const std::filesystem::path& b) override { return base_.rename(a, b); }
  Result<bool> renameIfAbsent(const std::filesystem::path& a, const std::filesystem::path& b) override {
    return base_.renameIfAbsent(a, b);
  }
  Status hardLink(const std::filesystem::path& a, const std::filesystem::path& b) override {
    return base_.hardLink(a, b);
  }
  Status syncFolder(const std::filesystem::path& p) override { return base_.syncFolder(p); }
  Status remove(const std::filesystem::path& p) override { return base_.remove(p); }
  Status removeAll(const std::filesystem::path& p) override { return base_.removeAll(p); }
  Status createFolders(const std::filesystem::path& p) override { return base_.createFolders(p); }
  Result<std::vector<std::filesystem::path>> list(const std::filesystem::path& p) override { return base_.list(p); }
  bool canWriteIn(const std::filesystem::path& p) override { return base_.canWriteIn(p); }
  Result<std::uint64_t> freeSpace(const std::filesystem::path& p) override { return base_.freeSpace(p); }

 private:
  std::string extension_;
  FileSetCommit commit_;
  FileSystem& base_ = posixFileSystem();
};

}  // namespace tarvo::test
