/*
 * Checks the layout of the load scheme record and two rules built on it: what makes a scheme count
 * as holding loads, and which fields move when load content is put into another scheme's record.
 * The layout is tested first with literal offsets and then with a hand-made buffer read through
 * the accessors. The last two tests work on default-constructed records without bytes, and so
 * depend on a new record holding no loads, which the first row of the case table confirms.
 */
#include "jobfiles/load_scheme_record.h"

#include <gtest/gtest.h>

#include "tests/support/record_layout_check.h"
#include "platform/core/byte_codec.h"

namespace tarvo {
namespace {

using test::encoded;
using test::expectAnyBytesRoundTrip;
using test::expectFieldsAtOffsets;
using test::FieldCase;
using test::RecordBytes;

TEST(LoadSchemeRecord, EveryFieldLiesAtItsOffset) {
  // Gaps lie at 4 to 7 and 49 to 51. From 152 on the fields are packed without alignment: 152 + 1
  // = 153, 153 + 4 = 157, 157 + 51 = 208, then two more single bytes.
  expectFieldsAtOffsets<TLoadSchemeRec>({
      TARVO_FIELD(TLoadSchemeRec, group, 0, 4),
      TARVO_TEXT(TLoadSchemeRec, name, 8, 41, "Ciężar własny"),
      TARVO_FIELD(TLoadSchemeRec, gravity, 52, 12),
      TARVO_FIELD(TLoadSchemeRec, rotationSpeed, 64, 4),
      TARVO_FIELD(TLoadSchemeRec, angularAcceleration, 68, 4),
      TARVO_FIELD(TLoadSchemeRec, rotationMaxElementLength, 72, 4),
      TARVO_FIELD(TLoadSchemeRec, rotationAxisPointCount, 76, 4),
      TARVO_FIELD(TLoadSchemeRec, rotationAxisPoint1, 80, 24),
      TARVO_FIELD(TLoadSchemeRec, rotationAxisPoint2, 104, 24),
      TARVO_FIELD(TLoadSchemeRec, loadKinds, 128, 12),
      TARVO_FIELD(TLoadSchemeRec, plusFactor, 140, 4),
      TARVO_FIELD(TLoadSchemeRec, minusFactor, 144, 4),
      TARVO_FIELD(TLoadSchemeRec, participationMultiplier, 148, 4),
      TARVO_FIELD(TLoadSchemeRec, attribute, 152, 1),
      TARVO_FIELD(TLoadSchemeRec, exclusionGroups, 153, 4),
      TARVO_TEXT(TLoadSchemeRec, leaders, 157, 51, "1-3,5"),
      TARVO_FIELD(TLoadSchemeRec, followsAllLeaders, 208, 1),
      TARVO_FIELD(TLoadSchemeRec, addMassWeight, 209, 1),
      TARVO_FIELD(TLoadSchemeRec, forcesFromFile, 210, 1),
  });
  expectAnyBytesRoundTrip<TLoadSchemeRec>();
}

TEST(LoadSchemeRecord, HandMadeRecordDecodesAndRoundTrips) {
  RecordBytes<TLoadSchemeRec> b;
  b.fill(0xC3);  // reserved bytes and string tails
  encodeI32(&b[0], 2);
  const std::uint8_t name[] = {5, 'W', 'i', 'a', 't', 'r'};
  std::copy(std::begin(name), std::end(name), &b[8]);
  encodeF32(&b[52], 0.0f);
  encodeF32(&b[56], 0.0f);
  encodeF32(&b[60], -1.0f);
  encodeF32(&b[64], 0.0f);
  encodeF32(&b[68], 0.0f);
  // Clears the marker from all twelve load-kind flags first, so that only the two set next are
  // nonzero. Flag index is offset minus 128: 129 is flag 1 and 139 is flag 11, the last.
  for (int i = 0; i < 12; ++i) b[128 + i] = 0;
  b[129] = 1;  // concentrated forces
  b[139] = 1;  // initial displacements
  encodeF32(&b[140], 1.5f);
  encodeF32(&b[144], 0.9f);
  encodeF32(&b[148], 1.0f);
  // The decoded attribute is compared with the plain number 4 below, which fixes the stored value
  // of this enumerator.
  b[152] = static_cast<std::uint8_t>(SchemeAttribute::Dependent);
  const std::uint8_t leaders[] = {5, '1', '-', '3', ',', '5'};
  std::copy(std::begin(leaders), std::end(leaders), &b[157]);
  b[208] = 1;
  b[209] = 0;
  b[210] = 0;

  TLoadSchemeRec r = TLoadSchemeRec::decode(b.data());
  EXPECT_EQ(r.group, 2);
  EXPECT_EQ(r.name, "Wiatr");
  EXPECT_FLOAT_EQ(r.gravity[2], -1.0f);
  EXPECT_TRUE(r.hasLoadKind(LoadKind::NodalForces));
  EXPECT_TRUE(r.hasLoadKind(LoadKind::InitialDisplacements));
  EXPECT_FALSE(r.hasLoadKind(LoadKind::MovingForces));
  EXPECT_FLOAT_EQ(r.plusFactor, 1.5f);
  EXPECT_FLOAT_EQ(r.minusFactor, 0.9f);
  EXPECT_EQ(r.attribute, 4);
  EXPECT_EQ(r.leaders, "1-3,5");
  EXPECT_EQ(r.followsAllLeaders, 1);
  EXPECT_EQ(encoded(r), b);

  r.setLoadKind(LoadKind::NodalForces, false);
  const auto changed = encoded(r);
  // A byte may differ only if it is byte 129, and that one must differ, going from 1 to 0. So
  // clearing a flag leaves the other flags, the reserved bytes and the string tails alone; the
  // index is printed on failure.
  for (std::size_t i = 0; i < TLoadSchemeRec::kSize; ++i) EXPECT_EQ(changed[i] != b[i], i == 129) << i;
}

TEST(LoadSchemeRecord, WhatCountsAsHoldingLoads) {
  // The setters are plain function pointers, so the lambdas in the table cannot capture anything.
  struct Case {
    const char* what;
    void (*set)(TLoadSchemeRec&);
    bool holds;
  };
  // Each row expected to hold loads sets a single thing, so a condition dropped from
  // holdsAnything() fails under its own label. The factors and the name alone must not count.
  const Case cases[] = {
      {"nothing", [](TLoadSchemeRec&) {}, false},
      {"factors and a name only", [](TLoadSchemeRec& r) { r.plusFactor = 1.2f; r.name = "Śnieg"; }, false},
      {"gravity only", [](TLoadSchemeRec& r) { r.gravity[1] = -1; }, true},
      {"rotation speed", [](TLoadSchemeRec& r) { r.rotationSpeed = 50; }, true},
      {"angular acceleration", [](TLoadSchemeRec& r) { r.angularAcceleration = 2; }, true},
      {"a load-kind flag", [](TLoadSchemeRec& r) { r.setLoadKind(LoadKind::Tensioning, true); }, true},
      {"forces from a file", [](TLoadSchemeRec& r) { r.forcesFromFile = 1; }, true},
      {"weight of the masses", [](TLoadSchemeRec& r) { r.addMassWeight = 1; }, true},
  };
  for (const Case& c : cases) {
    // A fresh record per row keeps one row's setting from making the next row pass.
    TLoadSchemeRec r;
    c.set(r);
    EXPECT_EQ(r.holdsAnything(), c.holds) << c.what;
  }
}

TEST(LoadSchemeRecord, LoadContentMovesIntoAnotherSetsRecord) {
  TLoadSchemeRec set;
  set.name = "Wariant B";
  set.plusFactor = 1.35f;
  set.attribute = 3;
  set.exclusionGroups = {2, 0, 0, 0};
  TLoadSchemeRec loads;
  loads.name = "Wiatr";
  loads.plusFactor = 1.5f;
  loads.gravity = {0, 0, -1};
  loads.setLoadKind(LoadKind::NodalForces, true);
  loads.forcesFromFile = 1;

  const TLoadSchemeRec r = withLoadContentOf(set, loads);
  EXPECT_EQ(r.name, "Wariant B");
  EXPECT_FLOAT_EQ(r.plusFactor, 1.35f);
  EXPECT_EQ(r.attribute, 3);
  EXPECT_EQ(r.exclusionGroups[0], 2);
  EXPECT_FLOAT_EQ(r.gravity[2], -1.0f);
  EXPECT_TRUE(r.hasLoadKind(LoadKind::NodalForces));
  EXPECT_EQ(r.forcesFromFile, 1);
}

}  // namespace
}  // namespace tarvo
