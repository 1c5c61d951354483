#pragma once
// Records of the files only the results program writes: the names of the
// combination sets (.ZES) and the side of each calculation bar's force
// diagram (.ZKB). Fields are listed as "offset: type  meaning".

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvo {

// .ZES: the name of one combination set; record k names set k. The file
// exists only while the job has more than one set.
struct TCombinationSetRec {
  static constexpr std::size_t kSize = 51;
  static constexpr std::size_t kNameField = 51;  // length byte + 50 characters
  std::string name;  // 0: str  length byte + 50 chars cp1250 (UTF-8 here)

  std::array<std::uint8_t, kSize> raw{};  // the tail after the characters is written back from here

  static TCombinationSetRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .DOD: one component of an added variant. The records of one variant are
// consecutive and the variants ascend; the file exists while the job has
// added variants.
struct TAddedVariantRec {
  static constexpr std::size_t kSize = 12;
  std::int32_t variant = 0;    // 0: i32  variant number of the added variant (B + k)
  std::int32_t component = 0;  // 4: i32  base variant 1..B
  float factor = 0;            // 8: f32  factor of that component (never 0 in the file)

  static TAddedVariantRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
  bool operator==(const TAddedVariantRec&) const = default;
};

// .SSC: the nodes of the walls whose reactions are averaged; record k-1
// holds entry k, in list order.
struct TWallNodeRec {
  static constexpr std::size_t kSize = 4;
  std::int32_t node = 0;  // 0: i32  1-based calculation node

  static TWallNodeRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

// .ZKB: one byte per calculation bar, in .BES order.
struct TDiagramSideRec {
  static constexpr std::size_t kSize = 1;
  std::int8_t side = 1;  // 0: i8  +1 or -1, the side the bar's internal-force diagram is drawn on

  static TDiagramSideRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
};

}  // namespace tarvo
