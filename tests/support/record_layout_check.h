#pragma once
// Checks shared by the record codec tests: every field lies at its offset
// (changing it changes exactly its bytes), and any bytes survive a decode and
// encode unchanged.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace tarvo::test {

template <typename Rec>
using RecordBytes = std::array<std::uint8_t, Rec::kSize>;

template <typename Rec>
RecordBytes<Rec> randomRecordBytes(unsigned seed) {
  std::mt19937 gen(seed);
  RecordBytes<Rec> bytes;
  for (auto& b : bytes) b = static_cast<std::uint8_t>(gen());
  return bytes;
}

template <typename Rec>
RecordBytes<Rec> encoded(const Rec& rec) {
  RecordBytes<Rec> bytes;
  rec.encode(bytes.data());
  return bytes;
}

// Inverts every bit of a numeric field or of every element of an array.
template <typename T>
void flipBits(T& v) {
  if constexpr (std::is_same_v<T, float>) v = std::bit_cast<float>(~std::bit_cast<std::uint32_t>(v));
  else if constexpr (std::is_same_v<T, double>) v = std::bit_cast<double>(~std::bit_cast<std::uint64_t>(v));
  else if constexpr (std::is_arithmetic_v<T>) v = static_cast<T>(~v);
  else
    for (auto& e : v) flipBits(e);
}

template <typename Rec>
struct FieldCase {
  std::string name;
  std::size_t offset;
  std::size_t size;
  std::function<void(Rec&)> change;
  // A numeric field has all its bits flipped, so every byte of it changes; a
  // string gets another text and changes some of its bytes.
  bool everyByteChanges = true;
};

#define TARVO_FIELD(Rec, member, offset, size) \
  ::tarvo::test::FieldCase<Rec> { #member, offset, size, [](Rec& r) { ::tarvo::test::flipBits(r.member); } }
#define TARVO_TEXT(Rec, member, offset, size, text) \
  ::tarvo::test::FieldCase<Rec> { #member, offset, size, [](Rec& r) { r.member = text; }, false }

template <typename Rec>
void expectFieldsAtOffsets(const std::vector<FieldCase<Rec>>& fields, unsigned seed = 11) {
  const auto original = randomRecordBytes<Rec>(seed);
  for (const FieldCase<Rec>& field : fields) {
    Rec rec = Rec::decode(original.data());
    field.change(rec);
    const auto written = encoded(rec);
    bool anyChanged = false;
    for (std::size_t i = 0; i < Rec::kSize; ++i) {
      const bool inside = i >= field.offset && i < field.offset + field.size;
      const bool changed = written[i] != original[i];
      anyChanged = anyChanged || changed;
      if (inside && field.everyByteChanges) {
        EXPECT_TRUE(changed) << field.name << " byte " << i;
      } else if (!inside) {
        EXPECT_FALSE(changed) << field.name << " changed byte " << i;
      }
    }
    EXPECT_TRUE(anyChanged) << field.name;
  }
}

template <typename Rec>
void expectAnyBytesRoundTrip() {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    const auto original = randomRecordBytes<Rec>(seed);
    EXPECT_EQ(encoded(Rec::decode(original.data())), original) << "seed " << seed;
  }
  const RecordBytes<Rec> zeros{};
  EXPECT_EQ(encoded(Rec{}), zeros) << "a new record is all zero";
}

}  // namespace tarvo::test
