/*
 * Pins the byte layout of the support, constraint and subsoil records and checks the rules for
 * editing their lists. The layout tests compare fields with literal offsets; the hand-made tests
 * set single bytes, decode them, and encode the result again to show that reserved bytes survive.
 * The remaining tests cover sharing of equal support types, one support per node and one subsoil
 * element per bar.
 */
#include "jobfiles/support_records.h"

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

TEST(SupportRecords, EveryFieldLiesAtItsOffset) {
  using P = TSupportRec;
  // The entries give the record, the member, its offset and its size in bytes. Bytes 23, 34 and 35
  // belong to no field and are therefore not listed.
  expectFieldsAtOffsets<P>({
      TARVO_FIELD(P, node, 0, 4), TARVO_FIELD(P, referenceNodes, 4, 16), TARVO_FIELD(P, supportType, 20, 1),
      TARVO_FIELD(P, secondSupportType, 21, 1), TARVO_FIELD(P, turned, 22, 1), TARVO_FIELD(P, angle, 24, 4),
      TARVO_FIELD(P, fixed, 28, 6),
  });
  using T = TSupportTypeRec;
  // The description takes 41 bytes, a length byte and up to 40 characters, so the next field
  // follows directly at 41.
  expectFieldsAtOffsets<T>({
      TARVO_TEXT(T, description, 0, 41, "Podatna 1/2/3"), TARVO_FIELD(T, supportKind, 41, 1),
      TARVO_FIELD(T, fixed, 42, 6),                       TARVO_FIELD(T, translationStiffness, 48, 12),
      TARVO_FIELD(T, rotationStiffness, 60, 12),          TARVO_FIELD(T, columnKind, 115, 1),
      TARVO_FIELD(T, value1, 128, 8),                     TARVO_FIELD(T, value2, 136, 8),
      TARVO_FIELD(T, value3, 144, 8),                     TARVO_FIELD(T, beddingModulus, 152, 8),
      TARVO_FIELD(T, blockDimensions, 160, 24),
  });
  using N = TNonlinearSupportRec;
  // The six components are blocks of 24 bytes from offset 8, so component 5 starts at 8 + 24 * 5 =
  // 128 and its last field lies at 148. The first block is checked in full, the others by their
  // stride.
  expectFieldsAtOffsets<N>({
      TARVO_FIELD(N, node, 0, 4),                       TARVO_FIELD(N, active, 4, 1),
      TARVO_FIELD(N, components[0].active, 8, 1),       TARVO_FIELD(N, components[0].oneSided, 9, 1),
      TARVO_FIELD(N, components[0].limited, 10, 1),     TARVO_FIELD(N, components[0].gap, 11, 1),
      TARVO_FIELD(N, components[0].threshold, 12, 4),   TARVO_FIELD(N, components[0].upperLimit, 16, 4),
      TARVO_FIELD(N, components[0].lowerLimit, 20, 4),  TARVO_FIELD(N, components[0].gapStart, 24, 4),
      TARVO_FIELD(N, components[0].gapEnd, 28, 4),      TARVO_FIELD(N, components[1].active, 32, 1),
      TARVO_FIELD(N, components[5].active, 128, 1),     TARVO_FIELD(N, components[5].gapEnd, 148, 4),
      TARVO_FIELD(N, frictionKind, 152, 1),             TARVO_FIELD(N, friction, 156, 4),
  });
  // The six flags are single bytes and follow the condition number at 9 without alignment.
  expectFieldsAtOffsets<TRemovedDofRec>({TARVO_FIELD(TRemovedDofRec, node, 0, 4),
                                         TARVO_FIELD(TRemovedDofRec, referenceNode, 4, 4),
                                         TARVO_FIELD(TRemovedDofRec, conditionNumber, 8, 1),
                                         TARVO_FIELD(TRemovedDofRec, removed, 9, 6)});
  // The flags end at 14 and the six floats start at 16, which leaves two bytes that belong to no
  // field.
  expectFieldsAtOffsets<TDependentNodesRec>({TARVO_FIELD(TDependentNodesRec, nodeA, 0, 4),
                                             TARVO_FIELD(TDependentNodesRec, nodeB, 4, 4),
                                             TARVO_FIELD(TDependentNodesRec, common, 8, 6),
                                             TARVO_FIELD(TDependentNodesRec, stiffness, 16, 24)});
  using G = TSubsoilTypeRec;
  expectFieldsAtOffsets<G>({
      TARVO_TEXT(G, description, 0, 41, "Piasek"), TARVO_FIELD(G, typeNumber, 41, 1),
      TARVO_FIELD(G, tangential, 42, 1),           TARVO_FIELD(G, side, 64, 4),
      TARVO_FIELD(G, oneSided, 43, 1),             TARVO_FIELD(G, limited, 44, 1),
      TARVO_FIELD(G, bedding, 48, 4),              TARVO_FIELD(G, tangentialBedding, 52, 4),
      TARVO_FIELD(G, maxElementLength, 68, 4),     TARVO_FIELD(G, upperLimit, 72, 4),
      TARVO_FIELD(G, lowerLimit, 76, 4),           TARVO_FIELD(G, friction, 80, 4),
  });
  expectFieldsAtOffsets<TSubsoilElementRec>({TARVO_FIELD(TSubsoilElementRec, bar, 0, 4),
                                             TARVO_FIELD(TSubsoilElementRec, nodeA, 4, 4),
                                             TARVO_FIELD(TSubsoilElementRec, nodeB, 8, 4),
                                             TARVO_FIELD(TSubsoilElementRec, subsoilType, 12, 1)});
  // The doubles start at 8, so bytes 4 to 7 after the node belong to no field.
  expectFieldsAtOffsets<TSubsoilSpringRec>({TARVO_FIELD(TSubsoilSpringRec, node, 0, 4),
                                            TARVO_FIELD(TSubsoilSpringRec, stiffness, 8, 8),
                                            TARVO_FIELD(TSubsoilSpringRec, reactionRatio, 16, 8)});
}

