// The dimension tool and the torsion tool on the results picture. The
// rubber lines and the drag rectangle are an overlay drawn over the
// picture, not exclusive-or pixels.

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QToolButton>
#include <cmath>

#include "common/core/user_interface.h"
#include "common/ui/message_box.h"
#include "common/core/number_format.h"
#include "deded/engine/number_text.h"
#include "deded/window/contour_readouts.h"
#include "deded/window/small_dialogs.h"
#include "deded/window/t_form_lista.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/colours.h"

namespace tarvo::deded {

namespace {

constexpr int kPictureSize = 403;
constexpr int kCloseDistance = 2;  // pixels from the first point that close the midline
constexpr int kSnapDistance = 3;   // pixels within which a new point takes the previous x or y

void setCaptionColour(QToolButton* button, const QColor& colour) {
  QPalette p = button->palette();
  p.setColor(QPalette::ButtonText, colour);
  button->setPalette(p);
}

bool purple(const QToolButton* button) { return button->palette().color(QPalette::ButtonText) == clPurple; }

}  // namespace

void TFormLista::LabelWymiaryClick() {
  if (dimensionMode_) {
    dimensionMode_ = false;
    setCaptionColour(SpeedButtonWymiary, clBlue);
    return;
  }
  dimensionMode_ = true;
  setCaptionColour(SpeedButtonWymiary, clPurple);
  results_.TorsionPickingMode = false;
  ShowMessageBox({SuiteProgram::Deded, &owner_.settingsStore(), this}, utf8(kTitleInformation),
                 QString::fromUtf8(" Nowy wymiar: kliknąć kolejno w dwa punkty, potem ustalić położenie linii "
                                   "wymiarowych.\r\n                     Usuwanie: wybrać oknem odpowiedni wymiar "
                                   "(liczbę)."),
                 QString(), "OK", QString());
  PaintBox1Paint();
}

void TFormLista::LabelSkrClick() {
  if (purple(SpeedButtonSkr)) return;
  setCaptionColour(SpeedButtonSkr, clPurple);
  ShowMessageBox({SuiteProgram::Deded, &owner_.settingsStore(), this}, utf8(kTitleInformation),
                 QString::fromUtf8(" Zaznacz punkty konturu wyznaczonego linią środkową.\r\n          Wybierz "
                                   "grubość każdego odcinka.\r\n      Koniec po naciśnięciu prawego przycisku "
                                   "lub\r\n            po wskazaniu pierwszego punktu"),
                 QString(), "OK", QString());
  results_.TorsionPickingMode = true;
  results_.MidlinePoints.clear();
  results_.SegmentThickness.clear();
  results_.ThicknessList.clear();
  dragging_ = false;
  PaintBox1Paint();
}

void TFormLista::PaintBox1MouseDown(Qt::MouseButton button, int x, int y) {
  mouse_ = {x, y};
  if (dimensionMode_ && button == Qt::LeftButton) {
    dragging_ = true;
    drag_ = QRect(QPoint(x, y), QPoint(x, y));
  }
  if (first_.index != 0 && second_.index == 0 && button == Qt::RightButton) {
    first_ = {};
    PaintBox1->update();
  }
  if (first_.index != 0 && second_.index != 0) {
    rubberShown_ = false;
    dragging_ = false;
    if (button == Qt::LeftButton) {
      const SketchState& sketch = owner_.sketch();
      owner_.state().SectionDimensions.push_back(
          newDimension(horizontal_, first_, second_, sketch.SketchPixels[static_cast<std::size_t>(first_.index)],
                       sketch.SketchPixels[static_cast<std::size_t>(second_.index)], {x, y}));
      PaintBox1Paint();
    }
    first_ = second_ = {};
    PaintBox1->update();
    return;
  }
  if (results_.TorsionPickingMode && !dimensionMode_) torsionPress(button, x, y);
}

void TFormLista::PaintBox1MouseMove(int x, int y) {
  mouse_ = {x, y};
  if (dragging_) drag_.setBottomRight(QPoint(x, y));
  if (second_.index != 0) rubberShown_ = true;
  PaintBox1->update();
}

void TFormLista::PaintBox1MouseUp(Qt::MouseButton button, int x, int y) {
  if (!dragging_ || button != Qt::LeftButton) return;
  dragging_ = false;
  drag_.setBottomRight(QPoint(x, y));
  if (drag_.right() - drag_.left() > 2 && drag_.bottom() - drag_.top() > 2) {
    DeleteDimensionsInRect(owner_.state(), drag_.left(), drag_.top(), drag_.right(), drag_.bottom());
    PaintBox1Paint();
    return;
  }
  dimensionClick(x, y);
}

void TFormLista::dimensionClick(int x, int y) {
  const NearestPoint found = FindNearestContourPoint(owner_.state(), owner_.sketch(), kPictureSize, x, y);
  if (first_.index == 0) {
    first_ = found;
    PaintBox1->update();
    return;
  }
  if (found.index == first_.index) return;
  second_ = found;
  const SketchState& sketch = owner_.sketch();
  const PixelPoint a = sketch.SketchPixels[static_cast<std::size_t>(first_.index)];
  const PixelPoint b = sketch.SketchPixels[static_cast<std::size_t>(second_.index)];
  if (a.X == b.X) {
    horizontal_ = false;
    rubberShown_ = true;
  } else if (a.Y == b.Y) {
    horizontal_ = true;
    rubberShown_ = true;
  } else {
    QAction* chosen = PopupMenuWymiar->exec(PaintBox1->mapToGlobal(QPoint(x, y)));
    if (chosen) horizontal_ = chosen->objectName() == "Poziomy1";
    rubberShown_ = false;
  }
  PaintBox1->update();
}

void TFormLista::drawOverlay(Canvas& canvas) {
  const SketchState& sketch = owner_.sketch();
  if (dragging_) {
    canvas.setPen(clGray, 1);
    canvas.setPenStyle(PenStyle::Dot);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.rectangle(drag_.left(), drag_.top(), drag_.right(), drag_.bottom());
    canvas.setPenStyle(PenStyle::Solid);
  }
  if (first_.index != 0 && second_.index == 0) {
    const PixelPoint a = sketch.SketchPixels[static_cast<std::size_t>(first_.index)];
    canvas.setPen(clGray, 1);
    canvas.line(a.X, a.Y, mouse_.X, mouse_.Y);
  } else if (first_.index != 0 && rubberShown_) {
    const PixelPoint a = sketch.SketchPixels[static_cast<std::size_t>(first_.index)];
    const PixelPoint b = sketch.SketchPixels[static_cast<std::size_t>(second_.index)];
    canvas.setPen(clGray, 1);
    const std::vector<QPoint> rubber =
        horizontal_ ? std::vector<QPoint>{{a.X, a.Y}, {a.X, mouse_.Y}, {b.X, mouse_.Y}, {b.X, b.Y}}
                    : std::vector<QPoint>{{a.X, a.Y}, {mouse_.X, a.Y}, {mouse_.X, b.Y}, {b.X, b.Y}};
    canvas.polyline(rubber);
  }
  if (results_.TorsionPickingMode && purple(SpeedButtonSkr)) {
    canvas.setPen(clGray, 1);
    canvas.line(mouse_.X, 0, mouse_.X, kPictureSize);
    canvas.line(0, mouse_.Y, kPictureSize, mouse_.Y);
  }
}

void TFormLista::torsionPress(Qt::MouseButton button, int x, int y) {
  auto& points = results_.MidlinePoints;
  if (button == Qt::RightButton) {
    if (points.empty()) return;
    points.push_back(points.front());
  } else {
    PixelPoint p{x, y};
    if (!points.empty()) {
      if (std::abs(p.X - points.back().X) < kSnapDistance) p.X = points.back().X;
      if (std::abs(p.Y - points.back().Y) < kSnapDistance) p.Y = points.back().Y;
    }
    points.push_back(p);
  }
  if (points.size() >= 2) {
    const auto& list = results_.ThicknessList;
    auto& segments = results_.SegmentThickness;
    if (list.empty()) {
      TFormWartGr dialog(owner_.settingsStore(), this);
      if (!segments.empty())
        dialog.EditGrubosc->setText(QString::fromStdString(FormatValue(1, "", segments.back())));
      DialogPlace place = owner_.dialogPosition();
      if (dialog.showModalAt(place) != ModalResult::OK) {
        // A segment without a thickness would spoil the sum: the point goes.
        points.pop_back();
        PaintBox1Paint();
        return;
      }
      owner_.dialogPosition() = place;
      QString typed = dialog.EditGrubosc->text();
      typed.replace(',', '.');
      segments.push_back(ParseReal(typed.toStdString()));
    } else if (list.size() == 1) {
      segments.push_back(list.front());
    } else {
      TFormListaGr dialog(owner_.settingsStore(), this);
      dialog.ListBox1->clear();
      for (double t : list) dialog.ListBox1->addItem(QString::fromStdString(FormatValue(1, "", t)));
      DialogPlace place = owner_.dialogPosition();
      const bool ok = dialog.showModalAt(place) == ModalResult::OK;
      const int row = ok ? std::max(0, dialog.ListBox1->currentRow()) : 0;
      if (ok) owner_.dialogPosition() = place;
      segments.push_back(list[static_cast<std::size_t>(row)]);
    }
  }
  PaintBox1Paint();
  if (points.size() >= 2 && std::abs(points.back().X - points.front().X) <= kCloseDistance &&
      std::abs(points.back().Y - points.front().Y) <= kCloseDistance) {
    const BredtTorsion b = ComputeBredtTorsion(points, results_.SegmentThickness, owner_.sketch().SketchScale);
    TSectionPropsRec& p = owner_.state().CurrentProps;
    p.Jt = b.Jt;
    p.Wt = b.Wt;
    // The closed wall's value replaces both: there is no code rule's value
    // to choose beside it, and no "(PN)" on it.
    p.JtRefined = b.Jt;
    p.WtRefined = b.Wt;
    CheckBoxJs->hide();
    owner_.state().ResultFlags.flags[SectionResultFlags::kNoTorsionValues] = 0;
    valueLabel("LabelJt")->setText(QString::fromStdString(FormatValue(kAutomaticDecimals, " cm^4", p.Jt)));
    valueLabel("LabelWt")->setText(QString::fromStdString(FormatValue(kAutomaticDecimals, " cm^3", p.Wt)));
    setCaptionColour(SpeedButtonSkr, clBlue);
    points.clear();
    results_.SegmentThickness.clear();
  }
}

void TFormLista::DrawThicknessCallouts(Canvas& canvas) {
  const SectionState& s = owner_.state();
  const SketchState& sketch = owner_.sketch();
  canvas.setBrush(clWhite);
  for (const SketchRecordSpan& span : sketch.spans) {
    if (span.record < 1 || span.record > s.FigureCount) continue;
    const TSectionFileRec& rec = s.SectionFigures[static_cast<std::size_t>(span.record)];
    const double g = rec.ThicknessG * 10, t = rec.ThicknessT * 10;
    std::vector<std::string> lines;
    if (g == t && g > 0) {
      lines = {"g=" + FormatValue(1, "", g)};
      AddThickness(results_.ThicknessList, g);
    } else if (g > 0 || t > 0) {
      lines = {"t=" + FormatValue(1, "", g), "g=" + FormatValue(1, "", t)};
      AddThickness(results_.ThicknessList, g);
      AddThickness(results_.ThicknessList, t);
    } else {
      continue;
    }
    const PixelPoint at = sketch.SketchPixels[static_cast<std::size_t>(span.firstPixel)];
    DrawCallout(canvas, at.X, at.Y, lines, kPictureSize, kPictureSize, CalloutSide::Right, canvas.textHeight("1"));
  }
}

}  // namespace tarvo::deded
