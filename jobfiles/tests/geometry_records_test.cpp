/*
 * Tests the geometry records at three levels: their byte layout, the rules for changing bars, and
 * the writing of whole files. Layout tests combine offset tables, round trips of arbitrary bytes
 * and hand-filled buffers in which reserved bytes are set on purpose. The bar rules cover hiding,
 * end codes, cables, section references and default axis codes, all on records in memory. The file
 * tests write into a temporary folder and read back, to see which records are dropped and when the
 * file disappears.
 */
#include "jobfiles/geometry_records.h"

#include <gtest/gtest.h>

#include <limits>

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

// Offsets and sizes written down from the file layouts, independently of the
// codecs.
TEST(GeometryRecords, EveryFieldLiesAtItsOffset) {
  expectFieldsAtOffsets<TNodeRec>({TARVO_FIELD(TNodeRec, x, 0, 8), TARVO_FIELD(TNodeRec, y, 8, 8),
                                   TARVO_FIELD(TNodeRec, z, 16, 8)});
  expectFieldsAtOffsets<TDirectionPointRec>({TARVO_FIELD(TDirectionPointRec, x, 0, 8),
                                             TARVO_FIELD(TDirectionPointRec, y, 8, 8),
                                             TARVO_FIELD(TDirectionPointRec, z, 16, 8)});
  // Bytes 19, 35, 38 and 39 are missing from the table because they are reserved; the hand-made
  // bar below fills them to show that they are preserved.
  expectFieldsAtOffsets<TBarRec>({
      TARVO_FIELD(TBarRec, firstNode, 0, 4),       TARVO_FIELD(TBarRec, secondNode, 4, 4),
      TARVO_FIELD(TBarRec, directionPoint, 8, 4),  TARVO_FIELD(TBarRec, quarterTurns, 12, 1),
      TARVO_FIELD(TBarRec, material, 13, 1),       TARVO_FIELD(TBarRec, secondMaterial, 14, 1),
      TARVO_FIELD(TBarRec, section, 15, 1),        TARVO_FIELD(TBarRec, secondSection, 16, 1),
      TARVO_FIELD(TBarRec, firstEndCode, 17, 1),   TARVO_FIELD(TBarRec, secondEndCode, 18, 1),
      TARVO_FIELD(TBarRec, taperPoint, 20, 4),     TARVO_FIELD(TBarRec, memberFirstBar, 24, 2),
      TARVO_FIELD(TBarRec, memberLastBar, 26, 2),  TARVO_FIELD(TBarRec, designLengthOrLimit, 28, 4),
      TARVO_FIELD(TBarRec, sourceBar, 32, 2),      TARVO_FIELD(TBarRec, group, 34, 1),
      TARVO_FIELD(TBarRec, axisCode, 36, 1),       TARVO_FIELD(TBarRec, kind, 37, 1),
  });
  expectFieldsAtOffsets<TNodalSystemRec>({
      TARVO_FIELD(TNodalSystemRec, node, 0, 4),
      TARVO_FIELD(TNodalSystemRec, kind, 4, 1),
      TARVO_FIELD(TNodalSystemRec, axisPoint, 8, 24),
      TARVO_FIELD(TNodalSystemRec, planePoint, 32, 24),
      TARVO_FIELD(TNodalSystemRec, angleX, 56, 4),
      TARVO_FIELD(TNodalSystemRec, angleY, 60, 4),
      TARVO_FIELD(TNodalSystemRec, angleZ, 64, 4),
  });
  expectFieldsAtOffsets<TImperfectionRec>({
      TARVO_FIELD(TImperfectionRec, vector, 0, 1),
      TARVO_FIELD(TImperfectionRec, inclination, 1, 1),
      TARVO_FIELD(TImperfectionRec, bow, 2, 1),
      TARVO_FIELD(TImperfectionRec, eccentricity, 3, 1),
      TARVO_FIELD(TImperfectionRec, axes, 4, 1),
      TARVO_FIELD(TImperfectionRec, node, 8, 4),
      TARVO_FIELD(TImperfectionRec, entered, 24, 24),
      TARVO_FIELD(TImperfectionRec, displacement, 48, 24),
  });
  // The width of 81 is a length byte plus 80 characters. The sample contains a letter outside
  // ASCII, so the conversion to the file's code page is exercised together with the offset.
  expectFieldsAtOffsets<TElementGroupRec>({TARVO_TEXT(TElementGroupRec, name, 0, 81, "Słupy")});
  expectFieldsAtOffsets<TAxisLevelRec>({
      TARVO_FIELD(TAxisLevelRec, axis, 0, 1),
      TARVO_FIELD(TAxisLevelRec, minimum, 8, 8),
      TARVO_FIELD(TAxisLevelRec, maximum, 16, 8),
      TARVO_TEXT(TAxisLevelRec, description, 24, 21, "Oś A"),
  });
  expectFieldsAtOffsets<TCadSegmentRec>({TARVO_FIELD(TCadSegmentRec, x1, 0, 8), TARVO_FIELD(TCadSegmentRec, y1, 8, 8),
                                         TARVO_FIELD(TCadSegmentRec, x2, 16, 8),
                                         TARVO_FIELD(TCadSegmentRec, y2, 24, 8)});
}

