// The chart window and the course window end to end on beams computed in
// the test: the influence lines of a simply supported beam under a moving
// unit force, picked from the results window and listed, saved as BMP and
// printed into a PDF file; the course of a continuous beam read at a typed
// place and listed; the reactions along the supports of a continuous beam
// and the subgrade reactions of a layered subsoil charted along a path.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QLineEdit>
#include <QLineF>
#include <QListWidget>
#include <QRectF>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include "common/core/printer_page.h"
#include "common/ui/printer_link.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "common/ui/figure_page_dialog.h"
#include "platform/widgets/print_surface.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/readouts/show_readouts.h"
#include "postra/core/results/chart_data.h"
#include "postra/core/results/course_data.h"
#include "postra/core/state/picture_requests.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/course_picture.h"
#include "postra/picture/picture_services.h"
#include "postra/picture/results_composition.h"
#include "postra/picture/results_draw_context.h"
#include "postra/window/chart_windows.h"
#include "postra/window/mode_commands.h"
#include "postra/window/pick_commands.h"
#include "postra/window/results_picture.h"
#include "postra/window/t_form_linie.h"
#include "postra/window/t_form_przebieg_sw.h"
#include "postra/window/t_form_wyniki.h"
#include "postra/window/t_form_wykres.h"
#include "postra/window/tests/picture_clicks.h"
#include "postra/window/tests/printed_pdf.h"
#include "tests/support/postra/chart_jobs.h"

namespace tarvo::test {
namespace {

class InfluenceWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    ASSERT_EQ(computedMovingLoadBeam(dir.path()).outcome.end, RunEnd::Computed);
    w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / "RUCHOME.PRS").string());
    w->show();
    ASSERT_TRUE(state.stage2Done);
    state.options.fullMenu = true;
    setPickTolerance(state, 0.01);
  }
  void TearDown() override {
    if (TFormWykres* chart = chartWindow()) chart->close();
    QApplication::processEvents();
  }
  TFormWykres* chartWindow() const { return w ? openChartWindow(*w) : nullptr; }
  void click(std::int32_t modelNode) {
    const ScreenPoint p = pickScreenPoint(state, static_cast<std::size_t>(state.model.calcNodeOf(modelNode)));
    w->picks().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x, p.y);
    w->picks().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x, p.y);
  }
  // "Linie wpływu" of a menu with the moving cases as the dialog offers
  // them and the fixed case ticked or not, then the pick of a node.
  void influenceAt(ResultMenu menu, std::int32_t node, bool fixedTicked) {
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "Linie wpływu");
      auto* moving = d.findChild<QListWidget*>("CheckListBoxZm");
      auto* fixed = d.findChild<QListWidget*>("CheckListBoxSt");
      EXPECT_EQ(moving->count(), 7);
      EXPECT_EQ(fixed->count(), 1);
      if (fixedTicked) d.findChild<QCheckBox*>("CheckBoxStale")->click();
      pressButton(d, "ButtonOK");
    });
    w->modes().modeButtonClick(menu, false);
    w->modes().itemClick(menu, ModeItem::LinieWplywu);
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_EQ(state.pick.CurrentPrompt, "Wybierz węzeł");
    click(node);
  }
  TempFolder dir;
  ResultsState state;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  std::unique_ptr<TFormWyniki> w;
};

TEST_F(InfluenceWindow, MidspanDeflectionLineOpensAndClosesBackToThePicture) {
  const std::int32_t variant = state.variants.CurrentVariant[0];
  const double zoom = state.ZoomFactor;
  influenceAt(ResultMenu::Deflections, 5, false);
  TFormWykres* chart = chartWindow();
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(chart->parentWidget(), w.get());
  EXPECT_EQ(chart->windowTitle().toStdString(), "Przem. liniowe (Z) (Linia wpływu)");
  EXPECT_EQ(chart->ComboBoxSklad->currentText().toStdString(), "- Z -");
  EXPECT_FALSE(chart->ComboBoxWar->isVisible());
  const auto& points = state.later.chart.ChartPoints;
  ASSERT_EQ(points.size(), 7u);
  // The largest sag under the force at midspan: L³ / 48 EI.
  const double L = 4;
  EXPECT_NEAR(points[3].value, -1000 * L * L * L / (48 * chartBeamEI()), 1e-6);
  (void)chart->PaintBox->grab();
  EXPECT_TRUE(chart->geometry().drawn);
  grabWindow(*chart, "influence_chart.png");

  // "Lista": one row per moving case, numbered from 1.
  ModalDialogScript list;
  int rows = 0;
  list.then([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Przem. liniowe (Z) (Linia wpływu)");
    rows = d.findChild<QListWidget*>("ListBoxMax")->count();
    // The positions' column: a number of a position, no metres.
    const auto* head = d.findChild<QHeaderView*>("HeaderControlLista");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->model()->headerData(1, Qt::Horizontal).toString().toStdString(), "Poz.");
    grabWindow(d, "influence_list.png");
    pressButton(d, "ButtonOK");
  });
  chart->SpeedButtonListaClick();
  EXPECT_EQ(list.remaining(), 0u);
  EXPECT_EQ(rows, 7);

  chart->ButtonOKClick();
  QApplication::processEvents();
  EXPECT_EQ(chartWindow(), nullptr);
  EXPECT_TRUE(state.later.chart.ChartPoints.empty());
  EXPECT_EQ(state.variants.CurrentVariant[0], variant);
  EXPECT_EQ(state.ZoomFactor, zoom);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(InfluenceWindow, SavedAndPrintedChartsReachTheRightEdge) {
  influenceAt(ResultMenu::Deflections, 5, true);
  TFormWykres* chart = chartWindow();
  ASSERT_NE(chart, nullptr);
  PictureSettings& p = state.PictureCaption;
  p.Caption = "Rys.1. Linia";
  p.ToFile = true;
  p.Folder = dir.path().string();
  p.FileName = "WYKRES";
  p.Width = 800;
  p.Height = 500;
  chart->captionChosen = true;
  chart->OutputChart();
  QImage saved(QString::fromStdString((dir / "WYKRES.BMP").string()));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.width(), 799);
  // The curve (navy) runs to 30 pixels before the right edge.
  auto navyIn = [](const QImage& image, int x0, int x1) {
    for (int x = x0; x < x1; ++x)
      for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) == QColor(0, 0, 128)) return true;
    return false;
  };
  EXPECT_TRUE(navyIn(saved, 799 - 33, 799 - 27));
  EXPECT_FALSE(navyIn(saved, 799 - 26, 799));
  if (const char* folder = std::getenv("TARVO_PICTURE_GRABS")) saved.save(QString::fromUtf8(folder) + "/influence_saved.png");

  // On paper the curve ends where the grid lines end.
  const QImage paper = chart->chartPicture(1600, 1000, OutputTarget::Printer);
  const int gridEnd = 1600 - static_cast<int>(std::nearbyint(10 * 5.0 / 4));
  EXPECT_TRUE(navyIn(paper, gridEnd - 3, gridEnd + 1));

  // With the page dialog turned off the chart goes straight to the page.
  const std::filesystem::path pdf = dir / "wykres.pdf";
  PrinterLink printer;
  printer.makePrinter = [&pdf] { return makePdfPrinter(pdf.string(), 300); };
  chart->printer = &printer;
  p.ToFile = false;
  {
    // The page dialog cancelled: nothing reaches the printer.
    ModalDialogScript page;
    page.thenPress("Anuluj");
    chart->OutputChart();
    EXPECT_EQ(page.answered(), QStringList{"Rysunek"});
    EXPECT_TRUE(state.lists.printerPage.PrintJobClosed);
    EXPECT_EQ(state.lists.printerPage.FiguresOnPage, 0);
  }
  state.lists.printerPage.ShowPageSetup = false;
  chart->OutputChart();
  endPrintout(state.lists.printerPage, printer);
  ASSERT_EQ(pdfPages(pdf), 1);
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("Rys.1. Linia"), std::string::npos) << text;
  EXPECT_NE(text.find("Wartości charakterystyczne"), std::string::npos) << text;
  EXPECT_TRUE(ui.messages().empty());
}

