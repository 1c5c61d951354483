#pragma once
// The job header <job>.OGL: exactly one 528-byte little-endian record, the
// job's identity card. It holds the model counts, the analysis options and
// most per-job display settings. Bytes no program gives a meaning to are
// reserved and must survive every rewrite, so the record keeps the bytes it
// was read from and encode() only overwrites the named fields.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "jobfiles/codes.h"
#include "platform/core/settings.h"
#include "platform/core/status.h"

namespace tarvo {

struct TJobHeaderRec {
  static constexpr std::size_t kSize = 528;
  static constexpr std::size_t kTitleField = 85;  // length byte + 84 characters
  static constexpr std::size_t kEditorTitleLimit = 80;

  // offset: type  meaning
  std::uint8_t modelKind = 0;                 //   0: u8   ModelKind code
  std::uint8_t viewProjection = 0;            //   1: u8   ViewProjection code
  std::uint8_t axonometricView = 0;           //   2: u8   preset axonometric view 1-3, 0 otherwise
  std::string title;                          //   3: str  length byte + 84 chars cp1250 (UTF-8 here)
  std::array<double, 9> viewMatrix{};         //  88: 9 x f64, model axes to screen axes, row by row
  std::uint8_t eigenIterationsDone = 0;       // 160: u8   subspace iterations of the last vibration run
  std::uint8_t eigenIterationLimit = 0;       // 161: u8
  std::uint8_t frequencyCount = 0;            // 162: u8   natural frequencies wanted
  std::int32_t nodeCount = 0;                 // 164: i32  records of .WEZ
  std::int32_t blockDivisor = 0;              // 168: i32  0 = automatic
  std::int32_t kisCount = 0;                  // 172: i32  records of .KIS
  std::int32_t imperfectionScale = 0;         // 176: i32  drawing scale of imperfections
  std::int32_t barCount = 0;                  // 180: i32  records of .BEL, hidden bars included
  std::int32_t planeElementCount = 0;         // 184: i32
  std::int32_t materialCount = 0;             // 196: i32  records of .MAT
  std::int32_t sectionCount = 0;              // 200: i32  records of .PRZ
  std::int32_t plateThicknessCount = 0;       // 204: i32  records of .GRU
  std::int32_t oldNodeHingeCount = 0;         // 216: i32
  std::int32_t staticTime = 0;                // 220: i32  1/100000 day
  std::int32_t vibrationTime = 0;             // 228: i32  1/100000 day
  std::int32_t supportCount = 0;              // 232: i32  records of .POD
  std::uint8_t drawingsWithoutDate = 0;       // 236: u8
  std::uint8_t underlayPlane = 0;             // 239: u8   1 YZ, 2 XZ, 3 XY, 0 read as 3
  std::uint8_t underlayPartial = 0;           // 241: u8
  std::uint8_t planeInXZ = 0;                 // 242: u8   plane truss/frame lies in XZ
  std::uint8_t unstable = 0;                  // 243: u8   last run ended unstable
  std::int32_t resultFontSize = 0;            // 244: i32
  std::int32_t schemeCount = 0;               // 260: i32  load schemes
  std::int32_t derivedFromVariant = 0;        // 268: i32  + added variant, - base variant
  std::int32_t descriptionLanguage = 0;       // 272: i32  0 PL, 1 EN, 2 DE, 3 fourth
  std::int32_t crackingElementCount = 0;      // 280: i32
  std::int32_t layeredSpringCount = 0;        // 292: i32  .WGR springs merged by the last run
  std::int32_t displacementTypeCount = 0;     // 296: i32  records of .TYW
  std::int32_t addedVariantCount = 0;         // 300: i32
  std::int32_t calcNodeCount = 0;             // 304: i32  records of .WES
  std::int32_t auxNodeCount = 0;              // 308: i32
  std::int32_t activeBarCount = 0;            // 312: i32  records of .BES
  std::int32_t segmentBarCount = 0;           // 316: i32
  std::int32_t calcPlaneElementCount = 0;     // 320: i32
  std::int32_t elasticSupportCount = 0;       // 324: i32
  std::int32_t subsoilElementCount = 0;       // 328: i32
  std::int32_t kigCount = 0;                  // 332: i32  records of .KIG
  std::int32_t equationCount = 0;             // 336: i32
  std::int32_t firstPageNumber = 0;           // 340: i32  -1 = pages not numbered
  std::int32_t linesPerPage = 0;              // 344: i32
  std::int32_t drawingHeight = 0;             // 348: i32  mm
  std::int32_t drawingWidth = 0;              // 352: i32  mm
  std::uint8_t staticIterationsDone = 0;      // 356: u8
  std::uint8_t staticIterationLimit = 0;      // 357: u8
  std::uint8_t resultsDisplayOption = 0;      // 358: u8   the results program sets 6 for 0
  std::uint8_t addedVariantsRecomputed = 0;   // 359: u8
  std::uint8_t symmetryConditionCount = 0;    // 361: u8
  std::uint8_t combinationDataChanged = 0;    // 362: u8
  std::uint8_t naturalVibration = 0;          // 363: u8
  std::uint8_t temperatureGradient = 0;       // 366: u8
  std::uint8_t readOnly = 0;                  // 367: u8
  std::uint8_t plateOption = 0;               // 384: u8
  std::uint8_t analysisKind = 0;              // 385: u8   AnalysisKind code
  std::uint8_t subsoilKind = 0;               // 386: u8
  std::uint8_t highestCombinationSet = 0;     // 387: u8
  std::uint8_t currentCombinationSet = 0;     // 388: u8
  std::uint8_t displacementEnvelopeLead = 0;  // 389: u8
  std::uint8_t forceEnvelopeLead = 0;         // 390: u8
  std::uint8_t trussEnvelopeByN = 0;          // 391: u8
  std::uint8_t stressEnvelopeLead = 0;        // 392: u8
  std::uint8_t plateMomentEnvelopeLead = 0;   // 393: u8
  std::uint8_t reactionEnvelopeLead = 0;      // 394: u8
  std::uint8_t tableDrawingHeight = 0;        // 395: u8   mm, 0 = 100
  std::uint8_t topMargin = 0;                 // 397: u8
  std::uint8_t leftMargin = 0;                // 398: u8
  std::uint8_t paperFormat = 0;               // 399: u8   0 A5 .. 4 A1, 5 other
  std::uint8_t tableDrawingWidth = 0;         // 400: u8   mm, 0 = 170
  std::uint8_t membraneEnvelopeLead = 0;      // 401: u8
  std::uint8_t listDecimals = 0;              // 405: u8   0-6, 255 = variable
  std::uint8_t screenDecimals = 0;            // 406: u8   0-5, 255 = variable
  std::uint8_t movingLoadKind = 0;            // 407: u8
  std::uint8_t secondSections = 0;            // 408: u8
  std::uint8_t showNumbers = 0;               // 410: u8
  std::uint8_t showSupportIcons = 0;          // 411: u8
  std::uint8_t addImperfections = 0;          // 412: u8
  std::uint8_t simultaneityFactors = 0;       // 414: u8
  std::uint8_t variableStructure = 0;         // 417: u8
  std::uint8_t tablesWithDrawing = 0;         // 418: u8
  std::uint8_t drawingsToFile = 0;            // 419: u8
  std::uint8_t standardScale = 0;             // 420: u8
  std::uint8_t portrait = 0;                  // 421: u8
  std::uint8_t noPageHeader = 0;              // 422: u8
  std::uint8_t noNewPage = 0;                 // 423: u8
  std::uint8_t modelChanged = 0;              // 424: u8   ModelChanged
  float gridStepH = 0;                        // 428: f32  m, 0 = 0.3
  float gridStepV = 0;                        // 432: f32  m, 0 = 0.3
  float pickTolerance = 0;                    // 436: f32  m
  float minBarLength = 0;                     // 440: f32  m
  float minimumNumber = 0;                    // 444: f32  smaller magnitudes show as 0
  float fillFactor = 0;                       // 448: f32  in (0, 1)
  float deflectionScale = 0;                  // 452: f32  0 = not kept
  float analysisStep = 0;                     // 456: f32  m, results along bars; 0 = not kept
  float hingeDistance = 0;                    // 464: f32  m, 0 = 0.01
  float underlayPickRadius = 0;               // 468: f32  m
  float iterationAccuracy = 0;                // 472: f32  %
  float eigenAccuracy = 0;                    // 476: f32  %
  float axisymmetricAxisX = 0;                // 480: f32  m
  std::array<std::uint8_t, 16> subsoilVariantData{};  // 484: 16 bytes
  float loadMultiplier = 0;                   // 500: f32  0 = 1
  float selfWeightMassMultiplier = 0;         // 504: f32  0 = 1, -1 = none
  float underlayShiftX = 0;                   // 512: f32  m
  float underlayShiftY = 0;                   // 516: f32  m
  float underlayZ = 0;                        // 520: f32  m

