// Line-load types without windows: the look-up in .TYL, the texts of a type,
// the in-place list and the end factors along a chain of bars.

#include "vavez/loads/line_load_types.h"

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/store_fixture.h"

namespace tarvo {
namespace {

using Factors = std::array<float, 2>;

// The tests call the type functions directly with small values built by hand and compare what
// comes back; only the last one works on a job's .TYL file. A type's forces are indexed by axis,
// and the same index is read as a global or a local direction, or as ice data, depending on kind
// and model. Names, prompts, dialog templates and the search for an equal type all rest on that
// reading, while the chain functions deal only with bar ends and lengths.
TLineLoadTypeRec typeOf(LineLoadKind kind, std::array<float, 3> start, std::array<float, 3> end,
                        std::string name = {}) {
  TLineLoadTypeRec t;
  t.kind = static_cast<std::uint8_t>(kind);
  t.startForce = start;
  t.endForce = end;
  t.name = std::move(name);
  return t;
}

// A bar without factors is shown as -1 and -1. Real factors lie between 0 and 1, so the two cannot
// be confused in a comparison.
std::vector<Factors> factorsOf(const std::vector<ChainBar>& bars, std::int32_t start, bool constant) {
  std::vector<Factors> out;
  for (const auto& f : lineLoadChainFactors(bars, start, constant)) out.push_back(f.value_or(Factors{-1, -1}));
  return out;
}

TEST(LineLoadChain, FactorsAlongAPickedChain) {
  // Collinear bars of 2, 1 and 1 m between nodes 1-2-3-4.
  const ChainBar along1{1, 1, 2, 2}, along2{2, 2, 3, 1}, along3{3, 3, 4, 1};
  const ChainBar back1{1, 2, 1, 2}, back2{2, 3, 2, 1}, back3{3, 4, 3, 1};
  // Expected pairs follow each bar's own first and second node, not the direction of the chain.
  // The third bar covers 3/4 to 4/4 of the length, giving 0.75 and 1, or 1 and 0.75 when it is
  // reversed. A chain of length 0 has no fractions, so its bars get no factors.
  const struct {
    const char* name;
    std::vector<ChainBar> bars;
    std::int32_t start;
    bool constant;
    std::vector<Factors> expected;
  } rows[] = {
      {"along the chain", {along1, along2, along3}, 1, false, {{0, 0.5f}, {0.5f, 0.75f}, {0.75f, 1}}},
      {"every bar against the chain", {back1, back2, back3}, 1, false, {{0.5f, 0}, {0.75f, 0.5f}, {1, 0.75f}}},
      // Only the first bar reversed: the others keep their own sides.
      {"first bar reversed", {back1, along2, along3}, 1, false, {{0.5f, 0}, {0.5f, 0.75f}, {0.75f, 1}}},
      // The third bar runs against the chain: its factors follow its own ends.
      {"third bar reversed", {along1, along2, back3}, 1, false, {{0, 0.5f}, {0.5f, 0.75f}, {1, 0.75f}}},
      {"one bar from its second node", {along1}, 2, false, {{1, 0}}},
      {"one bar from its first node", {along1}, 1, false, {{0, 1}}},
      {"constant type", {along1, along2, back3}, 1, true, {{1, 1}, {1, 1}, {1, 1}}},
      {"chain without length", {{1, 1, 2, 0}, {2, 2, 3, 0}}, 1, false, {{-1, -1}, {-1, -1}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The fractions are halves and quarters, which a float holds exactly, so plain equality is
    // enough.
    EXPECT_EQ(factorsOf(row.bars, row.start, row.constant), row.expected);
  }
}

TEST(LineLoadChain, AssigningReplacesTheBarsEntryAndAddsNewOnes) {
  std::vector<TLineLoadRec> list(2);
  list[0].bar = 2, list[0].type = 1, list[0].a = list[0].b = 1;
  // A deleted entry still takes up a place in the list. It is not reused below: the new entry for
  // bar 3 goes to index 2.
  list[1].bar = 0, list[1].type = 1;  // deleted
  const std::vector<ChainBar> bars{{2, 2, 3, 1}, {3, 3, 4, 1}};
  // Scheme 5 and type 4 are written into the entries. Bar 2 is already in the list and is
  // overwritten, while bar 3 is added.
  EXPECT_TRUE(assignLineLoads(list, bars, 5, 4, {Factors{0, 0.5f}, std::nullopt}, 4));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].type, 4);
  EXPECT_EQ(list[0].scheme, 5);
  EXPECT_EQ((Factors{list[0].a, list[0].b}), (Factors{0, 0.5f}));
  // A new entry without factors takes the constant load's 1 and 1.
  EXPECT_EQ(list[2].bar, 3);
  EXPECT_EQ((Factors{list[2].a, list[2].b}), (Factors{1, 1}));
  // Bar 9 is refused and gets no entry, but bar 2 before it has already received type 6. A false
  // result therefore does not mean that the list is unchanged.
  EXPECT_FALSE(assignLineLoads(list, {{2, 2, 3, 1}, {9, 1, 2, 1}}, 5, 6, {Factors{1, 1}, Factors{1, 1}}, 4));
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].type, 6);
}

