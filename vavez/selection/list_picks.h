#pragma once
// The commands that end in the input-data list window: the picks of nodes
// or elements whose list is shown (started here or by the read-outs in list
// mode, finished here after one pick step), and the lists that need no
// pick.

#include "vavez/selection/selection_tools.h"

namespace tarvo {

void StartNodeList(SelectionContext& c);
void StartBarList(SelectionContext& c);
void StartSupportList(SelectionContext& c);
void StartHingeList(SelectionContext& c);
void StartNodalForceList(SelectionContext& c);
void StartMassList(SelectionContext& c);

// After a list pick's step: the list of what was picked, or, when nothing
// was, no window and the command's flag cleared.
void ShowNodeList(SelectionContext& c);
void ShowBarList(SelectionContext& c);
void ShowSupportList(SelectionContext& c);
void ShowHingeList(SelectionContext& c);
void ShowMassList(SelectionContext& c);
void ShowRemovedDofList(SelectionContext& c);
void ShowNodalForceList(SelectionContext& c);
void ShowLineLoadList(SelectionContext& c);
void ShowTemperatureList(SelectionContext& c, int temperatures);  // 1 temperatures, 0 increments
void ShowShrinkageList(SelectionContext& c);
void ShowTensioningList(SelectionContext& c);
void ShowInitialDisplacementList(SelectionContext& c);
void ShowDependentNodeList(SelectionContext& c);
void ShowSubsoilPlaceList(SelectionContext& c);

// Lists without a pick.
void ShowSectionList(SelectionContext& c);
void ShowSupportTypeList(SelectionContext& c);
void ShowLineLoadTypeList(SelectionContext& c);
void ShowSchemeSumsList(SelectionContext& c);
void ShowSubsoilList(SelectionContext& c);
void ShowReport(SelectionContext& c);

}  // namespace tarvo
