#include "kalkor/engine/scratch/scratch_files.h"

#include <system_error>

namespace tarvo {

Status DeleteScratchFiles(const std::filesystem::path& folder) {
  for (std::string_view name : kScratchFileNames) {
    if (name == kSubsoilDepthFileName) continue;
    std::error_code ec;
    std::filesystem::remove(folder / name, ec);
    if (ec) return Status::ioError("Nie można usunąć " + (folder / name).string() + ": " + ec.message());
  }
  return Status::ok();
}

}  // namespace tarvo
