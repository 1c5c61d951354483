#pragma once
// The colour scheme of the suite's windows, "Kolor" of ZUZADOZO: "1" the
// system face colour, "0" the colour of inactive caption text, "2" the
// user's own colour made of "Red", "Green" and "Blue".

#include <QColor>
#include <string>

#include "platform/core/settings.h"
#include "platform/widgets/colours.h"

namespace tarvo::hubra {

enum class WindowScheme { InactiveCaptionText, Face, Custom };

// The system has no inactive-caption-text colour of its own here; this one
// is light enough to carry black text.
inline const QColor clInactiveCaptionText{216, 228, 248};

// "0", "1" or "2".
std::string schemeValue(WindowScheme scheme);
// The stored scheme: "0", "2", and "1" for "1", for none and for anything else.
WindowScheme storedScheme(const Settings& settings);
// The stored own colour, 250 for a component that is missing or not a number.
QColor storedCustomColour(const Settings& settings);
QColor schemeColour(WindowScheme scheme, const QColor& custom);

}  // namespace tarvo::hubra
