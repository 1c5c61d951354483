// The texts of the title block of a picture put out.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/settings.h"
#include "postra/picture/results_composition.h"
#include "postra/picture/tests/picture_fixture.h"
#include "postra/picture/title_block.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

using Kind = RecordingCanvas::Call::Kind;

// Each row runs through titleBlockTexts without drawing, so the strings are compared whole,
// including the two spaces that close the variant and set lines. A change of spacing, label or
// suffix in the title block breaks rows here.
TEST(TitleBlock, TextsOfVariantsEnvelopesSetsScaleAndProduct) {
  // One row of the table: set alters a fresh portal state, field picks the single text to compare,
  // and what names the row in a failure message.
  struct Case {
    const char* what;
    std::function<void(ResultsState&)> set;
    OutputTarget target;
    std::function<std::string(const TitleBlockTexts&)> field;
    std::string expected;
  };
  auto first = [](const TitleBlockTexts& t) { return t.first; };
  auto set = [](const TitleBlockTexts& t) { return t.set; };
  auto scale = [](const TitleBlockTexts& t) { return t.scale; };
  auto product = [](const TitleBlockTexts& t) { return t.product; };
  auto job = [](const TitleBlockTexts& t) { return t.job; };
  // Seven base variants and two added ones make number 9 the second added variant, hence 9/2 in
  // the expected text. Equal plus and minus factors make the line show a single x1.35.
  auto addedVariant9 = [](ResultsState& s) {
    s.JobHeader.schemeCount = 7;
    s.JobHeader.addedVariantCount = 2;
    s.variants.CurrentVariant[0] = 9;
    s.variants.VariantNames.assign(9, "");
    // Variants count from 1 and the lists from 0, so the name of variant 9 sits at index 8.
    s.variants.VariantNames[8] = "nazwa";
    s.variants.PlusFactors.assign(9, 1.35);
    s.variants.MinusFactors.assign(9, 1.35);
  };
  // CurrentVariant[0] = 0 is what selects an envelope. Lead 2 picks the second force, written T
  // for a plane frame and Ty for a space frame.
  auto forceEnvelope = [](ResultsState& s) {
    s.variants.CurrentVariant[0] = 0;
    s.modes.ForceMode = true;
    s.JobHeader.forceEnvelopeLead = 2;
    s.options.envelopeRule = EnvelopeRule::Summation;
    s.options.envelopeMode = EnvelopeMode::Design;
  };
  // The inner lambda holds k by value, because it is stored in the table and called long after
  // kind has returned.
  auto kind = [](ModelKind k) { return [k](ResultsState& s) { s.JobHeader.modelKind = static_cast<std::uint8_t>(k); }; };
  // Rows that capture by reference call the helper lambdas above, so those must live until the
  // loop below has finished.
  const std::vector<Case> cases = {
      {"added variant with equal design factors",
       [&](ResultsState& s) {
         // The helper leaves designValues alone. The row sets it, since the factors are written
         // only with design values on.
         addedVariant9(s);
         s.options.designValues = true;
       },
       OutputTarget::Bitmap, first, "Wariant: 9/2 (x1.35 - nazwa)  "},
      {"base variant, characteristic values", [](ResultsState& s) { s.variants.CurrentVariant[0] = 2; },
       OutputTarget::Bitmap, first, "Wariant: 2 (Ciężar)  "},
      {"base variant with different design factors",
       [](ResultsState& s) {
         // The factors 1.2 and 0.9 come from the portal fixture; being different, they are both
         // written, with a slash between them.
         s.variants.CurrentVariant[0] = 1;
         s.options.designValues = true;
       },
       OutputTarget::Bitmap, first, "Wariant: 1 (x1.2/0.9 - Wiatr)  "},
      {"force envelope of a plane frame by Ty", forceEnvelope, OutputTarget::Bitmap, first,
       "Obwiednia wg T - przez sumowanie (Obliczeniowe)  "},
      {"only the maximum, characteristic",
       [&](ResultsState& s) {
         // The shared envelope goes in first and is then overridden: the helper sets Design, so
         // calling it last would undo the Characteristic set here.
         forceEnvelope(s);
         s.options.envelopeExtent = EnvelopeExtent::OnlyMaximum;
         s.options.envelopeMode = EnvelopeMode::Characteristic;
       },
       OutputTarget::Bitmap, first, "Obwiednia wg T - przez sumowanie (Max - Charakterystyczne)  "},
      {"a space frame names Ty; choice among permanent variants",
       [&](ResultsState& s) {
         forceEnvelope(s);
         kind(ModelKind::SpaceFrame)(s);
         s.options.envelopeRule = EnvelopeRule::PermanentChoice;
       },
       OutputTarget::Bitmap, first, "Obwiednia wg Ty - Wybór ze stałych (Obliczeniowe)  "},
      {"mode shape without its .ITD line",
       [](ResultsState& s) {
         // No modeShape is set, so all three figures, the accuracy included, come out as "-".
         s.dynamics = true;
         s.variants.CurrentVariant[0] = 2;
       },
       OutputTarget::Bitmap, first, "Częstość: 2 (f=-Hz; T=-sek; B=-%)  "},
      {"mode shape of zero frequency",
       [](ResultsState& s) {
         // A frequency of 0 cannot give a period, so f and T stay "-", while the accuracy 0.5 is
         // still written.
         s.dynamics = true;
         s.drawing.modeShape = ModeShapeFigures{0, 0.5};
       },
       OutputTarget::Bitmap, first, "Częstość: 1 (f=-Hz; T=-sek; B=0.5%)  "},
      {"mode shape of 4 pi rad/s: 2 Hz, 0.5 s",
       [](ResultsState& s) {
         // The frequency is 4 pi / 2 pi = 2 Hz and the period 2 pi / 4 pi = 0.5 s; both come out
         // without trailing zeros.
         s.dynamics = true;
         s.drawing.modeShape = ModeShapeFigures{4 * 3.14159265358979323846, 0.01};
       },
       OutputTarget::Bitmap, first, "Częstość: 1 (f=2Hz; T=0.5sek; B=0.01%)  "},
      {"one combination set: no line", [](ResultsState&) {}, OutputTarget::Bitmap, set, ""},
      {"the base set of several",
       [](ResultsState& s) { s.JobHeader.highestCombinationSet = 3; }, OutputTarget::Bitmap, set,
       "Bazowy zestaw atrybutów  "},
      {"set 2 of several",
       [](ResultsState& s) {
         // Set 2 is both current and within the highest number 3. With currentCombinationSet at 0
         // the same state gives the base set's text, as in the row before.
         s.JobHeader.highestCombinationSet = 3;
         s.JobHeader.currentCombinationSet = 2;
       },
       OutputTarget::Bitmap, set, "Zestaw atrybutów nr: 2  "},
      {"scale on the printer with a projection", [](ResultsState&) {}, OutputTarget::Printer, scale, "Skala 1:197"},
      {"no scale in a picture file", [](ResultsState&) {}, OutputTarget::Bitmap, scale, ""},
      {"no scale in an axonometric view", [](ResultsState& s) { s.JobHeader.viewProjection = 0; },
       OutputTarget::Printer, scale, ""},
      {"date and job", [](ResultsState& s) { s.JobPath = "/prace/RAMA"; }, OutputTarget::Bitmap, job,
       "(14.12.2026) Zadanie: /prace/RAMA"},
      {"a job printed without date",
       [](ResultsState& s) {
         // Any value but 0 in drawingsWithoutDate drops the date together with its brackets and
         // the space after them.
         s.JobPath = "/prace/RAMA";
         s.JobHeader.drawingsWithoutDate = 1;
       },
       OutputTarget::Bitmap, job, "Zadanie: /prace/RAMA"},
      {"frames", kind(ModelKind::PlaneFrame), OutputTarget::Bitmap, product, " (Tarvo Vodeza)"},
      {"trusses", kind(ModelKind::SpaceTruss), OutputTarget::Bitmap, product, " (Tarvo Vodeza)"},
      {"axial symmetry", kind(ModelKind::Axisymmetric), OutputTarget::Bitmap, product, " (Tarvo Kappa)"},
      {"discs", kind(ModelKind::Disc), OutputTarget::Bitmap, product, " (Tarvo Vavavi)"},
      {"plates", kind(ModelKind::Plate), OutputTarget::Bitmap, product, " (Tarvo Zidavu)"},
      {"solids", kind(ModelKind::Solid), OutputTarget::Bitmap, product, " (Tarvo Solidus)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Every row starts from its own portal state, so no setting leaks from one row to the next.
    ResultsState s = portalInMemory();
    k.set(s);
    RecordingCanvas canvas;
    PictureOutput output;
    output.target = k.target;
    output.date = "14.12.2026";
    // The context is built after k.set, so whatever it takes from the state at that moment already
    // belongs to this row. The fixed date keeps the job line independent of the day of the run.
    const ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, nullptr, kPictureSize, kPictureSize);
    EXPECT_EQ(k.field(titleBlockTexts(c)), k.expected);
  }
}

