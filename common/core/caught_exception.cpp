#include "common/core/caught_exception.h"

namespace tarvo {

void showCaughtException(UserInterface& ui, std::string_view what) {
  showError(ui, "Polecenie nie zostało wykonane", what);
}

}  // namespace tarvo
