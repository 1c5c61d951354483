#pragma once
// One page of the section program's window: its controls on its tab sheet,
// its handlers, and what the window's spine asks of the page shown (its
// show, its controls' values for the definition and the section file, its
// part of the build inputs, the sketch's mouse tools). Every page is built
// on the narrow page context, never on the window.

#include <QObject>
#include <Qt>

#include "deded/engine/page_definition.h"
#include "deded/engine/section_build.h"
#include "deded/window/page_context.h"

// The controls the pages hold, declared once for every page's header.
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPainter;
class QRadioButton;
class QToolButton;

namespace tarvo {
class DropDownList;
class NumericEdit;
class UpDown;
}  // namespace tarvo

namespace tarvo::deded {

class RadioGroup;

class WindowPage : public QObject {
 public:
  // `sheet` is the page's tab sheet (not owned); the controls are built on
  // it by the derived page.
  WindowPage(PageContext& context, QWidget* sheet) : ctx_(context), sheet_(sheet) {}

  // The sheet's show handler.
  virtual void show() = 0;
  // The values of the page's controls by name.
  virtual void addControls(PageControls&) const {}
  // What the page adds to the definition read from its controls.
  virtual void addDefinition(TSectionDefRec&) const {}
  // After a rebuild from the page.
  virtual void afterBuild() {}
  // After the section's figures were written away and emptied: the page
  // lays itself out anew as an empty page.
  virtual void afterFiguresEmptied() {}
  // The sketch's mouse tools and the marks drawn over its picture.
  virtual void sketchMouseDown(PixelPoint, Qt::MouseButton, bool /*shift*/) {}
  virtual void sketchMouseMove(PixelPoint) {}
  virtual void sketchMouseUp(PixelPoint) {}
  virtual void paintOverlay(QPainter&) {}

 protected:
  PageContext& ctx_;
  QWidget* sheet_;
};

}  // namespace tarvo::deded
