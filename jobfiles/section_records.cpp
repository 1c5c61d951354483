/*
 * Converts the section program's records between their fixed byte layout and the structs. Each
 * record has one list pairing offsets with members, and the same list drives decoding, encoding
 * and most of the compile-time layout checks, so the two directions cannot disagree about an
 * offset. Strings and nested blocks are not in the lists: decode and encode handle them in a
 * second step after the generic pass.
 */
#include "jobfiles/section_records.h"

#include <algorithm>

#include "jobfiles/record_fields.h"

namespace tarvo {

using record_fields::decodeRecord;
using record_fields::encodeRecord;

namespace {

// Offsets from the start of a section record. The outline's 37 slots of 16 bytes end exactly where
// the hole starts: 8 + 16 · 37 = 600.
constexpr std::size_t kOutlineOffset = 8;
constexpr std::size_t kHoleOffset = 600;
constexpr std::size_t kParamsOffset = 1236;
constexpr std::size_t kPropsOffset = 1328;
constexpr std::size_t kBattensOffset = 1720;

// Offsets here count from the start of the properties block, so Dim at 24 lies at 1328 + 24 = 1352
// of a section record. The jump from 288 to 312 leaves the reserved bytes 296-311 uncovered.
constexpr auto kPropsFields = [](auto& r, auto&& v) {
  v(24, r.Dim);
  v(96, r.A);
  v(104, r.Avx);
  v(112, r.Avy);
  v(120, r.J1);
  v(128, r.J2);
  v(136, r.Jt);
  v(144, r.JtRefined);
  v(152, r.Wcx);
  v(160, r.Wtx);
  v(168, r.Wcy);
  v(176, r.Wty);
  v(184, r.Wplx);
  v(192, r.Wply);
  v(200, r.Wt);
  v(208, r.WtRefined);
  v(216, r.Ivx);
  v(224, r.Ivy);
  v(232, r.Xc);
  v(240, r.Yc);
  v(248, r.Alpha);
  v(256, r.Jw);
  v(264, r.W1);
  v(272, r.W2);
  v(280, r.XT);
  v(288, r.YT);
  v(312, r.PlasticU);
  v(320, r.PlasticV);
  v(328, r.AuxValue);
  v(336, r.PerimeterInner);
  v(344, r.PerimeterOuter);
  v(352, r.BranchRadius);
  v(360, r.HeightGradient);
};

constexpr auto kBattenFields = [](auto& r, auto&& v) {
  v(0, r.kind);
  v(8, r.spacing);
  v(16, r.width);
  v(24, r.thickness);
};

// The numeric fields; the strings and the two nested blocks are coded apart.
constexpr auto kSectionFields = [](auto& r, auto&& v) {
  v(0, r.FigureCount);
  // The last slot, k = 36, puts x at 8 + 576 = 584 and y at 592, just below the hole.
  for (std::size_t k = 0; k < r.Outline.size(); ++k) {
    v(kOutlineOffset + 16 * k, r.Outline[k].x);
    v(kOutlineOffset + 16 * k + 8, r.Outline[k].y);
  }
  for (std::size_t k = 0; k < r.Hole.size(); ++k) {
    v(kHoleOffset + 16 * k, r.Hole[k].x);
    v(kHoleOffset + 16 * k + 8, r.Hole[k].y);
  }
  v(1192, r.OutlineCount);
  v(1196, r.HoleCount);
  v(1200, r.Page);
  v(1204, r.Family);
  v(1208, r.Variant);
  v(1212, r.Option1);
  v(1216, r.Option2);
  v(1220, r.Option3);
  v(1224, r.ListIndex1);
  v(1228, r.ListIndex2);
  v(1232, r.ListIndex3);
  v(1752, r.InsertX);
  v(1760, r.InsertY);
  v(1768, r.Rotation);
  v(1776, r.ThicknessG);
  v(1784, r.ThicknessT);
};

constexpr auto kFlagFields = [](auto& r, auto&& v) { v(0, r.accepted); };

// HeightGradient ends at 360 + 8 = 368; the 24 reserved bytes after it are why this end differs
// from kSize.
static_assert(record_fields::fieldsEnd<TSectionPropsRec>(kPropsFields) == 368);
static_assert(TSectionPropsRec::kSize == 392);
static_assert(record_fields::fieldsEnd<TBattenRec>(kBattenFields) == TBattenRec::kSize);
static_assert(record_fields::fieldsEnd<TSectionFileRec>(kSectionFields) == TSectionFileRec::kSize);
static_assert(TSectionFileRec::kSize == 1792);
static_assert(kHoleOffset + 16 * kSectionSlots == 1192);
// Eight strings of 11 bytes end at 1324, leaving four reserved bytes before the properties block.
static_assert(kParamsOffset + TSectionFileRec::kParamField * kSectionParamsInFile == 1324);
static_assert(kPropsOffset + TSectionPropsRec::kSize == kBattensOffset);
static_assert(kBattensOffset + TBattenRec::kSize == 1752);
static_assert(TSectionFlagRec::kSize == 2048);

}  // namespace

TSectionPropsRec TSectionPropsRec::decode(const std::uint8_t* b) {
  TSectionPropsRec r = decodeRecord<TSectionPropsRec>(b, kPropsFields);
  r.Name = decodeShortString(b, kNameField);
  return r;
}

// Name must follow the generic pass, which would otherwise wipe it.
void TSectionPropsRec::encode(std::uint8_t* b) const {
  encodeRecord(b, *this, kPropsFields);  // zeroes the block first
  encodeShortString(b, kNameField, Name);
}

TBattenRec TBattenRec::decode(const std::uint8_t* b) { return decodeRecord<TBattenRec>(b, kBattenFields); }
void TBattenRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kBattenFields); }

// The exact contour has no bytes in the record, so it stays empty here and a decoded record
// carries only the chord contour.
TSectionFileRec TSectionFileRec::decode(const std::uint8_t* b) {
  TSectionFileRec r = decodeRecord<TSectionFileRec>(b, kSectionFields);
  for (std::size_t k = 0; k < r.Params.size(); ++k)
    r.Params[k] = decodeShortString(b + kParamsOffset + kParamField * k, kParamField);
  r.Props = TSectionPropsRec::decode(b + kPropsOffset);
  r.Battens = TBattenRec::decode(b + kBattensOffset);
  return r;
}

void TSectionFileRec::encode(std::uint8_t* b) const {
  encodeRecord(b, *this, kSectionFields);  // zeroes the record first
  for (std::size_t k = 0; k < Params.size(); ++k)
    encodeShortString(b + kParamsOffset + kParamField * k, kParamField, Params[k]);
  // The asserts above prove that the blocks adjoin without overlapping, so neither nested encode
  // can clear bytes already written by the other.
  Props.encode(b + kPropsOffset);
  Battens.encode(b + kBattensOffset);
}

TSectionFlagRec TSectionFlagRec::decode(const std::uint8_t* b) { return decodeRecord<TSectionFlagRec>(b, kFlagFields); }
void TSectionFlagRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kFlagFields); }

}  // namespace tarvo
