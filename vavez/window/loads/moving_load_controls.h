#pragma once
// What the three moving-load dialogs share: numeric edits that carry their
// unit and step with an up-down, and the group " Model oddziaływania siły "
// with its square side.

#include <QGroupBox>
#include <QRect>
#include <functional>
#include <optional>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "jobfiles/codes.h"
#include "platform/widgets/numeric_edit.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvo {

struct UnitEditLayout {
  const char* name;
  const char* upDownName;
  QRect geometry;       // the edit; its up-down stands to its right
  const char* unit;     // " kN", " m", "%" or ""
  const char* hint = "";
  double step = 1;
  std::optional<double> lowest;
  std::optional<double> highest;
  NumericKeyRule keys = kUnsignedRealKeys;
};

// A numeric edit with its unit: Enter rewrites it with the unit and moves
// the focus to "OK"; the up-down steps its value within the limits, and a
// value within 1e-6 of 0 is written 0.
class UnitEdit {
 public:
  UnitEdit(QWidget* parent, const UnitEditLayout& layout, const NumberFormat& format, const QString& text);
  NumericEdit* edit;
  UpDown* upDown;

  double value() const;
  // Shows `v` rounded; read back whole while its number is left as shown.
  void setValue(double v);
  void setText(const QString& text);
  // Enter rewrites the edit and focuses `ok`; `onEnter` runs after.
  void enterFocuses(QPushButton* ok, std::function<void()> onEnter = {});
  // Read-only on the info background, the up-down hidden.
  void freeze();
  void setVisible(bool visible);
  void setEnabled(bool enabled);
  // Runs after the user typed into the edit or stepped it.
  void onChanged(std::function<void()> changed);

 private:
  UnitEditLayout layout_;
  NumberFormat format_;
  std::function<void()> changed_;
};

// The items of the force-model combo: spread forces for plates and solids,
// and the road dialog's own items elsewhere.
enum class ForceModelItems { Spread, RoadForces };

// " Model oddziaływania siły ": the combo (enabled for plates and solids
// only) and "Bok" … "pola" with the side, shown while an item above 0 is
// chosen.
class ForceModelGroup {
 public:
  ForceModelGroup(QWidget* parent, const QRect& geometry, ModelKind kind, ForceModelItems items,
                  const NumberFormat& format);
  QGroupBox* group;
  QComboBox* ComboBoxLiczbaSil;
  QLabel* LabelBok;
  QLabel* LabelPola;
  UnitEdit EditPole;

  std::uint8_t model() const;
  double side() const;
  // The stored model shown frozen.
  void showStored(std::uint8_t model, double side);
  void resetSide();  // "0,1 m"

 private:
  void showSide();
};

bool spreadsForces(ModelKind kind);  // plates and solids
// Tolerance "Odchyłka wyboru" hidden for plates and solids; braking hidden
// for grillages and plates; arc tracks only in 3D kinds and plates.
bool toleranceShown(ModelKind kind);
bool brakingShown(ModelKind kind);
bool arcTrackOffered(ModelKind kind);

// Read-only on the info background.
void freezeLineEdit(QLineEdit* edit);

// `value` as the edits write it.
QString unitText(double value, const char* unit, const NumberFormat& format);

}  // namespace tarvo
