#pragma once
// Records of one solver scratch file ("MacPod.$$$", "MacWin.$$$",
// "Korekta.$$$", "SilWez.$$$") kept in memory while they fit the memory
// budget and moved to the file in the run's scratch folder as soon as they do not.
// Readers get the same records either way: the file keeps the record's
// layout and a double survives its 10-byte reals exactly. The file is made
// anew whenever the records move to it, so a link planted under its name is
// deleted, never followed.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/record_file.h"
#include "platform/core/status.h"

namespace tarvo {

template <typename T>
class ScratchRecordStore {
 public:
  ScratchRecordStore(std::filesystem::path file, std::size_t memoryBudgetBytes)
      : file_(std::move(file)), budget_(memoryBudgetBytes) {}

  const std::filesystem::path& path() const { return file_.path(); }
  std::size_t count() const { return count_; }
  bool inMemory() const { return inMemory_; }

  // Drops every record (and the file).
  Status clear() {
    memory_.clear();
    count_ = 0;
    inMemory_ = true;
    return file_.remove();
  }

  Status append(const T& record) {
    if (inMemory_ && (count_ + 1) * T::kSize > budget_)
      if (Status s = spill(); !s) return s;
    if (inMemory_) {
      memory_.push_back(record);
    } else if (Status s = file_.append(record); !s) {
      return s;
    }
    ++count_;
    return Status::ok();
  }

  // Replaces every record.
  Status rewrite(const std::vector<T>& records) {
    if (Status s = clear(); !s) return s;
    if (records.size() * T::kSize > budget_) {
      inMemory_ = false;
      if (Status s = file_.writeFresh(records); !s) return s;
    } else {
      memory_ = records;
    }
    count_ = records.size();
    return Status::ok();
  }

  // Record `index` (from 0).
  Result<T> read(std::size_t index) const {
    if (index >= count_)
      return Status::damaged(file_.path().filename().string() + ": brak rekordu " + std::to_string(index + 1) +
                           " z " + std::to_string(count_));
    if (inMemory_) return memory_[index];
    return file_.read(index);
  }

  Result<std::vector<T>> readAll() const {
    if (inMemory_) return memory_;
    return file_.readAll();
  }

 private:
  Status spill() {
    if (Status s = file_.writeFresh(memory_); !s) return s;
    memory_.clear();
    memory_.shrink_to_fit();
    inMemory_ = false;
    return Status::ok();
  }

  TypedFile<T> file_;
  std::size_t budget_;
  std::vector<T> memory_;
  std::size_t count_ = 0;
  bool inMemory_ = true;
};

}  // namespace tarvo
