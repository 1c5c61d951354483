#pragma once
// The picture of the results window. The composed picture is kept until the
// state changes (invalidate) or the picture is resized; each paint draws the
// kept picture and over it the overlay (cross-hair, rubber bands), the
// loading message and the state's prompt line, so moving the mouse never
// composes the model again. A prompt changed since the composition composes
// the picture anew, so no earlier prompt stays under the new one.

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "postra/core/state/results_state.h"
#include "postra/picture/colour_map.h"

namespace tarvo {

class Canvas;

class ResultsPicture : public QWidget {
  Q_OBJECT

 public:
  ResultsPicture(const ResultsState& state, QWidget* parent);
  void setLoadingMessage(bool shown);
  bool loadingMessageShown() const { return loading_; }
  // Drawn over the picture until it is cleared (an empty function).
  void setOverlay(std::function<void(Canvas&, int width, int height)> overlay);
  // A frame of the animation drawn over the picture with its top-left
  // corner at `at`, until it is cleared (null). Not owned: the animation
  // draws each frame into the same picture and updates this widget.
  void setAnimationFrame(const QImage* frame, QPoint at);
  // The state changed: the next paint composes the picture again.
  void invalidate();
  // How many times the picture was composed.
  int compositions() const { return compositions_; }
  // Told the legend panel's content after every composition (hidden unless
  // a colour map filled it).
  void setLegendHandler(std::function<void(const LegendPanelContent&)> handler) { legendHandler_ = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const ResultsState& state_;
  bool loading_ = false;
  std::string composedPrompt_;  // the state's prompt when the picture was composed
  std::function<void(Canvas&, int, int)> overlay_;
  std::vector<ScreenRect> coveredParts() const;

  const QImage* animationFrame_ = nullptr;
  QPoint animationAt_;
  QImage picture_;  // null until composed for the present size and state
  std::vector<ScreenRect> covered_;  // what the panels covered at the composition
  int compositions_ = 0;
  std::function<void(const LegendPanelContent&)> legendHandler_;
};

}  // namespace tarvo