TEST(LineLoadTexts, PromptNameAndListLine) {
  // The default format writes a decimal comma, as in 0,01.
  const NumberFormat format;
  TLineLoadTypeRec ice = typeOf(LineLoadKind::Ice, {0, 0, -1}, {0.01f, 9, 0});
  EXPECT_EQ(lineLoadTypeText(ice, ModelKind::PlaneFrame, format), "Lód Z t=0,01m/g=9kN/m^3");
  // Each direction with a nonzero start value is named, so X joins Z.
  ice.startForce = {1, 0, -1};
  EXPECT_EQ(lineLoadTypeText(ice, ModelKind::PlaneFrame, format), "Lód X/Z t=0,01m/g=9kN/m^3");
  const TLineLoadTypeRec weight = typeOf(LineLoadKind::Weight, {0, 0, -2}, {0, 0, -4});
  // Different start and end values are written with a slash; equal ones, as in the wind below, are
  // written once.
  EXPECT_EQ(lineLoadTypeText(weight, ModelKind::PlaneFrame, format), "Ciężar pZ=-2/-4kN/m");
  EXPECT_EQ(lineLoadPrompt("Ciężar pZ=-2/-4kN/m", weight, ModelKind::PlaneFrame),
            "Ciężar pZ=-2/-4kN/m - Wybierz belki");
  const TLineLoadTypeRec wind = typeOf(LineLoadKind::Wind, {1, 0.5f, 0}, {1, 0.5f, 0});
  EXPECT_EQ(lineLoadTypeText(wind, ModelKind::SpaceFrame, format), "Wiatr px`=1,py`=0,5kN/m");
  // On a grillage the wind item enters the only row, "oś Z".
  EXPECT_EQ(lineLoadTypeText(typeOf(LineLoadKind::Wind, {0, -3, 0}, {0, -3, 0}), ModelKind::Grillage, format),
            "Liniowe pZ=-3kN/m");
  const TLineLoadTypeRec linear = typeOf(LineLoadKind::Linear, {2, 0, 0}, {2, 0, 0});
  // On a plate the load is put on nodes, so the unit is kN without "/m" and the prompt asks for
  // nodes instead of bars.
  EXPECT_EQ(lineLoadTypeText(linear, ModelKind::Plate, format), "Liniowe pX=2kN");
  EXPECT_EQ(lineLoadPrompt("x", linear, ModelKind::Plate), "x - Wybierz węzły");
  EXPECT_EQ(cutLineLoadName(std::string(50, 'a')), std::string(40, 'a'));
  // The limit of 40 counts characters, not bytes. "Ś" takes two bytes in UTF-8, so 40 characters
  // make 2 + 39 = 41 bytes, and the cut never splits a letter.
  EXPECT_EQ(cutLineLoadName("Ś" + std::string(45, 'b')).size(), 2u + 39u);

  // A known kind is shortened to its initial and the type's number is left out. "Liniowe" loses
  // its word altogether and keeps the space, and a name with no such beginning gets the number in
  // front.
  EXPECT_EQ(lineLoadListText(3, "Śnieg pX=1,5kN/m"), "Ś.pX=1,5kN/m");
  EXPECT_EQ(lineLoadListText(1, "Ciężar pZ=-2kN/m"), "C.pZ=-2kN/m");
  EXPECT_EQ(lineLoadListText(2, "Lód Z t=0,01m/g=9kN/m^3"), "L.Z t=0,01m/g=9kN/m^3");
  EXPECT_EQ(lineLoadListText(4, "Liniowe pX=2kN"), " pX=2kN");
  EXPECT_EQ(lineLoadListText(5, "Parcie"), "5.Parcie");
}

TEST(LineLoadTemplate, EachDialogOpensWithItsFamilysValues) {
  const ModelKind frame = ModelKind::PlaneFrame;
  TLineLoadTypeRec t = typeOf(LineLoadKind::Weight, {0, 0, -5}, {0, 0, -5});
  t.name = "Ciężar pZ=-5kN/m";
  // Weight and snow read the forces alike, so values and name pass on and only the kind changes,
  // to 2.
  prepareLineLoadTemplate(t, LineLoadKind::Snow, frame);
  EXPECT_EQ(t.startForce[2], -5);
  EXPECT_EQ(t.name, "Ciężar pZ=-5kN/m");
  EXPECT_EQ(t.kind, 2);
  prepareLineLoadTemplate(t, LineLoadKind::Ice, frame);
  EXPECT_EQ(t.startForce[2], 0);
  // The change to ice has just cleared the values, so one is set again to show that ice followed
  // by ice keeps it.
  t.startForce = {0, 0, -1};
  prepareLineLoadTemplate(t, LineLoadKind::Ice, frame);
  EXPECT_EQ(t.startForce[2], -1);
  prepareLineLoadTemplate(t, LineLoadKind::Weight, frame);
  EXPECT_TRUE(lineLoadValuesZero(t));
}

