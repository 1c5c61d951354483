// Every dialog the editor's flow tests open is looked at as it is answered:
// no caption, title or label of it may be cut or lie over another control.

#include "tests/support/dialog_fit.h"

namespace tarvo::test {
namespace {

[[maybe_unused]] const bool kEveryDialogChecked = checkEveryAnsweredDialog();

}  // namespace
}  // namespace tarvo::test
