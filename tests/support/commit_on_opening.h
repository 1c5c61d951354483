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

class CommitOnOpening final : public ForwardingFileSystem {
 public:
  CommitOnOpening(std::string extension, FileSetCommit commit)
      : ForwardingFileSystem(posixFileSystem()), extension_(std::move(extension)), commit_(std::move(commit)) {}
  bool committed = false;

  Result<std::unique_ptr<OpenFile>> open(const std::filesystem::path& path, OpenMode mode) override {
    auto file = inner().open(path, mode);
    if (file && !committed && path.extension() == extension_) {
      committed = true;
      ScopedFileSystem another(inner());
      EXPECT_TRUE(commit_.commit().isOk());
    }
    return file;
  }

 private:
  std::string extension_;
  FileSetCommit commit_;
};

}  // namespace tarvo::test
