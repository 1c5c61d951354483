#pragma once
// What a dialog shared by the programs needs of its opener: the settings
// that colour it, its owner window and the prompter.

#include <QString>
#include <functional>

class QWidget;

namespace tarvo {

class Settings;

struct DialogContext {
  const Settings* settings = nullptr;  // dialog colour
  QWidget* owner = nullptr;
  // Shows a prompter topic (mode 1 on activation when the prompter is on,
  // mode 2 from "?").
  std::function<void(const QString& topic, int mode)> showPrompterTopic;
  bool prompterOn = false;
};

}  // namespace tarvo
