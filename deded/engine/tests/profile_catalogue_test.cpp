/*
 * Checks how a profile record is encoded, looked up by type code and designation in a catalogue
 * file, and then turned into its castellated variant. The lookup tests write a catalogue into a
 * temporary folder, run one lookup into a shared buffer and properties block, and compare both
 * with what the record should give. Before a lookup expected to fail, both are filled with an
 * older profile, so that leftovers would show. The castellated tests start from a hand-made parent
 * and need no file.
 */
#include "deded/engine/profile_catalogue.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include "platform/core/file_system.h"
#include "platform/core/record_file.h"
#include "tests/support/temp_folder.h"

namespace tarvo::deded {
namespace {

// Real k holds seed + k, counted from 1, so a value read back tells both its record and its
// position: with seed 100, real 10 is 110.
TProfileRec profile(const std::string& code, const std::string& designation, float seed) {
  TProfileRec rec;
  rec.typeCode = code;
  rec.designation = designation;
  for (int k = 1; k <= TProfileRec::kRealCount; ++k) rec.real(k) = seed + k;
  return rec;
}

class Catalogue : public ::testing::Test {
 protected:
  // A failed assertion here ends only this helper; the calling test goes on to its next statement.
  void write(const std::vector<TProfileRec>& records, const std::string& name = kCatalogueFileName) {
    ASSERT_TRUE(TypedFile<TProfileRec>(folder / name).rewrite(records));
  }
  // Opens the catalogue anew on each call, so a test may rewrite the file between lookups. The
  // results land in the fixture's buffer and props, replacing those of the lookup before.
  ProfileLookupResult lookup(const std::string& code, const std::string& designation) {
    return ReadProfileRecord(ProfileCatalogue(folder.path()), code, designation, buffer, props);
  }
  // A buffer and block left by an earlier lookup.
  void makeStale() {
    buffer = profile("HEA", "HEA 100", 50);
    props.A = 21.2;
    props.Name = "HEA 100";
  }
  test::TempFolder folder;
  TProfileRec buffer;
  TSectionPropsRec props;
};

// Both strings start with a length byte: 3 at offset 0 and 7 at offset 5. The reals are four bytes
// each from offset 20, so real k sits at 20 + 4(k - 1) and real 24 at 112.
TEST(ProfileRecordCodec, FieldsSitAtTheirOffsets) {
  const TProfileRec rec = profile("IPE", "IPE 300", 0.5f);
  std::array<std::uint8_t, TProfileRec::kSize> bytes{};
  rec.encode(bytes.data());
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[1], 'I');
  EXPECT_EQ(bytes[5], 7);
  EXPECT_EQ(bytes[6], 'I');
  EXPECT_EQ(bytes[12], '0');
  EXPECT_EQ(bytes[13], 0);  // unused tail of the designation
  EXPECT_EQ(decodeF32(bytes.data() + 20), 1.5f);
  EXPECT_EQ(decodeF32(bytes.data() + 112), 24.5f);
  EXPECT_EQ(TProfileRec::decode(bytes.data()), rec);
}

TEST_F(Catalogue, ExactKeyIsFoundAndFillsTheTabulatedValues) {
  write({profile("IPE", "IPE 200", 0), profile("IPE", "IPE 300", 100), profile("IPE", "IPE 300", 200)});
  makeStale();
  const ProfileLookupResult result = lookup("IPE", "IPE 300");
  ASSERT_TRUE(result.found());
  EXPECT_EQ(result.message, MessageId::None);
  EXPECT_EQ(buffer, profile("IPE", "IPE 300", 100));  // the first of equal keys
  // Reals 1 to 7 go to Dim and 8 to 18 to the named values in order. The second record with this
  // key would have given 201 here.
  EXPECT_EQ(props.Dim[0], 101);
  EXPECT_EQ(props.Dim[6], 107);
  EXPECT_EQ(props.Dim[7], 0);
  EXPECT_EQ(props.W1, 108);
  EXPECT_EQ(props.W2, 109);
  EXPECT_EQ(props.A, 110);
  EXPECT_EQ(props.J1, 111);
  EXPECT_EQ(props.J2, 112);
  EXPECT_EQ(props.Jt, 113);
  EXPECT_EQ(props.Xc, 114);
  EXPECT_EQ(props.Yc, 115);
  // The record keeps the angle in degrees and the block in radians: 116 becomes about 2.0246.
  EXPECT_DOUBLE_EQ(props.Alpha, 116 * std::numbers::pi / 180);
  EXPECT_EQ(props.Jw, 117);
  EXPECT_EQ(props.XT, 118);
  EXPECT_EQ(props.Name, "");  // the generator names it
  EXPECT_EQ(props.AuxValue, 0);
}

TEST_F(Catalogue, OnlyTheWholeExactKeyMatchesAndFailuresClearTheBuffer) {
  write({profile("IPE", "IPE 300", 100), profile("HEA", "HEA 100", 0)});
  // The pairs differ from a stored key by a leading space, by the case of either half, or by a
  // missing last character. In the last pair both halves exist, but in different records.
  for (const auto& [code, designation] : {std::pair{"IPE", " IPE 300"}, std::pair{"IPE", "ipe 300"},
                                          std::pair{"ipe", "IPE 300"}, std::pair{"IPE", "IPE 30"},
                                          std::pair{"HEA", "IPE 300"}}) {
    // Needed on every pass, since the failed lookup before it has emptied both.
    makeStale();
    const ProfileLookupResult result = lookup(code, designation);
    EXPECT_EQ(result.lookup, ProfileLookup::NotFound) << code << "/" << designation;
    EXPECT_EQ(result.message, MessageId::ProfileNotFound);
    EXPECT_EQ(buffer, TProfileRec{});
    EXPECT_EQ(props, TSectionPropsRec{});
  }
  const MessageText& text = messageText(MessageId::ProfileNotFound);
  EXPECT_EQ(text.title, "INFORMACJA");
  EXPECT_EQ(text.text, "Nie ma opisu takiego przekroju");
  EXPECT_EQ(text.detail, "Spróbuj jeszcze raz");
}

// Reals that once reached the contour sums unchecked: the record is answered
// as a profile not described, with nothing of it left in the buffer.
TEST_F(Catalogue, DamagedRecordIsNotFoundAndLeavesNothing) {
  // One real is spoilt per case, numbered from 1 as in the record. 3.4e38 is still finite, so a
  // test for NaN and infinity alone would let it through.
  struct Case {
    const char* what;
    int real;
    float value;
  } cases[] = {
      {"NaN dimension", 3, std::numeric_limits<float>::quiet_NaN()},
      {"infinite moment", 11, std::numeric_limits<float>::infinity()},
      {"largest float", 17, 3.4e38f},
      {"height 0", 1, 0},
      {"negative width", 2, -100},
      {"negative flange", 4, -1},
      {"negative area", 10, -1},
      {"angle of many turns", 16, 1e6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TProfileRec bad = profile("HEA", "HEA 100", 50);
    bad.real(c.real) = c.value;
    write({profile("IPE", "IPE 300", 100), bad});
    // Taken after the write and compared after the lookup, to show that meeting a damaged record
    // doesn't alter the file.
    const auto bytes = test::readBytes(folder / kCatalogueFileName);
    makeStale();
    const ProfileLookupResult result = lookup("HEA", "HEA 100");
    EXPECT_EQ(result.lookup, ProfileLookup::RecordDamaged);
    EXPECT_EQ(result.message, MessageId::ProfileNotFound);
    EXPECT_EQ(buffer, TProfileRec{});
    EXPECT_EQ(props, TSectionPropsRec{});
    EXPECT_EQ(test::readBytes(folder / kCatalogueFileName), bytes);
    // Must stay last in the pass, because a successful lookup refills the buffer and block checked
    // above.
    EXPECT_TRUE(lookup("IPE", "IPE 300").found());  // the other records serve on
  }
}

TEST_F(Catalogue, FileIsFoundWhateverTheCaseOfItsName) {
  write({profile("IPE", "IPE 300", 100)}, "profile.dat");
  EXPECT_TRUE(lookup("IPE", "IPE 300").found());
}

// Nothing is written first, so the folder holds no catalogue. The status differs from that of an
// absent key, but the user gets the same message.
TEST_F(Catalogue, MissingCatalogueIsNotFoundAndLeavesNoStaleProfile) {
  makeStale();
  const ProfileLookupResult result = lookup("HEA", "HEA 100");
  EXPECT_EQ(result.lookup, ProfileLookup::CatalogueMissing);
  EXPECT_EQ(result.message, MessageId::ProfileNotFound);
  EXPECT_EQ(buffer, TProfileRec{});
  EXPECT_EQ(props, TSectionPropsRec{});
}

TEST_F(Catalogue, RaggedCatalogueIsAnIncompleteInstallation) {
  write({profile("HEA", "HEA 100", 50)});
  std::vector<std::uint8_t> bytes = test::readBytes(folder / kCatalogueFileName);
  // One byte short, the file is no longer a whole number of records. The lookup then reports the
  // catalogue itself, not the profile, although the key asked for was written.
  bytes.pop_back();
  ASSERT_TRUE(writeFileAtomically(folder / kCatalogueFileName, bytes));
  makeStale();
  const ProfileLookupResult result = lookup("HEA", "HEA 100");
  EXPECT_EQ(result.lookup, ProfileLookup::CatalogueUnreadable);
  EXPECT_EQ(result.message, MessageId::IncompleteInstallation);
  EXPECT_EQ(messageText(result.message).text, "Niekompletna instalacja");
  EXPECT_EQ(buffer, TProfileRec{});
  EXPECT_EQ(props, TSectionPropsRec{});
}

// A looked-up parent: real 10 area 53.8, 11 J1 8356, 19..24 the castellated
// heights, J1 values, mass and net area.
struct Castellated : ::testing::Test {
  void SetUp() override {
    parent = profile("IPE", "IPE 300", 0);
    parent.real(1) = 300;
    parent.real(10) = 53.8f;
    parent.real(11) = 8356;
    parent.real(19) = 450;
    parent.real(20) = 20300;
    parent.real(21) = 500;
    parent.real(22) = 25600;
    parent.real(23) = 44.5f;
    parent.real(24) = 40.1f;
    props.Name = "IPE 300";
    props.A = 53.8;
  }
  TProfileRec parent;
  TSectionPropsRec props;
  SectionResultFlags flags;
};

// Option2 0 takes reals 19 and 20 and the prefix "A "; 1 takes 21 and 22 and "AW ". With 2 the
// name, height and J1 stay the parent's, yet the area still becomes the net one.
TEST_F(Castellated, VariantByOption2) {
  struct Case {
    int option2;
    const char* name;
    float height, j1;
    double aux;
  };
  // The factor 53.8f must be a float, as the record stores it; the double 53.8 differs by more
  // than EXPECT_DOUBLE_EQ allows. It is the parent's area, not the net 40.1.
  for (const Case& c : {Case{0, "A IPE 300", 450, 20300, 0.785 * 53.8f}, Case{1, "AW IPE 300", 500, 25600, 44.5f},
                        Case{2, "IPE 300", 300, 8356, 0}}) {
    // Fresh copies for each case, because the call changes the record and the block in place; a
    // shared block would carry one variant's prefix into the next.
    TProfileRec buffer = parent;
    TSectionPropsRec block = props;
    SectionResultFlags resultFlags;
    TSectionDefRec def;
    def.Option2 = c.option2;
    ASSERT_FALSE(ApplyCastellatedProperties(buffer, def, block, resultFlags).failed) << c.option2;
    EXPECT_EQ(block.Name, c.name);
    EXPECT_EQ(buffer.real(1), c.height);
    EXPECT_EQ(buffer.real(11), c.j1);
    EXPECT_DOUBLE_EQ(block.AuxValue, c.aux);
    EXPECT_EQ(block.A, parent.real(24));
    EXPECT_EQ(block.J1, c.j1);
    EXPECT_EQ(resultFlags.flags[6], 1);
    EXPECT_EQ(resultFlags.flags[7], 1);
  }
}

// The field holds 20 characters: the prefix takes 3, so 17 of the parent's 20 remain and the cut
// falls at the end.
TEST_F(Castellated, NameIsCutToTheField) {
  props.Name = "12345678901234567890";
  TSectionDefRec def;
  def.Option2 = 1;
  ASSERT_FALSE(ApplyCastellatedProperties(parent, def, props, flags).failed);
  EXPECT_EQ(props.Name, "AW 12345678901234567");
}

TEST_F(Castellated, ParentWithoutCastellatedValuesIsNotFound) {
  for (int option2 : {0, 1}) {
    TProfileRec buffer = parent;
    // Only the height of the chosen variant is zeroed; its J1 stays, so a missing height is enough
    // to refuse the variant and clear both record and block.
    buffer.real(option2 == 0 ? 19 : 21) = 0;
    TSectionPropsRec block = props;
    TSectionDefRec def;
    def.Option2 = option2;
    const EngineResult result = ApplyCastellatedProperties(buffer, def, block, flags);
    EXPECT_TRUE(result.failed) << option2;
    EXPECT_EQ(result.message, MessageId::ProfileNotFound);
    EXPECT_EQ(buffer, TProfileRec{});
    EXPECT_EQ(block, TSectionPropsRec{});
  }
}

}  // namespace
}  // namespace tarvo::deded
