#pragma once
// Clicks and drags on the results picture as the mouse gives them, the
// screen place of a calculation node, and the window saved as a PNG when
// TARVO_PICTURE_GRABS names a folder.

#include <QPoint>
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "postra/core/readouts/pick_tools.h"
#include "postra/window/pick_commands.h"
#include "postra/window/t_form_wyniki.h"

namespace tarvo::test {

inline QPoint nodeOnPicture(const ResultsState& state, std::int32_t node) {
  const ScreenPoint p = pickScreenPoint(state, static_cast<std::size_t>(node) - 1);
  return {p.x, p.y};
}

inline void clickPicture(TFormWyniki& w, QPoint p) {
  w.picks().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x(), p.y());
  w.picks().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x(), p.y());
}

inline void dragOnPicture(TFormWyniki& w, QPoint from, QPoint to) {
  w.picks().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, from.x(), from.y());
  w.picks().PaintBoxSzkicMouseMove({}, to.x(), to.y());
  w.picks().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, to.x(), to.y());
}

inline void grabWindow(TFormWyniki& w, const char* name) {
  if (const char* folder = std::getenv("TARVO_PICTURE_GRABS")) w.grab().save(QString::fromUtf8(folder) + "/" + name);
}

}  // namespace tarvo::test
