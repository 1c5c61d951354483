#pragma once
// File sets left half done as another machine sharing a job folder would
// leave them, for tests of what the next opening does with them.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

}  // namespace tarvo::test
