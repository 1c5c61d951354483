// Moving nodes in the running editor: "Węzły", a click on a node, the
// direction buttons of "Przesuwanie węzłów", "Anuluj" and "Zakończ".

#include <QComboBox>
#include <QDialog>
#include <QToolButton>
#include <filesystem>

#include "platform/core/file_system.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/geometry/model_edit.h"

namespace tarvo::test {
namespace {

using EditorNodeMoves = EditorTest;

// A folder that does not exist yet counts as zero; going through it with directory_iterator would
// throw.
std::size_t snapshotsIn(const std::filesystem::path& folder) {
  std::size_t n = 0;
  if (!std::filesystem::exists(folder)) return 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().starts_with("$W$.")) ++n;
  return n;
}

// Node 2 starts at (0, 0, 4) and carries a nodal force, so the move concerns a node that a load
// and two bars refer to.
TEST_F(EditorNodeMoves, ButtonMovesOfAPickedNodeAreWrittenWithTheSupportsAndLoadsLeftOnTheirNodes) {
  writePortal("RAMA", "Portal", [](JobBuilder& b) { b.nodalForce(1, 2, 10, 0, 0); });
  ASSERT_TRUE(start({job()}));
  TFormDane& w = window();
  EditorState& s = state();
  const JobFiles& files = s.store.job;
  // The supports, bars and forces are read before the move, as the files themselves are compared
  // with them afterwards.
  const auto supports = records<TSupportRec>(files, "POD");
  const auto bars = records<TBarRec>(files, "BEL");
  const auto forces = readWholeFile(files.path("SKU"));
  ASSERT_TRUE(forces);
  const std::filesystem::path undoFolder = folder.path() / ".RAMA.undo";
  const std::size_t snapshots = snapshotsIn(undoFolder);

  w.mainButton(MainButton::Menu)->setChecked(false);
  w.mainButton(MainButton::Nodes)->click();  // "M" up: the move starts at once
  ASSERT_TRUE(s.flags.MoveNodesPending);
  EXPECT_EQ(s.pick.CurrentPrompt, "Przesuwanie węzłów - wybierz węzły");

  ModalDialogScript script;
  script.then([](QDialog& d) {
    // The step applies to each press that follows: two of "SpeedButtonG" raise z from 4 to 5 and
    // one of "SpeedButtonP" takes x from 0 to 0.5. The last button closes the dialog and the moves
    // stay.
    d.findChild<QComboBox*>("ComboBoxKrok")->setEditText("0,5 m");
    pressButton(d, "SpeedButtonG");
    pressButton(d, "SpeedButtonG");
    pressButton(d, "SpeedButtonP");
    pressButton(d, "SpeedButtonAnuluj");
  });
  // Entry 1 is node 2.
  const ScreenPoint p = s.view.NodeScreenPoints[1];
  w.PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x, p.y);
  w.PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x, p.y);
  ASSERT_EQ(script.answered(), QStringList{QString::fromUtf8("Przesuwanie węzłów")});

  const Vec3 moved{0.5, 0, 5};
  EXPECT_EQ(positionOf(s.store.node(2)), moved);
  const auto nodes = records<TNodeRec>(files, "WEZ");
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(positionOf(nodes[1]), moved) << "written at once, though the dialog was cancelled";
  // Three moves in one dialog add a single snapshot, so one step back would cover them together.
  EXPECT_EQ(snapshotsIn(undoFolder), snapshots + 1) << "one undo step";
  EXPECT_TRUE(s.flags.MoveNodesPending) << "the command goes on until \"Zakończ\"";

  w.ZakonczWyborClick();
  EXPECT_FALSE(s.flags.MoveNodesPending);
  EXPECT_TRUE(ui.messages().empty()) << "no bar has a direction point to check";

  // Supports, bars and loads stay on their nodes; the job reloads as moved.
  EXPECT_EQ(records<TSupportRec>(files, "POD").size(), supports.size());
  EXPECT_EQ(records<TSupportRec>(files, "POD")[1].node, supports[1].node);
  EXPECT_EQ(records<TBarRec>(files, "BEL").size(), bars.size());
  // Loads name their node by number and not by place, so the file of forces must be the same byte
  // for byte.
  EXPECT_EQ(readWholeFile(files.path("SKU")).value(), *forces);
  // A second store loaded from the files shows what is on disk, apart from the tables the editor
  // holds in memory. Node 3, which was not picked, must still be at its old place.
  ModelStore reloaded = openStore(files);
  ASSERT_TRUE(LoadJobModel(reloaded, ui));
  EXPECT_EQ(positionOf(reloaded.node(2)), moved);
  EXPECT_EQ(positionOf(reloaded.node(3)), (Vec3{6, 0, 4}));
}

}  // namespace
}  // namespace tarvo::test