// The chart window stands over the main window as its tool window, never
// over what it opens itself: its list and its help are its own children,
// and a place kept off the screen still opens it whole on the screen.
TEST_F(InfluenceWindow, TheChartOpensOnTheScreenUnderItsOwnDialogsAndHelp) {
  ModalDialogScript script;
  script.thenPress("ButtonOK");
  w->modes().modeButtonClick(ResultMenu::Deflections, false);
  w->modes().itemClick(ResultMenu::Deflections, ModeItem::LinieWplywu);
  ASSERT_EQ(script.remaining(), 0u);
  state.DialogPlace = {5000, -3000};
  click(5);
  TFormWykres* chart = chartWindow();
  ASSERT_NE(chart, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(chart->isWindow());
  EXPECT_EQ(chart->parentWidget(), w.get());
  EXPECT_FALSE(chart->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  const QRect screen = chart->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(chart->frameGeometry())) << chart->frameGeometry().x() << "," << chart->frameGeometry().y();

  // "Lista" and "?" open over the chart: each is the chart's own window.
  QWidget* listOwner = nullptr;
  QWidget* helpOwner = nullptr;
  QString helpTitle;
  ModalDialogScript opened;
  opened
      .then([&](QDialog& d) {
        listOwner = d.parentWidget();
        EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        pressButton(d, "ButtonOK");
      })
      .then([&](QDialog& d) {
        helpOwner = d.parentWidget();
        helpTitle = d.windowTitle();
        grabWindow(d, "chart_help.png");
        d.reject();
      });
  chart->SpeedButtonListaClick();
  chart->SpeedButtonHelp->click();
  EXPECT_EQ(opened.remaining(), 0u) << opened.unanswered().join(", ").toStdString();
  EXPECT_EQ(listOwner, chart);
  EXPECT_EQ(helpOwner, chart) << helpTitle.toStdString();
  grabWindow(*chart, "chart_window.png");
}

// The bar-force influence line at a node of two bars asks "Wybierz element"
// and marks both bars at their middles, where the pick takes them.
TEST_F(InfluenceWindow, WybierzElementMarksTheBarsOfTheNodeWhereTheyArePicked) {
  influenceAt(ResultMenu::Forces, 5, false);
  ASSERT_EQ(state.pick.CurrentPrompt, "Wybierz element");
  ASSERT_EQ(chartWindow(), nullptr);
  const QImage picture = w->PaintBoxSzkic->grab().toImage();
  if (const char* folder = std::getenv("TARVO_PICTURE_GRABS")) picture.save(QString::fromUtf8(folder) + "/wybierz_element.png");
  const auto& mids = state.picture.view.BarMidPoints;
  std::vector<std::size_t> pickable;
  for (std::size_t k = 0; k < state.model.BarPickable.size(); ++k)
    if (state.model.BarPickable[k]) pickable.push_back(k);
  ASSERT_EQ(pickable.size(), 2u);
  for (std::size_t k : pickable) {
    SCOPED_TRACE(k);
    // The white square of the mark, framed, at the bar's middle.
    EXPECT_EQ(picture.pixelColor(mids[k].x, mids[k].y), QColor(Qt::white));
  }
  const ScreenPoint m = mids[pickable.back()];
  w->picks().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, m.x, m.y);
  w->picks().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, m.x, m.y);
  TFormWykres* chart = chartWindow();
  ASSERT_NE(chart, nullptr);
  EXPECT_NE(chart->windowTitle().toStdString().find("(Linia wpływu)"), std::string::npos);

  // Closed, the chart hands back to the next pick of a node: the prompt
  // line shows "Wybierz węzeł" alone, with nothing of "Wybierz element"
  // left under it. Its ink matches the prompt drawn alone on a blank
  // picture, across the line's middle.
  chart->ButtonOKClick();
  QApplication::processEvents();
  ASSERT_EQ(state.pick.CurrentPrompt, "Wybierz węzeł");
  const QImage after = w->PaintBoxSzkic->grab().toImage();
  if (const char* folder = std::getenv("TARVO_PICTURE_GRABS")) after.save(QString::fromUtf8(folder) + "/wybierz_wezel.png");
  const QColor background = after.pixelColor(after.width() - 1, after.height() - 1);
  QImage alone(after.size(), QImage::Format_RGB32);
  alone.fill(background);
  {
    ImageCanvas canvas(alone);
    canvas.setFontPixelSize(13);
    ShowPrompt(state, canvas, alone.width(), state.pick.CurrentPrompt, alone.height());
  }
  auto inkedColumns = [&](const QImage& image) {
    std::vector<int> columns;
    for (int x = image.width() / 2 - 120; x < image.width() / 2 + 120; ++x)
      for (int y = 0; y < 20; ++y)
        if (image.pixelColor(x, y) != background) {
          columns.push_back(x);
          break;
        }
    return columns;
  };
  const std::vector<int> expected = inkedColumns(alone);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(inkedColumns(after), expected);
}

