#pragma once
// File sets left half done as another machine sharing a job folder would
// leave them, for tests of what the next opening does with them.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/file_set_record.h"
#include "platform/core/file_system.h"
#include "platform/core/stable_hash.h"
#include "tests/support/ended_process.h"

namespace tarvo::test {

// Gives every temporary of this machine in `folder`, and the record naming
// them (its sum made anew), another machine's tag.
inline void moveFileSetToAnotherMachine(const std::filesystem::path& folder) {
  const std::string here = "-" + thisMachineTag();
  const std::string there = "-" + anotherMachineTag();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    const std::size_t at = name.find(here);
    if (at == std::string::npos) continue;
    if (name.rfind(".zestaw", 0) == 0) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      in.close();
      for (std::size_t p; (p = text.find(here)) != std::string::npos;) text.replace(p, here.size(), there);
      text.erase(text.rfind("end "));
      std::ofstream(entry.path(), std::ios::binary | std::ios::trunc)
          << text << "end " << hex16(stableHash64(text)) << "\n";
    }
    name.replace(at, here.size(), there);
    std::filesystem::rename(entry.path(), folder / name);
  }
}

// Gives the one whole record in `folder`, and every temporary and old copy
// it names, the process number `pid` and the machine tag `tag`, as if that
// process there had left the set.
inline void moveFileSetTo(const std::filesystem::path& folder, std::int64_t pid, const std::string& tag) {
  std::filesystem::path file;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(".zestaw.tmp", 0) == 0) file = entry.path();
  const file_set::ReadRecord read = file_set::readRecord(file, folder);
  if (read.reading != file_set::Reading::Whole) return;
  file_set::Record record = read.record;
  std::uint32_t serial = 0;
  const auto rename = [&](std::filesystem::path& named, const std::filesystem::path& target) {
    if (named.empty()) return;
    const std::filesystem::path moved =
        folder / (target.filename().string() + ".tmp" + std::to_string(pid) + "-" + std::to_string(++serial) + "-" + tag);
    if (std::filesystem::exists(std::filesystem::symlink_status(named))) std::filesystem::rename(named, moved);
    named = moved;
  };
  for (file_set::Step& step : record.steps) {
    rename(step.temporary, step.target);
    rename(step.kept, step.target);
  }
  std::filesystem::remove(file);
  std::ofstream(folder / (".zestaw.tmp" + std::to_string(pid) + "-0-" + tag), std::ios::binary)
      << file_set::encode(record);
}

}  // namespace tarvo::test
