#pragma once
// Commands of the main window that act on the whole job or bring outside
// geometry in: "Zapisz kopię..", "Cofnij" of the sketch's menu, "Odzyskaj",
// the drawing underlay ("Podkład CAD", "Cały zarys CAD", a new underlay,
// "Usuń podkład"), "Dodaj z plików..", "Obliczany" and the double-click in
// the in-place list. The program installs them after the window is made.

#include <QObject>
#include <filesystem>
#include <functional>
#include <optional>

#include "common/core/user_interface.h"
#include "platform/core/status.h"
#include "vavez/core/dxf_underlay.h"
#include "vavez/core/timed_backup.h"
#include "vavez/core/undo_snapshots.h"

namespace tarvo {

class TFormDane;
struct EditorState;

// The file dialogs, replaced by tests. Each gives the chosen path, or
// nothing when cancelled.
struct JobCommandDialogs {
  // "SavePictureDialog": "Szkice zadan|*.bmp" in `folder`, `proposed` the name offered.
  std::function<std::optional<std::filesystem::path>(const std::filesystem::path& folder, const QString& proposed)>
      chooseCopyFile;
  // "OpenDialog": "Podkład .DXF|*.dxf|Pliki tekstowe|*.txt" in `folder`.
  std::function<std::optional<std::filesystem::path>(const std::filesystem::path& folder)> chooseUnderlayFile;
};

class JobCommands : public QObject {
 public:
  // The window, the user interface and the undo state outlive the commands,
  // which the window owns.
  JobCommands(TFormDane& form, UserInterface& ui, UndoState& undo);

  Status ZapiszJakoClick();
  void CofnijKrokClick();
  void SpeedButtonRatujClick();
  void PokazCADClick();
  void CalyCADClick();
  void WymienCADClick();
  void UsunCADClick();
  void DodajBelkiZPlikowClick();
  void ObliczanyNowyClick();
  void ListBox1DblClick();
  // `ImportDxfUnderlay`: the file read into <job>.CAD and shown whole; false
  // when nothing was read (the message was shown).
  bool ImportDxfUnderlay(const std::filesystem::path& dxfFile);

  JobCommandDialogs dialogs;

 private:
  void refit(bool centreOnUnderlay);
  void showUnderlay(const DxfUnderlay& underlay);
  void applyPlaneSlab();
  void uncheckUnderlay();
  bool readUnderlay();
  Status writeHeader();

  TFormDane& form_;
  UserInterface& ui_;
  UndoState& undo_;
};

// Makes the commands (owned by the window) and connects their items.
JobCommands& installJobCommands(TFormDane& form, UserInterface& ui, UndoState& undo);

// Fills the save-copy slot that Ctrl+S and the close of an unnamed job call,
// and the underlay import; they run the commands installed in the window
// that `window` gives when they run (nothing while none is installed).
void registerJobServices(EditorState& state, std::function<TFormDane*()> window);

}  // namespace tarvo