// Three charts through the page dialog "Rysunek" on A5 (two figures to a
// page) into PDF files: "Zapis do pliku" takes the print dialog's print to
// a file, the file dialog opens over the chart, and the second chart goes
// under the first; the full page ends that file, and the third chart
// begins the next file, named when it begins.
TEST_F(InfluenceWindow, ThreeChartsOnA5FillAPageOfOneFileAndBeginTheNext) {
  influenceAt(ResultMenu::Deflections, 5, false);
  TFormWykres* chart = chartWindow();
  ASSERT_NE(chart, nullptr);
  // A name without ".pdf" must still give a PDF file, not the system's
  // printer (of which the test machine has none).
  const std::filesystem::path pdf = dir / "wykresy", next = dir / "wykresy-dalej.pdf";
  PrinterLink printer;
  printer.printDialog = [&pdf](QPrinter& p, QWidget*) {
    p.setOutputFileName(QString::fromStdString(pdf.string()));
    return true;
  };
  chart->printer = &printer;
  chart->captionChosen = true;
  PictureSettings& p = state.PictureCaption;
  p.ToFile = false;

  ModalDialogScript script;
  QWidget* fileDialogOwner = nullptr;
  script
      .then([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Rysunek");
        auto& page = static_cast<TFormDrukuj&>(d);
        page.ComboBoxFormat->setCurrentIndex(0);  // A5: "Góra", "Dół"
        EXPECT_FALSE(page.CheckBoxPlik->isChecked());
        page.SpeedButtonKonfig->click();
        EXPECT_TRUE(page.CheckBoxPlik->isChecked());
        EXPECT_EQ(page.RadioGroupPolozenie->count(), 2);
        grabWindow(d, "page_dialog_a5.png");
        pressButton(d, "ButtonOK");
      })
      .then([&](QDialog& d) {
        // "Wydruk do pliku", asked over the chart window.
        EXPECT_EQ(d.windowTitle().toStdString(), "Wydruk do pliku");
        fileDialogOwner = d.parentWidget();
        auto& files = static_cast<QFileDialog&>(d);
        files.selectFile(QString::fromStdString(pdf.string()));
        QMetaObject::invokeMethod(&files, "accept");
      })
      .then([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Rysunek");
        // The next page, its first position offered.
        EXPECT_EQ(static_cast<TFormDrukuj&>(d).RadioGroupPolozenie->itemIndex(), 0);
        pressButton(d, "ButtonOK");
      })
      .then([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Wydruk do pliku");
        auto& files = static_cast<QFileDialog&>(d);
        files.selectFile(QString::fromStdString(next.string()));
        QMetaObject::invokeMethod(&files, "accept");
      });
  for (const char* caption : {"Rys.1. Pierwszy", "Rys.2. Drugi", "Rys.3. Trzeci"}) {
    p.Caption = caption;
    chart->OutputChart();
  }
  EXPECT_EQ(script.remaining(), 0u) << script.unanswered().join(", ").toStdString();
  EXPECT_EQ(fileDialogOwner, chart);
  EXPECT_EQ(state.JobHeader.drawingsToFile, 1);
  endPrintout(state.lists.printerPage, printer);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(pdfPages(pdf), 1);
  EXPECT_EQ(pdfPages(next), 1);
  const std::string first = pdfText(pdf), second = pdfText(next);
  EXPECT_NE(first.find("Pierwszy"), std::string::npos) << first;
  EXPECT_NE(first.find("Drugi"), std::string::npos) << first;
  EXPECT_EQ(first.find("Trzeci"), std::string::npos) << first;
  EXPECT_NE(second.find("Trzeci"), std::string::npos) << second;
  // The second chart stands below the first, not over it.
  EXPECT_GT(pdfWordTop(pdf, "Drugi"), pdfWordTop(pdf, "Pierwszy") + 100);
  if (const char* folder = std::getenv("TARVO_PICTURE_GRABS")) {
    QProcess::execute("pdftoppm", {"-png", "-r", "40", QString::fromStdString(pdf.string()),
                                   QString::fromUtf8(folder) + "/three_charts"});
  }
  EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
}

// The continuous beam of two 4 m spans under 10 kN/m in the course window.
class CourseWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    ASSERT_EQ(computedUniformBeam(dir.path(), "CIAGLA", 2, 4, 10, InnerSupports::Rollers).outcome.end,
              RunEnd::Computed);
    ASSERT_TRUE(run.start((dir / "CIAGLA.PRS").string()));
    pickBarChain(run.state, {1, 2}, 1);
    ASSERT_TRUE(BuildCourse(run.state, run.ui));
  }
  TempFolder dir;
  ResultsRun run{dir / "setup.ini"};
};

