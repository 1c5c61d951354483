#pragma once
// The dialogs the result modes open: the scale of the result diagrams and
// of the deflected shape (TFormSkalaU), the value ranges of the coloured
// displays ("Przedział"), the correction vector of the deflected shape
// (TFormDodajW) and the list of iterations or natural frequencies. Each
// opens modally at DialogPlace and stores its closing position there.

#include "postra/core/state/results_state.h"

class QWidget;

namespace tarvo {

// "Skala rzędnych..", "Skala..": the scale of the active mode's diagrams;
// the value in the edit after "OK" becomes DiagramScale.
void SetDiagramScale(ResultsState& state, ResultsContext& context, QWidget* owner);
// "Skala ugięć..": with the arithmetic up-down. "OK" takes the constant
// flag and the typed scale (the edit's value / 1000); a closing without
// "OK" fits the scale again. The view is centred and repainted either way.
void ShowDeflectionScaleDialog(ResultsState& state, ResultsContext& context, QWidget* owner);
// "Przedział.." of the deflections, of the reactions and of the subgrade.
void ShowDeflectionRangeDialog(ResultsState& state, ResultsContext& context, QWidget* owner);
void ShowReactionRangeDialog(ResultsState& state, ResultsContext& context, QWidget* owner);
// "Dodaj wektor..": after "OK" the view is refitted with the vector added.
void AddDisplacementVector(ResultsState& state, ResultsContext& context, QWidget* owner);
// "Dane o iteracjach" ("Lista częstości" in dynamics): the list window
// without its check box "Numer".
void ShowIterationList(ResultsState& state, ResultsContext& context, QWidget* owner);

}  // namespace tarvo
