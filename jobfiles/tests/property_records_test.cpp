/*
 * Checks the byte layouts of the material, section, hinge type and bar end records and the small
 * rules their accessors apply, such as limits on outline points and a substitute for a zero
 * length. Record tests work on buffers in memory, written at literal offsets and compared again
 * after encoding. The hinge type tests work on a file in a temporary folder, where a lookup
 * returns the number of an equal type or appends a new one. Their calls build on one another, so
 * the expected numbers depend on the order of the lines.
 */
#include "jobfiles/property_records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/record_layout_check.h"
#include "platform/core/byte_codec.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::encoded;
using test::expectAnyBytesRoundTrip;
using test::expectFieldsAtOffsets;
using test::FieldCase;
using test::RecordBytes;
using test::TempFolder;

// Writes a length byte and then the characters, without a terminating zero. The caller must supply
// a field of at least strlen + 1 bytes and a text of at most 255 characters, since the length is
// cut to one byte. Bytes behind the text are left as they were, which lets the tests plant markers
// there.
void putText(std::uint8_t* field, const char* text) {
  field[0] = static_cast<std::uint8_t>(std::strlen(text));
  std::memcpy(field + 1, text, field[0]);
}

TEST(PropertyRecords, EveryFieldLiesAtItsOffset) {
  using M = TMaterialRec;
  // The standard starts right behind the 81-byte name. Byte 127 and bytes 160 to 163 are gaps, so
  // elasticity ends at 160 while unitWeight starts at 164.
  expectFieldsAtOffsets<M>({
      TARVO_TEXT(M, name, 0, 81, "Beton"),         TARVO_TEXT(M, standard, 81, 41, "PN-EN 1992-1-1:2008"),
      TARVO_FIELD(M, orthotropic, 122, 1),         TARVO_FIELD(M, materialKind, 123, 1),
      TARVO_FIELD(M, strengthClass, 124, 1),       TARVO_FIELD(M, timberEn1194, 125, 1),
      TARVO_FIELD(M, aggregate, 126, 1),           TARVO_FIELD(M, elasticModulus, 128, 4),
      TARVO_FIELD(M, poissonOrShearModulus, 132, 4), TARVO_FIELD(M, elasticity, 136, 24),
      TARVO_FIELD(M, unitWeight, 164, 4),          TARVO_FIELD(M, thermalExpansion, 168, 4),
      TARVO_FIELD(M, thermalExpansion2, 172, 4),
  });
  using S = TSectionRec;
  // An outline point is two doubles, 16 bytes, so checking the first and the eighth fixes the
  // spacing: 192 + 7 * 16 = 304 for x and 312 for y.
  expectFieldsAtOffsets<S>({
      TARVO_TEXT(S, name, 0, 41, "IPE 300"),        TARVO_FIELD(S, hasOutline, 41, 1),
      TARVO_FIELD(S, varying, 43, 1),               TARVO_FIELD(S, timberKind, 44, 1),
      TARVO_FIELD(S, area, 48, 8),                  TARVO_FIELD(S, shearAreaY, 56, 8),
      TARVO_FIELD(S, shearAreaZ, 64, 8),            TARVO_FIELD(S, torsionConstant, 72, 8),
      TARVO_FIELD(S, inertiaY, 80, 8),              TARVO_FIELD(S, inertiaZ, 88, 8),
      TARVO_FIELD(S, furtherConstant96, 96, 8),     TARVO_FIELD(S, furtherConstant104, 104, 8),
      TARVO_FIELD(S, furtherConstant112, 112, 8),   TARVO_FIELD(S, perimeter, 120, 8),
      TARVO_FIELD(S, furtherConstants128, 128, 24), TARVO_FIELD(S, slope, 152, 8),
      TARVO_FIELD(S, furtherConstant160, 160, 8),   TARVO_FIELD(S, outlinePointCount, 184, 4),
      TARVO_FIELD(S, outline[0].x, 192, 8),         TARVO_FIELD(S, outline[0].y, 200, 8),
      TARVO_FIELD(S, outline[7].x, 304, 8),         TARVO_FIELD(S, outline[7].y, 312, 8),
  });
  using H = THingeTypeRec;
  // Bytes 1 to 3 and 12 to 35 belong to no listed field. The hinge tests below put values in both
  // gaps to see how they are treated.
  expectFieldsAtOffsets<H>({
      TARVO_FIELD(H, hingeKind, 0, 1),  TARVO_FIELD(H, distance, 4, 4),  TARVO_FIELD(H, stiffnessMultiplier, 8, 4),
      TARVO_FIELD(H, capacities, 36, 24), TARVO_FIELD(H, releases, 60, 6),
  });
  expectFieldsAtOffsets<TBarEndRec>({TARVO_FIELD(TBarEndRec, length, 0, 8),
                                     TARVO_FIELD(TBarEndRec, multiplierY, 8, 8),
                                     TARVO_FIELD(TBarEndRec, multiplierZ, 16, 8)});
}

