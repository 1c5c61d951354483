#include "jobfiles/job_header.h"

#include <cmath>

#include "jobfiles/record_fields.h"
#include "platform/core/byte_codec.h"
#include "platform/core/cp1250.h"
#include "platform/core/record_file.h"
#include "platform/core/settings_values.h"

namespace tarvo {

namespace {

// Calls v(offset, field) for every numeric field of the header; the title is
// handled apart because its encoding is not one-to-one.
template <typename Header, typename Visitor>
void forEachNumericField(Header& h, Visitor&& v) {
  v(0, h.modelKind);
  v(1, h.viewProjection);
  v(2, h.axonometricView);
  for (std::size_t i = 0; i < h.viewMatrix.size(); ++i) v(88 + 8 * i, h.viewMatrix[i]);
  v(160, h.eigenIterationsDone);
  v(161, h.eigenIterationLimit);
  v(162, h.frequencyCount);
  v(164, h.nodeCount);
  v(168, h.blockDivisor);
  v(172, h.kisCount);
  v(176, h.imperfectionScale);
  v(180, h.barCount);
  v(184, h.planeElementCount);
  v(196, h.materialCount);
  v(200, h.sectionCount);
  v(204, h.plateThicknessCount);
  v(216, h.oldNodeHingeCount);
  v(220, h.staticTime);
  v(228, h.vibrationTime);
  v(232, h.supportCount);
  v(236, h.drawingsWithoutDate);
  v(239, h.underlayPlane);
  v(241, h.underlayPartial);
  v(242, h.planeInXZ);
  v(243, h.unstable);
  v(244, h.resultFontSize);
  v(260, h.schemeCount);
  v(268, h.derivedFromVariant);
  v(272, h.descriptionLanguage);
  v(280, h.crackingElementCount);
  v(292, h.layeredSpringCount);
  v(296, h.displacementTypeCount);
  v(300, h.addedVariantCount);
  v(304, h.calcNodeCount);
  v(308, h.auxNodeCount);
  v(312, h.activeBarCount);
  v(316, h.segmentBarCount);
  v(320, h.calcPlaneElementCount);
  v(324, h.elasticSupportCount);
  v(328, h.subsoilElementCount);
  v(332, h.kigCount);
  v(336, h.equationCount);
  v(340, h.firstPageNumber);
  v(344, h.linesPerPage);
  v(348, h.drawingHeight);
  v(352, h.drawingWidth);
  v(356, h.staticIterationsDone);
  v(357, h.staticIterationLimit);
  v(358, h.resultsDisplayOption);
  v(359, h.addedVariantsRecomputed);
  v(361, h.symmetryConditionCount);
  v(362, h.combinationDataChanged);
  v(363, h.naturalVibration);
  v(366, h.temperatureGradient);
  v(367, h.readOnly);
  v(384, h.plateOption);
  v(385, h.analysisKind);
  v(386, h.subsoilKind);
  v(387, h.highestCombinationSet);
  v(388, h.currentCombinationSet);
  v(389, h.displacementEnvelopeLead);
  v(390, h.forceEnvelopeLead);
  v(391, h.trussEnvelopeByN);
  v(392, h.stressEnvelopeLead);
  v(393, h.plateMomentEnvelopeLead);
  v(394, h.reactionEnvelopeLead);
  v(395, h.tableDrawingHeight);
  v(397, h.topMargin);
  v(398, h.leftMargin);
  v(399, h.paperFormat);
  v(400, h.tableDrawingWidth);
  v(401, h.membraneEnvelopeLead);
  v(405, h.listDecimals);
  v(406, h.screenDecimals);
  v(407, h.movingLoadKind);
  v(408, h.secondSections);
  v(410, h.showNumbers);
  v(411, h.showSupportIcons);
  v(412, h.addImperfections);
  v(414, h.simultaneityFactors);
  v(417, h.variableStructure);
  v(418, h.tablesWithDrawing);
  v(419, h.drawingsToFile);
  v(420, h.standardScale);
  v(421, h.portrait);
  v(422, h.noPageHeader);
  v(423, h.noNewPage);
  v(424, h.modelChanged);
  v(428, h.gridStepH);
  v(432, h.gridStepV);
  v(436, h.pickTolerance);
  v(440, h.minBarLength);
  v(444, h.minimumNumber);
  v(448, h.fillFactor);
  v(452, h.deflectionScale);
  v(456, h.analysisStep);
  v(464, h.hingeDistance);
  v(468, h.underlayPickRadius);
  v(472, h.iterationAccuracy);
  v(476, h.eigenAccuracy);
  v(480, h.axisymmetricAxisX);
  for (std::size_t i = 0; i < h.subsoilVariantData.size(); ++i) v(484 + i, h.subsoilVariantData[i]);
  v(500, h.loadMultiplier);
  v(504, h.selfWeightMassMultiplier);
  v(512, h.underlayShiftX);
  v(516, h.underlayShiftY);
  v(520, h.underlayZ);
}

constexpr std::size_t kTitleOffset = 3;

}  // namespace

TJobHeaderRec TJobHeaderRec::decode(const std::uint8_t* bytes) {
  TJobHeaderRec h;
  std::copy(bytes, bytes + kSize, h.raw.begin());
  forEachNumericField(h, [bytes](std::size_t offset, auto& field) { record_fields::get(bytes + offset, field); });
  h.title = decodeShortString(bytes + kTitleOffset, kTitleField);
  return h;
}

void TJobHeaderRec::encode(std::uint8_t* bytes) const {
  std::copy(raw.begin(), raw.end(), bytes);
  forEachNumericField(*this, [bytes](std::size_t offset, const auto& field) { record_fields::put(bytes + offset, field); });
  // Rewriting an unchanged title could alter a length byte past the field
  // or the bytes after the text, so only a changed title is written.
  if (title != decodeShortString(raw.data() + kTitleOffset, kTitleField))
    encodeShortString(bytes + kTitleOffset, kTitleField, title);
}

TJobHeaderRec newJobHeader(ModelKind kind) {
  TJobHeaderRec h;
  h.setKind(kind);
  return h;
}

void applyEditorOpenDefaults(TJobHeaderRec& h, const HeaderDefaultsSource& settings) {
  h.topMargin = 15;
  h.leftMargin = 25;
  if (h.pickTolerance == 0) {
    h.pickTolerance = static_cast<float>(settings.pickTolerance.value_or(0.01));
    if (h.pickTolerance == 0) h.pickTolerance = 0.01f;
  }
  if (h.fillFactor == 0 && settings.fillFactor) h.fillFactor = static_cast<float>(*settings.fillFactor);
  if (!(h.fillFactor > 0 && h.fillFactor < 1)) h.fillFactor = 0.85f;
  if (h.nodeCount == 0) {
    h.listDecimals = 255;
    h.screenDecimals = 255;
    h.minimumNumber = 1e-6f;
  }
  if (h.minimumNumber == 0 && settings.minimumNumber) h.minimumNumber = static_cast<float>(*settings.minimumNumber);
  if (h.analysisKind == static_cast<std::uint8_t>(AnalysisKind::CrackedPlate)) h.readOnly = 1;
}

HeaderDefaultsSource headerDefaultsFromSettings(const Settings& settings) {
  HeaderDefaultsSource source;
  source.pickTolerance = readSettingReal(settings, setup_key::kDate, "Od_Linii");
  source.fillFactor = readSettingReal(settings, setup_key::kDate, "Stopien");
  source.minimumNumber = readMinimumNumberSetting(settings);
  return source;
}

Result<TJobHeaderRec> readJobHeader(const std::filesystem::path& oglPath) {
  TypedFile<TJobHeaderRec> file(oglPath);
  if (!file.exists()) return Status::notFound("Nie ma takiego zadania");
  auto header = file.read(0);
  if (!header) return Status::notFound("Nie ma takiego zadania");
  return header;
}

Status writeJobHeader(const std::filesystem::path& oglPath, const TJobHeaderRec& header) {
  return TypedFile<TJobHeaderRec>(oglPath).rewrite({header});
}

}  // namespace tarvo