// Bytes that belong to no field must come back unchanged as well, otherwise saving a job would
// lose data this code does not interpret.
TEST(GeometryRecords, AnyBytesRoundTripAndNewRecordsAreZero) {
  expectAnyBytesRoundTrip<TNodeRec>();
  expectAnyBytesRoundTrip<TDirectionPointRec>();
  expectAnyBytesRoundTrip<TBarRec>();
  expectAnyBytesRoundTrip<TNodalSystemRec>();
  expectAnyBytesRoundTrip<TImperfectionRec>();
  expectAnyBytesRoundTrip<TElementGroupRec>();
  expectAnyBytesRoundTrip<TAxisLevelRec>();
  expectAnyBytesRoundTrip<TCadSegmentRec>();
}

// Sets fields and reserved bytes to distinct nonzero values where possible, then requires the
// encoded record to equal the input. Bytes 14 and 32-33 stay zero, which is why secondMaterial
// reads 0.
TEST(GeometryRecords, HandMadeBarRecordDecodesAndRoundTrips) {
  RecordBytes<TBarRec> b{};
  // The sign of the first node carries the hidden state: -7 means node 7 of a hidden bar, so code
  // needing the node must use firstNodeNumber() rather than the field.
  encodeI32(&b[0], -7);
  encodeI32(&b[4], 3);
  encodeI32(&b[8], 2);
  b[12] = 1;
  b[13] = 2;
  b[15] = 5;
  b[16] = 6;
  b[17] = 3;
  b[18] = 101;
  b[19] = 0xAB;  // reserved
  encodeI32(&b[20], 4);
  encodeI16(&b[24], 10);
  encodeI16(&b[26], 12);
  encodeF32(&b[28], 3.5f);
  b[34] = 7;
  b[35] = 0xCD;  // reserved
  b[36] = 3;
  b[37] = 1;
  b[38] = 0xEE;  // reserved
  b[39] = 0xFF;

  TBarRec bar = TBarRec::decode(b.data());
  EXPECT_EQ(bar.firstNode, -7);
  EXPECT_TRUE(bar.isHidden());
  EXPECT_FALSE(bar.isActive());
  EXPECT_EQ(bar.firstNodeNumber(), 7);
  EXPECT_EQ(bar.secondNode, 3);
  EXPECT_EQ(bar.directionPoint, 2);
  EXPECT_EQ(bar.quarterTurns, 1);
  EXPECT_EQ(bar.material, 2);
  EXPECT_EQ(bar.secondMaterial, 0);
  EXPECT_EQ(bar.section, 5);
  EXPECT_EQ(bar.secondSection, 6);
  EXPECT_EQ(bar.taperPoint, 4);
  EXPECT_EQ(bar.memberFirstBar, 10);
  EXPECT_EQ(bar.memberLastBar, 12);
  EXPECT_EQ(bar.designLengthOrLimit, 3.5f);
  EXPECT_EQ(bar.group, 7);
  EXPECT_EQ(bar.axisCode, 3);
  EXPECT_EQ(bar.kind, 1);
  // End codes share one byte between two meanings: 3 is hinge 3, while 101 is end zone 101 - 100 =
  // 1.
  const BarEnd first = decodeBarEnd(bar.firstEndCode);
  EXPECT_EQ(first.kind, BarEnd::Kind::Hinge);
  EXPECT_EQ(first.number, 3);
  const BarEnd second = decodeBarEnd(bar.secondEndCode);
  EXPECT_EQ(second.kind, BarEnd::Kind::EndZone);
  EXPECT_EQ(second.number, 1);  // .KON record 1
  EXPECT_EQ(encoded(bar), b);

  // Restoring may change only the sign in bytes 0-3. Everything from byte 4 on, reserved bytes
  // included, is compared with the original.
  bar.restore();
  const auto restored = encoded(bar);
  EXPECT_EQ(decodeI32(&restored[0]), 7);
  EXPECT_TRUE(std::equal(restored.begin() + 4, restored.end(), b.begin() + 4));
}

