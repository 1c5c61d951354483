#include "jobfiles/job_header.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <functional>
#include <random>

#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;
using test::writeBytes;

std::array<std::uint8_t, TJobHeaderRec::kSize> randomRecord(unsigned seed) {
  std::mt19937 gen(seed);
  std::array<std::uint8_t, TJobHeaderRec::kSize> bytes;
  for (auto& b : bytes) b = static_cast<std::uint8_t>(gen());
  return bytes;
}

template <typename T>
void flip(T& v) {
  if constexpr (std::is_same_v<T, float>) v = std::bit_cast<float>(~std::bit_cast<std::uint32_t>(v));
  else if constexpr (std::is_same_v<T, double>) v = std::bit_cast<double>(~std::bit_cast<std::uint64_t>(v));
  else v = static_cast<T>(~v);
}

struct FieldCase {
  const char* name;
  std::size_t offset;
  std::size_t size;
  std::function<void(TJobHeaderRec&)> change;
};

#define FIELD(member, offset, size) FieldCase{#member, offset, size, [](TJobHeaderRec& h) { flip(h.member); }}

// Offsets and sizes of the header layout, written down from the file's
// documentation independently of the codec.
const std::vector<FieldCase> kFields = {
    FIELD(modelKind, 0, 1), FIELD(viewProjection, 1, 1), FIELD(axonometricView, 2, 1),
    FieldCase{"viewMatrix[0]", 88, 8, [](TJobHeaderRec& h) { flip(h.viewMatrix[0]); }},
    FieldCase{"viewMatrix[8]", 152, 8, [](TJobHeaderRec& h) { flip(h.viewMatrix[8]); }},
    FIELD(eigenIterationsDone, 160, 1), FIELD(eigenIterationLimit, 161, 1), FIELD(frequencyCount, 162, 1),
    FIELD(nodeCount, 164, 4), FIELD(blockDivisor, 168, 4), FIELD(kisCount, 172, 4),
    FIELD(imperfectionScale, 176, 4), FIELD(barCount, 180, 4), FIELD(planeElementCount, 184, 4),
    FIELD(materialCount, 196, 4), FIELD(sectionCount, 200, 4), FIELD(plateThicknessCount, 204, 4),
    FIELD(oldNodeHingeCount, 216, 4), FIELD(staticTime, 220, 4), FIELD(vibrationTime, 228, 4),
    FIELD(supportCount, 232, 4), FIELD(drawingsWithoutDate, 236, 1), FIELD(underlayPlane, 239, 1),
    FIELD(underlayPartial, 241, 1), FIELD(planeInXZ, 242, 1), FIELD(unstable, 243, 1),
    FIELD(resultFontSize, 244, 4), FIELD(schemeCount, 260, 4), FIELD(derivedFromVariant, 268, 4),
    FIELD(descriptionLanguage, 272, 4), FIELD(crackingElementCount, 280, 4), FIELD(layeredSpringCount, 292, 4),
    FIELD(displacementTypeCount, 296, 4), FIELD(addedVariantCount, 300, 4), FIELD(calcNodeCount, 304, 4),
    FIELD(auxNodeCount, 308, 4), FIELD(activeBarCount, 312, 4), FIELD(segmentBarCount, 316, 4),
    FIELD(calcPlaneElementCount, 320, 4), FIELD(elasticSupportCount, 324, 4), FIELD(subsoilElementCount, 328, 4),
    FIELD(kigCount, 332, 4), FIELD(equationCount, 336, 4), FIELD(firstPageNumber, 340, 4),
    FIELD(linesPerPage, 344, 4), FIELD(drawingHeight, 348, 4), FIELD(drawingWidth, 352, 4),
    FIELD(staticIterationsDone, 356, 1), FIELD(staticIterationLimit, 357, 1), FIELD(resultsDisplayOption, 358, 1),
    FIELD(addedVariantsRecomputed, 359, 1), FIELD(symmetryConditionCount, 361, 1),
    FIELD(combinationDataChanged, 362, 1), FIELD(naturalVibration, 363, 1), FIELD(temperatureGradient, 366, 1),
    FIELD(readOnly, 367, 1), FIELD(plateOption, 384, 1), FIELD(analysisKind, 385, 1), FIELD(subsoilKind, 386, 1),
    FIELD(highestCombinationSet, 387, 1), FIELD(currentCombinationSet, 388, 1),
    FIELD(displacementEnvelopeLead, 389, 1), FIELD(forceEnvelopeLead, 390, 1), FIELD(trussEnvelopeByN, 391, 1),
    FIELD(stressEnvelopeLead, 392, 1), FIELD(plateMomentEnvelopeLead, 393, 1), FIELD(reactionEnvelopeLead, 394, 1),
    FIELD(tableDrawingHeight, 395, 1), FIELD(topMargin, 397, 1), FIELD(leftMargin, 398, 1),
    FIELD(paperFormat, 399, 1), FIELD(tableDrawingWidth, 400, 1), FIELD(membraneEnvelopeLead, 401, 1),
    FIELD(listDecimals, 405, 1), FIELD(screenDecimals, 406, 1), FIELD(movingLoadKind, 407, 1),
    FIELD(secondSections, 408, 1), FIELD(showNumbers, 410, 1), FIELD(showSupportIcons, 411, 1),
    FIELD(addImperfections, 412, 1), FIELD(simultaneityFactors, 414, 1), FIELD(variableStructure, 417, 1),
    FIELD(tablesWithDrawing, 418, 1), FIELD(drawingsToFile, 419, 1), FIELD(standardScale, 420, 1),
    FIELD(portrait, 421, 1), FIELD(noPageHeader, 422, 1), FIELD(noNewPage, 423, 1), FIELD(modelChanged, 424, 1),
    FIELD(gridStepH, 428, 4), FIELD(gridStepV, 432, 4), FIELD(pickTolerance, 436, 4), FIELD(minBarLength, 440, 4),
    FIELD(minimumNumber, 444, 4), FIELD(fillFactor, 448, 4), FIELD(deflectionScale, 452, 4),
    FIELD(analysisStep, 456, 4), FIELD(hingeDistance, 464, 4), FIELD(underlayPickRadius, 468, 4),
    FIELD(iterationAccuracy, 472, 4), FIELD(eigenAccuracy, 476, 4), FIELD(axisymmetricAxisX, 480, 4),
    FieldCase{"subsoilVariantData", 484, 16,
              [](TJobHeaderRec& h) {
                for (auto& b : h.subsoilVariantData) flip(b);
              }},
    FIELD(loadMultiplier, 500, 4), FIELD(selfWeightMassMultiplier, 504, 4), FIELD(underlayShiftX, 512, 4),
    FIELD(underlayShiftY, 516, 4), FIELD(underlayZ, 520, 4),
};
#undef FIELD