TEST(PropertyRecords, AnyBytesRoundTripAndNewRecordsAreZero) {
  expectAnyBytesRoundTrip<TMaterialRec>();
  expectAnyBytesRoundTrip<TSectionRec>();
  expectAnyBytesRoundTrip<THingeTypeRec>();
  expectAnyBytesRoundTrip<TBarEndRec>();
}

TEST(PropertyRecords, HandMadeTimberMaterial) {
  // The braces zero the buffer, so fields not written below decode as zero and only the planted
  // reserved and tail bytes are nonzero.
  RecordBytes<TMaterialRec> b{};
  putText(&b[0], "Drewno C24");
  b[40] = 'z';  // tail of the name field
  putText(&b[81], "PN-EN 338");
  // Kind 3 is what isTimber() must recognise below; the default steel test expects kind 1.
  b[123] = 3;
  b[124] = 5;
  b[125] = 1;
  b[127] = 0x5A;  // reserved
  encodeF32(&b[128], 11000.0f);
  encodeF32(&b[132], 690.0f);
  encodeF32(&b[164], 4.2f);
  encodeF32(&b[168], 5e-6f);
  encodeF32(&b[172], 5e-6f);
  b[179] = 0x77;  // reserved

  TMaterialRec m = TMaterialRec::decode(b.data());
  EXPECT_EQ(m.name, "Drewno C24");
  EXPECT_EQ(m.standard, "PN-EN 338");
  EXPECT_TRUE(m.isTimber());
  EXPECT_EQ(m.strengthClass, 5);
  EXPECT_EQ(m.timberEn1194, 1);
  EXPECT_EQ(m.elasticModulus, 11000.0f);
  EXPECT_EQ(m.poissonOrShearModulus, 690.0f);  // timber keeps its shear modulus here
  EXPECT_EQ(m.unitWeight, 4.2f);
  EXPECT_EQ(m.thermalExpansion2, 5e-6f);
  EXPECT_EQ(encoded(m), b);
}

// Looks at the encoded bytes instead of the members, so both the default values and their places
// in the file are fixed. Texts are checked as length and characters: 13 at byte 81, then bytes 82
// to 94.
TEST(PropertyRecords, DefaultSteel) {
  const auto b = encoded(defaultSteelMaterial());
  EXPECT_EQ(b[0], 4);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 5), "Stal");
  EXPECT_EQ(b[81], 13);
  EXPECT_EQ(std::string(b.begin() + 82, b.begin() + 95), "PN-90/B-03200");
  EXPECT_EQ(b[123], 1);
  EXPECT_EQ(decodeF32(&b[128]), 205000.0f);
  EXPECT_EQ(decodeF32(&b[132]), 0.3f);
  EXPECT_EQ(decodeF32(&b[164]), 77.0f);
  EXPECT_EQ(decodeF32(&b[168]), 1.2e-5f);
  EXPECT_EQ(decodeF32(&b[172]), 1.2e-5f);
}

