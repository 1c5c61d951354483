#pragma once
// A reader of PCX files independent of the writer: the header fields, the
// rows expanded from their runs, and each pixel as white (true) or black.
// Tests of the writer and of the programs' picture files read back with it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/byte_codec.h"

namespace tarvo::test {

struct DecodedPcx {
  int xmax = 0, ymax = 0, hres = 0, vres = 0, lineBytes = 0;
  std::vector<std::vector<std::uint8_t>> rows;
  bool white(int x, int y) const { return (rows[y][x / 8] & (0x80 >> (x % 8))) != 0; }
};

inline DecodedPcx decodePcx(const std::vector<std::uint8_t>& bytes) {
  DecodedPcx d;
  EXPECT_GE(bytes.size(), 128u);
  EXPECT_EQ(bytes[0], 0x0A);
  EXPECT_EQ(bytes[1], 5);
  EXPECT_EQ(bytes[2], 1);
  EXPECT_EQ(bytes[3], 1);
  EXPECT_EQ(bytes[65], 1);
  d.xmax = decodeU16(&bytes[8]);
  d.ymax = decodeU16(&bytes[10]);
  d.hres = decodeU16(&bytes[12]);
  d.vres = decodeU16(&bytes[14]);
  d.lineBytes = decodeU16(&bytes[66]);
  std::size_t i = 128;
  for (int y = 0; y <= d.ymax; ++y) {
    std::vector<std::uint8_t> row;
    // Runs never cross rows, so a row ends exactly at its byte count.
    while (static_cast<int>(row.size()) < d.lineBytes && i + 1 < bytes.size()) {
      EXPECT_GE(bytes[i], 0xC1) << "every run is a count byte and a value";
      row.insert(row.end(), bytes[i] - 0xC0, bytes[i + 1]);
      i += 2;
    }
    EXPECT_EQ(static_cast<int>(row.size()), d.lineBytes) << "row " << y;
    d.rows.push_back(row);
  }
  EXPECT_EQ(i, bytes.size());
  return d;
}

}  // namespace tarvo::test