TEST_F(CourseWindow, ReadsATypedPlaceAndListsTheCourse) {
  ResultsState& s = run.state;
  TFormPrzebiegSW form(s, run.context);
  EXPECT_EQ(form.windowTitle().toStdString(), "Przebiegi sił wewnętrznych");
  EXPECT_EQ(form.EditX->text().toStdString(), variableText(s, 0) + " m");
  form.EditX->setText("2,5 m");
  char enter = 13;
  form.EditXKeyPress(enter);
  // M(2.5) = 3qL/8 x 2.5 - q 2.5² / 2 = 6.25 kNm, sagging (positive).
  const NumberFormat f = resultsNumberFormat(s);
  ASSERT_EQ(form.readoutTexts().size(), 3u);
  EXPECT_DOUBLE_EQ(form.readoutPlace(), 2.5);
  EXPECT_EQ(form.readoutTexts()[2], FormatResultValue(f.decimals, 6.25, f));
  EXPECT_FALSE(form.SpeedButtonOdczyt->isEnabled());
  // A place beyond the chain reads its end.
  form.EditX->setText("12 m");
  form.SpeedButtonCzytajClick();
  EXPECT_DOUBLE_EQ(form.readoutPlace(), 8);
  const QImage diagram = form.diagramPicture();
  if (const char* folder = std::getenv("TARVO_PICTURE_GRABS")) diagram.save(QString::fromUtf8(folder) + "/course.png");

  ModalDialogScript list;
  std::vector<std::string> lines;
  list.then([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Lista sił wewnętrznych");
    lines = listRows(d);
    grabWindow(d, "course_list.png");
    pressButton(d, "ButtonOK");
  });
  form.LabelListaClick();
  EXPECT_EQ(list.remaining(), 0u);
  // The 18 points; the joint's two points differ in their shear.
  EXPECT_EQ(lines.size(), 18u);
  EXPECT_TRUE(run.ui.messages().empty());
}

TEST_F(CourseWindow, RysujHandsTheRowsToTheInset) {
  ResultsState& s = run.state;
  TFormPrzebiegSW form(s, run.context);
  form.CheckBoxSkala->setChecked(true);
  bool drawn = false;
  form.savePicture = [&] {
    drawn = s.drawing.modes.oneBarCourse;
  };
  form.SpeedButtonRysClick();
  EXPECT_TRUE(drawn);
  EXPECT_FALSE(s.drawing.modes.oneBarCourse);
  EXPECT_TRUE(s.later.chart.CourseInset.sameScale);
  EXPECT_EQ(s.later.chart.CourseInset.rows, courseRows(ModelKind::PlaneFrame, false));
}


// The value labels of a course (numbers with units, "Zerowe wartości")
// drawn on `calls`: each stands on the box of its background, and no
// line drawn before or after it (base lines, ticks, grid, ordinates) nor
// another label crosses its text; the number of labels.
int expectCourseLabelsClear(const std::vector<RecordingCanvas::Call>& calls) {
  using Call = RecordingCanvas::Call;
  auto crosses = [](const Call& line, const QRect& box) {
    const QRectF b(box);
    const QLineF l(line.x1, line.y1, line.x2, line.y2);
    if (b.contains(l.p1()) || b.contains(l.p2())) return true;
    const QLineF edges[] = {{b.topLeft(), b.topRight()}, {b.topRight(), b.bottomRight()},
                            {b.bottomRight(), b.bottomLeft()}, {b.bottomLeft(), b.topLeft()}};
    for (const QLineF& e : edges)
      if (l.intersects(e, nullptr) == QLineF::BoundedIntersection) return true;
    return false;
  };
  // The row names and the axis' ticks stand beside the lines by layout.
  auto isLabel = [](const std::string& t) {
    return t.find("kN") != std::string::npos || t.find("Zerowe") != std::string::npos;
  };
  std::vector<QRect> boxes;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].kind != Call::Kind::Text || !isLabel(calls[i].text)) continue;
    SCOPED_TRACE(calls[i].text);
    const int w = RecordingCanvas::kCharWidth * static_cast<int>(QString::fromStdString(calls[i].text).size());
    const QRect box(calls[i].x1, calls[i].y1, w, RecordingCanvas::kTextHeight);
    EXPECT_TRUE(i >= 1 && calls[i - 1].kind == Call::Kind::Fill &&
                QRect(QPoint(calls[i - 1].x1, calls[i - 1].y1), QPoint(calls[i - 1].x2, calls[i - 1].y2)).contains(box));
    for (std::size_t j = 0; j < calls.size(); ++j) {
      if (calls[j].kind == Call::Kind::Line)
        EXPECT_FALSE(crosses(calls[j], box)) << "line " << j << ": " << calls[j].x1 << "," << calls[j].y1 << " "
                                             << calls[j].x2 << "," << calls[j].y2 << " box " << box.x() << ","
                                             << box.y() << " " << box.width() << "x" << box.height();
    }
    for (const QRect& other : boxes) EXPECT_FALSE(other.intersects(box));
    boxes.push_back(box);
  }
  return static_cast<int>(boxes.size());
}

