#pragma once
// The wait for an archiver in the window: nothing for a while, then a small
// modal window "Archiwizer" with what runs and "Przerwij". The launcher's
// window keeps being painted meanwhile.

#include <QString>
#include <string>

#include "hubra/core/archiving.h"

class QWidget;

namespace tarvo::hubra {

class ArchiverWaitWindow : public ProgramWait {
 public:
  ArchiverWaitWindow(const std::string& text, int delayMs, QWidget* owner)
      : text_(QString::fromStdString(text)), delayMs_(delayMs), owner_(owner) {}
  bool waitUntil(const std::function<bool()>& ended) override;

 private:
  QString text_;
  int delayMs_;
  QWidget* owner_;
};

// Waits of the window: the little window appears after `delayMs`.
ArchiverWaitFactory archiverWaitWindows(int delayMs, QWidget* owner);

}  // namespace tarvo::hubra
