#pragma once
// "Imperfekcje": node imperfections given as a vector, an inclination from
// the vertical or a bow, assigned to picked nodes (each pick writes
// <job>.IMP), deleted, read out, and drawn magnified. The records live in
// OverlayState::NodeImperfections, the drawn offsets in
// ImperfectionScreenOffsets.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/core/user_interface.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

// The last input of the imperfection dialog (type and axes bytes, the
// values in m or m/m) and the unit its edits showed, kept between commands
// while the program runs; the dialog opens with it once a type byte is set.
struct ImperfectionInput {
  TImperfectionRec ImperfectionTemplate;
  std::string ImperfectionUnit = " mm";
};

// TFormImper on the template and the unit it shows; true on "OK" with the
// template's type and axes bytes and values (m, m/m) rewritten.
using ImperfectionDialog = std::function<bool(TImperfectionRec& tmpl, std::string& unit)>;
// TFormSkalaImp on the magnification; the new one on "OK".
using ImperfectionScaleDialog = std::function<std::optional<std::int32_t>(std::int32_t magnification)>;

// The screen offset (dx, dy up) at which a node displaced by `displacement`
// (m) is drawn, magnified, from the node's own screen point.
ScreenPoint imperfectionScreenOffset(const ViewState& view, const Mat3& viewMatrix, const Vec3& displacement,
                                     std::int32_t magnification);

class ImperfectionCommands {
 public:
  ImperfectionCommands(EditorState& state, ImperfectionInput& input, SelectionWindow& window, PickWindow& pick,
                       UserInterface& ui, ImperfectionDialog dialog = {}, ImperfectionScaleDialog scale = {})
      : s_(state), in_(input), w_(window), pick_(pick), ui_(ui), dialog_(std::move(dialog)), scale_(std::move(scale)) {}

  void StartImperfections();
  void AssignImperfectionsToPicked();
  void LoadImperfections();
  void RescaleImperfections();
  void SaveImperfections();
  // True: "Usuń wszystkie"; false: the records of the picked nodes.
  void DeleteImperfections(bool all);
  void StartImperfectionDeletePick();
  // 1 values, 0 type.
  void StartImperfectionReadout(int mode);
  void ShowImperfectionScale();

 private:
  void pickImperfectNodes(bool* flag, PickPurpose purpose);
  void store(const std::vector<std::pair<std::int32_t, Vec3>>& displacements);

  EditorState& s_;
  ImperfectionInput& in_;
  SelectionWindow& w_;
  PickWindow& pick_;
  UserInterface& ui_;
  ImperfectionDialog dialog_;
  ImperfectionScaleDialog scale_;
};

}  // namespace tarvo
