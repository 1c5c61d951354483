#pragma once
// A work folder with jobs built record by record, a thumbnail and result
// files of pseudo-random bytes, and a snapshot of everything in the folder
// (hidden entries included), so a test can require it unchanged byte for
// byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "hubra/core/archiving.h"
#include "jobfiles/builder/job_builder.h"
#include "platform/core/settings.h"
#include "tests/support/temp_folder.h"

namespace tarvo::hubra::test {

using tarvo::test::readBytes;
using tarvo::test::TempFolder;
using tarvo::test::writeBytes;

inline std::vector<std::uint8_t> randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::vector<std::uint8_t> bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
  return bytes;
}

// Folder entries by name; a folder is marked by the content "<folder>".
using Snapshot = std::map<std::string, std::vector<std::uint8_t>>;

inline Snapshot snapshot(const std::filesystem::path& folder) {
  Snapshot s;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory()) {
      s[name] = {'<', 'f', '>'};
    } else {
      s[name] = readBytes(entry.path());
    }
  }
  return s;
}

class ArchiveTest : public ::testing::Test {
 protected:
  // A job with its thumbnail and two result files of `resultBytes` each.
  void makeJob(const std::string& name, std::size_t resultBytes = 1u << 16) {
    JobBuilder b(work_.path(), name);
    b.portalFrame(6.0, 4.0);
    ASSERT_TRUE(b.write());
    const unsigned seed = static_cast<unsigned>(std::hash<std::string>{}(name));
    writeBytes(work_.path() / (name + ".BMP"), randomBytes(3000, seed));
    writeBytes(work_.path() / (name + ".PRS"), randomBytes(resultBytes, seed + 1));
    writeBytes(work_.path() / (name + ".SWB"), randomBytes(resultBytes, seed + 2));
  }
  void setArchiver(const std::string& pack, const std::string& packParameters, const std::string& extension,
                   const std::string& unpack, const std::string& unpackParameters) {
    ASSERT_TRUE(settings_.RegWriteString(setup_key::kZuzadozo, "SciezkaPak", pack));
    ASSERT_TRUE(settings_.RegWriteString(setup_key::kZuzadozo, "ParamPak", packParameters));
    ASSERT_TRUE(settings_.RegWriteString(setup_key::kZuzadozo, "ExtPak", extension));
    ASSERT_TRUE(settings_.RegWriteString(setup_key::kZuzadozo, "SciezkaUnPak", unpack));
    ASSERT_TRUE(settings_.RegWriteString(setup_key::kZuzadozo, "ParamUnPak", unpackParameters));
  }
  ArchiveContext context() { return {settings_, ui_, patientWaits()}; }
  // A shell script in the test's own folder.
  std::filesystem::path script(const std::string& name, const std::string& body) {
    const auto path = tools_.path() / name;
    writeBytes(path, std::vector<std::uint8_t>(body.begin(), body.end()));
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }
  std::string lastMessage() const {
    if (ui_.messages().empty()) return "(none)";
    const UserMessage& m = ui_.messages().back();
    return m.title + ": " + m.text + " / " + m.secondLine;
  }

  TempFolder work_;
  TempFolder tools_;
  MemorySettings settings_;
  ScriptedUserInterface ui_;
};

}  // namespace tarvo::hubra::test
