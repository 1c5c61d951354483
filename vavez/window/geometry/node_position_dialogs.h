#pragma once
// The node position dialogs a click on an empty place of a node pick opens:
// "Współrzędne" (three global coordinates, or increments from the last
// picked point) and "Nowy węzeł" (a point in the plane of the view in one of
// four ways). Both write NewNodePoint on "OK"; "M" closes either with
// FullNodeDialog switched so the caller opens the other. The arithmetic is
// vavez/geometry/node_entry.h's.

#include <vector>

#include "common/core/number_format.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/geometry/node_entry.h"
#include "vavez/state/editor_state.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace tarvo {

class NumericEdit;
class UpDown;
class TFormDane;

class TFormWspWezla : public TarvoDialog {
 public:
  TFormWspWezla(EditorState& state, const Settings* settings, QWidget* owner = nullptr);

  void ButtonOKClick();
  void CheckBoxPPClick();
  void SpeedButtonMClick();
  // Narrows the window when the increments are hidden.
  void FormActivate();

  QCheckBox *CheckBox1, *CheckBoxPP, *CheckBoxNie;
  NumericEdit *EditX, *EditY, *EditZ, *EditdX, *EditdY, *EditdZ;
  UpDown *UpDownX, *UpDownY, *UpDownZ, *UpDowndX, *UpDowndY, *UpDowndZ;
  QToolButton *SpeedButtonX, *SpeedButtonY, *SpeedButtonZ, *SpeedButtondX, *SpeedButtondY, *SpeedButtondZ;
  QGroupBox* GroupBoxD;
  QToolButton *SpeedButtonHelp, *SpeedButtonM;
  QPushButton *ButtonOK, *SpeedButtonAnuluj;

 private:
  Vec3 typedCoordinates() const;
  void showCoordinates(const Vec3& point);
  EditorState& s_;
  NumberFormat format_;
};

class TFormNowyWezel : public TarvoDialog {
 public:
  TFormNowyWezel(EditorState& state, const Settings* settings, QWidget* owner = nullptr);

  void ButtonOKClick();
  void SpeedButtonMClick();
  // Enter in one of the group's edits, a step of its up-downs or its zero
  // buttons: the point from that group, shown in the other three.
  void enterGroup(NodeEntryGroup group);

  QGroupBox *GroupBoxGlowny, *GroupBoxWzgledny, *GroupBoxBiegunowy, *GroupBoxBiegunW;
  NumericEdit *EditX, *EditY, *EditdX, *EditdY, *EditR, *EditKat, *EditdR, *EditdKat;
  UpDown *UpDownX, *UpDownY, *UpDowndX, *UpDowndY, *UpDownR, *UpDownKat, *UpDowndR, *UpDowndKat;
  QToolButton *SpeedButtonX, *SpeedButtonY, *SpeedButtondX, *SpeedButtondY, *SpeedButtonR, *SpeedButtonKat,
      *SpeedButtondR, *SpeedButtondKat;
  QToolButton *SpeedButtonHelp, *SpeedButtonM;
  QPushButton *ButtonOK, *SpeedButtonAnuluj;

  PlanePosition dialogPoint() const { return point_; }

 private:
  struct Group {
    NodeEntryGroup id;
    NumericEdit *first, *second;
    bool angle;  // the second value is an angle
  };
  void addGroup(QGroupBox* box, NodeEntryGroup id, const char* const names[6], const char* firstCaption,
                const char* secondCaption, bool angle);
  void showGroups(NodeEntryGroup except, bool degreeSign = true);
  EditorState& s_;
  NumberFormat format_;
  ViewAxes axes_;
  PlanePosition previous_, point_;
  std::vector<Group> groups_;
};

// The openers the node entry of a pick calls: the dialog at the dialog
// position; true on "OK". "Anuluj" of "Nowy węzeł" enables the main
// buttons again.
bool EnterNodeCoordinates(TFormDane& window, const Settings& settings);
bool EnterNewNode(TFormDane& window, const Settings& settings);

}  // namespace tarvo
