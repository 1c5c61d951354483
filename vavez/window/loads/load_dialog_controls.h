/*
 * Creates small dialog controls in one call: the widget is made under its parent, passes through
 * named for its object name and geometry, and then gets its hint, with caption and hint converted
 * by utf8.
 */
#pragma once
// Controls the load dialogs build alike: named, placed and with their hint.

#include <QCheckBox>
#include <QRadioButton>
#include <QToolButton>

#include "platform/widgets/form_controls.h"

namespace tarvo {

// The parent owns the widget returned, so a caller may keep the pointer while the parent lives and
// must not delete it.
inline QToolButton* hintedToolButton(QWidget* parent, const char* name, const char* caption, const char* hint,
                                     const QRect& geometry) {
  auto* b = named(new QToolButton(parent), name, geometry);
  b->setText(utf8(caption));
  b->setToolTip(utf8(hint));
  return b;
}

inline QRadioButton* hintedRadio(QWidget* parent, const char* name, const char* caption, const char* hint,
                                 const QRect& geometry) {
  auto* r = named(new QRadioButton(utf8(caption), parent), name, geometry);
  r->setToolTip(utf8(hint));
  return r;
}

inline QCheckBox* hintedCheckBox(QWidget* parent, const char* name, const char* caption, const char* hint,
                                 const QRect& geometry) {
  auto* b = named(new QCheckBox(utf8(caption), parent), name, geometry);
  b->setToolTip(utf8(hint));
  return b;
}

}  // namespace tarvo
