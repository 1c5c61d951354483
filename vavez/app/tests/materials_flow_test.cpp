// The materials end to end in the running editor: "Materiał" opens its menu,
// "Stal" adds a second material, a click on a bar assigns it, and the
// picture draws that bar in the colour of the shown material.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <cstdlib>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "jobfiles/bound_files.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/drawing/number_layers.h"
#include "vavez/window/main_window.h"

namespace tarvo {
namespace {

class MaterialsFlow : public test::EditorTest {
 protected:
  void SetUp() override { startPortalWithFullMenus(); }
  std::vector<int> filedMaterials() {
    std::vector<int> m;
    auto bars = state().store.job.readAll(files::kBEL);
    EXPECT_TRUE(bars.isOk());
    if (bars)
      for (const TBarRec& b : *bars) m.push_back(b.material);
    return m;
  }
  // The colour of the sketch a quarter along bar `b`, off its pick mark.
  QColor colourOnBar(int bar) {
    const QImage& image = window().PaintBoxSzkic->picture();
    const ViewState& v = state().view;
    const TBarRec& r = state().store.BarTable()[static_cast<std::size_t>(bar - 1)];
    const ScreenPoint a = v.NodeScreenPoints[static_cast<std::size_t>(std::abs(r.firstNode) - 1)];
    const ScreenPoint b = v.NodeScreenPoints[static_cast<std::size_t>(r.secondNode - 1)];
    return image.pixelColor((3 * a.x + b.x) / 4, (3 * a.y + b.y) / 4);
  }
};

TEST_F(MaterialsFlow, SteelAddedAssignedByAClickAndDrawnInItsColour) {
  window().mainButton(MainButton::Material)->click();
  QMenu* menu = window().popupMenu("PopupMenuMat");
  menu->hide();
  EXPECT_TRUE(item("MatStal")->isEnabled());
  EXPECT_TRUE(item("ListaMat")->isVisible());
  EXPECT_FALSE(item("ZamienMat")->isVisible());  // one material

  ModalDialogScript script;
  script.then([](QDialog& d) {
    d.findChild<QRadioButton*>("RadioButtonNowy")->setChecked(true);
    pressButton(d, "ButtonOK");
  });
  item("MatStal")->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  EXPECT_EQ(state().store.header.materialCount, 2);
  ASSERT_TRUE(state().flags.MaterialPending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Zadawanie materiału (Stal)");

  // A click on the beam's midpoint picks it.
  const ScreenPoint mid = state().view.BarMidPoints[1];
  QTest::mouseClick(window().PaintBoxSzkic, Qt::LeftButton, {}, QPoint(mid.x, mid.y));
  EXPECT_EQ(filedMaterials(), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(readJobHeader(state().store.job.path("OGL"))->materialCount, 2);
  window().RedrawModel();
  // The beam of the material stands out from the columns of material 1.
  EXPECT_NE(colourOnBar(2), colourOnBar(1));
  EXPECT_EQ(colourOnBar(1), colourOnBar(3));

  window().ZakonczWyborClick();
  EXPECT_EQ(state().data.CurrentMaterial, 0);
  EXPECT_FALSE(state().flags.MaterialPending);

  // With two materials the menu offers the assignment by name and the
  // replacement.
  window().mainButton(MainButton::Material)->click();
  menu->hide();
  EXPECT_TRUE(item("ZamienMat")->isVisible());
  EXPECT_TRUE(item("MiejsceMat")->isVisible());
  QMenu* assign = menu->findChild<QMenu*>("MiejsceMatMenu");
  ASSERT_NE(assign, nullptr);
  ASSERT_EQ(assign->actions().size(), 2);
  EXPECT_EQ(assign->actions()[1]->text(), "Stal");
  assign->actions()[1]->trigger();
  EXPECT_TRUE(state().flags.MaterialPending);
  EXPECT_EQ(state().data.CurrentMaterial, 2);
  window().ZakonczWyborClick();
}

TEST_F(MaterialsFlow, ShowMaterialDrawsEachBarInItsMaterialsColourWithTheirNames) {
  ModalDialogScript script;
  script.then([](QDialog& d) {
    d.findChild<QRadioButton*>("RadioButtonNowy")->setChecked(true);
    pressButton(d, "ButtonOK");
  });
  window().mainButton(MainButton::Material)->click();
  window().popupMenu("PopupMenuMat")->hide();
  item("MatStal")->trigger();
  const ScreenPoint mid = state().view.BarMidPoints[1];
  QTest::mouseClick(window().PaintBoxSzkic, Qt::LeftButton, {}, QPoint(mid.x, mid.y));
  window().ZakonczWyborClick();
  ASSERT_EQ(filedMaterials(), (std::vector<int>{1, 2, 1}));

  for (const char* way : {"MapaMat", "BrzegiMat"}) {
    SCOPED_TRACE(way);
    window().mainButton(MainButton::Material)->click();
    window().popupMenu("PopupMenuMat")->hide();
    item(way)->trigger();
    if (!state().display.PokazMat) item("PokazMat")->trigger();
    ASSERT_TRUE(state().display.PokazMat);
    EXPECT_EQ(colourOnBar(1), materialColour(1));
    EXPECT_EQ(colourOnBar(2), materialColour(2));
    EXPECT_EQ(colourOnBar(3), materialColour(1));
  }
  // The legend: a sample line in each colour at the right of the sketch.
  const QImage& image = window().PaintBoxSzkic->picture();
  int first = 0, second = 0;
  for (int x = image.width() * 2 / 3; x < image.width(); ++x)
    for (int y = 0; y < 80; ++y) {
      first += image.pixelColor(x, y) == materialColour(1) ? 1 : 0;
      second += image.pixelColor(x, y) == materialColour(2) ? 1 : 0;
    }
  EXPECT_GT(first, 20);
  EXPECT_GT(second, 20);
  if (const char* pictures = std::getenv("TARVO_PICTURES")) image.save(QString(pictures) + "/material_map.png");
  item("PokazMat")->trigger();
  EXPECT_FALSE(state().display.PokazMat);
  EXPECT_NE(colourOnBar(2), materialColour(2));
}

// The example portal's folder holds the sample database: its entries are
// offered under "Z bazy", and one taken from there is added and assigned.
class ExampleMaterials : public test::EditorTest {
 protected:
  void SetUp() override {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TARVO_EXAMPLES) / "portal"))
      std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
    ASSERT_TRUE(start({job("PORTAL")}));
    window().show();
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
  }
};

TEST_F(ExampleMaterials, AnEntryOfTheFoldersDatabaseIsAddedAndAssigned) {
  window().mainButton(MainButton::Material)->click();
  QMenu* menu = window().popupMenu("PopupMenuMat");
  menu->hide();
  ASSERT_TRUE(window().menuItemNamed("ZbazyM")->isVisible());
  QMenu* database = menu->findChild<QMenu*>("ZbazyMMenu");
  ASSERT_NE(database, nullptr);
  ASSERT_EQ(database->actions().size(), 6);
  EXPECT_EQ(database->actions()[3]->text(), "4.Aluminium EN AW-6082");
  database->actions()[3]->trigger();
  ASSERT_EQ(state().store.header.materialCount, 2);
  EXPECT_EQ(state().pick.CurrentPrompt, "Zadawanie materiału (Aluminium EN AW-6082)");
  auto filed = state().store.job.readAll(files::kMAT);
  ASSERT_TRUE(filed.isOk());
  EXPECT_EQ((*filed)[1].elasticModulus, 70000.0f);

  const ScreenPoint mid = state().view.BarMidPoints[0];
  QTest::mouseClick(window().PaintBoxSzkic, Qt::LeftButton, {}, QPoint(mid.x, mid.y));
  auto bars = state().store.job.readAll(files::kBEL);
  ASSERT_TRUE(bars.isOk());
  EXPECT_EQ((*bars)[0].material, 2);
  EXPECT_EQ((*bars)[1].material, 1);
  window().ZakonczWyborClick();
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace tarvo
