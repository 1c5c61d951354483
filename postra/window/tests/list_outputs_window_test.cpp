// Every list of the results window prints on the program's one printer
// through its own print dialog, and gives the side panel back when it
// closes; on the computed portal frame.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QToolButton>
#include <regex>

#include "common/picture/view_math.h"
#include "common/ui/printer_link.h"
#include "platform/widgets/print_surface.h"
#include "postra/core/state/results_view.h"
#include "postra/window/list_picture.h"
#include "postra/window/mode_commands.h"
#include "postra/window/t_form_listy.h"
#include "postra/window/tests/picture_clicks.h"
#include "postra/window/tests/printed_pdf.h"
#include "postra/window/tests/results_window_fixture.h"

namespace tarvo::test {
namespace {

class ListOutputs : public ShownResultsWindow {
 protected:
  void TearDown() override { listPrinter().makePrinter = {}; }
  void printInto(const std::filesystem::path& pdf) {
    listPrinter().makePrinter = [pdf] { return makePdfPrinter(pdf.string(), 300); };
  }
  // "Lista mnożników" of the variant menu, `inList` run in its window.
  void multipliers(const std::function<void(TFormListy&)>& inList) {
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      auto& list = dynamic_cast<TFormListy&>(d);
      inList(list);
      pressButton(d, "ButtonOK");
    });
    w->menuItem("ListaMnoznikow")->trigger();
    EXPECT_TRUE(script.unanswered().isEmpty());
  }
  // "Drukuj" of `list` with "OK" of the print dialog after `inDialog`.
  void print(TFormListy& list, const std::function<void(QDialog&)>& inDialog = {}) {
    ModalDialogScript dialog;
    dialog.then([&](QDialog& d) {
      if (inDialog) inDialog(d);
      pressButton(d, "ButtonOK");
    });
    list.DrukujListeClick();
    EXPECT_EQ(dialog.answered().size(), 1);
  }
  // The multipliers' list printed into `pdf` with "Rysunek" ticked.
  void printMultipliersWithPicture(const std::filesystem::path& pdf) {
    printInto(pdf);
    multipliers([&](TFormListy& list) {
      print(list, [](QDialog& d) { d.findChild<QCheckBox*>("CheckBoxRys")->click(); });
    });
    EXPECT_TRUE(ui.messages().empty());
  }
  std::vector<bool> sideButtonsEnabled() const {
    std::vector<bool> out;
    for (QToolButton* b : {w->SpeedButtonPokaz, w->SpeedButtonSufler, w->SpeedButtonNieliniowe, w->SpeedButtonDane,
                           w->SpeedButtonRysuj, w->SpeedButtonFragment, w->SpeedButtonPowieksz, w->SpeedButtonUgiecia,
                           w->SpeedButtonWariant})
      out.push_back(b->isEnabled());
    return out;
  }
};

TEST_F(ListOutputs, TheMultipliersListPrintsOnOnePageOfTheProgramsPrinter) {
  const auto pdf = dir / "mnozniki.pdf";
  printInto(pdf);
  multipliers([&](TFormListy& list) {
    EXPECT_EQ(list.printer, &listPrinter());
    EXPECT_TRUE(list.LabelDrukuj->isEnabled());
    print(list, [](QDialog& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "Opis wydruku");
      EXPECT_EQ(d.findChild<QCheckBox*>("CheckBoxRys")->text().toStdString(), "Rysunek");
    });
  });
  EXPECT_TRUE(ui.messages().empty());
  ASSERT_EQ(pdfPages(pdf), 1);
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("Mnożniki i atrybuty"), std::string::npos) << text;
  EXPECT_NE(text.find("Ciężar"), std::string::npos) << text;
  EXPECT_NE(text.find("Opis: Rama portalowa"), std::string::npos) << text;
}

TEST_F(ListOutputs, ClosingTheMultipliersListGivesTheSidePanelBack) {
  const std::vector<bool> before = sideButtonsEnabled();
  ASSERT_TRUE(before.front());
  multipliers([&](TFormListy&) { EXPECT_FALSE(state.panel.mainButtonsEnabled); });
  EXPECT_EQ(sideButtonsEnabled(), before);
  EXPECT_FALSE(state.later.PickActive);
}

