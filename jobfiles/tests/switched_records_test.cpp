/*
 * Pins down the byte layout of three records that each pair a scheme number with a node's support,
 * a bar or an element. One test checks field offsets and sizes and passes arbitrary bytes through
 * decode and encode; the other fills bytes by hand, checks the decoded values and expects the same
 * bytes back.
 */
#include "jobfiles/switched_records.h"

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

TEST(SwitchedRecords, EveryFieldLiesAtItsOffset) {
  expectFieldsAtOffsets<TSchemeSupportSwitchRec>({TARVO_FIELD(TSchemeSupportSwitchRec, scheme, 0, 4),
                                                  TARVO_FIELD(TSchemeSupportSwitchRec, node, 4, 4),
                                                  TARVO_FIELD(TSchemeSupportSwitchRec, components, 8, 6)});
  expectFieldsAtOffsets<TSwitchedBarRec>(
      {TARVO_FIELD(TSwitchedBarRec, bar, 0, 4), TARVO_FIELD(TSwitchedBarRec, scheme, 4, 4)});
  expectFieldsAtOffsets<TSwitchedElementRec>(
      {TARVO_FIELD(TSwitchedElementRec, element, 0, 4), TARVO_FIELD(TSwitchedElementRec, scheme, 4, 4)});
  expectAnyBytesRoundTrip<TSchemeSupportSwitchRec>();
  expectAnyBytesRoundTrip<TSwitchedBarRec>();
  expectAnyBytesRoundTrip<TSwitchedElementRec>();
}

TEST(SwitchedRecords, HandMadeRecordsDecodeAndRoundTrip) {
  // Scheme 2 switches only UZ of node 14's support off; 14..15 reserved.
  RecordBytes<TSchemeSupportSwitchRec> zmp;
  // Bytes not written below have to be zero, because components 0 and 5 are expected to decode as
  // 0.
  zmp.fill(0);
  encodeI32(&zmp[0], 2);
  encodeI32(&zmp[4], 14);
  // The six components start at byte 8 and take one byte each, so index 2 is byte 10.
  zmp[8 + 2] = 0xFF;  // -1
  // Nonzero reserved bytes make the final comparison fail if a round trip drops or clears them.
  zmp[14] = 0x42;
  zmp[15] = 0x24;
  const auto p = TSchemeSupportSwitchRec::decode(zmp.data());
  EXPECT_EQ(p.scheme, 2);
  EXPECT_EQ(p.node, 14);
  EXPECT_EQ(p.components[2], -1);
  EXPECT_EQ(p.components[0], 0);
  EXPECT_EQ(p.components[5], 0);
  EXPECT_EQ(encoded(p), zmp);

  // Bar or element first, scheme second.
  RecordBytes<TSwitchedBarRec> zmb;
  // The two values differ, so swapped fields would be noticed.
  encodeI32(&zmb[0], 7);
  encodeI32(&zmb[4], 3);
  const auto b = TSwitchedBarRec::decode(zmb.data());
  EXPECT_EQ(b.bar, 7);
  EXPECT_EQ(b.scheme, 3);
  EXPECT_EQ(encoded(b), zmb);

  RecordBytes<TSwitchedElementRec> zme;
  encodeI32(&zme[0], 21);
  encodeI32(&zme[4], 1);
  const auto e = TSwitchedElementRec::decode(zme.data());
  EXPECT_EQ(e.element, 21);
  EXPECT_EQ(e.scheme, 1);
  EXPECT_EQ(encoded(e), zme);
}

}  // namespace
}  // namespace tarvo
