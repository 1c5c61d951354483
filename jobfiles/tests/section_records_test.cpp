/*
 * Pins the byte layout of TSectionFileRec and the section properties nested in it by comparing
 * encoded bytes with literal offsets. filledRecord and filledProps supply the values and encode
 * writes them over a dirty buffer; the tests then check offsets, zero gaps, round trips and
 * overwritten texts. The last test writes a file through TypedFile and reads it with
 * readSectionFile, so writer and reader must agree on the same bytes.
 */
#include "jobfiles/section_records.h"
#include "jobfiles/section_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/byte_codec.h"
#include "platform/core/cp1250.h"
#include "platform/core/record_file.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;

// Offsets and sizes of the written fields, taken from the record tables, to
// show that every other byte is zero.
struct Span {
  std::size_t offset, size;
};

// Different k give different values, so two swapped fields are noticed. The fraction 0.25 is exact
// in binary, which lets the tests compare with ==.
double distinct(int k) { return 1000.0 + k + 0.25; }

std::string numberText(int k) { return std::to_string(10 * (k + 1)).append(" mm"); }

TSectionPropsRec filledProps() {
  TSectionPropsRec p;
  p.Name = "Dwuteownik ŻŁÓĆ";
  for (int k = 0; k < 9; ++k) p.Dim[k] = distinct(k);
  // The order is the order in the file: EveryFieldLiesAtItsOffset walks the offsets upwards and
  // expects distinct(100), distinct(101) and so on. A pointer moved or inserted here shifts the
  // expected value of all that follow.
  double* values[] = {&p.A,    &p.Avx,   &p.Avy,      &p.J1,       &p.J2,         &p.Jt,           &p.JtRefined,
                      &p.Wcx,  &p.Wtx,   &p.Wcy,      &p.Wty,      &p.Wplx,       &p.Wply,         &p.Wt,
                      &p.WtRefined, &p.Ivx, &p.Ivy,   &p.Xc,       &p.Yc,         &p.Alpha,        &p.Jw,
                      &p.W1,   &p.W2,    &p.XT,       &p.YT,       &p.PlasticU,   &p.PlasticV,     &p.AuxValue,
                      &p.PerimeterInner, &p.PerimeterOuter, &p.BranchRadius, &p.HeightGradient};
  int k = 100;
  for (double* v : values) *v = distinct(k++);
  return p;
}

TSectionFileRec filledRecord() {
  TSectionFileRec r;
  r.FigureCount = 3;
  // x takes the even and y the odd numbers: outline slot 36 gets distinct(272) and distinct(273).
  // The hole starts at 300, so the two arrays share no value.
  for (int k = 0; k < kSectionSlots; ++k) {
    r.Outline[k] = {distinct(200 + 2 * k), distinct(201 + 2 * k)};
    r.Hole[k] = {distinct(300 + 2 * k), distinct(301 + 2 * k)};
  }
  r.OutlineCount = 5;
  r.HoleCount = 4;
  r.Page = 8;
  r.Family = 7;
  r.Variant = 1;
  r.Option1 = 4;
  r.Option2 = 5;
  r.Option3 = 6;
  r.ListIndex1 = 11;
  r.ListIndex2 = 1;
  r.ListIndex3 = 1;
  for (int k = 0; k < kSectionParamsInFile; ++k) r.Params[k] = numberText(k);
  // In UTF-8 this text takes 13 bytes, so cutting before the conversion to the one-byte code page
  // would lose more than the final 8.
  r.Params[7] = "ąę 12345678";  // 11 characters: cut to 10
  r.Props = filledProps();
  r.Battens = {2, 1.5, 120, 8};
  r.InsertX = distinct(400);
  r.InsertY = distinct(401);
  r.Rotation = distinct(402);
  r.ThicknessG = distinct(403);
  r.ThicknessT = distinct(404);
  return r;
}

std::vector<std::uint8_t> encode(const TSectionFileRec& r) {
  // The 0xEE fill shows that encode itself clears the reserved bytes; over a zeroed buffer a
  // skipped byte would go unnoticed.
  std::vector<std::uint8_t> b(TSectionFileRec::kSize, 0xEE);
  r.encode(b.data());
  return b;
}