// The same state is drawn on the screen and to a bitmap. The product text appears only in the
// bitmap, which shows that DrawTitleBlock returns early on the screen, and a mode without figures
// still gets its line with dashes.
TEST(TitleBlock, OffTheScreenOnlyAndAMissingModeShapeDrawsWithoutError) {
  ResultsState s = portalInMemory();
  s.dynamics = true;
  s.variants.CurrentVariant[0] = 3;  // no .ITD line was read for it
  RecordingCanvas screen;
  ResultsDrawContext c = contextOn(screen, s);
  DrawResultsPicture(c);
  RecordingCanvas bitmap;
  ResultsDrawContext b = contextOn(bitmap, s, OutputTarget::Bitmap);
  DrawResultsPicture(b);
  EXPECT_FALSE(hasText(screen, " (Tarvo Vodeza)"));
  EXPECT_TRUE(hasText(bitmap, " (Tarvo Vodeza)"));
  EXPECT_TRUE(hasText(bitmap, "Częstość: 3 (f=-Hz; T=-sek; B=-%)  "));
  // Off the screen the background is a frame in the model colour on white.
  const auto frame = bitmap.callsOf(Kind::Rectangle).front();
  EXPECT_EQ(std::tie(frame.x1, frame.y1, frame.x2, frame.y2), std::make_tuple(0, 0, 400, 400));
  EXPECT_EQ(bitmap.callsOf(Kind::BrushStyle).front().x1, static_cast<int>(BrushStyle::Clear));
}

