// The symbol layers as the main window shows them: the menu checks draw
// their layer over the sketch, and hinges too short for their bars go
// before the sketch is painted.

#include <gtest/gtest.h>

#include <QAction>

#include "common/picture/view_math.h"
#include "jobfiles/bound_files.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/temp_folder.h"
#include "vavez/window/main_window.h"
#include "vavez/window/sketch_box.h"

namespace tarvo {
namespace {

class SketchLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    ModelStore& store = editor.store;
    store.header.modelKind = static_cast<std::uint8_t>(ModelKind::PlaneFrame);
    store.header.fillFactor = 0.8f;
    TBarRec a, b;
    a.firstNode = 1, a.secondNode = 2;
    b.firstNode = 2, b.secondNode = 3;
    store.replaceGeometry({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}}, {a, b});
    SetViewDirection(store.header, ViewDirectionKind::Projection, 2);
  }
  TFormDane& window() {
    form = std::make_unique<TFormDane>(editor, settings, ui);
    form->resize(900, 600);
    form->FormResize();
    const ViewTables tables{editor.store.NodeTable(), editor.store.BarTable(), editor.store.NodeVisible(),
                            editor.store.BarVisible()};
    ComputeModelExtents(editor.view, tables, editor.store.header);
    ProjectModel(editor.view, tables, editor.store.header, {}, {});
    CentreView(editor.view, tables, viewMatrixOf(editor.store.header), {}, {}, ui, editor.view.area.width / 2,
               editor.view.area.height / 2, editor.view.ViewCentre.u, editor.view.ViewCentre.v);
    return *form;
  }
  int pixelsOf(const QColor& colour) const {
    const QImage& picture = form->PaintBoxSzkic->picture();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) count += picture.pixelColor(x, y) == colour;
    return count;
  }

  test::TempFolder temp;
  EditorState editor{JobFiles(temp.path(), "Rama")};
  MemorySettings settings;
  ScriptedUserInterface ui;
  std::unique_ptr<TFormDane> form;
};

TEST_F(SketchLayers, NumberingMenuItemsWriteTheirNumbersOverTheSketch) {
  TFormDane& w = window();
  w.RedrawModel();
  // Node numbers are written in slot 2, bar numbers in slot 3, both on white.
  const int blueBefore = pixelsOf(clBlue), redBefore = pixelsOf(clRed);
  w.menuItem(MenuItem::NumeryWezlowPok)->trigger();
  EXPECT_TRUE(editor.display.NumeryWezlowPok);
  EXPECT_GT(pixelsOf(clBlue), blueBefore);
  w.menuItem(MenuItem::NumeryBelekPok)->trigger();
  EXPECT_GT(pixelsOf(clRed), redBefore);
}

TEST_F(SketchLayers, HingeInATooShortBarIsClearedOnceBeforeThePaint) {
  THingeTypeRec far;
  far.hingeKind = 1;
  far.distance = 1;  // a quarter of the 4 m bar
  ASSERT_TRUE(editor.store.job.typed(files::kTYG).writeFresh({far}).isOk());
  editor.store.editableBars()[0].firstEndCode = 1;
  editor.display.PrzegubyPokaz = true;
  TFormDane& w = window();
  w.RedrawModel();
  EXPECT_EQ(editor.store.BarTable()[0].firstEndCode, 0);
  EXPECT_TRUE(editor.store.modelChanged());
  w.RedrawModel();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Przeguby w zbyt krótkich elementach");
}

}  // namespace
}  // namespace tarvo
