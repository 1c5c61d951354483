#pragma once
// What a user would see cut or covered in a dialog laid out at fixed places:
// a caption wider than its control, a title wider than the title bar leaves
// room for, a label lying over another control. Used by the tests that walk
// the dialogs of the programs offscreen at the default font.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/widgets/dialog_base.h"
#include "platform/widgets/answered_dialog_hook.h"
#include "platform/widgets/title_width.h"

namespace tarvo::test {

namespace fit_detail {

inline QString plain(QString text) {
  text.remove('&');
  return text;
}

inline int widest(const QFontMetrics& metrics, const QString& text) {
  int w = 0;
  for (const QString& line : text.split('\n')) w = std::max(w, metrics.horizontalAdvance(line));
  return w;
}

inline std::string describe(const QWidget& w, const QString& text, const char* what) {
  return (w.objectName().isEmpty() ? std::string("?") : w.objectName().toStdString()) + " \"" +
         text.toStdString() + "\": " + what;
}

// The part of a label its text covers, in its parent's coordinates.
inline QRect textArea(const QLabel& label) {
  const QFontMetrics m(label.font());
  const int w = std::min(widest(m, label.text()), label.width());
  const QRect r = label.geometry();
  if (label.alignment() & Qt::AlignRight) return {r.right() - w + 1, r.top(), w, r.height()};
  if (label.alignment() & Qt::AlignHCenter) return {r.left() + (r.width() - w) / 2, r.top(), w, r.height()};
  return {r.left(), r.top(), w, r.height()};
}

}  // namespace fit_detail

// Every text of `dialog` that does not show whole; empty when all fit.
inline std::vector<std::string> cutTexts(const QDialog& dialog) {
  using namespace fit_detail;
  std::vector<std::string> cut;
  if (titleBarWidth(dialog) > dialog.width())
    cut.push_back("title \"" + dialog.windowTitle().toStdString() + "\": wider than the dialog leaves for it");
  for (const QWidget* w : dialog.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&dialog)) continue;
    const QFontMetrics m(w->font());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      if (label->wordWrap() || label->text().isEmpty() || Qt::mightBeRichText(label->text())) continue;
      const QString text = label->text();
      if (widest(m, text) > label->contentsRect().width()) cut.push_back(describe(*w, text, "wider than its box"));
      const QRect area = textArea(*label);
      for (const QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == w || !other->isVisibleTo(&dialog) || qobject_cast<const QLabel*>(other)) continue;
        if (qobject_cast<const QGroupBox*>(other) && other->geometry().contains(area)) continue;
        if (area.intersects(other->geometry()))
          cut.push_back(describe(*w, text, ("under " + other->objectName().toStdString()).c_str()));
      }
    } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
      const QString text = plain(box->title());
      if (!text.trimmed().isEmpty() && m.horizontalAdvance(text) + 12 > box->width())
        cut.push_back(describe(*w, text, "title wider than its group"));
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      const QString text = plain(button->text());
      if (text.isEmpty()) continue;
      const int indicator = qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) ? 20 : 4;
      if (widest(m, text) + indicator > button->width()) cut.push_back(describe(*w, text, "wider than its button"));
    }
  }
  return cut;
}

// From now on every dialog of ours that a test answers through the
// modal-dialog driver fails that test when a text of it is cut.
inline bool checkEveryAnsweredDialog() {
  setDialogInspector([](QDialog& dialog) {
    if (!dynamic_cast<TarvoDialog*>(&dialog)) return;
    const std::vector<std::string> cut = cutTexts(dialog);
    std::string lines;
    for (const std::string& c : cut) lines += "\n  " + c;
    if (!cut.empty()) ADD_FAILURE() << "dialog \"" << dialog.windowTitle().toStdString() << "\":" << lines;
  });
  return true;
}

}  // namespace tarvo::test
