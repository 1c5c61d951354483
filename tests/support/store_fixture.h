#pragma once
// Small jobs for the model-store tests, built record by record, and helpers
// that read a job's files back.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "jobfiles/builder/job_builder.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/temp_folder.h"
#include "vavez/core/model_store.h"

namespace tarvo::test {

// A space frame (no default axes are filled in on loading) with one material
// and one section, so a clean job loads without a message.
inline JobBuilder spaceFrameJob(const TempFolder& folder, std::string_view name = "JOB") {
  JobBuilder b(folder.path(), name, ModelKind::SpaceFrame);
  b.material();
  b.section("S", 10, 100);
  return b;
}

// A cantilever plane frame: node 1 fixed, a force at node 2.
inline JobBuilder cantilever(const std::filesystem::path& folder, std::string_view name = "RAMA") {
  JobBuilder b(folder, name, ModelKind::PlaneFrame);
  b.material();
  b.section("S", 10, 100);
  b.node(0, 0, 0);
  b.node(3, 0, 0);
  TBarRec bar;
  bar.firstNode = 1;
  bar.secondNode = 2;
  bar.material = bar.section = 1;
  bar.axisCode = 3;
  b.bar(bar);
  b.rigidSupport(1, {1, 0, 1, 0, 1, 0});
  b.nodalForce(b.scheme("S1"), 2, 0, 0, -10);
  return b;
}
inline JobBuilder cantilever(const TempFolder& folder, std::string_view name = "RAMA") {
  return cantilever(folder.path(), name);
}

// A store bound to the job with its header read from disk.
inline ModelStore openStore(const JobFiles& job) {
  ModelStore store(job);
  auto header = readJobHeader(job.path("OGL"));
  EXPECT_TRUE(header.isOk()) << header.message();
  if (header) store.header = *header;
  return store;
}

// The store's tables are in step; a failure names the breach.
inline ::testing::AssertionResult tablesInStep(const ModelStore& store) {
  const Status s = store.checkInvariants();
  if (s) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << s.message();
}

template <typename T>
std::vector<T> records(const JobFiles& job, std::string_view extension) {
  auto r = job.typed<T>(extension).readAll();
  EXPECT_TRUE(r.isOk()) << r.message();
  return r ? *r : std::vector<T>{};
}

// Every file of the folder by name, with its bytes.
inline std::map<std::string, std::vector<std::uint8_t>> folderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = readBytes(entry.path());
  return files;
}

// A fault rule for FaultInjectingFileSystem::failWhen: every write of a file
// with this extension, the temporary written beside it ("<job>.SKU.tmp..")
// included.
inline auto writesOf(std::string_view extension) {
  std::string ending(1, '.');
  ending.append(extension);
  std::string inside = ending;
  inside.push_back('.');
  return [ending, inside](FileOperation operation, const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return operation == FileOperation::Write && (name.ends_with(ending) || name.find(inside) != std::string::npos);
  };
}

inline TJobHeaderRec headerOf(const JobFiles& job) {
  auto header = readJobHeader(job.path("OGL"));
  EXPECT_TRUE(header.isOk()) << header.message();
  return header ? *header : TJobHeaderRec{};
}

inline void editHeader(const JobFiles& job, const std::function<void(TJobHeaderRec&)>& edit) {
  TJobHeaderRec h = headerOf(job);
  edit(h);
  ASSERT_TRUE(writeJobHeader(job.path("OGL"), h).isOk());
}

inline std::vector<std::string> texts(const ScriptedUserInterface& ui) {
  std::vector<std::string> out;
  for (const auto& m : ui.messages()) out.push_back(m.title + " " + m.text);
  return out;
}

}  // namespace tarvo::test
