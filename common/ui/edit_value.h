#pragma once
// The one reading of a numeric edit in a dialog: what the user typed, or the
// stored value itself while the edit still reads the number it was shown
// with. A dialog shows values rounded (to its decimals, "-5762" for
// -5762.27), so reading the text back would store the rounding over a value
// the user never touched.

class QLineEdit;

namespace tarvo {

// For a numeric edit given a value by NumericEdit::showValue, its text read
// by ParseRealKeeping against the text shown then: the value itself while
// the text reads the number shown (untouched, retyped alike, stepped and
// stepped back, its unit put back by Enter). Otherwise ParseReal of the
// edit's text.
double editValue(const QLineEdit* edit);

}  // namespace tarvo