// The course in its window and as the inset on paper: labels in a paint
// box of `width` x `height` pixels and an inset on a page of 1000 x 700.
void expectCourseClearOnScreenAndPaper(ResultsRun& run, int width, int height, int labels) {
  ResultsState& s = run.state;
  const std::vector<CourseRow> rows = courseRows(ModelKind::PlaneFrame, false);
  {
    SCOPED_TRACE("window");
    RecordingCanvas canvas;
    PictureOutput screen;
    ResultsDrawContext c = makeResultsDrawContext(canvas, s, screen, &run.settings, width, height);
    ASSERT_TRUE(paintCourseRows(c, rows, false));
    EXPECT_EQ(expectCourseLabelsClear(canvas.calls()), labels);
  }
  {
    SCOPED_TRACE("inset on paper");
    s.later.chart.CourseInset = {200, 150, 400, 1000, false, rows};
    RecordingCanvas canvas;
    PictureOutput paper;
    paper.target = OutputTarget::Printer;
    paper.PixelsPerMm = 12;
    ResultsDrawContext c = makeResultsDrawContext(canvas, s, paper, &run.settings, 1000, 700);
    DrawCourseInset(c);
    EXPECT_EQ(expectCourseLabelsClear(canvas.calls()), labels);
  }
}

// Every label of the course stands clear of the lines and ordinates of
// every row; "Zerowe wartości" of the axial force stands off the row's
// base line.
TEST_F(CourseWindow, TheTextsStandClearOfLinesAndOrdinates) {
  // N is zero; T and M label their largest and smallest.
  expectCourseClearOnScreenAndPaper(run, 280, 180, 5);
}

// A simply supported beam of 6 m under 10 kN at 2.3 m, off its value
// points: the course holds the true largest moment, P a b / L, labels it,
// and every label stands clear.
TEST(CourseOfAnOffCentreForce, LabelsTheExactLargestMomentClearOfLinesAndHatches) {
  ensureApplication();
  TempFolder dir;
  constexpr double L = 6, a = 2.3, P = 10;
  ASSERT_EQ(computedOffCentreForceBeam(dir.path(), L, a, P).outcome.end, RunEnd::Computed);
  ResultsRun run{dir / "setup.ini"};
  ASSERT_TRUE(run.start((dir / "SILA.PRS").string()));
  pickBarChain(run.state, {1}, 1);
  ASSERT_TRUE(BuildCourse(run.state, run.ui));
  const double exact = P * a * (L - a) / L;
  double largest = -1e9, at = -1;
  const auto& values = run.state.later.CourseValues;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i][5] > largest) largest = values[i][5], at = run.state.later.CoursePositions[i];
  EXPECT_NEAR(largest, exact, 1e-4);
  EXPECT_NEAR(at, a, 1e-4);
  // The shear either side of the force: P b / L and -P a / L.
  EXPECT_NEAR(courseValueAt(run.state, a - 1e-6, 2), P * (L - a) / L, 1e-4);
  EXPECT_NEAR(courseValueAt(run.state, a + 1e-6, 2), -P * a / L, 1e-4);

  RecordingCanvas canvas;
  PictureOutput screen;
  ResultsDrawContext c = makeResultsDrawContext(canvas, run.state, screen, &run.settings, 280, 180);
  const std::string label = courseValueText(c, exact, 6);
  ASSERT_TRUE(paintCourseRows(c, courseRows(ModelKind::PlaneFrame, false), false));
  EXPECT_TRUE(std::any_of(canvas.calls().begin(), canvas.calls().end(),
                          [&](const RecordingCanvas::Call& k) { return k.text == label; }))
      << label;
  // Zero N; T and M with both extremes.
  expectCourseClearOnScreenAndPaper(run, 280, 180, 5);
  // A narrow box puts the labels closer to the ticks.
  expectCourseClearOnScreenAndPaper(run, 200, 180, 5);

  TFormPrzebiegSW form(run.state, run.context);
  const QImage diagram = form.diagramPicture();
  if (const char* folder = std::getenv("TARVO_PICTURE_GRABS"))
    diagram.save(QString::fromUtf8(folder) + "/course_off_centre.png");
  EXPECT_TRUE(run.ui.messages().empty()) << run.ui.messages()[0].text;
}

// The results program on a simply supported beam of 4 m in eight bars under
// 10 kN/m: a path charted, listed and copied; then the chain of bars in the
// course window, read at 2 m and put on the saved picture as an inset.
class ResultsProgramCharts : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    ASSERT_EQ(computedUniformBeam(dir.path(), "PRZESLO", 8, 0.5, q, InnerSupports::None).outcome.end,
              RunEnd::Computed);
    w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / "PRZESLO.PRS").string());
    w->show();
    ASSERT_TRUE(state.stage2Done);
    state.options.fullMenu = true;
    setPickTolerance(state, 0.01);
  }
  void TearDown() override {
    if (w)
      if (TFormWykres* chart = openChartWindow(*w)) chart->close();
    QApplication::processEvents();
  }
  QPoint at(std::int32_t modelNode) const {
    const ScreenPoint p = pickScreenPoint(state, static_cast<std::size_t>(state.model.calcNodeOf(modelNode)));
    return {p.x, p.y};
  }
  void click(QPoint p) {
    w->picks().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x(), p.y());
    w->picks().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x(), p.y());
  }
  TempFolder dir;
  ResultsState state;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  std::unique_ptr<TFormWyniki> w;
  const double L = 4, q = 10;
};

