#pragma once
// The picture of the results window: drawn into a cached image through the
// canvas wrapper by the core's picture routines, with the loading message
// and the prompt line over it.

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

#include "postra/core/state/results_state.h"

namespace tarvo {

class Canvas;

class ResultsPicture : public QWidget {
 public:
  ResultsPicture(const ResultsState& state, QWidget* parent);
  void setLoadingMessage(bool shown);
  void setPrompt(std::string text);
  bool loadingMessageShown() const { return loading_; }
  // Drawn over the picture until it is cleared (an empty function).
  void setOverlay(std::function<void(Canvas&, int width, int height)> overlay);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const ResultsState& state_;
  bool loading_ = false;
  std::string prompt_;
  std::function<void(Canvas&, int, int)> overlay_;
};

}  // namespace tarvo
