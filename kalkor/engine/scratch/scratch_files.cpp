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

}  // namespace tarvo