TEST(GeometryRecords, HandMadePointSystemImperfectionAxisAndUnderlay) {
  RecordBytes<TNodalSystemRec> s{};
  encodeI32(&s[0], 9);
  s[4] = 3;
  s[5] = 0x11;  // reserved
  encodeF64(&s[8], 1.5);
  // Byte 48 is the third coordinate of planePoint: 32 + 2 * 8.
  encodeF64(&s[48], -2.0);
  encodeF32(&s[60], 30.0f);
  s[71] = 0x22;  // reserved
  const TNodalSystemRec sys = TNodalSystemRec::decode(s.data());
  EXPECT_EQ(sys.node, 9);
  EXPECT_EQ(sys.kind, static_cast<std::uint8_t>(NodalSystemKind::Rotated));
  EXPECT_EQ(sys.axisPoint[0], 1.5);
  EXPECT_EQ(sys.planePoint[2], -2.0);
  EXPECT_EQ(sys.angleY, 30.0f);
  EXPECT_EQ(encoded(sys), s);

  RecordBytes<TImperfectionRec> m{};
  // The kind is held as separate flag bytes, not as a number; setting byte 2 alone makes it a bow.
  m[2] = 1;
  m[4] = 2;
  encodeI32(&m[8], 14);
  m[12] = 0x33;  // reserved
  // Offset 32 is entered[1] (24 + 8) and 64 is displacement[2] (48 + 16), so the two vectors and
  // their component order are told apart.
  encodeF64(&m[32], 0.02);
  encodeF64(&m[64], -0.005);
  const TImperfectionRec imp = TImperfectionRec::decode(m.data());
  EXPECT_EQ(imp.imperfectionKind(), ImperfectionKind::Bow);
  EXPECT_EQ(imp.axes, 2);
  EXPECT_EQ(imp.node, 14);
  EXPECT_EQ(imp.entered[1], 0.02);
  EXPECT_EQ(imp.displacement[2], -0.005);
  EXPECT_EQ(encoded(imp), m);

  RecordBytes<TAxisLevelRec> a{};
  a[0] = 2;
  encodeF64(&a[8], -1.0);
  encodeF64(&a[16], 12.5);
  // A length of 3 ends the text at byte 27. The 'x' at byte 30 must not appear in the description,
  // yet must still be there after encoding an unchanged record.
  a[24] = 3;
  a[25] = 'O';
  a[26] = 0x9C;  // cp1250 'ś'
  a[27] = 'A';
  a[30] = 'x';  // left behind by a longer description
  a[46] = 0x44;  // reserved
  const TAxisLevelRec axis = TAxisLevelRec::decode(a.data());
  EXPECT_EQ(axis.axis, 2);
  EXPECT_EQ(axis.minimum, -1.0);
  EXPECT_EQ(axis.maximum, 12.5);
  EXPECT_EQ(axis.description, "OśA");
  EXPECT_EQ(encoded(axis), a);

  RecordBytes<TCadSegmentRec> c{};
  encodeF64(&c[0], 1);
  encodeF64(&c[8], 2);
  encodeF64(&c[16], 3);
  encodeF64(&c[24], 4);
  const TCadSegmentRec seg = TCadSegmentRec::decode(c.data());
  // Folds four checks into one number: 1 + 20 + 300 + 4000 = 4321. Any two coordinates swapped
  // would change the digits.
  EXPECT_EQ(seg.x1 + seg.y1 * 10 + seg.x2 * 100 + seg.y2 * 1000, 4321.0);
  EXPECT_EQ(encoded(seg), c);
}

// The boundary case of the text field: 80 characters plus the length byte occupy all 81 bytes,
// with no terminator. Longer names are cut without an error, so 90 characters come back as 80.
TEST(GeometryRecords, GroupNameOfEightyCharactersFillsTheRecord) {
  TElementGroupRec g;
  g.name = std::string(80, 'g');
  const auto bytes = encoded(g);
  EXPECT_EQ(bytes[0], 80);
  for (std::size_t i = 1; i < 81; ++i) EXPECT_EQ(bytes[i], 'g') << i;
  g.name = std::string(90, 'h');  // cut to the field
  EXPECT_EQ(TElementGroupRec::decode(encoded(g).data()).name, std::string(80, 'h'));
}