TEST(JobHeader, EveryFieldLiesAtItsOffsetAndChangingItTouchesOnlyItsBytes) {
  const auto original = randomRecord(7);
  for (const FieldCase& field : kFields) {
    TJobHeaderRec h = TJobHeaderRec::decode(original.data());
    field.change(h);
    std::array<std::uint8_t, TJobHeaderRec::kSize> written;
    h.encode(written.data());
    for (std::size_t i = 0; i < TJobHeaderRec::kSize; ++i) {
      const bool inside = i >= field.offset && i < field.offset + field.size;
      // Every bit of the field was flipped, so every byte inside differs.
      EXPECT_EQ(written[i] != original[i], inside) << field.name << " byte " << i;
    }
  }
}

TEST(JobHeader, RandomRecordRoundTripsAndTitleChangeStaysInsideTheTitle) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const auto original = randomRecord(seed);
    TJobHeaderRec h = TJobHeaderRec::decode(original.data());
    std::array<std::uint8_t, TJobHeaderRec::kSize> written;
    h.encode(written.data());
    EXPECT_EQ(written, original);

    h.title = "Hala łukowa";
    h.encode(written.data());
    for (std::size_t i = 0; i < TJobHeaderRec::kSize; ++i)
      if (i < 3 || i >= 88) {
        EXPECT_EQ(written[i], original[i]) << "byte " << i;
      }
    EXPECT_EQ(written[3], 11);
    EXPECT_EQ(TJobHeaderRec::decode(written.data()).title, "Hala łukowa");
  }
}

TEST(JobHeader, ReadAndWriteThroughTheFile) {
  TempFolder dir;
  EXPECT_EQ(readJobHeader(dir / "A.OGL").message(), "Nie ma takiego zadania");
  writeBytes(dir / "A.OGL", std::vector<std::uint8_t>(527, 0));
  EXPECT_EQ(readJobHeader(dir / "A.OGL").message(), "Nie ma takiego zadania");

  TJobHeaderRec h = newJobHeader(ModelKind::PlaneFrame);
  h.nodeCount = 4;
  h.title = "Rama";
  ASSERT_TRUE(writeJobHeader(dir / "A.OGL", h).isOk());
  EXPECT_EQ(std::filesystem::file_size(dir / "A.OGL"), 528u);
  auto back = readJobHeader(dir / "A.OGL");
  ASSERT_TRUE(back.isOk());
  EXPECT_EQ(back->modelKind, 4);
  EXPECT_EQ(back->nodeCount, 4);
  EXPECT_EQ(back->title, "Rama");
}

