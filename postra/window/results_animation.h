#pragma once
// The animation of the results window: one timer (25 ms, the only timer
// of the program) and one picture reused for every frame. Each tick steps
// the frame, draws it from the vectors prepared at the start and shows it
// over the still picture of the paint box; ticks and paints run in the one
// window thread, so a tick never overlaps a paint.

#include <QImage>
#include <QObject>
#include <QTimer>

#include "postra/core/state/results_state.h"
#include "postra/picture/animation.h"

namespace tarvo {

class ResultsPicture;

class ResultsAnimation : public QObject {
 public:
  static constexpr int kTickMs = 25;

  ResultsAnimation(ResultsState& state, ResultsPicture& picture, QObject* parent);

  // StartAnimation: new vectors from the deflection view just drawn, the
  // picture sized to the swing, frame 1 shown at once; the timer runs.
  void start();
  // The timer stops and the picture and vectors are freed.
  void stop();
  // Timer1Timer: the next frame.
  void tick();

  bool running() const { return timer_.isActive(); }
  const QTimer& timer() const { return timer_; }
  const AnimationFrames& frames() const { return frames_; }
  const QImage& image() const { return image_; }

 private:
  ResultsState& state_;
  ResultsPicture& picture_;
  QTimer timer_;
  AnimationFrames frames_;
  QImage image_;
};

}  // namespace tarvo
