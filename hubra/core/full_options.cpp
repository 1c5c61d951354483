#include "hubra/core/full_options.h"

namespace tarvo::hubra {

TaskVisibility taskVisibility(bool fullOptions, const std::string& archiverPath) {
  if (!fullOptions) return {false, false, "Wszystkie opcje"};
  return {true, !archiverPath.empty(), "Tylko główne opcje"};
}

}  // namespace tarvo::hubra