TEST(BarRules, HidingAndRestoringKeepTheNode) {
  TBarRec bar;
  bar.firstNode = 7;
  bar.secondNode = 2;
  bar.hide();
  EXPECT_EQ(bar.firstNode, -7);
  bar.hide();
  EXPECT_EQ(bar.firstNode, -7);  // hiding twice changes nothing
  bar.restore();
  EXPECT_EQ(bar.firstNode, 7);
  EXPECT_TRUE(bar.isActive());
  // Node 0 is a third state, neither active nor hidden, so !isActive() must not be taken to mean
  // hidden.
  bar.firstNode = 0;
  EXPECT_FALSE(bar.isActive());
  EXPECT_FALSE(bar.isHidden());
  // The smallest 32-bit integer has no positive counterpart, and negating it would overflow. The
  // number is therefore reported as 0 and restore() leaves the field untouched.
  bar.firstNode = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(bar.firstNodeNumber(), 0);
  bar.restore();
  EXPECT_EQ(bar.firstNode, std::numeric_limits<std::int32_t>::min());
}

// Walks the edges of the code ranges: 0 is rigid, 1-99 are hinges, 100 is invalid and 101-255 are
// end zones numbered from 1. In the other direction a number outside its range yields 0, the rigid
// code.
TEST(BarRules, EndCodes) {
  struct Case {
    std::uint8_t code;
    BarEnd::Kind kind;
    int number;
  };
  for (const Case& c : {Case{0, BarEnd::Kind::Rigid, 0}, Case{1, BarEnd::Kind::Hinge, 1},
                        Case{99, BarEnd::Kind::Hinge, 99}, Case{100, BarEnd::Kind::Invalid, 0},
                        Case{101, BarEnd::Kind::EndZone, 1}, Case{255, BarEnd::Kind::EndZone, 155}}) {
    const BarEnd end = decodeBarEnd(c.code);
    EXPECT_EQ(end.kind, c.kind) << int(c.code);
    EXPECT_EQ(end.number, c.number) << int(c.code);
  }
  EXPECT_EQ(hingeEndCode(1), 1);
  EXPECT_EQ(hingeEndCode(99), 99);
  EXPECT_EQ(hingeEndCode(100), 0);  // would read as an end zone
  EXPECT_EQ(endZoneEndCode(1), 101);
  EXPECT_EQ(endZoneEndCode(155), 255);
  EXPECT_EQ(endZoneEndCode(0), 0);  // code 100 is never written
  // 156 + 100 = 256 does not fit in a byte, so 155 is the highest end zone.
  EXPECT_EQ(endZoneEndCode(156), 0);
}

// designLengthOrLimit holds a buckling length for an ordinary bar and a limit force for a limited
// cable. Each change of kind must overwrite or clear it, or 150 entered as a force would later be
// read as a length.
TEST(BarRules, CablesLoseHingesAndOrdinaryBarsLoseTheLimitForce) {
  TBarRec bar;
  bar.firstEndCode = 2;
  bar.secondEndCode = 103;
  bar.designLengthOrLimit = 6.0f;  // a buckling length
  bar.makeCable(BarKind::CableLimited, 150.0f);
  EXPECT_EQ(bar.kind, 3);
  EXPECT_EQ(bar.firstEndCode, 0);
  EXPECT_EQ(bar.secondEndCode, 0);
  EXPECT_EQ(bar.designLengthOrLimit, 150.0f);
  EXPECT_TRUE(bar.isCable());
  bar.makeOrdinary();
  EXPECT_EQ(bar.kind, 0);
  EXPECT_EQ(bar.designLengthOrLimit, 0.0f);

  bar.designLengthOrLimit = 6.0f;
  // Without a limit argument the old 6.0 must become 0 instead of surviving as a force.
  bar.makeCable(BarKind::CableEuler);
  EXPECT_EQ(bar.kind, 2);
  EXPECT_EQ(bar.designLengthOrLimit, 0.0f);
  bar.makeCable(BarKind::Ordinary);  // not a cable kind: ignored
  EXPECT_EQ(bar.kind, 2);
}

// Separates two operations: clearing second sections leaves the main section and taper point
// alone, while clearing section references also resets the member range and the design length.
// Material and group do not depend on sections and stay. Two bars are used so that stopping after
// the first one would be noticed.
TEST(BarRules, DeletingSectionsClearsTheirReferences) {
  TBarRec bar;
  bar.material = 1;
  bar.section = 2;
  bar.secondSection = 3;
  bar.taperPoint = 1;
  bar.memberFirstBar = 4;
  bar.memberLastBar = 5;
  bar.designLengthOrLimit = 2.5f;
  bar.group = 6;
  std::vector<TBarRec> bars{bar, bar};

  clearSecondSections(bars);
  EXPECT_EQ(bars[1].secondSection, 0);
  EXPECT_EQ(bars[1].section, 2);
  EXPECT_EQ(bars[1].taperPoint, 1);

  clearSectionReferences(bars);
  for (const TBarRec& b : bars) {
    EXPECT_EQ(b.section, 0);
    EXPECT_EQ(b.taperPoint, 0);
    EXPECT_EQ(b.memberFirstBar, 0);
    EXPECT_EQ(b.memberLastBar, 0);
    EXPECT_EQ(b.designLengthOrLimit, 0.0f);
    EXPECT_EQ(b.material, 1);
    EXPECT_EQ(b.group, 6);
  }
}

