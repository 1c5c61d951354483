/*
 * Checks small records against literal bytes: a length-prefixed name, two integers with a factor,
 * one signed byte and one 32-bit integer. Where bytes are given by hand, decode starts from them
 * or encode must produce them, so an error made alike in both directions still shows. Several
 * tests also tie a file binding to its extension.
 */
#include "jobfiles/results_program_records.h"

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "tests/support/record_layout_check.h"

namespace tarvo {
namespace {

using test::expectAnyBytesRoundTrip;
using test::RecordBytes;

TEST(ResultsProgramRecords, SetNameIsALengthPrefixedStringOfFifty) {
  RecordBytes<TCombinationSetRec> bytes;
  // A nonzero filler makes the unused tail visible: if encode cleared the bytes after the fifth
  // character, the comparison below would fail.
  bytes.fill(0x55);
  bytes[0] = 5;
  const char* text = "Zima!";
  for (int i = 0; i < 5; ++i) bytes[1 + i] = static_cast<std::uint8_t>(text[i]);
  TCombinationSetRec r = TCombinationSetRec::decode(bytes.data());
  EXPECT_EQ(r.name, "Zima!");
  // An unchanged name leaves the tail after the characters as it was read.
  EXPECT_EQ(test::encoded(r), bytes);
  // Sixty characters exceed the field, so the length byte must be 50, matching the characters
  // stored and not the string's own length.
  r.name = std::string(60, 'x');
  const auto cut = test::encoded(r);
  EXPECT_EQ(cut[0], 50);
  EXPECT_EQ(TCombinationSetRec::decode(cut.data()).name, std::string(50, 'x'));
  expectAnyBytesRoundTrip<TCombinationSetRec>();
}

TEST(ResultsProgramRecords, AddedVariantComponentLayout) {
  test::expectFieldsAtOffsets<TAddedVariantRec>({TARVO_FIELD(TAddedVariantRec, variant, 0, 4),
                                                 TARVO_FIELD(TAddedVariantRec, component, 4, 4),
                                                 TARVO_FIELD(TAddedVariantRec, factor, 8, 4)});
  expectAnyBytesRoundTrip<TAddedVariantRec>();
  EXPECT_EQ(files::kDOD.extension(), "DOD");
}

TEST(ResultsProgramRecords, DiagramSideIsOneSignedByte) {
  // Read as unsigned, this byte would give 255 instead of -1.
  std::uint8_t byte = 0xFF;
  EXPECT_EQ(TDiagramSideRec::decode(&byte).side, -1);
  TDiagramSideRec r;
  r.side = 1;
  r.encode(&byte);
  EXPECT_EQ(byte, 1);
  EXPECT_EQ(files::kZKB.extension(), "ZKB");
  EXPECT_EQ(files::kZES.extension(), "ZES");
}

TEST(ResultsProgramRecords, WallNodeIsOneLittleEndianInt32) {
  // The lowest byte comes first: 2 + 1 x 256 = 258. In the same order -2 is FE FF FF FF.
  std::uint8_t bytes[4] = {0x02, 0x01, 0x00, 0x00};
  EXPECT_EQ(TWallNodeRec::decode(bytes).node, 258);
  TWallNodeRec r;
  r.node = -2;
  r.encode(bytes);
  EXPECT_EQ(bytes[0], 0xFE);
  EXPECT_EQ(bytes[3], 0xFF);
  EXPECT_EQ(files::kSSC.extension(), "SSC");
}

}  // namespace
}  // namespace tarvo
