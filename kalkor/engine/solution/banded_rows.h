#pragma once
// The rows of the banded stiffness matrix held in memory. Equation i owns one
// row of b + c doubles, all rows back to back so that the elimination works
// on contiguous runs:
//   [0]              the diagonal a(i, i)
//   [1 .. b - 1]     a(i, i + j) of the upper triangle within the band
//   [b .. b + c - 1] the right-hand sides of the case columns
// After elimination the band entries hold the multipliers and the load
// entries the reduced right-hand sides divided by the pivot; after back
// substitution the load entries hold the displacements.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvo {

class BandRows {
 public:
  BandRows() = default;
  // `rows` rows of `band` + `cases` zeros.
  BandRows(std::int64_t rows, std::int32_t band, std::int32_t cases);

  std::int64_t rowCount() const { return rows_; }
  std::int32_t band() const { return band_; }
  std::int32_t cases() const { return cases_; }
  std::int32_t width() const { return band_ + cases_; }

  // Row r, from 0.
  double* row(std::int64_t r) { return values_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width()); }
  const double* row(std::int64_t r) const {
    return values_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width());
  }

  void clear();
  // Frees the memory; the shape stays.
  void release();

 private:
  std::int64_t rows_ = 0;
  std::int32_t band_ = 0;
  std::int32_t cases_ = 0;
  std::vector<double> values_;
};

}  // namespace tarvo