  // The bytes the record was decoded from; reserved bytes are written back
  // from here. A new header is all zero.
  std::array<std::uint8_t, kSize> raw{};

  static TJobHeaderRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;

  // The model kind as its enum; a byte outside 1..10 comes back as it is, so
  // a caller's switch must keep a default.
  ModelKind kind() const { return static_cast<ModelKind>(modelKind); }
  void setKind(ModelKind k) { modelKind = static_cast<std::uint8_t>(k); }

  // Values whose stored 0 stands for a default.
  double effectiveGridStepH() const { return gridStepH == 0 ? 0.3 : gridStepH; }
  double effectiveGridStepV() const { return gridStepV == 0 ? 0.3 : gridStepV; }
  double effectiveHingeDistance() const { return hingeDistance == 0 ? 0.01 : hingeDistance; }
  double effectiveLoadMultiplier() const { return loadMultiplier == 0 ? 1.0 : loadMultiplier; }
  int effectiveUnderlayPlane() const { return underlayPlane == 0 ? 3 : underlayPlane; }
  int effectiveTableDrawingHeight() const { return tableDrawingHeight == 0 ? 100 : tableDrawingHeight; }
  int effectiveTableDrawingWidth() const { return tableDrawingWidth == 0 ? 170 : tableDrawingWidth; }
};

// A new job's header: all zero but the model kind.
TJobHeaderRec newJobHeader(ModelKind kind);

// Settings values that fill header fields read as zero or out of range.
// A missing value is nullopt.
struct HeaderDefaultsSource {
  std::optional<double> pickTolerance;  // ZURE\DATE "Od_Linii"
  std::optional<double> fillFactor;     // ZURE\DATE "Stopien"
  std::optional<double> minimumNumber;  // ZURE\DATE "Minimum" n as 10^-n
};
HeaderDefaultsSource headerDefaultsFromSettings(const Settings& settings);

// The defaults the model editor gives a header each time it opens a job;
// they reach the file with the next write.
void applyEditorOpenDefaults(TJobHeaderRec& header, const HeaderDefaultsSource& settings);

// Reads record 0 of <job>.OGL. A missing or short file is an error whose
// message is "Nie ma takiego zadania".
Result<TJobHeaderRec> readJobHeader(const std::filesystem::path& oglPath);
// Rewrites <job>.OGL whole with the header as its only record.
Status writeJobHeader(const std::filesystem::path& oglPath, const TJobHeaderRec& header);

}  // namespace tarvo