// The name comes with the values it names or not at all: a template whose
// values the next dialog cannot show opens that dialog empty.
TEST(LineLoadTemplate, TheNameGoesWithValuesTheDialogShows) {
  // Each case puts a force on one axis and asks whether the next dialog has a row for it. On a
  // plane frame wind offers indexes 0 and 1 and weight 0 and 2, so only index 0 passes between
  // them.
  struct Case {
    const char* name;
    ModelKind model;
    LineLoadKind from, to;
    std::array<float, 3> force;
    bool kept;
  };
  const Case cases[] = {
      {"snow pZ to the wind of a plane frame (x`, y`)", ModelKind::PlaneFrame, LineLoadKind::Snow, LineLoadKind::Wind,
       {0, 0, -10}, false},
      {"wind px` to the weight of a plane frame", ModelKind::PlaneFrame, LineLoadKind::Wind, LineLoadKind::Weight,
       {2, 0, 0}, true},
      {"wind py` to the weight of a plane frame (X, Z)", ModelKind::PlaneFrame, LineLoadKind::Wind,
       LineLoadKind::Weight, {0, 2, 0}, false},
      {"snow pZ to the wind of a space frame", ModelKind::SpaceFrame, LineLoadKind::Snow, LineLoadKind::Wind,
       {0, 0, -10}, true},
      {"weight pX to the snow of a plane truss", ModelKind::PlaneTruss, LineLoadKind::Weight, LineLoadKind::Snow,
       {1, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLineLoadTypeRec t = typeOf(c.from, c.force, c.force);
    t.name = "Opis";
    prepareLineLoadTemplate(t, c.to, c.model);
    EXPECT_EQ(t.kind, static_cast<std::uint8_t>(c.to));
    EXPECT_EQ(t.name, c.kept ? "Opis" : "");
    // Name and values are kept or dropped together; a name over empty rows would describe a load
    // that is not there.
    EXPECT_EQ(lineLoadValuesZero(t), !c.kept);
  }
  // A moment where the kind takes none clears the template as well.
  TLineLoadTypeRec t = typeOf(LineLoadKind::Weight, {0, 0, -1}, {0, 0, -1});
  t.name = "Opis";
  // The Z force alone could be shown, but the moment cannot, and one value without a row is enough
  // to clear the whole template.
  t.startMoment[1] = 3;
  prepareLineLoadTemplate(t, LineLoadKind::Snow, ModelKind::PlaneTruss);
  EXPECT_EQ(t.name, "");
  EXPECT_TRUE(lineLoadValuesZero(t));
}

TEST(LineLoadTypeFile, AnEqualTypeIsFoundWhateverItsName) {
  test::TempFolder folder;
  JobBuilder b(folder.path(), "JOB", ModelKind::PlaneFrame);
  ASSERT_TRUE(b.write());
  const JobFiles& job = b.job();
  const TJobHeaderRec header = test::headerOf(job);
  const TLineLoadTypeRec dead = typeOf(LineLoadKind::Weight, {0, 0, -5}, {0, 0, -5}, "Stałe");
  // Numbers count from 1, so the first type of an empty file is 1.
  ASSERT_EQ(*FindOrAddLineLoadType(job, header, dead), 1);
  // The forces equal those of type 1, but the kind is part of the comparison, so snow becomes a
  // type of its own.
  EXPECT_EQ(*FindOrAddLineLoadType(job, header, typeOf(LineLoadKind::Snow, {0, 0, -5}, {0, 0, -5}, "S")), 2);
  // An equal weight under another name is type 1, still named "Stałe".
  EXPECT_EQ(*FindOrAddLineLoadType(job, header, typeOf(LineLoadKind::Weight, {0, 0, -5}, {0, 0, -5}, "Inne")), 1);
  TLineLoadTypeRec longName = typeOf(LineLoadKind::Weight, {0, 0, -6}, {0, 0, -6}, std::string(50, 'n'));
  // The 50-character name is cut to 40 when it is stored.
  EXPECT_EQ(*FindOrAddLineLoadType(job, header, longName), 3);
  const auto types = test::records<TLineLoadTypeRec>(job, "TYL");
  // Four calls left three records, because the equal weight was found and not appended.
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[0].name, "Stałe");
  EXPECT_EQ(types[2].name, std::string(40, 'n'));

  // A failed append stores nothing and says so.
  FaultInjectingFileSystem fs;
  // From here on file access goes through the failing system until the test ends. fs is declared
  // first so that it outlives this redirection.
  ScopedFileSystem use(fs);
  fs.failWhen(test::writesOf("TYL"));
  // The type must be a new one: an equal type would be found by reading alone, and the failing
  // write would not be reached.
  EXPECT_FALSE(FindOrAddLineLoadType(job, header, typeOf(LineLoadKind::Weight, {1, 0, 0}, {1, 0, 0})));
  EXPECT_EQ(test::records<TLineLoadTypeRec>(job, "TYL").size(), 3u);
}

}  // namespace
}  // namespace tarvo
