/*
 * Creates, recreates and clears the folder that holds a run's scratch files. makeRunScratchFolder
 * gives the path that remakeRunScratchFolder and RemoveRunScratchFolder later take. Removal goes
 * through the full name list, including the subsoil depth file that DeleteScratchFiles skips.
 */
#include "kalkor/engine/scratch/scratch_files.h"

#include "platform/core/file_system.h"

namespace tarvo {

Status DeleteScratchFiles(const std::filesystem::path& folder) {
  for (std::string_view name : kSolverScratchFileNames) {
    if (name == kSubsoilDepthFileName) continue;
    if (Status s = fileSystem().remove(folder / name); !s) return s;
  }
  return Status::ok();
}

Result<std::filesystem::path> makeRunScratchFolder(const std::filesystem::path& jobFolder) {
  FileSystem& fs = fileSystem();
  // Never a folder chain made up to a job folder that is not there.
  if (!fs.isFolder(folderToList(jobFolder)))
    return Status::notFound("Brak folderu zadania " + folderToList(jobFolder).string());
  Status last = Status::ok();
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::filesystem::path folder = solverScratchMarker(jobFolder);
    if (fs.entry(folder)) continue;
    if (last = fs.createFolders(folder); !last) continue;
    // The name could have been taken between the look and the making.
    auto made = fs.entry(folder);
    if (made && made->kind == EntryKind::Folder) return folder;
  }
  // `last` is still ok here if the final attempt to create a folder raised no error, or if each
  // name was already taken; the caller must get an error even then.
  if (last) last = Status::ioError("Nie można utworzyć folderu obliczeń w " + folderToList(jobFolder).string());
  return last;
}

Status remakeRunScratchFolder(const std::filesystem::path& runFolder) {
  FileSystem& fs = fileSystem();
  if (auto there = fs.entry(runFolder)) {
    if (there->kind == EntryKind::Folder) return Status::ok();
    return Status::invalid(runFolder.string() + ": nie jest folderem");
  }
  if (Status s = fs.createFolders(runFolder); !s) return s;
  auto made = fs.entry(runFolder);
  if (!made || made->kind != EntryKind::Folder) return Status::invalid(runFolder.string() + ": nie jest folderem");
  return Status::ok();
}

Status RemoveRunScratchFolder(const std::filesystem::path& runFolder) {
  FileSystem& fs = fileSystem();
  auto there = fs.entry(runFolder);
  // Something other than a folder under this name is left untouched and counts as nothing to
  // remove.
  if (!there || there->kind != EntryKind::Folder) return Status::ok();
  Status first = Status::ok();
  // A file that cannot go does not stop the loop: the rest are still deleted, and the first error
  // is the one returned.
  for (std::string_view name : kSolverScratchFileNames)
    if (Status s = fs.remove(runFolder / name); !s && first) first = s;
  if (Status s = fs.remove(runFolder); !s && first) first = s;
  return first;
}

}  // namespace tarvo