TEST(PropertyRecords, HandMadeSectionWithOutline) {
  RecordBytes<TSectionRec> b{};
  putText(&b[0], "Opis");
  b[12] = 'x';  // tail of the name field
  b[41] = 1;
  b[42] = 0x10;  // reserved
  b[43] = 1;
  encodeF64(&b[48], 53.8);
  encodeF64(&b[80], 8356.0);
  encodeF64(&b[88], 604.0);
  encodeF64(&b[120], 116.0);
  encodeF64(&b[152], -0.25);
  b[170] = 0x20;  // reserved
  // Two points are in use, at 192 and 208. The count is stored apart from the coordinates, so it
  // can disagree with the eight places available, as the damaged copy below does.
  encodeI32(&b[184], 2);
  encodeF64(&b[192], -75.0);
  encodeF64(&b[200], -150.0);
  encodeF64(&b[208], 75.0);
  encodeF64(&b[216], 150.0);

  const TSectionRec s = TSectionRec::decode(b.data());
  EXPECT_EQ(s.name, "Opis");
  EXPECT_EQ(s.hasOutline, 1);
  EXPECT_EQ(s.area, 53.8);
  EXPECT_EQ(s.inertiaY, 8356.0);
  EXPECT_EQ(s.inertiaZ, 604.0);
  EXPECT_EQ(s.perimeter, 116.0);
  EXPECT_EQ(s.outlinePointCount, 2);
  EXPECT_EQ(s.outline[0].x, -75.0);
  EXPECT_EQ(s.outline[1].y, 150.0);
  EXPECT_EQ(s.usableOutlinePoints(), 2);
  // Needs both the flag at 43 and the slope: -0.25 is steep enough because its size counts, not
  // its sign.
  EXPECT_TRUE(s.isVarying());
  EXPECT_EQ(encoded(s), b);

  // Counts outside 0 to 8 are brought to the nearer limit, 40 to 8 and -3 to 0, so a loop over
  // usableOutlinePoints() stays inside the outline array. The stored count itself is not a fit
  // loop bound.
  TSectionRec damaged = s;
  damaged.outlinePointCount = 40;
  EXPECT_EQ(damaged.usableOutlinePoints(), 8);
  damaged.outlinePointCount = -3;
  EXPECT_EQ(damaged.usableOutlinePoints(), 0);
}

TEST(PropertyRecords, VaryingSectionNeedsASlopeOfAtLeastOneTenth) {
  struct Case {
    std::uint8_t flag;
    double slope;
    bool varying;
  };
  // The limit is inclusive and applies to both signs: 0.1 and -0.1 pass, 0.099 does not. The last
  // row shows that even a slope of 5.0 does nothing without the flag.
  for (const Case& c : {Case{1, 0.1, true}, Case{1, -0.1, true}, Case{1, 0.099, false}, Case{1, -0.05, false},
                        Case{0, 5.0, false}}) {
    TSectionRec s;
    s.varying = c.flag;
    s.slope = c.slope;
    // The flag is converted to int because a std::uint8_t would be printed as a character.
    EXPECT_EQ(s.isVarying(), c.varying) << int(c.flag) << " " << c.slope;
  }
}

