/*
 * Pins the byte layout of the result records from three sides: field offsets and sizes, round
 * trips through encode and decode, and single values found at positions worked out by hand. The
 * third test sets one array element at a time, encodes the record and decodes the bytes at a
 * literal offset. Those literals matter because a field shifted in both encode and decode would
 * still survive a round trip.
 */
#include "jobfiles/result_records.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/record_layout_check.h"
#include "platform/core/byte_codec.h"

namespace tarvo {
namespace {

using test::encoded;
using test::expectAnyBytesRoundTrip;
using test::expectFieldsAtOffsets;
using test::RecordBytes;

TEST(ResultRecords, EveryFieldLiesAtItsOffset) {
  expectFieldsAtOffsets<TNodeDisplacementRec>({TARVO_FIELD(TNodeDisplacementRec, values, 0, 48)});
  // Twelve doubles take 96 bytes, so the intensities end at 16 + 96 = 112, exactly where the end
  // forces begin.
  expectFieldsAtOffsets<TBarForcesRec>({TARVO_FIELD(TBarForcesRec, intensities, 16, 96),
                                        TARVO_FIELD(TBarForcesRec, endForces, 112, 96)});
  // The six state bytes end at 14 and the doubles begin at 16, which leaves bytes 14 and 15
  // without a field.
  expectFieldsAtOffsets<TReactionRec>(
      {TARVO_FIELD(TReactionRec, node, 0, 4), TARVO_FIELD(TReactionRec, supportWord, 4, 4),
       TARVO_FIELD(TReactionRec, states, 8, 6), TARVO_FIELD(TReactionRec, reactions, 16, 48)});
  // The sizes follow from five nodes: 5 x 3 floats make 60 bytes of forces, 5 x 3 bytes of states,
  // 5 doubles of areas and 5 x 9 doubles of directions. The states end at 87, so one byte is
  // skipped before the areas at 88.
  expectFieldsAtOffsets<TFoundationResultRec>(
      {TARVO_FIELD(TFoundationResultRec, element, 0, 4), TARVO_FIELD(TFoundationResultRec, plateNodes, 4, 8),
       TARVO_FIELD(TFoundationResultRec, forces, 12, 60), TARVO_FIELD(TFoundationResultRec, states, 72, 15),
       TARVO_FIELD(TFoundationResultRec, areas, 88, 40), TARVO_FIELD(TFoundationResultRec, directions, 128, 360),
       TARVO_FIELD(TFoundationResultRec, layerValue, 488, 8)});
  expectFieldsAtOffsets<TSpringResultRec>({TARVO_FIELD(TSpringResultRec, node, 0, 4),
                                           TARVO_FIELD(TSpringResultRec, force, 8, 8),
                                           TARVO_FIELD(TSpringResultRec, reactionRatio, 16, 8)});
  expectAnyBytesRoundTrip<TNodeDisplacementRec>();
  expectAnyBytesRoundTrip<TBarForcesRec>();
  expectAnyBytesRoundTrip<TReactionRec>();
  expectAnyBytesRoundTrip<TFoundationResultRec>();
  expectAnyBytesRoundTrip<TSpringResultRec>();
  expectAnyBytesRoundTrip<TPlateForcesRec>();
}

TEST(ResultRecords, EmptyForceRecordsAreAllZeroBytes) {
  // The solver writes its empty force files as zero bytes without encoding.
  auto zeros = [](const auto& bytes) { return std::count(bytes.begin(), bytes.end(), 0); };
  // Counting against kSize covers the bytes without a field too. A default of -0.0 would fail
  // here, since its sign bit makes one byte nonzero.
  EXPECT_EQ(zeros(encoded(TBarForcesRec{})), static_cast<std::ptrdiff_t>(TBarForcesRec::kSize));
  EXPECT_EQ(zeros(encoded(TPlateForcesRec{})), static_cast<std::ptrdiff_t>(TPlateForcesRec::kSize));
}

TEST(ResultRecords, SingleValuesLandWhereTheResultsProgramReadsThem) {
  // The named components the results program picks out of each record.
  TNodeDisplacementRec d;
  d.values[2] = -0.0125;  // UZ
  d.values[4] = 0.003;    // RY
  auto prs = encoded(d);
  EXPECT_EQ(decodeF64(&prs[16]), -0.0125);
  EXPECT_EQ(decodeF64(&prs[32]), 0.003);

  TBarForcesRec f;
  // Element i of the intensities starts at byte 16 + 8i, so 2, 5 and 7 are read back at 32, 56 and
  // 72.
  f.intensities[2] = -10;  // qz at the start
  f.intensities[5] = -12;  // qz at the end
  f.intensities[7] = 1.5;  // my at the start
  f.endForces[0] = 40;     // end 1 Fx
  f.endForces[5] = 7;      // end 1 Mz
  f.endForces[6] = -40;    // end 2 Fx
  f.endForces[11] = -3;    // end 2 Mz
  auto swb = encoded(f);
  EXPECT_EQ(decodeF64(&swb[32]), -10);
  EXPECT_EQ(decodeF64(&swb[56]), -12);
  EXPECT_EQ(decodeF64(&swb[72]), 1.5);
  EXPECT_EQ(decodeF64(&swb[112]), 40);
  EXPECT_EQ(decodeF64(&swb[152]), 7);
  EXPECT_EQ(decodeF64(&swb[160]), -40);
  EXPECT_EQ(decodeF64(&swb[200]), -3);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(swb[i], 0) << i;

  TReactionRec r;
  r.node = 17;
  r.states[2] = static_cast<std::uint8_t>(ReactionState::Acting);
  r.reactions[2] = 55.5;  // RZ
  r.reactions[4] = -2.0;  // MY
  auto swr = encoded(r);
  EXPECT_EQ(decodeI32(&swr[0]), 17);
  EXPECT_EQ(swr[10], 1);
  EXPECT_EQ(decodeF64(&swr[32]), 55.5);
  EXPECT_EQ(decodeF64(&swr[48]), -2.0);

  TFoundationResultRec g;
  g.element = 4;
  // Forces hold three floats per node: index 4 is 1 x 3 + 1, at byte 12 + 4 x 4 = 28.
  g.forces[4] = 2.5f;        // node 2, direction 2
  g.states[4] = 2;
  g.areas[1] = 0.75;
  // Directions hold nine doubles per node, row by row: index 12 lies at byte 128 + 12 x 8 = 224.
  g.directions[9 + 3] = 1;   // node 2, row 2 column 1
  g.layerValue = 3.25;
  auto swg = encoded(g);
  EXPECT_EQ(decodeI32(&swg[0]), 4);
  EXPECT_EQ(decodeF32(&swg[12 + 12 + 4]), 2.5f);
  EXPECT_EQ(swg[72 + 3 + 1], 2);
  EXPECT_EQ(decodeF64(&swg[96]), 0.75);
  EXPECT_EQ(decodeF64(&swg[128 + 72 + 24]), 1.0);
  EXPECT_EQ(decodeF64(&swg[488]), 3.25);

  TSpringResultRec z;
  z.node = 9;
  z.force = -4.5;
  z.reactionRatio = 0.5;
  auto swz = encoded(z);
  EXPECT_EQ(decodeI32(&swz[0]), 9);
  // Bytes 4 to 7 separate the 4-byte node from the force at 8 and must be written as zero.
  EXPECT_EQ(decodeI32(&swz[4]), 0);
  EXPECT_EQ(decodeF64(&swz[8]), -4.5);
  EXPECT_EQ(decodeF64(&swz[16]), 0.5);
}

}  // namespace
}  // namespace tarvo
