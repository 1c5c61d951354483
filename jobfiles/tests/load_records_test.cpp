/*
 * Checks the byte layout of the load records: where the fields sit, how wide they are, and that
 * decoding followed by encoding gives the same bytes back. The first test lists offsets as literal
 * numbers, the second runs a generic round trip over the same record types, and the last two fill
 * buffers by hand, decode them and compare both fields and bytes. The tests share no state, since
 * their buffers are local, so they can run in any order. The numbers describe a file format, so
 * changing one here means that files already written would be read differently.
 */
#include "jobfiles/load_records.h"

#include <gtest/gtest.h>

#include "jobfiles/load_type_records.h"
#include "tests/support/record_layout_check.h"
#include "platform/core/byte_codec.h"

namespace tarvo {
namespace {

using test::encoded;
using test::expectAnyBytesRoundTrip;
using test::expectFieldsAtOffsets;
using test::FieldCase;
using test::RecordBytes;

// Offsets and sizes written down from the file layouts, independently of the
// codecs.
TEST(LoadRecords, EveryFieldLiesAtItsOffset) {
  // An entry gives the member, its byte offset and its byte count. These eight fields follow one
  // another without a gap, so an offset is the previous offset plus the previous size: py at 8 + 4
  // = 12, and so on until mz ends at 32.
  expectFieldsAtOffsets<TNodalForceRec>({
      TARVO_FIELD(TNodalForceRec, node, 0, 4), TARVO_FIELD(TNodalForceRec, scheme, 4, 4),
      TARVO_FIELD(TNodalForceRec, px, 8, 4),   TARVO_FIELD(TNodalForceRec, py, 12, 4),
      TARVO_FIELD(TNodalForceRec, pz, 16, 4),  TARVO_FIELD(TNodalForceRec, mx, 20, 4),
      TARVO_FIELD(TNodalForceRec, my, 24, 4),  TARVO_FIELD(TNodalForceRec, mz, 28, 4),
  });
  // The bar number comes first and the eight bytes of edge follow, which pushes scheme to 4 + 8 =
  // 12. The node records around this one keep scheme at 4, so offsets can't be copied between
  // them.
  expectFieldsAtOffsets<TLineLoadRec>({
      TARVO_FIELD(TLineLoadRec, bar, 0, 4), TARVO_FIELD(TLineLoadRec, edge, 4, 8),
      TARVO_FIELD(TLineLoadRec, scheme, 12, 4), TARVO_FIELD(TLineLoadRec, type, 16, 4),
      TARVO_FIELD(TLineLoadRec, a, 20, 4), TARVO_FIELD(TLineLoadRec, b, 24, 4),
  });
  expectFieldsAtOffsets<TNodeTemperatureRec>({TARVO_FIELD(TNodeTemperatureRec, node, 0, 4),
                                              TARVO_FIELD(TNodeTemperatureRec, scheme, 4, 4),
                                              TARVO_FIELD(TNodeTemperatureRec, temperature, 8, 4)});
  expectFieldsAtOffsets<TNodeTemperaturePairRec>({TARVO_FIELD(TNodeTemperaturePairRec, node, 0, 4),
                                                  TARVO_FIELD(TNodeTemperaturePairRec, scheme, 4, 4),
                                                  TARVO_FIELD(TNodeTemperaturePairRec, temperature1, 8, 4),
                                                  TARVO_FIELD(TNodeTemperaturePairRec, temperature2, 12, 4)});
  expectFieldsAtOffsets<TTemperatureIncrementRec>({TARVO_FIELD(TTemperatureIncrementRec, bar, 0, 4),
                                                   TARVO_FIELD(TTemperatureIncrementRec, scheme, 4, 4),
                                                   TARVO_FIELD(TTemperatureIncrementRec, increment1, 8, 4),
                                                   TARVO_FIELD(TTemperatureIncrementRec, increment2, 12, 4)});
  expectFieldsAtOffsets<TShrinkageRec>({TARVO_FIELD(TShrinkageRec, bar, 0, 4),
                                        TARVO_FIELD(TShrinkageRec, scheme, 4, 4),
                                        TARVO_FIELD(TShrinkageRec, strain, 8, 4)});
  // The one-byte kind ends at 9 but value starts at 12. Bytes 9 to 11 belong to no field, and the
  // hand-made tensioning record below checks that they survive.
  expectFieldsAtOffsets<TTensioningRec>({TARVO_FIELD(TTensioningRec, bar, 0, 4),
                                         TARVO_FIELD(TTensioningRec, scheme, 4, 4),
                                         TARVO_FIELD(TTensioningRec, kind, 8, 1),
                                         TARVO_FIELD(TTensioningRec, value, 12, 4)});
  expectFieldsAtOffsets<TInitialDisplacementRec>({
      TARVO_FIELD(TInitialDisplacementRec, node, 0, 4), TARVO_FIELD(TInitialDisplacementRec, scheme, 4, 4),
      TARVO_FIELD(TInitialDisplacementRec, displacementType, 8, 4), TARVO_FIELD(TInitialDisplacementRec, ux, 12, 4),
      TARVO_FIELD(TInitialDisplacementRec, uy, 16, 4), TARVO_FIELD(TInitialDisplacementRec, uz, 20, 4),
      TARVO_FIELD(TInitialDisplacementRec, rx, 24, 4), TARVO_FIELD(TInitialDisplacementRec, ry, 28, 4),
      TARVO_FIELD(TInitialDisplacementRec, rz, 32, 4),
  });
  // Here scheme comes first, at 0, and bytes 4 to 7 are a gap that puts the doubles on a multiple
  // of 8. Both vectors take three doubles: 8 + 24 = 32 and 32 + 24 = 56.
  expectFieldsAtOffsets<TMovingForceRec>({TARVO_FIELD(TMovingForceRec, scheme, 0, 4),
                                          TARVO_FIELD(TMovingForceRec, force, 8, 24),
                                          TARVO_FIELD(TMovingForceRec, point, 32, 24)});
  expectFieldsAtOffsets<TPressureLoadRec>({TARVO_FIELD(TPressureLoadRec, element, 0, 4),
                                           TARVO_FIELD(TPressureLoadRec, scheme, 4, 4),
                                           TARVO_FIELD(TPressureLoadRec, values, 8, 16)});
  // A text entry also takes a sample string. The 41 bytes are one length byte and room for 40
  // characters, which puts kind at 41. Bytes 42 and 43 are a gap, and the four vectors of three
  // floats then run from 44 to 92.
  expectFieldsAtOffsets<TLineLoadTypeRec>({
      TARVO_TEXT(TLineLoadTypeRec, name, 0, 41, "Wiatr"), TARVO_FIELD(TLineLoadTypeRec, kind, 41, 1),
      TARVO_FIELD(TLineLoadTypeRec, startForce, 44, 12), TARVO_FIELD(TLineLoadTypeRec, endForce, 56, 12),
      TARVO_FIELD(TLineLoadTypeRec, startMoment, 68, 12), TARVO_FIELD(TLineLoadTypeRec, endMoment, 80, 12),
  });
  expectFieldsAtOffsets<TDisplacementTypeRec>({
      TARVO_TEXT(TDisplacementTypeRec, name, 0, 41, "Wybrzuszenie (RX=50m)"),
      TARVO_FIELD(TDisplacementTypeRec, shape, 41, 1), TARVO_FIELD(TDisplacementTypeRec, start, 44, 4),
      TARVO_FIELD(TDisplacementTypeRec, end, 48, 4), TARVO_FIELD(TDisplacementTypeRec, axis, 52, 1),
  });
  expectFieldsAtOffsets<TMassRec>({TARVO_FIELD(TMassRec, node, 0, 4), TARVO_FIELD(TMassRec, mass, 4, 4)});
  expectFieldsAtOffsets<TDerivedLoadFactorRec>({TARVO_FIELD(TDerivedLoadFactorRec, multiplier, 0, 8)});
  // The arrays fix the large offsets: 176 + 80 * 24 = 2096, 2096 + 80 * 16 = 3376, and 20 tracks
  // of 72 bytes from 3400 end at 4840. The last three entries address single elements, because a
  // codec that walked the indexes in another order would still match the array's start and total
  // size. For example, trackPoints[19][2][1] must lie at 3400 + 1368 + 48 + 8 = 4824.
  expectFieldsAtOffsets<TMovingLoadRec>({
      TARVO_TEXT(TMovingLoadRec, name, 0, 51, "Siły ruchome"), TARVO_FIELD(TMovingLoadRec, kind, 51, 1),
      TARVO_FIELD(TMovingLoadRec, vehicle, 52, 1), TARVO_FIELD(TMovingLoadRec, loadClass, 53, 1),
      TARVO_FIELD(TMovingLoadRec, recordNumber, 54, 1), TARVO_FIELD(TMovingLoadRec, distribution, 55, 1),
      TARVO_FIELD(TMovingLoadRec, LastTrackPositions, 64, 4),
      TARVO_FIELD(TMovingLoadRec, stepCount, 68, 4), TARVO_FIELD(TMovingLoadRec, loadMultiplier, 72, 8),
      TARVO_FIELD(TMovingLoadRec, dynamicMultiplier, 80, 8), TARVO_FIELD(TMovingLoadRec, brakingForce, 88, 8),
      TARVO_FIELD(TMovingLoadRec, stepLength, 96, 8), TARVO_FIELD(TMovingLoadRec, spanLength, 104, 8),
      TARVO_FIELD(TMovingLoadRec, axleLoad, 112, 8), TARVO_FIELD(TMovingLoadRec, wagonLoad, 120, 8),
      TARVO_FIELD(TMovingLoadRec, pickTolerance, 128, 8), TARVO_FIELD(TMovingLoadRec, spreadSide, 136, 8),
      TARVO_FIELD(TMovingLoadRec, forceCount, 168, 1), TARVO_FIELD(TMovingLoadRec, forces, 176, 80 * 24),
      TARVO_FIELD(TMovingLoadRec, forcePositions, 2096, 80 * 16), TARVO_FIELD(TMovingLoadRec, trackCount, 3376, 1),
      TARVO_FIELD(TMovingLoadRec, straightTracks, 3377, 20), TARVO_FIELD(TMovingLoadRec, trackPoints, 3400, 1440),
      TARVO_FIELD(TMovingLoadRec, forces[79][2], 176 + 79 * 24 + 16, 8),
      TARVO_FIELD(TMovingLoadRec, forcePositions[3][1], 2096 + 3 * 16 + 8, 8),
      TARVO_FIELD(TMovingLoadRec, trackPoints[19][2][1], 3400 + 19 * 72 + 2 * 24 + 8, 8),
  });
}

// Nothing ties this list to the layout test above, so a new record type has to be added in both
// places.
TEST(LoadRecords, AnyBytesRoundTripAndNewRecordsAreZero) {
  expectAnyBytesRoundTrip<TNodalForceRec>();
  expectAnyBytesRoundTrip<TLineLoadRec>();
  expectAnyBytesRoundTrip<TNodeTemperatureRec>();
  expectAnyBytesRoundTrip<TNodeTemperaturePairRec>();
  expectAnyBytesRoundTrip<TTemperatureIncrementRec>();
  expectAnyBytesRoundTrip<TShrinkageRec>();
  expectAnyBytesRoundTrip<TTensioningRec>();
  expectAnyBytesRoundTrip<TInitialDisplacementRec>();
  expectAnyBytesRoundTrip<TMovingForceRec>();
  expectAnyBytesRoundTrip<TPressureLoadRec>();
  expectAnyBytesRoundTrip<TLineLoadTypeRec>();
  expectAnyBytesRoundTrip<TDisplacementTypeRec>();
  expectAnyBytesRoundTrip<TMassRec>();
  expectAnyBytesRoundTrip<TDerivedLoadFactorRec>();
  expectAnyBytesRoundTrip<TMovingLoadRec>();
}

// Hand-made records: each value written at its documented offset, reserved
// bytes filled with a marker that must come back unchanged.
template <typename Rec>
RecordBytes<Rec> filled(std::uint8_t marker) {
  // The array starts without defined contents, and fill gives all bytes a value before the tests
  // overwrite some of them. Marker 0 makes untouched fields decode as zero; a nonzero marker makes
  // bytes outside the fields recognisable after encoding.
  RecordBytes<Rec> b;
  b.fill(marker);
  return b;
}

// The buffers are written at literal offsets, not by the record's own encode. A codec that read
// and wrote a field at the same wrong place would pass a pure round trip but fail here. Apart from
// the tensioning block, which edits its record first, the blocks end by comparing the whole
// buffer.
TEST(LoadRecords, HandMadeKindRecordsDecodeAndRoundTrip) {
  auto force = filled<TNodalForceRec>(0);
  encodeI32(&force[0], 12);
  encodeI32(&force[4], 3);
  // Writes 1.5, 3.0, 4.5, 6.0, 7.5 and 9.0 at offsets 8 to 28. The values differ, so px = 1.5 and
  // mz = 1.5 * 6 = 9.0 confirm both ends of the run.
  for (int i = 0; i < 6; ++i) encodeF32(&force[8 + 4 * i], 1.5f * static_cast<float>(i + 1));
  const auto f = TNodalForceRec::decode(force.data());
  EXPECT_EQ(f.node, 12);
  EXPECT_EQ(f.scheme, 3);
  EXPECT_FLOAT_EQ(f.px, 1.5f);
  EXPECT_FLOAT_EQ(f.mz, 9.0f);
  EXPECT_EQ(encoded(f), force);

  auto line = filled<TLineLoadRec>(0);
  encodeI32(&line[0], 7);
  encodeI32(&line[12], 2);
  encodeI32(&line[16], 4);
  encodeF32(&line[20], 1.0f);
  encodeF32(&line[24], 1.0f);
  const auto l = TLineLoadRec::decode(line.data());
  EXPECT_EQ(l.bar, 7);
  // Bytes 4 to 11 were never written, so this zero comes from the fill. It would turn nonzero if
  // bar or scheme were read from a neighbouring offset into edge.
  EXPECT_EQ(l.edge[0], 0);
  EXPECT_EQ(l.scheme, 2);
  EXPECT_EQ(l.type, 4);
  EXPECT_EQ(l.a, 1.0f);  // constant along its bar
  EXPECT_EQ(l.b, 1.0f);
  EXPECT_EQ(encoded(l), line);

  auto temperature = filled<TNodeTemperaturePairRec>(0);
  encodeI32(&temperature[0], 5);
  encodeI32(&temperature[4], 1);
  encodeF32(&temperature[8], -15.0f);
  encodeF32(&temperature[12], 25.0f);
  const auto t = TNodeTemperaturePairRec::decode(temperature.data());
  EXPECT_EQ(t.node, 5);
  EXPECT_FLOAT_EQ(t.temperature1, -15.0f);
  EXPECT_FLOAT_EQ(t.temperature2, 25.0f);
  EXPECT_EQ(encoded(t), temperature);

  auto tension = filled<TTensioningRec>(0xA5);  // reserved 9..11 stay 0xA5
  encodeI32(&tension[0], 9);
  encodeI32(&tension[4], 2);
  // The named constant goes in and the plain number 1 is expected below, which ties the constant
  // to the value stored in files.
  tension[8] = TTensioningRec::kForce;
  encodeF32(&tension[12], 150.0f);
  auto m = TTensioningRec::decode(tension.data());
  EXPECT_EQ(m.bar, 9);
  EXPECT_EQ(m.kind, 1);
  EXPECT_FLOAT_EQ(m.value, 150.0f);
  // Editing after decoding shows that encode takes the field from the member, not from the bytes
  // it was decoded from, while the reserved bytes still come from those.
  m.value = 20.0f;
  const auto mb = encoded(m);
  EXPECT_EQ(mb[9], 0xA5);
  EXPECT_EQ(mb[11], 0xA5);
  // Reads the raw buffer at offset 12 directly, so the check does not lean on the record's own
  // decode.
  EXPECT_FLOAT_EQ(decodeF32(&mb[12]), 20.0f);

  auto displacement = filled<TInitialDisplacementRec>(0);
  encodeI32(&displacement[0], 4);
  encodeI32(&displacement[4], 1);
  encodeI32(&displacement[8], 2);
  // The six floats start at 12, so uz is at 12 + 2 * 4 = 20 and rz at 12 + 5 * 4 = 32. The four
  // between and before them stay zero.
  encodeF32(&displacement[20], -10.0f);
  encodeF32(&displacement[32], 0.5f);
  const auto d = TInitialDisplacementRec::decode(displacement.data());
  EXPECT_EQ(d.displacementType, 2);
  EXPECT_FLOAT_EQ(d.uz, -10.0f);
  EXPECT_FLOAT_EQ(d.rz, 0.5f);
  EXPECT_EQ(encoded(d), displacement);

  auto moving = filled<TMovingForceRec>(0x5A);  // reserved 4..7
  encodeI32(&moving[0], 2);
  // The third double of force: 8 + 2 * 8 = 24. The doubles not written here keep the 0x5A pattern,
  // and the final comparison requires their bits to come back too.
  encodeF64(&moving[8 + 16], -100.0);
  encodeF64(&moving[32], 3.25);
  const auto mv = TMovingForceRec::decode(moving.data());
  EXPECT_EQ(mv.scheme, 2);
  EXPECT_EQ(mv.force[2], -100.0);
  EXPECT_EQ(mv.point[0], 3.25);
  EXPECT_EQ(encoded(mv), moving);

  auto pressure = filled<TPressureLoadRec>(0x33);
  encodeI32(&pressure[0], 17);
  encodeI32(&pressure[4], 1);
  const auto p = TPressureLoadRec::decode(pressure.data());
  EXPECT_EQ(p.element, 17);
  // The values are plain bytes, so the marker itself is the expected content. The last one,
  // values[15], lies at 8 + 15 = 23.
  EXPECT_EQ(p.values[15], 0x33);
  EXPECT_EQ(encoded(p), pressure);

  auto shrinkage = filled<TShrinkageRec>(0);
  encodeI32(&shrinkage[0], 3);
  encodeI32(&shrinkage[4], 2);
  encodeF32(&shrinkage[8], 0.02f);
  const auto sh = TShrinkageRec::decode(shrinkage.data());
  EXPECT_EQ(sh.bar, 3);
  EXPECT_EQ(sh.scheme, 2);
  EXPECT_FLOAT_EQ(sh.strain, 0.02f);
  EXPECT_EQ(encoded(sh), shrinkage);
}

TEST(LoadRecords, HandMadeTypeRecordsDecodeAndRoundTrip) {
  // Icing: direction at 44, ice thickness at 56, unit weight at 60.
  auto icing = filled<TLineLoadTypeRec>(0xEE);
  // The first byte is the length and no terminating zero follows. Bytes 10 to 40 keep 0xEE, so
  // decoding must stop after nine characters.
  const std::uint8_t name[] = {9, 'O', 'b', 'l', 'o', 'd', 'z', 'e', 'n', 'i'};
  std::copy(std::begin(name), std::end(name), icing.begin());
  icing[41] = TLineLoadTypeRec::kIcing;
  // Clears all twelve floats, 44 to 91, so that the marker is not read as numbers. It must run
  // before the three writes below, which would otherwise be wiped out.
  for (int i = 0; i < 12; ++i) encodeF32(&icing[44 + 4 * i], 0.0f);
  encodeF32(&icing[52], -1.0f);
  // In the layout test offset 56 is the start of endForce. For an icing type the same bytes hold
  // the ice thickness and, at 60, the unit weight, which the two accessors checked below return.
  encodeF32(&icing[56], 0.01f);
  encodeF32(&icing[60], 9.0f);
  const auto ty = TLineLoadTypeRec::decode(icing.data());
  EXPECT_EQ(ty.name, "Oblodzeni");
  EXPECT_EQ(ty.kind, 3);
  EXPECT_FLOAT_EQ(ty.startForce[2], -1.0f);
  EXPECT_FLOAT_EQ(ty.iceThickness(), 0.01f);
  EXPECT_FLOAT_EQ(ty.iceUnitWeight(), 9.0f);
  EXPECT_EQ(encoded(ty), icing);  // name tail and bytes 42..43 kept

  auto ground = filled<TDisplacementTypeRec>(0x11);
  // Length 0 must give an empty name although the 40 bytes behind it hold 0x11, and the comparison
  // at the end requires those bytes to be kept.
  ground[0] = 0;
  ground[41] = TDisplacementTypeRec::kLinear;
  encodeF32(&ground[44], 5.0f);
  encodeF32(&ground[48], 20.0f);
  ground[52] = 3;
  const auto g = TDisplacementTypeRec::decode(ground.data());
  EXPECT_EQ(g.name, "");
  EXPECT_EQ(g.shape, 1);
  EXPECT_FLOAT_EQ(g.start, 5.0f);
  EXPECT_FLOAT_EQ(g.end, 20.0f);
  EXPECT_EQ(g.axis, 3);
  EXPECT_EQ(encoded(g), ground);

  auto mass = filled<TMassRec>(0);
  encodeI32(&mass[0], 8);
  encodeF32(&mass[4], 1200.0f);
  EXPECT_FLOAT_EQ(TMassRec::decode(mass.data()).mass, 1200.0f);
  EXPECT_EQ(encoded(TMassRec::decode(mass.data())), mass);

  auto factor = filled<TDerivedLoadFactorRec>(0);
  encodeF64(&factor[0], 1.35);
  // An exact comparison works although 1.35 has no exact binary form, because the same eight bytes
  // are stored and read back.
  EXPECT_EQ(TDerivedLoadFactorRec::decode(factor.data()).multiplier, 1.35);

  // A rail set: two forces, one straight track.
  auto set = filled<TMovingLoadRec>(0x77);
  set[0] = 0;
  set[51] = static_cast<std::uint8_t>(MovingLoadKind::Rail);
  set[53] = 4;
  set[54] = 1;
  encodeI32(&set[68], 40);
  encodeF64(&set[112], 250.0);
  encodeF64(&set[128], 0.01);
  // Counts are single bytes. Left at the marker, this one would read as 119, more than the 80
  // places in the force array; the track count at 3376 is set for the same reason, with 20 places.
  set[168] = 2;
  // Elements count from zero in the code, so force 2 is forces[1], at 176 + 24 = 200. Its position
  // entry is 16 bytes wide and lies at 2096 + 16 = 2112.
  encodeF64(&set[176 + 24], 250.0);       // force 2, Zs
  encodeF64(&set[2096 + 16], 1.6);        // force 2, Xr
  set[3376] = 1;
  set[3377] = 1;
  // A point takes 24 bytes, so the second point of the first track, trackPoints[0][1], starts at
  // 3424.
  encodeF64(&set[3400 + 24], 30.0);       // track 1, second point X
  const auto s = TMovingLoadRec::decode(set.data());
  EXPECT_EQ(s.kind, 2);
  EXPECT_EQ(s.loadClass, 4);
  EXPECT_EQ(s.stepCount, 40);
  EXPECT_EQ(s.axleLoad, 250.0);
  EXPECT_EQ(s.pickTolerance, 0.01);
  EXPECT_EQ(s.forceCount, 2);
  EXPECT_EQ(s.forces[1][0], 250.0);
  EXPECT_EQ(s.forcePositions[1][0], 1.6);
  EXPECT_EQ(s.straightTracks[0], 1);
  EXPECT_EQ(s.trackPoints[0][1][0], 30.0);
  // Covers the unused places as well: encode must return the marker bytes in forces beyond
  // forceCount and tracks beyond trackCount, not blank them.
  EXPECT_EQ(encoded(s), set);
}

}  // namespace
}  // namespace tarvo
