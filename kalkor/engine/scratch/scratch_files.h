#pragma once
// The solver's scratch files "<name>.$$$" in the job folder: written by one
// phase, read by later ones, deleted when the run ends in any way.

#include <array>
#include <filesystem>
#include <string_view>

#include "platform/core/status.h"

namespace tarvo {

// Every scratch file name the solver binds.
inline constexpr std::array<std::string_view, 16> kScratchFileNames = {
    "MacBel.$$$", "MacPly.$$$", "MacBSW.$$$",  "MacPSW.$$$", "MacPSE.$$$", "MacPod.$$$",
    "MacWin.$$$", "SilWez.$$$", "Korekta.$$$", "Sis.$$$",    "Disp.$$$",   "Apo.$$$",
    "Hmax.$$$",   "A.$$$",      "B.$$$",       "D.$$$"};

// An input of the layered subsoil that no program of the suite writes: the
// result writers read and delete it, and nothing else may remove it.
inline constexpr std::string_view kSubsoilDepthFileName = "Hmax.$$$";

// Deletes every scratch file the solver writes that exists in `folder`; the
// subsoil depth file is left alone. Stops at the first file that cannot go.
Status DeleteScratchFiles(const std::filesystem::path& folder);

}  // namespace tarvo
