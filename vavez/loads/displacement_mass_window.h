#pragma once
// What the initial-displacement, ground-deformation, mass and rotation
// commands need of the main window beyond LoadWindow and ForceWindow: their
// dialogs, the items of their popup menus and the fragment shown. The main
// window implements this; a test records the calls and answers the dialogs.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/codes.h"
#include "jobfiles/load_type_records.h"
#include "vavez/loads/concentrated_masses.h"

namespace tarvo {

// TFormSzkody: a type being entered, or one shown read-only.
struct GroundDeformationRequest {
  ModelKind kind = ModelKind::PlaneFrame;
  std::string caption;
  TDisplacementTypeRec type;  // shape, values, direction and description to show
  bool readOnly = false;
};
struct GroundDeformationAnswer {
  double start = 0, end = 0;  // as parsed; `end` only for the linear shape
  std::uint8_t axis = 1;      // 1 X, 2 Y, 3 Z
  std::string description;    // "Opis" as typed, may be empty
  bool planePick = false;     // "Wybór płaszczyzną"
};

// TFormObroty.
struct RotationRequest {
  ModelKind kind = ModelKind::PlaneFrame;
  bool view = false;          // "Pokaż dane": nothing may change
  double speed = 10;          // rev/min
  double acceleration = 1;    // 1/s²
  double maxElementLength = 1;  // m
  bool lengthShown = false;   // the row of the maximum element length
  bool hasRotation = false;   // "Anuluj" reads "Usuń"
  bool twoAxisPoints = false; // the view shows "W płaszczyźnie XY"
};
// "OK", the button "Anuluj"/"Usuń", or the close box and Esc.
enum class RotationEnd { OK, Removed, Closed };
struct RotationAnswer {
  RotationEnd end = RotationEnd::Closed;
  bool speedChosen = true;    // "Obroty" rather than "Przyspieszenie"
  double speed = 0, acceleration = 0, maxElementLength = 0;
  bool inPlaneXY = false;     // "W płaszczyźnie XY" (the axis through two nodes)
};

// The mass values "Zamiana mas" lists and what its "Zamien na" does.
struct MassReplacement {
  std::function<std::vector<float>()> values;  // ascending, exactly as stored
  std::function<void(float oldValue, float newValue)> replace;  // replaces and redraws
};

class DisplacementMassWindow {
 public:
  virtual ~DisplacementMassWindow() = default;
  virtual std::optional<GroundDeformationAnswer> editGroundDeformation(const GroundDeformationRequest& request) = 0;
  // TFormOdchylka as "Masa skupiona" with `text`; the edit after "OK".
  virtual std::optional<std::string> askMass(std::string_view text) = 0;
  virtual void replaceMasses(const MassReplacement& replacement) = 0;
  virtual void showMassSummary(const MassSummary& summary) = 0;
  // TFormMasaWlasna: the multiplier as shown (0 .. ) after "OK".
  virtual std::optional<double> editSelfMassMultiplier(double multiplier, double modelMass) = 0;
  virtual RotationAnswer editRotation(const RotationRequest& request) = 0;
  virtual void setMenuItemVisible(std::string_view name, bool visible) = 0;
  virtual void setMenuItemCaption(std::string_view name, std::string_view caption) = 0;
  // Only `item` of the selection tools shown and ticked.
  virtual void offerOnlyTool(std::string_view item) = 0;
  virtual bool wholeModelShown() const = 0;  // the status panel reads "Cały"
  virtual void markDataButtons() = 0;
};

}  // namespace tarvo