TEST(SectionRecords, EveryFieldLiesAtItsOffset) {
  const TSectionFileRec r = filledRecord();
  const auto b = encode(r);
  std::vector<Span> written;
  // The three lambdas check a value and also note its byte range in written, which the loop at the
  // end uses to find the bytes that belong to no field.
  auto f64 = [&](std::size_t offset, double expected) {
    EXPECT_EQ(decodeF64(&b[offset]), expected) << "offset " << offset;
    written.push_back({offset, 8});
  };
  auto i32 = [&](std::size_t offset, std::int32_t expected) {
    EXPECT_EQ(decodeI32(&b[offset]), expected) << "offset " << offset;
    written.push_back({offset, 4});
  };
  auto text = [&](std::size_t offset, std::size_t field, const std::string& expected) {
    // The length byte takes one byte of the field, so the length must stay below the field size. A
    // failed ASSERT here leaves only the lambda, and the test goes on.
    ASSERT_LT(b[offset], field);
    EXPECT_EQ(cp1250ToUtf8(std::string(reinterpret_cast<const char*>(&b[offset + 1]), b[offset])), expected);
    // Just the length byte and the characters in use are noted, so the unused rest of the text
    // field is held to the zero check too.
    written.push_back({offset, 1u + b[offset]});
  };
  EXPECT_EQ(b[0], 3);
  written.push_back({0, 1});
  f64(8, r.Outline[0].x);
  f64(16, r.Outline[0].y);
  // Slot 36 is the last of 37: the outline ends at 8 + 16 * 37 = 600, exactly where the hole
  // begins, and the hole ends at 1192, where the integers begin.
  f64(8 + 16 * 36, r.Outline[36].x);
  f64(600, r.Hole[0].x);
  f64(600 + 16 * 36 + 8, r.Hole[36].y);
  // Values are compared only at the ends of the arrays, but all slots are noted as written, since
  // they hold non-zero numbers.
  for (std::size_t k = 0; k < kSectionSlots; ++k) {
    written.push_back({8 + 16 * k, 16});
    written.push_back({600 + 16 * k, 16});
  }
  // In file order from OutlineCount at 1192 to ListIndex3 at 1192 + 4 * 10 = 1232.
  const std::int32_t ints[] = {5, 4, 8, 7, 1, 4, 5, 6, 11, 1, 1};
  for (int k = 0; k < 11; ++k) i32(1192 + 4 * k, ints[k]);
  for (int k = 0; k < 7; ++k) text(1236 + 11 * k, 11, numberText(k));
  text(1236 + 77, 11, "ąę 1234567");

  const std::size_t p = 1328;
  text(p, 21, "Dwuteownik ŻŁÓĆ");
  for (int k = 0; k < 9; ++k) f64(p + 24 + 8 * k, distinct(k));
  // A at 96 through YT at 288, then PlasticU at 312 through HeightGradient at 360.
  int k = 100;
  // 25 values, distinct(100) to distinct(124). The next loop continues with 125, and the 16 bytes
  // between them, at 296 and 304, are left to the zero check.
  for (std::size_t off = 96; off <= 288; off += 8) f64(p + off, distinct(k++));
  for (std::size_t off = 312; off <= 360; off += 8) f64(p + off, distinct(k++));

  EXPECT_EQ(b[1720], 2);
  written.push_back({1720, 1});
  f64(1728, 1.5);
  f64(1736, 120);
  f64(1744, 8);
  for (int j = 0; j < 5; ++j) f64(1752 + 8 * j, distinct(400 + j));

  std::vector<bool> covered(b.size(), false);
  for (const Span& s : written)
    for (std::size_t i = s.offset; i < s.offset + s.size; ++i) covered[i] = true;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (!covered[i]) {
      EXPECT_EQ(b[i], 0) << "reserved or unused byte " << i;
    }
  }
}

TEST(SectionRecords, RoundTripByteForByte) {
  TSectionFileRec r = filledRecord();
  // The 11-character text of filledRecord would come back cut and compare unequal, so it is
  // replaced by one that fits.
  r.Params[7] = "ąę 1234567";
  const auto b = encode(r);
  const TSectionFileRec back = TSectionFileRec::decode(b.data());
  EXPECT_EQ(back.Outline, r.Outline);
  EXPECT_EQ(back.Hole, r.Hole);
  EXPECT_EQ(back.Params, r.Params);
  EXPECT_EQ(back.Props, r.Props);
  EXPECT_EQ(back.Battens, r.Battens);
  EXPECT_TRUE(back.exact.empty());
  EXPECT_EQ(encode(back), b);

  std::vector<std::uint8_t> flag(TSectionFlagRec::kSize, 0xEE);
  TSectionFlagRec{1}.encode(flag.data());
  EXPECT_EQ(flag[0], 1);
  // ASSERT stops at the first wrong byte instead of reporting each one in the record.
  for (std::size_t i = 1; i < flag.size(); ++i) ASSERT_EQ(flag[i], 0) << i;
  EXPECT_EQ(TSectionFlagRec::decode(flag.data()).accepted, 1);
}