TEST(PropertyRecords, HandMadeHingeTypeAndEndZone) {
  RecordBytes<THingeTypeRec> h{};
  h[0] = 7;
  h[2] = 0x42;  // reserved
  encodeF32(&h[4], 0.05f);
  encodeF32(&h[8], 1.0f);
  // The second of six floats, 36 + 4 = 40, and below it the fifth release byte, 60 + 4 = 64.
  encodeF32(&h[40], 12.5f);
  h[64] = 1;
  h[67] = 0x43;  // reserved
  const THingeTypeRec t = THingeTypeRec::decode(h.data());
  EXPECT_EQ(t.hingeKind, static_cast<std::uint8_t>(HingeKind::Defined));
  EXPECT_EQ(t.distance, 0.05f);
  EXPECT_EQ(t.stiffnessMultiplier, 1.0f);
  EXPECT_EQ(t.capacities[1], 12.5f);
  // The outer parentheses keep the macro from splitting the argument at the commas.
  EXPECT_EQ(t.releases, (std::array<std::uint8_t, 6>{0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(encoded(t), h);

  RecordBytes<TBarEndRec> e{};
  encodeF64(&e[8], 2.0);
  encodeF64(&e[16], 0.5);
  const TBarEndRec zone = TBarEndRec::decode(e.data());
  EXPECT_EQ(zone.length, 0.0);
  // A stored length of 0 acts as 0.1, but only through this accessor: length stays 0.0 and the
  // record encodes to the same bytes.
  EXPECT_EQ(zone.effectiveLength(), 0.1);
  EXPECT_EQ(zone.multiplierY, 2.0);
  EXPECT_EQ(zone.multiplierZ, 0.5);
  EXPECT_EQ(encoded(zone), e);
}

TEST(HingeTypes, AnEqualTypeIsAppendedOnce) {
  TempFolder dir;
  TypedFile<THingeTypeRec> tyg(dir / "A.TYG");
  THingeTypeRec ball;
  ball.hingeKind = static_cast<std::uint8_t>(HingeKind::Ball);
  ball.releases = {0, 0, 0, 1, 1, 1};
  THingeTypeRec beam;
  beam.hingeKind = static_cast<std::uint8_t>(HingeKind::Beam);
  beam.releases = {0, 0, 0, 0, 1, 0};
  // Differs from ball in the distance alone, which is enough to make it a separate type, number 3.
  THingeTypeRec farBall = ball;
  farBall.distance = 0.2f;

  EXPECT_EQ(*findOrAppendHingeType(tyg, ball), 1);
  EXPECT_EQ(*findOrAppendHingeType(tyg, beam), 2);
  EXPECT_EQ(*findOrAppendHingeType(tyg, ball), 1);
  EXPECT_EQ(*findOrAppendHingeType(tyg, farBall), 3);
  // A stored record whose reserved bytes differ is still the same type.
  THingeTypeRec stored = ball;
  // Byte 20 lies in the gap between 12 and 35, so the comparison of types must ignore it.
  stored.raw[20] = 9;
  // File positions count from 0 while type numbers count from 1, so position 0 holds type 1.
  ASSERT_TRUE(tyg.write(0, stored).isOk());
  EXPECT_EQ(*findOrAppendHingeType(tyg, ball), 1);
  EXPECT_EQ(*tyg.count(), 3u);
}

TEST(HingeTypes, AHundredthTypeIsRefusedBecauseEndCode100IsNoHinge) {
  TempFolder dir;
  TypedFile<THingeTypeRec> tyg(dir / "A.TYG");
  std::vector<THingeTypeRec> types(99);
  // Distances 0 to 98 make the 99 types distinct; with equal ones the lookup of the last could
  // stop at an earlier number.
  for (std::size_t i = 0; i < types.size(); ++i) types[i].distance = static_cast<float>(i);
  ASSERT_TRUE(tyg.rewrite(types).isOk());
  // A full file must still answer for a type it already holds. The refusal below concerns a new
  // type, and the count of 99 shows that it leaves the file unextended.
  EXPECT_EQ(*findOrAppendHingeType(tyg, types[98]), 99);
  THingeTypeRec another;
  another.distance = 500;
  const auto refused = findOrAppendHingeType(tyg, another);
  EXPECT_FALSE(refused.isOk());
  EXPECT_EQ(*tyg.count(), 99u);
}

}  // namespace
}  // namespace tarvo
