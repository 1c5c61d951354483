#pragma once
// The service slots that belong to no command family: new models from a
// straight beam or text files, the description, "Zapisz jako", the report,
// the undo snapshots, printing and pictures. The program registers them at
// start; an empty slot leaves its menu item disabled.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/status.h"

namespace tarvo {

class ModelStore;
struct KeptJobFile;

struct GeneralServices {
  // Menu items, buttons and the routines they start.
  std::function<void()> ShowTextImportDialog;
  std::function<bool()> CreateStraightBeamModel;  // false: cancelled
  std::function<Status(ModelStore&)> ZapiszJakoClick;
  // Close.
  std::function<Status(ModelStore&)> DeleteUndoFiles;
  // Text files of the model ("Zapisz do plików..").
  std::function<void()> ShowTextExportDialog;
  // The DXF file read into <job>.CAD and shown (the start dialog and the
  // underlay dialog call it too); false when nothing was read.
  std::function<bool(const std::filesystem::path& dxfFile)> ImportDxfUnderlay;
  // A step through the undo snapshots (-1 back, +1 forward); the program
  // keeps the counters.
  std::function<Status(int delta)> StepUndo;
  std::function<void()> SavePicture;      // "Rysuj" of the group manager
  // "Drukuj" of the list window: its caption, the column titles and widths
  // (characters of the list font) and the lines shown.
  std::function<void(const std::string& caption, const std::vector<std::string>& titles,
                     const std::vector<int>& widths, const std::vector<std::string>& lines)>
      LabelDrukujClick;
  // Printed figures: the page dialog (true on "OK", which prints the figure
  // itself through PrintPicture, filled by the window), and the page layout
  // dialog of printed text (true on "OK").
  std::function<bool()> TFormDrukuj;
  std::function<void()> PrintPicture;
  std::function<bool()> TFormStrona;

  // Steps of a pick: the dispatcher's rows, the sketch's mouse and what
  // "Zakończ" completes.
  // The undo snapshot of the geometry; registered by the program, which
  // keeps the undo counters.
  std::function<Status()> SaveUndoStep;
  // The same step for a command that also changed job files beside the
  // tables: `before` holds them as they were when it began; they are read
  // again as they are now and both kept with the steps (undo_snapshots.h).
  std::function<Status(const std::vector<KeptJobFile>& before)> SaveUndoStepKeepingFiles;
};

// Each slot by name with whether it is registered, in declaration order.
std::vector<std::pair<const char*, bool>> slotTable(const GeneralServices& services);

}  // namespace tarvo
