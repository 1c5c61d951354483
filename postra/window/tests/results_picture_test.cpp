// The results window's picture: composed once and kept while the mouse
// moves; the show menu's checks draw their layers.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>

#include "postra/core/state/pick_protocol.h"
#include "postra/window/pick_commands.h"
#include "postra/window/results_picture.h"
#include "postra/window/t_form_wyniki.h"
#include "postra/window/tests/results_window_fixture.h"

namespace tarvo::test {
namespace {

using PictureWindow = ShownResultsWindow;

TEST_F(PictureWindow, TheCrossHairMovesOverTheKeptPicture) {
  w->picks().startPick(PendingAction::CoordinateReadout, PickTarget::Nodes, "Czytaj współrzędne");
  w->picks().PaintBoxSzkicMouseMove({}, 200, 150);
  const QImage first = picture();
  const int composed = w->PaintBoxSzkic->compositions();
  w->picks().PaintBoxSzkicMouseMove({}, 320, 260);
  const QImage elsewhere = picture();
  EXPECT_NE(elsewhere, first);
  // Back over the same place: the picture is pixel for pixel as it was,
  // and the model was not composed again on the way.
  w->picks().PaintBoxSzkicMouseMove({}, 200, 150);
  EXPECT_EQ(picture(), first);
  EXPECT_EQ(w->PaintBoxSzkic->compositions(), composed);
  // A change of the state composes it again.
  w->PaintBoxSzkic->invalidate();
  (void)picture();
  EXPECT_EQ(w->PaintBoxSzkic->compositions(), composed + 1);
}

TEST_F(PictureWindow, ShowMenuChecksDrawTheirLayers) {
  const QImage plain = picture();
  for (const char* name : {"NumeryWezlow", "NumeryBelek", "IkonyWezlow", "UkladyBelek"}) {
    SCOPED_TRACE(name);
    QAction* item = w->widget().findChild<QAction*>(name);
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_NE(picture(), plain);
    item->trigger();
    EXPECT_EQ(picture(), plain);
  }
  EXPECT_EQ(state.drawing.checks, PictureChecks{});
}

}  // namespace
}  // namespace tarvo::test
