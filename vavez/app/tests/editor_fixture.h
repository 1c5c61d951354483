#pragma once
// Starts the editor in the test's process on a job folder written by the job
// builder, with settings in memory and scripted answers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "jobfiles/builder/job_builder.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/temp_folder.h"
#include "vavez/app/editor_program.h"
#include "vavez/window/main_window.h"
#include "vavez/window/sketch_box.h"

namespace tarvo::test {

// The share of points along the line from a to b with a drawn (dark) pixel
// beside them.
inline double darkAlong(const QImage& image, ScreenPoint a, ScreenPoint b) {
  int dark = 0, samples = 0;
  for (int i = 2; i <= 18; ++i) {
    const int x = a.x + (b.x - a.x) * i / 20, y = a.y + (b.y - a.y) * i / 20;
    bool found = false;
    for (int dx = -1; dx <= 1 && !found; ++dx)
      for (int dy = -1; dy <= 1 && !found; ++dy) found = QColor(image.pixel(x + dx, y + dy)).lightness() < 200;
    dark += found ? 1 : 0;
    ++samples;
  }
  return static_cast<double>(dark) / samples;
}

class EditorTest : public ::testing::Test {
 public:
  EditorTest() : cwd_(std::filesystem::current_path()) { ensureApplication(); }
  ~EditorTest() override {
    program.reset();
    std::filesystem::current_path(cwd_);
  }

  // A portal frame of three bars in XZ, clamped at both feet, not yet
  // written and without schemes.
  JobBuilder portalJob(std::string_view name = "RAMA", std::string_view title = "Portal",
                       ModelKind kind = ModelKind::PlaneFrame) {
    JobBuilder b(folder.path(), name, kind);
    b.header().title = std::string(title);
    b.header().planeInXZ = 1;
    b.header().viewProjection = 2;
    b.portalFrame(6, 4);
    b.material();
    b.section("IPE", 50, 3000);
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
    return b;
  }
  // The portal frame with one scheme, written; `more` adds records.
  void writePortal(std::string_view name = "RAMA", std::string_view title = "Portal",
                   const std::function<void(JobBuilder&)>& more = {}) {
    JobBuilder b = portalJob(name, title);
    b.scheme("Stałe");
    if (more) more(b);
    ASSERT_TRUE(b.write());
  }
  bool start(std::vector<std::string> arguments) {
    program = std::make_unique<EditorProgram>(settings, ui);
    program->registerServices = services;
    return program->start(arguments);
  }
  // The portal opened and shown with the extended menus ("M" down).
  void startPortalWithFullMenus() {
    writePortal();
    ASSERT_TRUE(start({job()}));
    window().show();
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
    ASSERT_TRUE(state().fullOptions);
  }
  QAction* item(const char* name) { return window().menuItemNamed(name); }
  // A click on the sketch at a node's screen point.
  void clickSketchNode(int node) {
    const ScreenPoint p = state().view.NodeScreenPoints[static_cast<std::size_t>(node - 1)];
    QTest::mouseClick(window().PaintBoxSzkic, Qt::LeftButton, {}, QPoint(p.x, p.y));
  }
  // The sketch as the screen shows it, kept under `name` in the folder of
  // TARVO_PICTURES for a look when that is set.
  QImage grabSketch(const char* name) {
    window().RedrawModel();
    QImage image = window().PaintBoxSzkic->grab().toImage();
    if (const char* pictures = std::getenv("TARVO_PICTURES"))
      image.save(QString::fromUtf8(pictures) + "/" + name + ".png");
    return image;
  }
  std::string job(std::string_view name = "RAMA") const { return (folder.path() / std::string(name)).string(); }
  TFormDane& window() { return *program->window(); }
  EditorState& state() { return *program->state(); }
  std::vector<std::string> filesInFolder() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) names.push_back(e.path().filename().string());
    return names;
  }

  TempFolder folder;
  MemorySettings settings;
  ScriptedUserInterface ui;
  std::function<void(EditorState&)> services;
  std::unique_ptr<EditorProgram> program;

 private:
  std::filesystem::path cwd_;
};

}  // namespace tarvo::test
