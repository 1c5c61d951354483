/*
 * Compares the table of files that refer to nodes, bars or subsoil elements with the codecs that
 * write those files, so that renumbering after a purge changes the right bytes. Each record is
 * encoded with known numbers, which are then read back at the offsets given by the table. A second
 * check runs from the scheme kind files to the table, to find a file that the table leaves out.
 * The last test covers the map from old numbers to new ones.
 */
#include "vavez/core/dependent_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "jobfiles/geometry_records.h"
#include "jobfiles/load_records.h"
#include "jobfiles/load_type_records.h"
#include "jobfiles/scheme_kind_files.h"
#include "jobfiles/support_records.h"
#include "jobfiles/switched_records.h"
#include "platform/core/byte_codec.h"
#include "platform/core/record_bytes.h"

namespace tarvo {
namespace {

// Lies outside the run of reference values from 101 on, so an offset that points at a reference
// instead of the scheme gives a wrong number.
constexpr std::int32_t kScheme = 55;

// Each file's record made by its own codec, with the references the table
// lists set to 101, 102, .. in the table's order and the scheme to 55.
const std::map<std::string_view, std::function<std::vector<std::uint8_t>()>>& codecRecords() {
  // Built once and kept for the whole run, which is why a reference to it can be returned. The
  // bars and elements set to 7 are fields the table does not list as references, and 7 matches no
  // expected value, so an offset that lands on one of them fails.
  static const std::map<std::string_view, std::function<std::vector<std::uint8_t>()>> records = {
      {"POD", [] { TSupportRec r; r.node = 101; r.referenceNodes = {102, 103, 104, 105}; return encodeRecord(r); }},
      {"ZMP", [] { TSchemeSupportSwitchRec r; r.node = 101; r.scheme = kScheme; return encodeRecord(r); }},
      {"NPD", [] { TNonlinearSupportRec r; r.node = 101; return encodeRecord(r); }},
      {"WIE", [] { TRemovedDofRec r; r.node = 101; r.referenceNode = 102; return encodeRecord(r); }},
      {"ZAL", [] { TDependentNodesRec r; r.nodeA = 101; r.nodeB = 102; return encodeRecord(r); }},
      {"EGR", [] { TSubsoilElementRec r; r.bar = 101; r.nodeA = 102; r.nodeB = 103; return encodeRecord(r); }},
      {"KIW", [] { TNodalSystemRec r; r.node = 101; return encodeRecord(r); }},
      {"ZMB", [] { return encodeRecord(TSwitchedBarRec{101, kScheme}); }},
      {"ZMG", [] { return encodeRecord(TSwitchedElementRec{101, kScheme}); }},
      {"MAS", [] { return encodeRecord(TMassRec{101, 1}); }},
      {"IMP", [] { TImperfectionRec r; r.node = 101; return encodeRecord(r); }},
      {"SKU", [] { TNodalForceRec r; r.node = 101; r.scheme = kScheme; return encodeRecord(r); }},
      {"LIP", [] { TLineLoadRec r; r.bar = 7; r.edge = {101, 102}; r.scheme = kScheme; return encodeRecord(r); }},
      {"TEW", [] { return encodeRecord(TNodeTemperatureRec{101, kScheme, 1}); }},
      {"TEO", [] { return encodeRecord(TNodeTemperaturePairRec{101, kScheme, 1, 2}); }},
      {"PRW", [] { TInitialDisplacementRec r; r.node = 101; r.scheme = kScheme; return encodeRecord(r); }},
      {"LIB", [] { TLineLoadRec r; r.bar = 101; r.scheme = kScheme; return encodeRecord(r); }},
      {"TEB", [] { return encodeRecord(TTemperatureIncrementRec{101, kScheme, 1, 2}); }},
      {"SKB", [] { return encodeRecord(TShrinkageRec{101, kScheme, 1}); }},
      {"MON", [] { TTensioningRec r; r.bar = 101; r.scheme = kScheme; return encodeRecord(r); }},
      {"TEP", [] { return encodeRecord(TTemperatureIncrementRec{7, kScheme, 1, 2}); }},
      {"SKP", [] { return encodeRecord(TShrinkageRec{7, kScheme, 1}); }},
  };
  return records;
}

TEST(DependentFiles, EveryOffsetAgreesWithTheRecordCodec) {
  // The walk goes from the table to the map, so a new row in the table also needs a record in
  // codecRecords.
  for (const DependentFile& file : dependentFiles()) {
    SCOPED_TRACE(std::string(file.extension));
    const auto it = codecRecords().find(file.extension);
    // Stops the test here, because the next line calls through the iterator.
    ASSERT_NE(it, codecRecords().end());
    const auto bytes = it->second();
    // The size is settled before any offset is used, since the offsets below are read straight
    // from the bytes without a range check.
    ASSERT_EQ(bytes.size(), file.recordSize);
    // The first reference must read 101, the second 102 and so on. For POD that means the
    // supported node at 101 and its four reference nodes at 102 to 105, so two swapped offsets
    // fail as surely as a wrong one.
    for (std::size_t k = 0; k < file.references.size(); ++k)
      EXPECT_EQ(decodeI32(bytes.data() + file.references[k].offset), 101 + static_cast<std::int32_t>(k));
    // Files without a scheme have no offset here, and for them only the references are compared.
    if (file.loadSchemeOffset) {
      EXPECT_EQ(decodeI32(bytes.data() + *file.loadSchemeOffset), kScheme);
    }
  }
}

// Every scheme-carrying file whose items a purge can remove is in the table,
// with the other developer's record size; load-kind files carry the scheme
// limit.
TEST(DependentFiles, CoverTheSchemeKindFilesThatNameNodesBarsOrSubsoil) {
  std::set<std::string_view> listed;
  for (const DependentFile& f : dependentFiles()) listed.insert(f.extension);
  const std::set<std::string_view> notRenumbered = {"SRU", "SPR", "CIS", "ZME"};  // positions and plane elements
  // The callback is generic because each kind brings its own record type, from which the expected
  // size is taken.
  Status s = forEachSchemeKindFile([&](const auto& kind) {
    using Rec = typename std::decay_t<decltype(kind)>::Record;
    if (notRenumbered.count(kind.extension)) return Status::ok();
    EXPECT_TRUE(listed.count(kind.extension)) << kind.extension;
    for (const DependentFile& f : dependentFiles())
      if (f.extension == kind.extension) {
        EXPECT_EQ(f.recordSize, Rec::kSize) << kind.extension;
        // The two must agree both ways: a kind with a flag needs a scheme offset in the table, and
        // a kind without one must not have it.
        EXPECT_EQ(f.loadSchemeOffset.has_value(), kind.flag.has_value()) << kind.extension;
      }
    return Status::ok();
  });
  EXPECT_TRUE(s.isOk());
}

TEST(NumberMap, SurvivorsCloseUp) {
  // Old numbers 1 to 5 with 2 and 5 removed: 1 stays, 3 becomes 2 and 4 becomes 3, so the
  // survivors keep their order and leave no gap.
  const NumberMap m = NumberMap::fromKept({true, false, true, true, false});
  EXPECT_EQ(m.map(1), 1);
  EXPECT_EQ(m.map(2), std::nullopt);
  EXPECT_EQ(m.map(3), 2);
  EXPECT_EQ(m.map(4), 3);
  // Numbers start at 1, so 0 and anything past the end of the list have no new number, just like a
  // removed one.
  EXPECT_EQ(m.map(6), std::nullopt);
  EXPECT_EQ(m.map(0), std::nullopt);
  // The identity map is not bound to a list length, so a number passes through unchanged.
  EXPECT_EQ(NumberMap::identity().map(77), 77);
}

}  // namespace
}  // namespace tarvo