// The picture choice lives in the program for one table; the editor's
// stored "Rysunek z numerami" (byte 418) is neither read nor written.
TEST_F(ListOutputs, ThreePrintedTablesLeaveTheEditorsDrawingChoiceAlone) {
  state.JobHeader.tablesWithDrawing = 1;
  ASSERT_TRUE(writeJobHeader(dir / "RAMA.OGL", state.JobHeader));
  state.JobHeader.linesPerPage = 0;
  printInto(dir / "trzy.pdf");
  multipliers([&](TFormListy& list) {
    print(list, [](QDialog& d) {
      auto* picture = d.findChild<QCheckBox*>("CheckBoxRys");
      auto* modelOnly = d.findChild<QCheckBox*>("CheckBoxWyniki");
      EXPECT_FALSE(picture->isChecked());
      EXPECT_FALSE(modelOnly->isEnabled());
      EXPECT_EQ(d.findChild<QWidget*>("LabelNaStronie")->property("text").toString().toStdString(),
                "Liczba linii na stronie: 66");
      picture->click();
      EXPECT_TRUE(modelOnly->isEnabled());
      modelOnly->click();
    });
    EXPECT_FALSE(state.lists.PrintPictureWithList);
    EXPECT_FALSE(state.lists.PrintModelOnly);
    print(list, [](QDialog& d) { EXPECT_FALSE(d.findChild<QCheckBox*>("CheckBoxRys")->isChecked()); });
    print(list);
  });
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(readJobHeader(dir / "RAMA.OGL")->tablesWithDrawing, 1);
  EXPECT_EQ(readJobHeader(dir / "RAMA.OGL")->linesPerPage, 66);
}

// "Rysunek" ticked: the picture stands under "Opis:" in its own frame,
// 170 mm wide from the job's left margin, and its caption carries today's
// date.
TEST_F(ListOutputs, APictureWithTheListStandsUnderItsHeaderWithTheDate) {
  state.JobHeader.firstPageNumber = -1;
  state.JobHeader.leftMargin = 15;
  const auto pdf = dir / "rysunek.pdf";
  printMultipliersWithPicture(pdf);
  ASSERT_EQ(pdfPages(pdf), 1);
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("(" + shortDate(localDateTime()) + ") Zadanie:"), std::string::npos) << text;

  double opisBottom = -1, captionTop = -1;
  for (const PdfWord& word : pdfWords(pdf)) {
    if (word.text == "Opis:") opisBottom = word.yMax;
    if (word.text == "Mnożniki" && captionTop < 0 && word.yMin > opisBottom) captionTop = word.yMin;
  }
  ASSERT_GT(opisBottom, 0);
  const RenderedPage page = renderedPage(pdf, 1, 300);
  ASSERT_TRUE(page.valid());
  const std::vector<PixelBox> frames = page.frames(page.mm(150));
  ASSERT_EQ(frames.size(), 1u);
  const PixelBox& f = frames[0];
  const double points = 300 / 72.0;
  EXPECT_GT(f.top, opisBottom * points);
  if (captionTop > 0) EXPECT_LT(f.bottom, captionTop * points);
  const int slack = page.mm(0.5) + 1;
  EXPECT_NEAR(f.left, page.mm(15), slack);
  // In the ratio of the printer's mm to a mm of paper, within 2 %.
  EXPECT_NEAR(f.right - f.left, page.mm(170), page.mm(170 * 0.02));
  EXPECT_NEAR((f.right - f.left) / double(f.bottom - f.top), 1.7, 0.01);
  EXPECT_FALSE(page.verticalRunsInside(f, page.mm(10)).empty()) << "no model in the frame";
  const std::vector<QPoint> outside = page.drawnOutside(frames);
  EXPECT_TRUE(outside.empty()) << outside.size() << " drawn pixels outside the frame, the first at "
                               << outside.front().x() << ", " << outside.front().y();
}

// The picture printed with a list names its own scale: over "Skala 1:N"
// the portal's feet, 4 m apart, stand 4000 / N mm apart on the paper (a
// printed mm is a mm: "PrintSkala" 196 within the 7 mm margins).
TEST_F(ListOutputs, APictureWithTheListIsDrawnAtTheScaleItPrints) {
  ASSERT_TRUE(settings.RegWriteString("DRUKARKA", "PrintSkala", "196"));
  state.JobHeader.firstPageNumber = -1;
  state.dialogs.ConstantDeflectionScale = true;
  state.DeflectionScale = 0;  // the frame undeformed, its columns upright
  SetViewDirection(state.JobHeader, ViewDirectionKind::Projection, 2);
  refit(state, ui);
  const auto pdf = dir / "skala.pdf";
  printMultipliersWithPicture(pdf);
  ASSERT_EQ(pdfPages(pdf), 1);
  const std::string text = pdfText(pdf);
  std::smatch scale;
  ASSERT_TRUE(std::regex_search(text, scale, std::regex("Skala 1:([0-9]+)"))) << text;
  const int n = std::stoi(scale[1]);
  const RenderedPage page = renderedPage(pdf, 1, 300);
  ASSERT_TRUE(page.valid());
  const std::vector<PixelBox> frames = page.frames(page.mm(150));
  ASSERT_EQ(frames.size(), 1u);
  const PixelBox columns = extentOf(page.verticalRunsInside(frames[0], page.mm(20)), true);
  ASSERT_LT(columns.left, columns.right) << "no columns in the frame";
  const double feetApartMm = (columns.right - columns.left) * 25.4 / 300;
  EXPECT_NEAR(feetApartMm, 4000.0 / n, 0.01 * 4000.0 / n) << "1:" << n;
}

