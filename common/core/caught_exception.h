#pragma once
// How a program tells the user of an exception that its application caught
// before it left an event handler.

#include <string_view>

#include "common/core/user_interface.h"

namespace tarvo {

// "BŁĄD": the command was not done, and what failed on the second line.
void showCaughtException(UserInterface& ui, std::string_view what);

}  // namespace tarvo
