#pragma once
// Which program of the suite is running: shared windows differ in details
// (colours of the message box, hints, texts) from one program to another.

namespace tarvo {

enum class SuiteProgram { Hubra, Vavez, Kalkor, Postra, Deded };

}  // namespace tarvo