TEST(SectionRecords, ShorterTextLeavesNoOldCharacters) {
  TSectionFileRec r = filledRecord();
  auto b = encode(r);
  TSectionFileRec shorter = TSectionFileRec::decode(b.data());
  shorter.Params[0] = "1";
  shorter.Props.Name = "";
  // Encodes into the same buffer, which still holds the longer texts. "10 mm" becomes "1", so 1236
  // is the length, 1237 the digit, and 1238 to 1246 must be cleared.
  shorter.encode(b.data());
  EXPECT_EQ(b[1236], 1);
  for (std::size_t i = 1238; i < 1247; ++i) EXPECT_EQ(b[i], 0) << i;
  for (std::size_t i = 1328; i < 1352; ++i) EXPECT_EQ(b[i], 0) << i;
}

// The editor and the solver read section files through their own view; it
// must see what the section program wrote.
TEST(SectionRecords, ReadOnlyViewDecodesWrittenRecords) {
  TempFolder folder;
  TSectionFileRec head = filledRecord();
  // Must match the number of figure records that follow, because readSectionFile reports a file
  // with fewer as damaged.
  head.FigureCount = 1;
  head.HoleCount = 0;
  TSectionFileRec figure;
  figure.OutlineCount = 5;
  figure.Outline[0] = {-50, -100};
  figure.Outline[1] = {50, -100};
  figure.Outline[2] = {50, 100};
  figure.Outline[3] = {-50, 100};
  // Repeats the first point to close the contour; the count of 5 includes it.
  figure.Outline[4] = {-50, -100};
  figure.HoleCount = 3;
  figure.Hole[0] = {1, 2};
  figure.Hole[1] = {3, 4};
  figure.Hole[2] = {5, 6};
  const auto path = folder / "RAMA.001";
  // The header has to come first: record 0 is read as the header and the figures are counted from
  // record 1.
  ASSERT_TRUE(TypedFile<TSectionFileRec>(path).writeFresh({head, figure}).ok());

  const auto data = readSectionFile(path);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->figureCount, 1);
  EXPECT_EQ(data->pointCount, head.OutlineCount);
  EXPECT_EQ(data->page, head.Page);
  EXPECT_EQ(data->choice1, head.Family);
  EXPECT_EQ(data->choice2, head.Variant);
  EXPECT_EQ(data->choice3, head.Option3);
  // The timber classes are Option1 to Option3, so Option3 is seen twice, here as 6 and above as
  // choice3.
  EXPECT_EQ(data->timberClasses, (std::array<std::uint8_t, 3>{4, 5, 6}));
  // Taken from ListIndex2 and ListIndex3, both 1; ListIndex1, which is 11, plays no part.
  EXPECT_EQ(data->predrilled, (std::array<bool, 2>{true, true}));
  for (int k = 0; k < 7; ++k) EXPECT_EQ(data->parameters[k], head.Params[k]);
  EXPECT_EQ(data->parameters[7], "ąę 1234567");
  for (int k = 0; k < 5; ++k) EXPECT_EQ(data->dimensions[k], head.Props.Dim[k]);
  EXPECT_EQ(data->timberDimension, head.Props.Dim[7]);
  EXPECT_EQ(data->centroidX, head.Props.Xc);
  EXPECT_EQ(data->centroidY, head.Props.Yc);
  EXPECT_EQ(data->principalAngle, head.Props.Alpha);
  // The last two of the five doubles from 1752, at 1776 and 1784. In a figure record the reader
  // takes the torsion divisor from 1776 instead.
  EXPECT_EQ(data->fastenerSpacings, (std::array<double, 2>{head.ThicknessG, head.ThicknessT}));
  ASSERT_EQ(data->figures.size(), 1u);
  EXPECT_EQ(data->figures[0].outline, std::vector<SectionPoint>(figure.Outline.begin(), figure.Outline.begin() + 5));
  EXPECT_EQ(data->figures[0].hole, std::vector<SectionPoint>(figure.Hole.begin(), figure.Hole.begin() + 3));
}

}  // namespace
}  // namespace tarvo
