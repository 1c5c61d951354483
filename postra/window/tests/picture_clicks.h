#pragma once
// Clicks and drags on the results picture as the mouse gives them, the
// screen place of a calculation node, a window saved as a PNG when
// TARVO_PICTURE_GRABS names a folder, and the rows of a list window.

#include <QDialog>
#include <QListWidget>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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

inline void grabWindow(QWidget& w, const char* name) {
  if (const char* folder = std::getenv("TARVO_PICTURE_GRABS")) w.grab().save(QString::fromUtf8(folder) + "/" + name);
}

// The rows of the list window's maxima box.
inline std::vector<std::string> listRows(const QDialog& list) {
  std::vector<std::string> rows;
  if (const auto* box = list.findChild<QListWidget*>("ListBoxMax"))
    for (int r = 0; r < box->count(); ++r) rows.push_back(box->item(r)->text().toStdString());
  return rows;
}

}  // namespace tarvo::test