// The dark pixels of the ring `from` to `to` pixels outside `box`: a line
// that meets the box or passes through it crosses the ring; the glyphs of
// the word stay inside.
int darkPixelsAround(const QImage& page, const PixelBox& box, int from, int to) {
  int dark = 0;
  for (int y = box.top - to; y <= box.bottom + to; ++y)
    for (int x = box.left - to; x <= box.right + to; ++x) {
      const bool inside = x >= box.left - from + 1 && x <= box.right + from - 1 && y >= box.top - from + 1 &&
                          y <= box.bottom + from - 1;
      if (inside || !page.valid(x, y)) continue;
      if (qGray(page.pixel(x, y)) < 160) ++dark;
    }
  return dark;
}

// The force list of the portal's three bars picked by window, printed with
// its picture: the moment diagram hatches the bars, and each bar's number
// stands beside its bar with no line of the drawing - its bar, another bar
// or the diagram's hatch - meeting the number's box.
TEST_F(ListOutputs, ThePrintedBarNumbersStandBesideTheirBarsClearOfLinesAndHatch) {
  state.JobHeader.firstPageNumber = -1;
  state.options.fullMenu = true;
  w->modes().modeButtonClick(ResultMenu::Forces, false);
  const auto pdf = dir / "belki.pdf";
  printInto(pdf);
  ModalDialogScript script;
  script.then([](QDialog& d) { pressButton(d, "ButtonOK"); })
      .then([&](QDialog& d) {
        print(dynamic_cast<TFormListy&>(d), [](QDialog& p) { p.findChild<QCheckBox*>("CheckBoxRys")->click(); });
        pressButton(d, "ButtonOK");
      });
  w->modes().itemClick(ResultMenu::Forces, ModeItem::Lista);
  QPoint low = nodeOnPicture(state, 1), high = low;
  for (std::int32_t node = 2; node <= 4; ++node) {
    const QPoint p = nodeOnPicture(state, node);
    low = {std::min(low.x(), p.x()), std::min(low.y(), p.y())};
    high = {std::max(high.x(), p.x()), std::max(high.y(), p.y())};
  }
  dragOnPicture(*w, low - QPoint(8, 8), high + QPoint(8, 8));
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(state.later.LastListPick.size(), 3u);
  EXPECT_TRUE(ui.messages().empty());

  const RenderedPage page = renderedPage(pdf, 1, 300);
  ASSERT_TRUE(page.valid());
  if (const char* folder = std::getenv("TARVO_PICTURE_GRABS"))
    page.image().save(QString::fromUtf8(folder) + "/bar_list_picture.png");
  const std::vector<PixelBox> frames = page.frames(page.mm(150));
  ASSERT_EQ(frames.size(), 1u);
  const PixelBox& frame = frames[0];
  ASSERT_FALSE(page.verticalRunsInside(frame, page.mm(10)).empty()) << "no columns in the frame";
  const double k = 300 / 72.0;
  std::vector<std::string> numbers;
  for (const PdfWord& word : pdfWords(pdf)) {
    const PixelBox box{static_cast<int>(word.xMin * k), static_cast<int>(word.yMin * k),
                       static_cast<int>(word.xMax * k), static_cast<int>(word.yMax * k)};
    // The picture's own title line ("Wariant: 1") stands above the model.
    if (word.page != 1 || !frame.holds(box.left, box.top) || !frame.holds(box.right, box.bottom) ||
        box.top < frame.top + page.mm(2))
      continue;
    if (word.text != "1" && word.text != "2" && word.text != "3") continue;
    numbers.push_back(word.text);
    EXPECT_EQ(darkPixelsAround(page.image(), box, 1, 1), 0)
        << "a line meets bar " << word.text << "'s number at " << box.left << ", " << box.top;
  }
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"}));
}

// A document that cannot begin is reported; the next print starts afresh.
TEST_F(ListOutputs, APrintIntoAnUnwritableFileIsReportedAndTheNextOneWorks) {
  printInto(dir / "brak" / "lista.pdf");
  const auto pdf = dir / "lista.pdf";
  multipliers([&](TFormListy& list) {
    print(list);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
    EXPECT_TRUE(state.lists.printerPage.PrintJobClosed);
    printInto(pdf);
    print(list);
  });
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(pdfPages(pdf), 1);
}

}  // namespace
}  // namespace tarvo::test
