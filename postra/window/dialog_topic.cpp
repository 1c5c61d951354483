#include "postra/window/dialog_topic.h"

#include <QEvent>
#include <QObject>

namespace tarvo {

namespace {

// Shows the topic when the dialog it watches is shown.
class TopicOnShow : public QObject {
 public:
  TopicOnShow(TarvoDialog& dialog, ResultsContext& context, std::function<std::string()> topic)
      : QObject(&dialog), context_(context), topic_(std::move(topic)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) context_.view.showPrompterTopic(topic_(), false);
    return QObject::eventFilter(watched, event);
  }

 private:
  ResultsContext& context_;
  std::function<std::string()> topic_;
};

}  // namespace

void showTopicOf(TarvoDialog& dialog, ResultsContext& context, std::function<std::string()> topic) {
  dialog.setHelpHandler([&context, topic] { context.view.showPrompterTopic(topic(), true); });
  dialog.installEventFilter(new TopicOnShow(dialog, context, std::move(topic)));
}

}  // namespace tarvo
