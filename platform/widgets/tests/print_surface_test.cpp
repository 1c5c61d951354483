#include "platform/widgets/print_surface.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

TEST(PrintSurface, PdfKeepsEveryPageAndEndsWhenTheSurfaceGoes) {
  ensureApplication();
  test::TempFolder folder;
  const std::string path = (folder / "druk.pdf").string();
  auto printer = makePdfPrinter(path, 600);
  {
    QtPrintSurface surface(*printer);
    ASSERT_TRUE(surface.begin());
    // A4 at 600 dots per inch, the whole sheet (Qt rounds A4 to whole points).
    EXPECT_NEAR(surface.pageSize().width(), 210 / 25.4 * 600, 3.0);
    EXPECT_NEAR(surface.pageSize().height(), 297 / 25.4 * 600, 3.0);
    surface.canvas().setFont({"Times New Roman", 0, 12, false});
    surface.canvas().text(500, 500, "Strona pierwsza");
    surface.newPage();
    surface.canvas().text(500, 500, "Strona druga");
    // Left active on purpose: the job must not be lost.
  }
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray pdf = file.readAll();
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
  EXPECT_EQ(QString::fromLatin1(pdf).count(page), 2);
}

TEST(PrintSurface, RecordingSurfaceCountsPagesAndRefusals) {
  RecordingPrintSurface surface;
  surface.refuseToStart(true);
  EXPECT_FALSE(surface.begin());
  EXPECT_FALSE(surface.active());
  surface.refuseToStart(false);
  ASSERT_TRUE(surface.begin());
  surface.canvas().line(0, 0, 1, 1);
  surface.newPage();
  surface.canvas().text(0, 0, "x");
  surface.end();
  surface.end();
  ASSERT_EQ(surface.pages().size(), 2u);
  EXPECT_EQ(surface.pages()[1].calls().size(), 1u);
  EXPECT_EQ(surface.jobsBegun(), 1);
  EXPECT_EQ(surface.jobsEnded(), 1);
}

}  // namespace
}  // namespace tarvo
