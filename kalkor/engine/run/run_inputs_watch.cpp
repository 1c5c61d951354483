#include "kalkor/engine/run/run_inputs_watch.h"

namespace tarvo {

namespace {

std::string keyOf(const std::filesystem::path& path) { return path.lexically_normal().string(); }

}  // namespace

RunInputsWatch::RunInputsWatch(FileSystem& inner, const JobFiles& job)
    : ForwardingFileSystem(inner),
      folder_((job.folderOrCurrent() / "x").lexically_normal().parent_path().string()),
      name_(job.name()) {
  // Every entry so named, whatever it is: one the run looks at later is
  // compared with what it was here, one not here was absent.
  auto entries = inner.list(job.folderOrCurrent());
  if (!entries) return;
  for (const std::filesystem::path& entry : *entries)
    if (ofTheJob(entry)) atStart_.emplace(keyOf(entry), seenNow(entry));
}

RunInputsWatch::Seen RunInputsWatch::seenNow(const std::filesystem::path& path) {
  auto stamp = inner().stamp(path);
  if (!stamp) return {stamp.status().kind()};
  return {StatusKind::Ok, stamp->device, stamp->inode, stamp->size, stamp->modifiedNs};
}

bool RunInputsWatch::ofTheJob(const std::filesystem::path& path) const {
  const std::filesystem::path normal = path.lexically_normal();
  return normal.parent_path().string() == folder_ && namesJobFile(normal.filename().string(), name_);
}

void RunInputsWatch::looked(const std::filesystem::path& path) {
  if (!ofTheJob(path)) return;
  std::lock_guard lock(mutex_);
  looked_.try_emplace(keyOf(path), path);
}

void RunInputsWatch::written(const std::filesystem::path& path) {
  if (!ofTheJob(path)) return;
  std::lock_guard lock(mutex_);
  written_.insert(keyOf(path));
}

Result<std::unique_ptr<OpenFile>> RunInputsWatch::open(const std::filesystem::path& path, OpenMode mode) {
  if (mode == OpenMode::Read || mode == OpenMode::ReadOwn)
    looked(path);
  else
    written(path);
  return inner().open(path, mode);
}

bool RunInputsWatch::isFile(const std::filesystem::path& path) {
  looked(path);
  return inner().isFile(path);
}

Result<std::uint64_t> RunInputsWatch::fileSize(const std::filesystem::path& path) {
  looked(path);
  return inner().fileSize(path);
}

Result<FileStamp> RunInputsWatch::stamp(const std::filesystem::path& path) {
  looked(path);
  return inner().stamp(path);
}

Status RunInputsWatch::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  written(from);
  written(to);
  return inner().rename(from, to);
}

Status RunInputsWatch::remove(const std::filesystem::path& path) {
  written(path);
  return inner().remove(path);
}

Status RunInputsWatch::inputsUnchanged() {
  std::lock_guard lock(mutex_);
  for (const auto& [key, path] : looked_) {
    if (written_.contains(key)) continue;
    const auto start = atStart_.find(key);
    const Seen before = start == atStart_.end() ? Seen{StatusKind::NotFound} : start->second;
    if (!(seenNow(path) == before)) return Status::invalid("zmieniono " + path.filename().string());
  }
  return Status::ok();
}

}  // namespace tarvo