// Covers bytes that no valid record would hold: a file read and written back must not change, even
// where its contents make no sense to this program.
TEST(SupportRecords, AnyBytesRoundTripAndNewRecordsAreZero) {
  expectAnyBytesRoundTrip<TSupportRec>();
  expectAnyBytesRoundTrip<TSupportTypeRec>();
  expectAnyBytesRoundTrip<TNonlinearSupportRec>();
  expectAnyBytesRoundTrip<TRemovedDofRec>();
  expectAnyBytesRoundTrip<TDependentNodesRec>();
  expectAnyBytesRoundTrip<TSubsoilTypeRec>();
  expectAnyBytesRoundTrip<TSubsoilElementRec>();
  expectAnyBytesRoundTrip<TSubsoilSpringRec>();
}

TEST(SupportRecords, HandMadeSupportAndElasticType) {
  // Starts zeroed, so that each byte not set below is expected back as 0 in the final comparison.
  RecordBytes<TSupportRec> p{};
  encodeI32(&p[0], 12);
  // The reference nodes start at 4, so offset 8 is the second of them, index 1.
  encodeI32(&p[8], 4);
  p[20] = 2;
  p[22] = 1;
  // A non-zero reserved byte that has to survive decoding and encoding. An encoder that cleared it
  // would change files that already exist.
  p[23] = 0x61;  // reserved
  encodeF32(&p[24], 30.0f);
  p[28] = 1;
  // 30 is 28 + 2, the third flag, so the flags read 1, 0, 1.
  p[30] = 1;
  p[35] = 0x62;  // reserved
  const TSupportRec support = TSupportRec::decode(p.data());
  EXPECT_EQ(support.node, 12);
  EXPECT_EQ(support.referenceNodes, (std::array<std::int32_t, 4>{0, 4, 0, 0}));
  EXPECT_EQ(support.supportType, 2);
  EXPECT_EQ(support.turned, 1);
  EXPECT_EQ(support.angle, 30.0f);
  EXPECT_EQ(support.fixed, (ComponentFlags{1, 0, 1, 0, 0, 0}));
  // Compares the whole record, so it also proves that the reserved bytes were carried through.
  EXPECT_EQ(encoded(support), p);

  RecordBytes<TSupportTypeRec> t{};
  const char* text = "Podatna 5";
  // Texts are stored as a length byte followed by the characters, without a terminator; here the
  // length is 9.
  t[0] = static_cast<std::uint8_t>(std::strlen(text));
  std::memcpy(&t[1], text, t[0]);
  t[41] = 2;
  t[42] = 1;
  // 48 + 4 * 2 = 56, the third translation stiffness. The next line sets 60 + 4 = 64, the second
  // rotation stiffness.
  encodeF32(&t[56], 5.0f);
  encodeF32(&t[64], 2.5f);
  t[100] = 0x63;  // reserved
  encodeF64(&t[152], 40.0);
  // 160 + 8 * 2 = 176, the third block dimension.
  encodeF64(&t[176], 1.2);
  t[190] = 0x64;  // reserved
  const TSupportTypeRec type = TSupportTypeRec::decode(t.data());
  EXPECT_EQ(type.description, "Podatna 5");
  EXPECT_EQ(type.supportKind, static_cast<std::uint8_t>(SupportKind::Elastic));
  EXPECT_EQ(type.fixed[0], 1);
  EXPECT_EQ(type.translationStiffness[2], 5.0f);
  EXPECT_EQ(type.rotationStiffness[1], 2.5f);
  EXPECT_EQ(type.beddingModulus, 40.0);
  EXPECT_EQ(type.blockDimensions[2], 1.2);
  EXPECT_EQ(encoded(type), t);
}