// Covers the whole displacement title of a plane frame in one string: the ticked components, the
// scale factor and the iteration error.
TEST(DisplacementTitle, ComponentsScaleAndTheIterationError) {
  ResultsState s = portalInMemory();
  // The scale is written only if there are a material and either a section or a plate thickness,
  // and the Widok item is ticked, which is done below.
  s.JobHeader.materialCount = 1;
  s.JobHeader.sectionCount = 1;
  // Y is switched off between X and Z, so the title must skip it and go on to Z; stopping after
  // the first two places would give X alone.
  s.modes.DeflectionComponentMask = {true, false, true};
  s.DeflectionScale = 0.156;
  s.drawing.iterationError = "0,25";
  s.resultMenus.item(ResultMenu::Deflections, ModeItem::Widok).checked = true;
  RecordingCanvas canvas;
  ResultsDrawContext c = contextOn(canvas, s);
  DrawDisplacementTitle(c);
  // The scale 0.156 times 1000 gives 156x. The iteration error is a ready text, so its decimal
  // comma is kept as it is.
  EXPECT_EQ(textsOf(canvas), std::vector<std::string>{"Przemieszczenia: XZ  -  Skala: 156x  -  Błąd: 0,25%"});
  const auto text = canvas.callsOf(Kind::Text).front();
  EXPECT_EQ(std::tie(text.x1, text.y1), std::make_tuple(3, 3));
}

// Run once for a black and white printer and once for a colour one. The brush stays yellow in both
// runs, while pen and font turn black in the first.
TEST(SetDrawStyle, ABlackAndWhitePrinterBlackensPensAndTextsButNotBrushes) {
  const ResultsState s = portalInMemory();
  TempFolder dir;
  SettingsFile settings(dir.path() / "setup.ini");
  for (bool colour : {false, true}) {
    SCOPED_TRACE(colour);
    // The settings are written before the context is made from them. Both passes share one file,
    // so the flag is written anew each time.
    ASSERT_TRUE(settings.RegWriteBool("DRUKARKA", "Kolorowa", colour));
    ASSERT_TRUE(settings.RegWriteString("DRUKARKA", "GrLini", "3"));
    RecordingCanvas canvas;
    PictureOutput output;
    output.target = OutputTarget::Printer;
    output.PaperFontSize = 10;
    ResultsDrawContext c = makeResultsDrawContext(canvas, s, output, &settings, 400, 400);
    // Two calls that differ in pen width alone: 1 is replaced by the 3 of "GrLini", 2 is kept.
    // Size 8 is passed in both, yet the paper font size 10 must win.
    SetDrawStyle(c, 1, Qt::red, PenStyle::Solid, 8, Qt::green, {}, Qt::yellow, BrushStyle::Solid);
    SetDrawStyle(c, 2, Qt::red, PenStyle::Solid, 8, Qt::green, {}, Qt::yellow, BrushStyle::Solid);
    const auto pens = canvas.callsOf(Kind::Pen);
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_EQ(pens[0].x1, 3);  // a thin pen takes "GrLini"
    EXPECT_EQ(pens[1].x1, 2);  // other widths stay
    EXPECT_EQ(pens[0].colour, colour ? QColor(Qt::red) : QColor(Qt::black));
    EXPECT_EQ(canvas.callsOf(Kind::FontColour)[0].colour, colour ? QColor(Qt::green) : QColor(Qt::black));
    EXPECT_EQ(canvas.callsOf(Kind::Brush)[0].colour, QColor(Qt::yellow));
    EXPECT_EQ(canvas.callsOf(Kind::Font)[0].y1, 10);  // the paper font size
  }
}

}  // namespace
}  // namespace tarvo::test
