#pragma once
// What the selection tools, the fragments, the groups and the show commands
// need of the main window: its menu checks, cursor, "Zakończ", prompter and
// redraw. The commands and their tests run without widgets; the main window
// implements this, a test records the calls. Every operation has an inert
// default so a command family adds the few it needs without touching the
// others' implementers.

#include <string>
#include <string_view>

namespace tarvo {

enum class SelectionCursor { Arrow, Cross, Wait };

class SelectionWindow {
 public:
  virtual ~SelectionWindow() = default;
  // The six tool items of the selection menu, a radio group (1..6).
  virtual void checkSelectionTool(int /*tool*/) {}
  virtual void setSelectionToolItemsVisible(bool /*visible*/) {}
  virtual bool gridChecked() const { return false; }        // "Siatka"
  virtual bool prompterShown() const { return false; }      // "Pokazuj suflera"
  virtual void showPrompterTopic(std::string_view /*topic*/) {}
  virtual void setSketchCursor(SelectionCursor /*cursor*/) {}
  virtual void setFinishEnabled(bool /*enabled*/) {}        // "Zakończ"
  virtual void setFinishVisible(bool /*visible*/) {}
  virtual void SetPickMenuItems(bool /*shown*/) {}
  virtual void EnableMainButtons(bool /*enabled*/, bool /*drawEnabled*/) {}
  virtual void redraw() {}
  // The list window: "Rysuj" disabled while it is open, the prompter's "?"
  // topic, and the main caption that a new job title changes.
  virtual void setDrawButtonEnabled(bool /*enabled*/) {}
  virtual void showPrompterHelp(std::string_view /*topic*/) {}
  virtual std::string mainCaption() const { return {}; }
  virtual void setMainCaption(const std::string& /*caption*/) {}
};

}  // namespace tarvo
