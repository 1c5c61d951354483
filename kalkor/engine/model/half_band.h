#pragma once
// Equation range of an element and the half band of the system it feeds.

#include <cstdint>
#include <limits>
#include <span>

namespace tarvo {

// Lowest and highest positive equation number of an element. An element
// without equations keeps lowest at the type's maximum and highest at 0, so
// it meets no block of the assembly and widens no band.
struct EquationRange {
  std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
  std::int32_t highest = 0;
  bool empty() const { return highest == 0; }
};

EquationRange equationRange(std::span<const std::int32_t> equations);

// The widest highest - lowest + 1 met so far.
class HalfBand {
 public:
  void add(const EquationRange& range) {
    if (!range.empty() && range.highest - range.lowest + 1 > width_)
      width_ = range.highest - range.lowest + 1;
  }
  std::int32_t width() const { return width_; }

 private:
  std::int32_t width_ = 0;
};

}  // namespace tarvo
