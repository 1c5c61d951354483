#include "numeric_keys.h"

#include <QApplication>

namespace tarvo {

void filterNumericKeyWithBeep(NumericKeyRule rule, char& key) {
  if (!FilterNumericKey(rule, key)) QApplication::beep();
}

void installNumericKeyFilter(NumericEdit& edit, NumericKeyRule rule) {
  edit.setKeyPressHandler([rule](char& key) { filterNumericKeyWithBeep(rule, key); });
}

}  // namespace tarvo
