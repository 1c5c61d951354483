// The record layouts of the solver's scratch files: each field at its
// offset, 10-byte extended reals where the layout says so, zeros between.

#include "kalkor/engine/scratch/scratch_records.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/record_layout_check.h"
#include "kalkor/engine/scratch/element_records.h"
#include "platform/core/byte_codec.h"

namespace tarvo {
namespace {

using test::encoded;
using test::flipBits;
using test::RecordBytes;

// A field of a scratch record; `extended` ones hold size / 10 extended reals.
template <typename Rec>
struct ScratchField {
  std::string name;
  std::size_t offset;
  std::size_t size;
  bool extended;
  std::function<void(Rec&)> change;
};

#define SCRATCH_FIELD(Rec, member, offset, size) \
  ScratchField<Rec> { #member, offset, size, false, [](Rec& r) { flipBits(r.member); } }
#define SCRATCH_EXTENDED(Rec, member, offset, size) \
  ScratchField<Rec> { #member, offset, size, true, [](Rec& r) { flipBits(r.member); } }

// Record bytes as the codec writes them: random bytes in the plain fields,
// an extended real of a random double in every slot of the extended ones,
// zeros where no field lies.
template <typename Rec>
RecordBytes<Rec> canonicalBytes(const std::vector<ScratchField<Rec>>& fields, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> magnitude(1, 1e6);
  RecordBytes<Rec> bytes{};
  for (const auto& field : fields) {
    if (!field.extended) {
      for (std::size_t i = 0; i < field.size; ++i) bytes[field.offset + i] = static_cast<std::uint8_t>(gen());
      continue;
    }
    for (std::size_t at = field.offset; at < field.offset + field.size; at += kExtendedSize)
      encodeExtended(bytes.data() + at, gen() % 2 != 0 ? magnitude(gen) : -magnitude(gen));
  }
  return bytes;
}

// Changing a field changes its bytes and no others: every byte of a plain
// field, and every byte of an extended real except its lowest, which is
// zero for every double. The bytes survive a decode and encode, and a new
// record is all zero.
template <typename Rec>
void expectScratchLayout(const std::vector<ScratchField<Rec>>& fields) {
  const RecordBytes<Rec> original = canonicalBytes(fields, 5);
  EXPECT_EQ(encoded(Rec::decode(original.data())), original) << "round trip";
  EXPECT_EQ(encoded(Rec{}), RecordBytes<Rec>{}) << "a new record is all zero";
  for (const auto& field : fields) {
    Rec rec = Rec::decode(original.data());
    field.change(rec);
    const auto written = encoded(rec);
    for (std::size_t i = 0; i < Rec::kSize; ++i) {
      const bool inside = i >= field.offset && i < field.offset + field.size;
      const bool mayStay = field.extended && (i - field.offset) % kExtendedSize == 0;
      if (!inside) {
        EXPECT_EQ(written[i], original[i]) << field.name << " changed byte " << i;
      } else if (!mayStay) {
        EXPECT_NE(written[i], original[i]) << field.name << " byte " << i;
      }
    }
  }
}

TEST(ScratchRecords, EveryFieldLiesAtItsOffset) {
  using S = TSupportSpringRec;
  expectScratchLayout<S>({SCRATCH_EXTENDED(S, stiffness, 0, 60), SCRATCH_FIELD(S, equations, 60, 24),
                          SCRATCH_FIELD(S, node, 84, 4)});

  using F = TFoundationElementRec;
  std::vector<ScratchField<F>> foundation = {
      SCRATCH_EXTENDED(F, areas, 152, 50),   SCRATCH_FIELD(F, equations, 204, 60),
      SCRATCH_FIELD(F, nodeCount, 284, 1),   SCRATCH_FIELD(F, subsoilType, 285, 1),
      SCRATCH_FIELD(F, element, 288, 4),     SCRATCH_FIELD(F, plateNodes, 292, 8),
      SCRATCH_FIELD(F, length, 304, 8),
  };
  for (std::size_t n = 0; n < F::kMaxNodes; ++n) {
    foundation.push_back({"stiffness " + std::to_string(n), 30 * n, 30, true,
                          [n](F& r) { flipBits(r.stiffness[n]); }});
    foundation.push_back({"directions " + std::to_string(n), 312 + 90 * n, 90, true,
                          [n](F& r) { flipBits(r.directions[n].v); }});
  }
  expectScratchLayout<F>(foundation);

  using C = TCorrectionRec;
  expectScratchLayout<C>({SCRATCH_FIELD(C, flags, 0, 15), SCRATCH_FIELD(C, values, 16, 120)});

  using L = TNodeLoadRec;
  expectScratchLayout<L>({SCRATCH_EXTENDED(L, loads, 0, 60), SCRATCH_FIELD(L, equations, 60, 24),
                          SCRATCH_FIELD(L, caseNumber, 84, 4)});

  using M = TElementMatrixRec;
  expectScratchLayout<M>({SCRATCH_EXTENDED(M, stiffness.v, 0, 1440), SCRATCH_EXTENDED(M, masses, 1440, 60),
                          SCRATCH_FIELD(M, equations, 1500, 48), SCRATCH_FIELD(M, dofPerNode, 1548, 1)});

  using B = TBarForceMatrixRec;
  expectScratchLayout<B>({SCRATCH_EXTENDED(B, axes.v, 0, 90), SCRATCH_EXTENDED(B, forces.v, 96, 1440),
                          SCRATCH_FIELD(B, equations, 2976, 48), SCRATCH_FIELD(B, dofPerNode, 3024, 1)});
}

}  // namespace
}  // namespace tarvo