TEST_F(ResultsProgramCharts, PathChartThenCourseWithItsInset) {
  w->modes().modeButtonClick(ResultMenu::Deflections, false);
  w->modes().itemClick(ResultMenu::Deflections, ModeItem::Wykres);
  click(at(1));
  click(at(9));
  TFormWykres* chart = openChartWindow(*w);
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(state.later.ChartCurveCounts, std::vector<std::int32_t>{9});
  // The largest sag 5qL⁴ / 384EI at midspan, 2 m along the path.
  const ChartPoint& middle = state.later.chart.ChartPoints[4];
  EXPECT_NEAR(middle.distance, 2, 1e-12);
  EXPECT_NEAR(middle.value, -1000 * 5 * q * L * L * L * L / (384 * chartBeamEI()), 1e-4);
  (void)chart->PaintBox->grab();
  EXPECT_TRUE(chart->geometry().drawn);
  grabWindow(*chart, "path_chart.png");

  ModalDialogScript list;
  int rows = 0;
  list.then([&](QDialog& d) {
    rows = d.findChild<QListWidget*>("ListBoxMax")->count();
    pressButton(d, "ButtonOK");
  });
  chart->SpeedButtonListaClick();
  EXPECT_EQ(rows, 9);

  QImage copied;
  chart->clipboard = [&](const QImage& image) { copied = image; };
  state.PictureCaption.ToFile = true;
  state.PictureCaption.Clipboard = true;
  chart->captionChosen = true;
  chart->OutputChart();
  EXPECT_EQ(copied.size(), QSize(state.PictureCaption.Width - 1, state.PictureCaption.Height));
  chart->ButtonOKClick();
  QApplication::processEvents();
  w->SpeedButtonZakoncz->click();

  // The chain of bars picked by a window over the whole beam.
  w->modes().modeButtonClick(ResultMenu::Forces, false);
  ASSERT_TRUE(state.modes.ForceMode);
  state.pick.flag(PendingAction::Courses) = true;
  state.later.PickActive = state.picture.pickRunning = true;
  state.pick.PickElements = true;
  state.later.selectionTool = static_cast<int>(SelectionTool::Window);
  state.PictureCaption.Clipboard = false;
  state.PictureCaption.NoCaptionDialog = true;
  state.PictureCaption.Folder = dir.path().string();
  state.PictureCaption.FileName = "PRZEBIEG";
  ModalDialogScript course;
  std::vector<std::string> readout;
  // While the course window is open the picture shows the picked chain, its
  // first bar's axes, and with the course's list open the chain's end nodes.
  std::vector<std::int32_t> pathWhileOpen;
  std::vector<std::string> textsWithList;
  auto pictureTexts = [&] {
    RecordingCanvas canvas;
    ResultsDrawContext c = makeResultsDrawContext(canvas, state, {}, nullptr, w->PaintBoxSzkic->width(),
                                                  w->PaintBoxSzkic->height());
    DrawResultsPicture(c);
    std::vector<std::string> texts;
    for (const auto& call : canvas.callsOf(RecordingCanvas::Call::Kind::Text)) texts.push_back(call.text);
    return texts;
  };
  course.then([&](QDialog& d) {
    auto& form = dynamic_cast<TFormPrzebiegSW&>(d);
    if (state.drawing.modes.PathShown) pathWhileOpen = state.drawing.PickedPath;
    grabWindow(*w, "course_path.png");
    ModalDialogScript list;
    list.then([&](QDialog& listWindow) {
      textsWithList = pictureTexts();
      pressButton(listWindow, "ButtonOK");
    });
    form.LabelListaClick();
    form.EditX->setText("2 m");
    form.SpeedButtonCzytajClick();
    readout = form.readoutTexts();
    grabWindow(form, "course_window.png");
    form.SpeedButtonRys->click();
    pressButton(d, "ButtonOK");
  });
  const QPoint a = at(1), b = at(9);
  w->picks().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, a.x() - 10, a.y() - 10);
  w->picks().PaintBoxSzkicMouseMove({}, b.x() + 10, b.y() + 10);
  w->picks().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, b.x() + 10, b.y() + 10);
  EXPECT_EQ(course.remaining(), 0u);
  EXPECT_EQ(pathWhileOpen, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_NE(std::find(textsWithList.begin(), textsWithList.end(), " 1 "), textsWithList.end());
  EXPECT_NE(std::find(textsWithList.begin(), textsWithList.end(), " 9 "), textsWithList.end());
  EXPECT_FALSE(state.drawing.modes.PathShown);
  ASSERT_EQ(readout.size(), 3u);
  // M(2) = q x (L - x) / 2 = 20 kNm.
  const NumberFormat f = resultsNumberFormat(state);
  EXPECT_EQ(readout[2], FormatResultValue(f.decimals, 20, f));
  // The saved picture holds the inset: its yellow start mark.
  QImage saved(QString::fromStdString((dir / "PRZEBIEG.BMP").string()));
  ASSERT_FALSE(saved.isNull());
  bool yellow = false;
  for (int y = 0; y < saved.height() && !yellow; ++y)
    for (int x = 0; x < saved.width() && !yellow; ++x) yellow = saved.pixelColor(x, y) == QColor(Qt::yellow);
  EXPECT_TRUE(yellow);
  if (const char* folder = std::getenv("TARVO_PICTURE_GRABS")) saved.save(QString::fromUtf8(folder) + "/course_inset.png");
  EXPECT_FALSE(state.drawing.modes.oneBarCourse);
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace tarvo::test

namespace tarvo::test {
namespace {

// The results window of a solved job, with the full menus, no
// deflected view and a tight pick tolerance.
struct OpenResults {
  ResultsState state;
  SettingsFile settings;
  ScriptedUserInterface ui;
  TFormWyniki window;
  explicit OpenResults(const JobFiles& job)
      : settings{job.folder() / "setup.ini"}, window(state, settings, ui, job.path("PRS").string()) {
    window.show();
    state.options.fullMenu = true;
    setPickTolerance(state, 0.01);
    state.modes.DeflectedView = false;
  }
  // Chooses the chart item of the menu, picks the path from node to node
  // and opens the chart window on it.
  TFormWykres* chartAlong(ResultMenu menu, ModeItem item, std::int32_t from, std::int32_t to) {
    window.modes().modeButtonClick(menu, false);
    if (!state.resultMenus.item(menu, item).visible) return nullptr;
    window.modes().itemClick(menu, item);
    for (std::int32_t node : {from, to}) clickPicture(window, nodeOnPicture(state, state.model.calcNodeOf(node) + 1));
    return openChartWindow(window);
  }
};

// A beam of the solid kind in four bays of 1.5 m along X, each rising
// `rise` m, under 10 kN/m along -Y, solved and shown in the results window.
class BeamOfFourBays : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  JobBuilder& beam(const char* name, double rise) {
    b = std::make_unique<JobBuilder>(dir.path(), name, ModelKind::Solid);
    b->material();
    b->section("Belka", 50, 5000);
    for (int i = 0; i <= 4; ++i) b->node(1.5 * i, 0, rise * i);
    for (int i = 1; i <= 4; ++i) b->bar(i, i + 1);
    return *b;
  }
  // The load, the solution, then the chart of the menu's item along the
  // whole beam; none when any step fails.
  TFormWykres* solveAndChart(ResultMenu menu, ModeItem item) {
    const int type = b->lineLoadType("q", 0, -10, 0);
    const int s = b->scheme("q");
    for (int i = 1; i <= 4; ++i) b->barLineLoad(s, i, type);
    const SolvedJob solved = prepareAndSolve(*b);
    if (solved.outcome.end != RunEnd::Computed) {
      ADD_FAILURE() << solved.outcome.reason;
      return nullptr;
    }
    results.emplace(b->job());
    if (!results->state.stage2Done) return nullptr;
    return results->chartAlong(menu, item, 1, 5);
  }
  const std::vector<ChartPoint>& points() const { return results->state.later.chart.ChartPoints; }
  void closeChart(TFormWykres& chart, const char* picture) {
    EXPECT_TRUE(results->ui.messages().empty());
    grabWindow(chart, picture);
    chart.close();
    QApplication::processEvents();
  }
  TempFolder dir;
  std::unique_ptr<JobBuilder> b;
  std::optional<OpenResults> results;
};

// A space model of the solid kind, a beam of two spans of 3 m on three
// supports under 10 kN/m along Y, the component its reaction chart opens
// with: the chart along the supports shows 3qL/8 = 11.25 kN at the ends
// and 10qL/8 = 37.5 kN in the middle.
TEST_F(BeamOfFourBays, ReactionChartAlongTheSupportsOfAContinuousBeam) {
  JobBuilder& job = beam("CIAGLA", 0);
  job.rigidSupport(1, {1, 1, 1, 1, 0, 0});
  job.rigidSupport(3, {0, 1, 1, 0, 0, 0});
  job.rigidSupport(5, {0, 1, 1, 0, 0, 0});
  TFormWykres* chart = solveAndChart(ResultMenu::Reactions, ModeItem::Wykres);
  ASSERT_NE(chart, nullptr);
  std::vector<std::pair<double, double>> atSupports;
  for (const ChartPoint& p : points())
    for (double x : {0.0, 3.0, 6.0})
      if (std::fabs(p.distance - x) < 1e-9) atSupports.emplace_back(p.distance, std::fabs(p.value));
  ASSERT_EQ(atSupports.size(), 3u);
  EXPECT_NEAR(atSupports[0].second, 11.25, 1e-3);
  EXPECT_NEAR(atSupports[1].second, 37.5, 1e-3);
  EXPECT_NEAR(atSupports[2].second, 11.25, 1e-3);
  closeChart(*chart, "reaction_chart.png");
}

// The same kind of model, a beam rising 0.5 m per 1.5 m bay on the point
// springs of a layered subsoil. The subgrade chart along the beam puts each
// node at its distance in plan (1.5 m steps, not the 1.58 m of the bars)
// and charts the ratio its spring record gives: 5000 / 50 = 100 kPa,
// 5000 / 25 = 200 kPa, ...; a record without a ratio gives its node none.
TEST_F(BeamOfFourBays, SubgradeChartOnALayeredSubsoilInPlan) {
  JobBuilder& job = beam("UWARSTW", 0.5);
  // The supports hold Y, along which the load acts, so the solved job's
  // reactions balance it; the springs alone carry the beam in Z.
  job.rigidSupport(1, {1, 1, 0, 1, 1, 1});
  for (int i = 2; i <= 5; ++i) job.rigidSupport(i, {0, 1, 0, 1, 0, 0});
  const double ratios[5] = {50, 25, 0, 20, 10};
  for (int i = 0; i < 5; ++i) {
    TSubsoilSpringRec spring;
    spring.node = i + 1;
    spring.stiffness = 5000;
    spring.reactionRatio = ratios[i];
    job.append("WGR", spring);
  }
  job.header().subsoilKind = 1;
  TFormWykres* chart = solveAndChart(ResultMenu::Subgrade, ModeItem::Wykresy);
  ASSERT_NE(chart, nullptr);
  ASSERT_GE(points().size(), 5u);
  const double expected[5] = {100, 200, 0, 250, 500};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(points()[i].distance, 1.5 * static_cast<double>(i), 1e-9);
    EXPECT_NEAR(points()[i].value, expected[i], 1e-9);
  }
  closeChart(*chart, "subgrade_chart.png");
}

// The continuous beam of two 6 m spans under a unit force moving at every
// metre: "Reakcje" -> "Linie wpływu" at the left support charts its
// vertical reaction, 1 over the support, 0 over the others and 13/32 at
// the middle of the first span; the chart is listed and printed, its
// caption dialog's "?" answers.
TEST(ReactionInfluenceWindow, LeftReactionOfATwoSpanBeamIsChartedListedAndPrinted) {
  ensureApplication();
  TempFolder dir;
  ASSERT_EQ(computedMovingForceBeam(dir.path(), ModelKind::PlaneFrame, MiddleSupport::Roller).outcome.end,
            RunEnd::Computed);
  OpenResults r(JobFiles(dir.path(), "TOR"));
  ASSERT_TRUE(r.state.stage2Done);
  ModalDialogScript script;
  script.thenPress("ButtonOK");  // "Linie wpływu" with every moving case
  r.window.modes().modeButtonClick(ResultMenu::Reactions, false);
  r.window.modes().itemClick(ResultMenu::Reactions, ModeItem::LinieWplywu);
  EXPECT_EQ(r.state.pick.CurrentPrompt, "Wybierz węzeł");
  clickPicture(r.window, nodeOnPicture(r.state, r.state.model.calcNodeOf(1) + 1));
  TFormWykres* chart = openChartWindow(r.window);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->ComboBoxSklad->currentText().toStdString(), "- RZ -");
  const auto& points = r.state.later.chart.ChartPoints;
  ASSERT_EQ(points.size(), 13u);
  EXPECT_NEAR(points[0].value, 1, 1e-6);
  EXPECT_NEAR(points[6].value, 0, 1e-6);
  EXPECT_NEAR(points[12].value, 0, 1e-6);
  EXPECT_NEAR(points[3].value, 13.0 / 32, 13.0 / 32 * 0.005);
  (void)chart->PaintBox->grab();
  grabWindow(*chart, "reaction_influence_chart.png");

  ModalDialogScript list;
  int rows = 0;
  list.then([&](QDialog& d) {
    rows = d.findChild<QListWidget*>("ListBoxMax")->count();
    grabWindow(d, "reaction_influence_list.png");
    pressButton(d, "ButtonOK");
  });
  chart->SpeedButtonListaClick();
  EXPECT_EQ(rows, 13);

  // "Rysuj": the caption dialog's "?" shows its topic, then the page
  // dialog "Rysunek" takes the chart as a figure of 100 mm at the lower of
  // two positions on the page.
  const std::filesystem::path pdf = dir / "reakcja.pdf";
  PrinterLink printer;
  printer.makePrinter = [&pdf] { return makePdfPrinter(pdf.string(), 300); };
  chart->printer = &printer;
  PictureSettings& p = r.state.PictureCaption;
  p.Caption = "Rys.2. Reakcja";
  p.ToFile = false;
  ASSERT_TRUE(r.state.lists.printerPage.ShowPageSetup);
  int positions = 0;
  ModalDialogScript caption;
  caption.then([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Podpis rysunku");
    d.findChild<QToolButton*>("SpeedButtonHelp")->click();
    pressButton(d, "ButtonOk");
  });
  // The caption's help window, when it opens, is closed; the page dialog
  // comes after it.
  const auto pageOrHelp = [&](QDialog& d) {
    auto* page = dynamic_cast<TFormDrukuj*>(&d);
    if (!page) {
      d.reject();
      return;
    }
    page->EditWys->setText("100");
    page->UpDownWysClick(UpDownButton::Up);
    page->UpDownWysClick(UpDownButton::Down);
    positions = page->RadioGroupPolozenie->count();
    page->RadioGroupPolozenie->setItemIndex(positions - 1);
    grabWindow(d, "reaction_influence_page_dialog.png");
    page->ButtonOKClick();
  };
  caption.then(pageOrHelp).then(pageOrHelp);
  chart->OutputChart();
  endPrintout(r.state.lists.printerPage, printer);
  EXPECT_TRUE(caption.answered().contains("Rysunek")) << caption.answered().join(", ").toStdString();
  const bool topicShown = !r.ui.messages().empty() || caption.answered().size() > 2;
  EXPECT_TRUE(topicShown) << "the \"?\" of the caption dialog did nothing";
  EXPECT_EQ(r.state.JobHeader.drawingHeight, 100);
  ASSERT_EQ(positions, 2);
  ASSERT_EQ(pdfPages(pdf), 1);
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("Rys.2. Reakcja"), std::string::npos) << text;
  EXPECT_NE(text.find("Reakcje RZ (Linia wpływu)"), std::string::npos) << text;
  if (const char* folder = std::getenv("TARVO_PICTURE_GRABS"))
    std::filesystem::copy_file(pdf, std::filesystem::path(folder) / "reaction_influence_page.pdf",
                               std::filesystem::copy_options::overwrite_existing);
  // The lower figure's caption stands at the bottom of its 100 mm, below
  // the page's middle: the top margin, one figure and the 5 mm between.
  const double mm = 72 / 25.4;
  const double captionTop = pdfWordTop(pdf, "Reakcja");
  const TJobHeaderRec& h = r.state.JobHeader;
  EXPECT_GT(captionTop, (h.topMargin + 100 + 5 + 80) * mm);
  EXPECT_LT(captionTop, (h.topMargin + 2 * 100 + 5) * mm);
  chart->close();
  QApplication::processEvents();
}

