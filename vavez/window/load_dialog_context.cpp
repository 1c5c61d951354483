/*
 * Serves the load dialogs with values read from the main window at the time of the call. The
 * context stores the addresses of the window and the settings, so both must outlive every dialog
 * that uses it.
 */
#include "vavez/window/load_dialog_context.h"

#include "vavez/window/main_window.h"

namespace tarvo {

NumberFormat loadDialogFormat(const TFormDane& window, bool decimalPoint) {
  NumberFormat format;
  format.decimalPoint = decimalPoint;
  format.minimumNumber = window.state.store.header.minimumNumber;
  return format;
}

DialogContext loadDialogContext(TFormDane& window, const Settings& settings, bool prompterOn) {
  return {&settings, &window,
          [&window](const QString& topic, int mode) {
            // The help buttons pass mode 2, a request by the user; any other mode counts as
            // automatic help.
            window.showPrompterTopic(mode == 2 ? PrompterMode::OnRequest : PrompterMode::Automatic,
                                     topic.toStdString());
          },
          prompterOn};
}

}  // namespace tarvo