// A plane frame bar counts as vertical, code 1, while its ends differ in x by less than 0.001:
// 0.0005 passes, 0.001 already gives 3. A beam gets 2, and a grillage gets 3 even for the raised
// node. Space frames and plane trusses have no default and return nullopt.
TEST(BarRules, DefaultAxisCodesOfPlaneModels) {
  const TNodeRec base{0, 0, 0};
  const TNodeRec above{0.0005, 0, 3};
  const TNodeRec aside{4, 0, 0};
  struct Case {
    ModelKind kind;
    TNodeRec second;
    std::optional<std::uint8_t> code;
  };
  for (const Case& c : {Case{ModelKind::StraightBeam, aside, 2}, Case{ModelKind::PlaneFrame, above, 1},
                        Case{ModelKind::PlaneFrame, aside, 3}, Case{ModelKind::PlaneFrame, {0.001, 0, 3}, 3},
                        Case{ModelKind::Grillage, above, 3}, Case{ModelKind::SpaceFrame, aside, std::nullopt},
                        Case{ModelKind::PlaneTruss, aside, std::nullopt}})
    EXPECT_EQ(defaultPlaneAxisCode(c.kind, base, c.second), c.code) << int(c.kind) << " " << c.second.x;
}

TEST(GeometryFiles, NodalSystemsLastRecordWinsAndDeletedEntriesAreNotWritten) {
  TempFolder dir;
  TypedFile<TNodalSystemRec> kiw(dir / "A.KIW");
  TNodalSystemRec a;
  a.node = 3;
  a.kind = 1;
  a.axisPoint = {1, 0, 0};
  TNodalSystemRec b = a;
  b.kind = 3;
  b.angleZ = 45;
  TNodalSystemRec gone = a;
  gone.node = 5;
  gone.kind = 0;

  // Kind 0 marks a deleted entry and is filtered out on writing. Both records of node 3 are kept,
  // hence two records read back; the duplicate is resolved by the lookup, which returns the later
  // one with 45 degrees.
  ASSERT_TRUE(writeNodalSystems(kiw, {a, gone, b}).isOk());
  auto back = kiw.readAll();
  ASSERT_TRUE(back.isOk());
  ASSERT_EQ(back->size(), 2u);
  const TNodalSystemRec* of3 = nodalSystemOfNode(*back, 3);
  ASSERT_NE(of3, nullptr);
  EXPECT_EQ(of3->angleZ, 45.0f);
  EXPECT_EQ(nodalSystemOfNode(*back, 5), nullptr);

  // With nothing left after filtering, the existing file is removed instead of being left empty.
  ASSERT_TRUE(writeNodalSystems(kiw, {gone}).isOk());
  EXPECT_FALSE(kiw.exists());
}

TEST(GeometryFiles, ImperfectionsOfNoNodeAreDroppedAndAnEmptyFileIsDeleted) {
  TempFolder dir;
  TypedFile<TImperfectionRec> imp(dir / "A.IMP");
  TImperfectionRec kept;
  kept.node = 4;
  kept.setImperfectionKind(ImperfectionKind::Eccentricity);
  kept.entered = {0, 0, 0.01};
  TImperfectionRec dropped = kept;
  dropped.node = 0;
  TImperfectionRec negative = kept;
  negative.node = -2;

  // Only positive node numbers are written, so both 0 and -2 are dropped and one record remains.
  ASSERT_TRUE(writeImperfections(imp, {dropped, kept, negative}).isOk());
  auto back = imp.readAll();
  ASSERT_TRUE(back.isOk());
  ASSERT_EQ(back->size(), 1u);
  EXPECT_EQ((*back)[0].node, 4);
  EXPECT_EQ((*back)[0].imperfectionKind(), ImperfectionKind::Eccentricity);
  // Exactly one of the four kind flags may be set; a sum of 1 also rules out a leftover from
  // another kind.
  EXPECT_EQ((*back)[0].vector + (*back)[0].inclination + (*back)[0].bow + (*back)[0].eccentricity, 1);

  ASSERT_TRUE(writeImperfections(imp, {dropped}).isOk());
  EXPECT_FALSE(imp.exists());
}

}  // namespace
}  // namespace tarvo