// "Siły wew." -> "Linie wpływu" at the end node of the first bar charts
// that bar's end force there: its shear is the support's share of the
// unit force, without any message.
TEST(ForceInfluenceWindow, ThePickedNodesBarGivesItsEndForce) {
  ensureApplication();
  TempFolder dir;
  ASSERT_EQ(computedMovingForceBeam(dir.path(), ModelKind::PlaneFrame, MiddleSupport::None).outcome.end,
            RunEnd::Computed);
  OpenResults r(JobFiles(dir.path(), "TOR"));
  ModalDialogScript script;
  script.thenPress("ButtonOK");
  r.window.modes().modeButtonClick(ResultMenu::Forces, false);
  r.window.modes().itemClick(ResultMenu::Forces, ModeItem::LinieWplywu);
  clickPicture(r.window, nodeOnPicture(r.state, r.state.model.calcNodeOf(1) + 1));
  TFormWykres* chart = openChartWindow(r.window);
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(r.ui.messages().empty()) << r.ui.messages().front().text;
  chart->ComboBoxSklad->setCurrentIndex(chart->ComboBoxSklad->findText("- T -"));
  const auto& points = r.state.later.chart.ChartPoints;
  ASSERT_EQ(points.size(), 13u);
  for (std::size_t x = 0; x <= 12; ++x) EXPECT_NEAR(std::fabs(points[x].value), (12.0 - x) / 12, 1e-6) << x;
  chart->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace tarvo::test
