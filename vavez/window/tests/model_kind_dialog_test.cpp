#include "vavez/window/model_kind_dialog.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "jobfiles/builder/job_builder.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_folder.h"
#include "vavez/window/main_window.h"

namespace tarvo {
namespace {

class ModelKindCommands : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }

  // A plane frame of one bar from (0, 0, 0) to (2, 5, 0), in XZ unless `old`.
  void openJob(bool old) {
    JobBuilder b(temp.path(), "RAMA", ModelKind::PlaneFrame);
    b.header().planeInXZ = old ? 0 : 1;
    b.material();
    b.section("S", 10, 100);
    b.node(0, 0, 0);
    b.node(2, old ? 5 : 0, old ? 0 : 5);
    b.bar(1, 2);
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(b.write().isOk());
    editor = std::make_unique<EditorState>(b.job());
    store = &editor->store;
    store->header = *readJobHeader(b.job().path("OGL"));
    TBarRec bar;
    bar.firstNode = 1, bar.secondNode = 2, bar.material = bar.section = 1;
    store->replaceGeometry({{0, 0, 0}, {2, old ? 5.0 : 0.0, old ? 0.0 : 5.0}}, {bar});  // both shown
    form = std::make_unique<TFormDane>(*editor, settings, ui);
  }
  TJobHeaderRec header() const { return *readJobHeader(store->job.path("OGL")); }

  test::TempFolder temp;
  std::unique_ptr<EditorState> editor;
  ModelStore* store = nullptr;
  MemorySettings settings;
  ScriptedUserInterface ui;
  std::unique_ptr<TFormDane> form;
};

TEST_F(ModelKindCommands, DialogOffersTheKindsOfTheCurrentOne) {
  struct Case {
    ModelKind kind;
    QString caption;
    QStringList shown;  // besides "Solidus", always shown and disabled
    QString preselected;
  };
  const std::vector<Case> cases{
      {ModelKind::PlaneTruss, "Model: KRATA 2D", {"Krata 3D", "Rama 2D", "Ruszt", "Vodeza"}, "Rama 2D"},
      {ModelKind::SpaceTruss, "Model: KRATA 3D", {"Vodeza"}, "Vodeza"},
      {ModelKind::PlaneFrame, "Model: ZURE 2D", {"Krata 2D", "Krata 3D", "Ruszt", "Vodeza"}, "Vodeza"},
      {ModelKind::Grillage, "Model: RUSZT", {"Krata 2D", "Krata 3D", "Rama 2D", "Vodeza"}, "Vodeza"},
      {ModelKind::SpaceFrame, "Model: VODEZA", {"Krata 3D"}, "Krata 3D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    const auto choices = modelKindChoices(c.kind);
    ASSERT_TRUE(choices);
    TFormZmienTypR dialog(*choices);
    EXPECT_EQ(dialog.windowTitle(), c.caption);
    QStringList all, shown;
    QString checked;
    for (QRadioButton* b : dialog.RadioButtons) {
      all << b->text();
      if (b->text() == "Solidus") {
        EXPECT_TRUE(b->isVisibleTo(&dialog));
        EXPECT_FALSE(b->isEnabled());
        continue;
      }
      if (b->isVisibleTo(&dialog)) shown << b->text();
      if (b->isChecked()) checked = b->text();
    }
    EXPECT_EQ(all, (QStringList{"Krata 2D", "Krata 3D", "Rama 2D", "Ruszt", "Vodeza", "Solidus"}));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(checked, c.preselected);
    EXPECT_EQ(QString::fromUtf8(modelKindButtonCaption(dialog.selectedKind()).data()), c.preselected);
  }
}

TEST_F(ModelKindCommands, OkConvertsAndWarnsAnulujLeavesEverything) {
  openJob(false);
  form->setWindowTitle("Model: ZURE PŁASKA;  Zadanie: RAMA;  Temat: ");
  const auto filesBefore = test::folderContents(temp.path());
  {
    ModalDialogScript script;
    script.thenPress("Anuluj");
    form->ZmienModelClick();
  }
  EXPECT_EQ(header().modelKind, static_cast<std::uint8_t>(ModelKind::PlaneFrame));
  EXPECT_EQ(store->header.modelKind, static_cast<std::uint8_t>(ModelKind::PlaneFrame));
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(test::folderContents(temp.path()), filesBefore);
  EXPECT_EQ(form->windowTitle(), "Model: ZURE PŁASKA;  Zadanie: RAMA;  Temat: ");
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      pressButton(d, "RadioButton5");  // "Ruszt"
      pressButton(d, "OK");
    });
    form->ZmienModelClick();
  }
  EXPECT_EQ(header().modelKind, static_cast<std::uint8_t>(ModelKind::Grillage));
  EXPECT_EQ(store->NodeTable()[1].y, 5.0);  // laid into XY
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "UWAGA");
  EXPECT_EQ(ui.messages()[0].text, "Sprawdź przekroje");
  EXPECT_TRUE(form->windowTitle().startsWith("Model: RUSZT;  Zadanie: "));
  EXPECT_TRUE(form->mainButton(MainButton::General)->isEnabled());  // enabled again
}

TEST_F(ModelKindCommands, OldPlaneJobIsOfferedTheConversion) {
  openJob(true);
  ui.addAnswer(false);
  form->OfferPlaneJobConversion();
  EXPECT_EQ(header().planeInXZ, 0);
  EXPECT_EQ(store->header.viewProjection, 3);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].text, "Zadania NIE WOLNO zmieniać");

  ui.addAnswer(true);
  form->OfferPlaneJobConversion();
  EXPECT_EQ(header().planeInXZ, 1);
  EXPECT_EQ(header().viewProjection, 2);
  EXPECT_EQ(store->NodeTable()[1].z, 5.0);
  EXPECT_EQ(ui.messages().size(), 3u);
  form->OfferPlaneJobConversion();  // converted for good: no more question
  EXPECT_EQ(ui.messages().size(), 3u);
}

}  // namespace
}  // namespace tarvo
