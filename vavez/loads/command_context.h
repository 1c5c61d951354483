#pragma once
// What every load command does alike on its context (the editor's state and
// the window of LoadWindow): the number format of its texts, the prompter
// topic when the prompter is on, and the loads toolbar.

#include <string_view>

#include "common/core/number_format.h"
#include "vavez/loads/schemes.h"

namespace tarvo {

template <typename Context>
NumberFormat commandNumberFormat(Context& c) {
  NumberFormat format;
  format.decimalPoint = c.window.decimalPointChosen();
  format.minimumNumber = c.state.store.header.minimumNumber;
  return format;
}

template <typename Context>
void commandPrompterTopic(Context& c, std::string_view topic) {
  if (c.window.prompterShown()) c.window.showPrompterTopic(topic);
}

template <typename Context>
void commandToolbar(Context& c, bool on) {
  SchemeContext sc = c.scheme();
  SetLoadsToolbarState(sc, on);
}

}  // namespace tarvo