TEST(SupportRecords, HandMadeNonlinearSupportAndConstraints) {
  RecordBytes<TNonlinearSupportRec> n{};
  encodeI32(&n[0], 8);
  n[4] = 1;
  n[6] = 0x71;  // reserved
  // Component UZ (j = 3) starts at 8 + 24 * 2 = 56.
  n[56] = 1;
  n[57] = 1;
  // Offsets within the block at 56: the threshold at +4, the gap flag at +3, and the gap start and
  // end at +16 and +20.
  encodeF32(&n[60], -5.0f);
  n[59] = 1;
  encodeF32(&n[72], 2.0f);
  encodeF32(&n[76], 4.0f);
  n[152] = 2;
  n[154] = 0x72;  // reserved
  encodeF32(&n[156], 0.3f);
  const TNonlinearSupportRec nl = TNonlinearSupportRec::decode(n.data());
  EXPECT_EQ(nl.node, 8);
  EXPECT_EQ(nl.active, 1);
  EXPECT_EQ(nl.components[2].active, 1);
  EXPECT_EQ(nl.components[2].oneSided, 1);
  EXPECT_EQ(nl.components[2].gap, 1);
  EXPECT_EQ(nl.components[2].threshold, -5.0f);
  EXPECT_EQ(nl.components[2].gapStart, 2.0f);
  EXPECT_EQ(nl.components[2].gapEnd, 4.0f);
  // The neighbouring component must stay untouched, which would fail if the block stride were
  // wrong.
  EXPECT_EQ(nl.components[1].active, 0);
  EXPECT_EQ(nl.frictionKind, 2);
  EXPECT_EQ(nl.friction, 0.3f);
  EXPECT_EQ(encoded(nl), n);

  RecordBytes<TRemovedDofRec> w{};
  encodeI32(&w[0], 3);
  encodeI32(&w[4], 9);
  w[8] = 4;
  w[9] = 1;
  // 9 + 5 = 14, the last of the six flags; byte 15 after it is already reserved.
  w[14] = 1;
  w[15] = 0x82;  // reserved
  const TRemovedDofRec removed = TRemovedDofRec::decode(w.data());
  EXPECT_EQ(removed.node, 3);
  EXPECT_EQ(removed.referenceNode, 9);
  EXPECT_EQ(removed.conditionNumber, 4);
  EXPECT_EQ(removed.removed, (ComponentFlags{1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(encoded(removed), w);

  RecordBytes<TDependentNodesRec> z{};
  encodeI32(&z[0], 5);
  encodeI32(&z[4], 6);
  z[8] = 1;
  // 8 + 2 = 10, the third flag, which must read as -1 and not 255.
  z[10] = 0xFF;  // a signed byte
  z[14] = 0x91;  // reserved
  // 16 + 4 * 5 = 36, the last of the six stiffnesses.
  encodeF32(&z[36], 1000.0f);
  const TDependentNodesRec link = TDependentNodesRec::decode(z.data());
  EXPECT_EQ(link.nodeA, 5);
  EXPECT_EQ(link.nodeB, 6);
  EXPECT_EQ(link.common[0], 1);
  EXPECT_EQ(link.common[2], -1);
  EXPECT_EQ(link.stiffness[5], 1000.0f);
  EXPECT_EQ(encoded(link), z);
}

TEST(SupportRecords, HandMadeSubsoilRecords) {
  RecordBytes<TSubsoilTypeRec> g{};
  // The length byte, then the two characters; the remaining bytes of the text field stay zero.
  g[0] = 2;
  g[1] = 'G';
  g[2] = 'p';
  g[41] = 3;  // type number
  g[43] = 1;
  encodeF32(&g[48], 50.0f);
  g[60] = 0xA2;  // reserved
  encodeF32(&g[68], 0.5f);
  encodeF32(&g[72], 150.0f);
  encodeF32(&g[80], 0.4f);
  const TSubsoilTypeRec type = TSubsoilTypeRec::decode(g.data());
  EXPECT_EQ(type.description, "Gp");
  EXPECT_EQ(type.typeNumber, 3);
  EXPECT_EQ(type.oneSided, 1);
  EXPECT_EQ(type.tangential, 0);
  EXPECT_EQ(type.bedding, 50.0f);
  // Exact comparison is sound for the float fields, because both sides are the same 32-bit value
  // and nothing is computed in between.
  EXPECT_EQ(type.maxElementLength, 0.5f);
  EXPECT_EQ(type.upperLimit, 150.0f);
  EXPECT_EQ(type.friction, 0.4f);
  EXPECT_EQ(encoded(type), g);

  RecordBytes<TSubsoilElementRec> e{};
  encodeI32(&e[0], 17);
  encodeI32(&e[4], 3);
  encodeI32(&e[8], 4);
  e[12] = 2;
  // The last byte after the one-byte type at 12; it is not part of the type number and must come
  // back unchanged.
  e[15] = 0xB1;  // reserved
  const TSubsoilElementRec element = TSubsoilElementRec::decode(e.data());
  EXPECT_EQ(element.bar, 17);
  EXPECT_EQ(element.nodeA, 3);
  EXPECT_EQ(element.nodeB, 4);
  EXPECT_EQ(element.subsoilType, 2);
  EXPECT_EQ(encoded(element), e);

  RecordBytes<TSubsoilSpringRec> s{};
  encodeI32(&s[0], 21);
  s[5] = 0xC1;  // reserved
  encodeF64(&s[8], 1.5e4);
  encodeF64(&s[16], 0.25);
  const TSubsoilSpringRec spring = TSubsoilSpringRec::decode(s.data());
  EXPECT_EQ(spring.node, 21);
  EXPECT_EQ(spring.stiffness, 1.5e4);
  EXPECT_EQ(spring.reactionRatio, 0.25);
  EXPECT_EQ(encoded(spring), s);
}

TEST(SupportTypes, AnEqualTypeIsAppendedOnceWhateverItsDescription) {
  TempFolder dir;
  TypedFile<TSupportTypeRec> typ(dir / "A.TYP");
  TSupportTypeRec pinned;
  pinned.description = "Sztywna UX UZ";
  pinned.supportKind = static_cast<std::uint8_t>(SupportKind::Rigid);
  pinned.fixed = {1, 0, 1, 0, 0, 0};
  // Differs from pinned in one flag only, which is enough to make it a type of its own.
  TSupportTypeRec fixedEnd = pinned;
  fixedEnd.fixed = {1, 0, 1, 0, 1, 0};
  TSupportTypeRec spring;
  spring.supportKind = static_cast<std::uint8_t>(SupportKind::Elastic);
  spring.translationStiffness = {0, 0, 10.0f};
  TSupportTypeRec stiffer = spring;
  stiffer.translationStiffness[2] = 20.0f;
  // Same behaviour as pinned under another description, so it must be found and not appended.
  TSupportTypeRec renamed = pinned;
  renamed.description = "inny opis";

  // The result is the type's number, counted from 1: record 0 in the file is type 1. Supports
  // store this number in a single byte.
  EXPECT_EQ(*findOrAppendSupportType(typ, pinned), 1);
  EXPECT_EQ(*findOrAppendSupportType(typ, fixedEnd), 2);
  EXPECT_EQ(*findOrAppendSupportType(typ, spring), 3);
  EXPECT_EQ(*findOrAppendSupportType(typ, stiffer), 4);
  // The spring is found again at 3 although a stiffer one was appended after it.
  EXPECT_EQ(*findOrAppendSupportType(typ, spring), 3);
  EXPECT_EQ(*findOrAppendSupportType(typ, renamed), 1);
  EXPECT_EQ(*typ.count(), 4u);
  // The first description stays; finding a type under a new description does not rename it.
  EXPECT_EQ(typ.read(0)->description, "Sztywna UX UZ");

  std::vector<TSupportTypeRec> full(255);
  // Gives the 255 types different values from 0 to 254. They must differ, or the lookup below
  // would stop at an earlier record.
  for (std::size_t i = 0; i < full.size(); ++i) full[i].value1 = static_cast<double>(i);
  ASSERT_TRUE(typ.rewrite(full).isOk());
  EXPECT_FALSE(findOrAppendSupportType(typ, pinned).isOk());  // number 256 does not fit the byte
  // A full file refuses only new types. The search comes before the limit, so an existing type
  // still gets its number, 255.
  EXPECT_EQ(*findOrAppendSupportType(typ, full[254]), 255);
}

TEST(SupportRules, OneSupportPerNodeReplacedOrAddedTo) {
  std::vector<TSupportRec> supports;
  assignSupport(supports, 4, 1, {1, 0, 1, 0, 0, 0}, SupportPlacement::Replace);
  assignSupport(supports, 7, 1, {1, 0, 1, 0, 0, 0}, SupportPlacement::Replace);
  // Adding joins the flags, 1, 0, 1 with a fifth flag giving 1, 0, 1, 0, 1, but the type number is
  // not joined: the newer 2 takes the place of 1.
  assignSupport(supports, 4, 2, {0, 0, 0, 0, 1, 0}, SupportPlacement::AddToExisting);
  ASSERT_EQ(supports.size(), 2u);
  EXPECT_EQ(supports[0].node, 4);
  EXPECT_EQ(supports[0].supportType, 2);
  EXPECT_EQ(supports[0].fixed, (ComponentFlags{1, 0, 1, 0, 1, 0}));
  // Replacing discards all earlier flags, so only the second one is left.
  assignSupport(supports, 4, 3, {0, 1, 0, 0, 0, 0}, SupportPlacement::Replace);
  EXPECT_EQ(supports[0].supportType, 3);
  EXPECT_EQ(supports[0].fixed, (ComponentFlags{0, 1, 0, 0, 0, 0}));
  // The support at node 4 was changed in place, so node 7 keeps its position.
  EXPECT_EQ(supports[1].node, 7);

  TempFolder dir;
  TypedFile<TSupportRec> pod(dir / "A.POD");
  ASSERT_TRUE(writeSupports(pod, supports).isOk());
  EXPECT_EQ(*pod.count(), 2u);
  // An empty list deletes the file instead of leaving one with no records.
  ASSERT_TRUE(writeSupports(pod, {}).isOk());
  EXPECT_FALSE(pod.exists());
}

TEST(SupportRules, OneSubsoilElementPerBar) {
  std::vector<TSubsoilElementRec> elements;
  TSubsoilElementRec e;
  e.bar = 3;
  e.subsoilType = 1;
  // The same variable is changed and placed again below, which works because the vector holds its
  // own copies.
  placeSubsoilElement(elements, e);
  e.bar = 5;
  placeSubsoilElement(elements, e);
  e.bar = 3;
  e.subsoilType = 2;
  // Bar 3 already has an element, so this one replaces it at index 0 and the list stays at two.
  placeSubsoilElement(elements, e);
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].bar, 3);
  EXPECT_EQ(elements[0].subsoilType, 2);
  EXPECT_EQ(elements[1].bar, 5);
}

}  // namespace
}  // namespace tarvo
