#include "vavez/state/general_services.h"

namespace tarvo {

std::vector<std::pair<const char*, bool>> slotTable(const GeneralServices& s) {
  return {
      {"ShowTextImportDialog", static_cast<bool>(s.ShowTextImportDialog)},
      {"CreateStraightBeamModel", static_cast<bool>(s.CreateStraightBeamModel)},
      {"ZapiszJakoClick", static_cast<bool>(s.ZapiszJakoClick)},
      {"DeleteUndoFiles", static_cast<bool>(s.DeleteUndoFiles)},
      {"ShowTextExportDialog", static_cast<bool>(s.ShowTextExportDialog)},
      {"ImportDxfUnderlay", static_cast<bool>(s.ImportDxfUnderlay)},
      {"StepUndo", static_cast<bool>(s.StepUndo)},
      {"SavePicture", static_cast<bool>(s.SavePicture)},
      {"LabelDrukujClick", static_cast<bool>(s.LabelDrukujClick)},
      {"TFormDrukuj", static_cast<bool>(s.TFormDrukuj)},
      {"PrintPicture", static_cast<bool>(s.PrintPicture)},
      {"TFormStrona", static_cast<bool>(s.TFormStrona)},
      {"SaveUndoStep", static_cast<bool>(s.SaveUndoStep)},
      {"SaveUndoStepKeepingFiles", static_cast<bool>(s.SaveUndoStepKeepingFiles)},
  };
}

}  // namespace tarvo
