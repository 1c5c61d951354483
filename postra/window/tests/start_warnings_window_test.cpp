// The start-up warnings come over the drawn results window, not before it.

#include <gtest/gtest.h>

#include <QApplication>

#include "jobfiles/job_header.h"
#include "postra/window/results_picture.h"
#include "postra/window/tests/results_window_fixture.h"

namespace tarvo::test {
namespace {

// Notes, for every message, whether the window was on the screen then.
class WindowWatchingMessages : public UserInterface {
 public:
  // Records the message together with the window's state at that moment. While the window pointer
  // is still null, as it is until the test assigns it after construction, the entry is false.
  bool showMessage(const UserMessage& m) override {
    texts.push_back(m.text);
    // Visible alone would not do, because show() sets it before anything is drawn. An unset
    // "painted" property converts to false.
    windowShown.push_back(window && window->isVisible() && window->property("painted").toBool());
    return true;
  }
  QWidget* window = nullptr;
  std::vector<std::string> texts;
  std::vector<bool> windowShown;
};

// Marks the target when another widget, the watched one, is painted. Here a paint of the picture
// marks the window.
class PaintWatch : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) target->setProperty("painted", true);
    return QObject::eventFilter(watched, event);
  }
  QWidget* target = nullptr;
};

TEST_F(ResultsWindowFixture, StartWarningsFollowTheFirstPaint) {
  auto header = readJobHeader(dir / "RAMA.OGL");
  ASSERT_TRUE(header);
  header->unstable = 1;
  header->modelChanged = 1;
  // The flags must be on disk before the window is constructed on this job.
  ASSERT_TRUE(writeJobHeader(dir / "RAMA.OGL", *header));
  WindowWatchingMessages messages;
  TFormWyniki window(state, settings, messages, (dir / "RAMA.PRS").string());
  ASSERT_FALSE(window.finished());
  messages.window = &window;
  PaintWatch watch;
  watch.target = &window;
  ResultsPicture* picture = window.PaintBoxSzkic;
  ASSERT_NE(picture, nullptr);
  picture->installEventFilter(&watch);
  window.show();
  EXPECT_TRUE(messages.texts.empty());  // nothing while the window is being shown
  // The bounded loop lets a missing message fail the comparison below instead of hanging the test.
  for (int i = 0; i < 20 && messages.texts.size() < 2; ++i) QApplication::processEvents();
  EXPECT_EQ(messages.texts, (std::vector<std::string>{"Zadanie niestabilne", "Do modelu wprowadzono zmiany"}));
  EXPECT_EQ(messages.windowShown, (std::vector<bool>{true, true}));
  window.closeWithoutQuestion();
}

}  // namespace
}  // namespace tarvo::test
