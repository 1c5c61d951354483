#pragma once
// Which result components mean something for a model kind, which the
// result menus have ticked, and the drawing palette of the results program.

#include <array>
#include <cstdint>
#include <string_view>

#include "postra/core/state/results_state.h"

namespace tarvo {

enum class ResultList { Displacements, Forces, Stresses };

// Byte j = 1 when component j of the list is meaningful for the model kind:
// X, Y, Z, Xx, Yy, Zz; N, Ty, Tz, Ms, My, Mz; normal (+), normal (-),
// shear y, shear z, torsion.
std::array<std::uint8_t, 32> GetActiveComponents(ResultList list, ModelKind modelKind);

// True when a component of the mask differs by more than 1e-6.
bool ComponentsDiffer(const std::array<std::uint8_t, 6>& mask, const std::array<double, 6>& a,
                      const std::array<double, 6>& b);

enum class ShownQuantity { Deflections, Forces, Stresses, Reactions };

// The components an item of a result menu ticks (by its caption); byte 9
// is 2 for bar quantities. Reactions take the force group when "Reakcje"
// is ticked, else the moment group.
std::array<std::uint8_t, 40> GetShownComponents(ShownQuantity quantity, std::string_view item,
                                                bool reactionForces);

// Standard colours as 0x00BBGGRR.
inline constexpr ColourRef kWhite = 0xFFFFFF, kBlack = 0x000000, kNavy = 0x800000, kBlue = 0xFF0000,
                           kAqua = 0xFFFF00, kRed = 0x0000FF, kYellow = 0x00FFFF, kSilver = 0xC0C0C0,
                           kFuchsia = 0xFF00FF, kPurple = 0x800080, kGreen = 0x008000, kLime = 0x00FF00;

// DrawingPalette for the background and the output: in colour (1) or in
// black and white (0).
void SetDrawingColours(ResultsState& state, int colourOutput);
// The same palette for any background, without a state.
std::array<ColourRef, 12> drawingColoursOf(ColourRef background, bool colourOutput);

}  // namespace tarvo
