#pragma once
// The numbers and entries the pages read back from their controls.

#include <string>

#include "deded/engine/number_text.h"
#include "platform/widgets/drop_down_list.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

// The number an edit holds, read as the section program reads every text.
inline double numberOf(const NumericEdit* edit) { return ParseReal(edit->text().toStdString()); }

// The entry a list shows at `index`, as the designation tables spell it;
// empty outside the list.
inline std::string entryAt(const DropDownList* list, int index) {
  return index >= 0 && index < list->count() ? list->itemText(index).toStdString() : std::string();
}

}  // namespace tarvo::deded
