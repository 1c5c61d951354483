#pragma once
// What the element phase may write to its scratch files per element: the
// element phase checks the disk with it, and so does the run's check before
// computing, which must not depend on the phase itself.

#include <cstdint>

namespace tarvo {

inline constexpr std::int64_t kElementPhaseBytesPerBar = 4584;
inline constexpr std::int64_t kElementPhaseBytesPerPlaneElement = 14024;

}  // namespace tarvo