TEST(JobHeader, EditorOpenDefaults) {
  // A new job from "Powloka": kind 10, everything else zero until opened.
  TJobHeaderRec h = newJobHeader(*modelKindFromWord("Powloka"));
  EXPECT_EQ(h.modelKind, 10);
  std::array<std::uint8_t, TJobHeaderRec::kSize> bytes;
  h.encode(bytes.data());
  for (std::size_t i = 1; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;

  applyEditorOpenDefaults(h, {});
  EXPECT_EQ(h.topMargin, 15);
  EXPECT_EQ(h.leftMargin, 25);
  EXPECT_EQ(h.listDecimals, 255);
  EXPECT_EQ(h.screenDecimals, 255);
  EXPECT_FLOAT_EQ(h.minimumNumber, 1e-6f);
  EXPECT_FLOAT_EQ(h.pickTolerance, 0.01f);
  EXPECT_FLOAT_EQ(h.fillFactor, 0.85f);

  struct Case {
    float fillFactor;
    std::optional<double> setting;
    float expected;
  };
  for (const Case& c : {Case{1.0f, {}, 0.85f}, Case{-0.5f, {}, 0.85f}, Case{0.5f, 0.7, 0.5f}, Case{0, 0.7, 0.7f},
                        Case{0, 1.5, 0.85f}}) {
    TJobHeaderRec j = newJobHeader(ModelKind::SpaceFrame);
    j.nodeCount = 3;
    j.fillFactor = c.fillFactor;
    applyEditorOpenDefaults(j, {.fillFactor = c.setting});
    EXPECT_FLOAT_EQ(j.fillFactor, c.expected) << c.fillFactor;
  }

  TJobHeaderRec j = newJobHeader(ModelKind::SpaceFrame);
  j.nodeCount = 3;
  j.analysisKind = 5;
  MemorySettings settings;
  settings.RegWriteString(setup_key::kDate, "Od_Linii", "0,05");
  settings.RegWriteString(setup_key::kDate, "Minimum", "3");
  applyEditorOpenDefaults(j, headerDefaultsFromSettings(settings));
  EXPECT_FLOAT_EQ(j.pickTolerance, 0.05f);
  EXPECT_FLOAT_EQ(j.minimumNumber, 1e-3f);
  EXPECT_EQ(j.listDecimals, 0);  // only a job without nodes gets the variable format
  EXPECT_EQ(j.readOnly, 1);

  TJobHeaderRec k = newJobHeader(ModelKind::SpaceFrame);
  k.nodeCount = 3;
  MemorySettings emptyMinimum;
  emptyMinimum.RegWriteString(setup_key::kDate, "Minimum", "");
  applyEditorOpenDefaults(k, headerDefaultsFromSettings(emptyMinimum));
  EXPECT_FLOAT_EQ(k.minimumNumber, 1e-6f);
  TJobHeaderRec m = newJobHeader(ModelKind::SpaceFrame);
  m.nodeCount = 3;
  applyEditorOpenDefaults(m, headerDefaultsFromSettings(MemorySettings()));
  EXPECT_EQ(m.minimumNumber, 0.0f);  // no setting leaves the minimum alone
}

TEST(ModelKindCodes, WordsAndCaptions) {
  const std::pair<const char*, int> words[] = {{"Krata2D", 1}, {"Krata3D", 2}, {"Belka", 3}, {"Rama2D", 4},
                                               {"Ruszt", 5},   {"Vodeza", 6},  {"Tarcza", 8}, {"Plyta", 9},
                                               {"Powloka", 10}};
  for (auto [word, code] : words) EXPECT_EQ(static_cast<int>(*modelKindFromWord(word)), code) << word;
  EXPECT_FALSE(modelKindFromWord("Stare").has_value());
  EXPECT_FALSE(modelKindFromWord("").has_value());
  EXPECT_EQ(modelKindCaption(ModelKind::PlaneFrame), "Model: ZURE PŁASKA");
  EXPECT_EQ(modelKindCaption(static_cast<ModelKind>(11)), "");
}

// Each question the programs ask of a kind, answered from what the kind is:
// where its nodes lie and what its elements carry.
TEST(ModelKindCodes, QuestionsAboutAKind) {
  using K = ModelKind;
  struct Row {
    K kind;
    // truss, bars only, bending bars, surface elements, plane bars, space,
    // space-frame bars, in XY, loaded across XY, plane elements, in-plane
    // surfaces
    std::array<bool, 11> answers;
  };
  const Row rows[] = {
      {K::PlaneTruss, {1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}},   {K::SpaceTruss, {1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {K::StraightBeam, {0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0}}, {K::PlaneFrame, {0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0}},
      {K::Grillage, {0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0}},     {K::SpaceFrame, {0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0}},
      {K::Axisymmetric, {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1}}, {K::Disc, {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1}},
      {K::Plate, {0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0}},        {K::Solid, {0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(modelKindCaption(r.kind));
    const K k = r.kind;
    const std::array<bool, 11> answers = {isTruss(k),         isBarModel(k),        hasBendingBars(k),
                                          hasSurfaceElements(k), isPlaneBarModel(k), isSpaceModel(k),
                                          hasSpaceFrameBars(k), liesInXY(k),          isLoadedAcrossXY(k),
                                          isPlaneElementModel(k), isInPlaneSurfaceModel(k)};
    EXPECT_EQ(answers, r.answers);
  }
}

}  // namespace
}  // namespace tarvo
