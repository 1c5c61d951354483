#include "common/ui/edit_value.h"

#include "common/core/number_text.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {

double editValue(const QLineEdit* edit) {
  const std::string typed = edit->text().toStdString();
  if (const auto* numeric = qobject_cast<const NumericEdit*>(edit))
    if (const auto& shown = numeric->shownValue()) return ParseRealKeeping(typed, shown->shown.toStdString(), shown->exact);
  return ParseReal(typed);
}

}  // namespace tarvo
