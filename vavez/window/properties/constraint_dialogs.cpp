/*
 * Builds and reads a dialog of six degree-of-freedom check boxes, three displacements and three
 * rotations. The constructor creates the widgets, ticks the boxes from the caller's flags, wires
 * the preset buttons to setBoxes() and last calls FormCreate(), which fits captions and visibility
 * to the model kind. Hiding a box does not clear its tick, so answer() does the filtering and
 * reports a component only when its box is both ticked and not hidden. Flags, boxes and presets
 * share one index order, and the index lists in FormCreate() depend on it.
 */
#include "vavez/window/properties/constraint_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

// The presets in the order X, Y, Z, rotations about X, Y, Z.
constexpr ComponentFlags kSymmetryYZ{1, 0, 0, 0, 1, 1};
// A symmetry preset removes the displacement along the plane's normal and the rotations about the
// two axes lying in the plane: for XZ that is Y, about X and about Z.
constexpr ComponentFlags kSymmetryXZ{0, 1, 0, 1, 0, 1};
constexpr ComponentFlags kSymmetryXY{0, 0, 1, 1, 1, 0};
// Each antisymmetry preset is the exact complement of the symmetry preset for the same plane: YZ
// gives {1,0,0,0,1,1} above and {0,1,1,1,0,0} here. Change them in pairs.
constexpr ComponentFlags kAntisymmetryYZ{0, 1, 1, 1, 0, 0};
constexpr ComponentFlags kAntisymmetryXZ{1, 0, 1, 0, 1, 0};
constexpr ComponentFlags kAntisymmetryXY{1, 1, 0, 0, 0, 1};

constexpr int kGroupWidth = 150;

}  // namespace

TFormOpisSym::TFormOpisSym(const MaterialDialogContext& context, ModelKind kind, const ComponentFlags& components)
    : MaterialDialogBase(context, "Stopnie swobody") {
  setObjectName("FormOpisSym");
  setWindowTitle(QString::fromUtf8("Stopnie swobody"));
  GroupBoxOdebrany = named(new QGroupBox(QString::fromUtf8(" Odebrany "), this), "GroupBoxOdebrany",
                           {10, 10, kGroupWidth, 176});
  static constexpr std::array<const char*, 6> kNames{"CheckBoxX",  "CheckBoxY",  "CheckBoxZ",
                                                     "CheckBoxXx", "CheckBoxYy", "CheckBoxZz"};
  static constexpr std::array<const char*, 6> kCaptions{"przesuw po X",  "przesuw po Y",  "przesuw po Z",
                                                        "obrót wokół X", "obrót wokół Y", "obrót wokół Z"};
  for (std::size_t i = 0; i < 6; ++i)
    boxes[i] = named(new QCheckBox(QString::fromUtf8(kCaptions[i]), GroupBoxOdebrany), kNames[i],
                     {10, 22 + 24 * static_cast<int>(i), 130, 20});
  setBoxes(components);

  const int left = kGroupWidth + 20;
  GroupBoxSymetria = named(new QGroupBox(QString::fromUtf8(" Symetria "), this), "GroupBoxSymetria",
                           {left, 10, 120, 86});
  GroupBoxAntysymetria = named(new QGroupBox(QString::fromUtf8(" Antysymetria "), this), "GroupBoxAntysymetria",
                               {left, 100, 120, 86});
  // `button` points at the member pointer itself, so the loop below can store each new widget in
  // its own member.
  struct Preset {
    QToolButton** button;
    QGroupBox* group;
    const char* name;
    const char* caption;
    const char* hint;
    ComponentFlags components;
  };
  const Preset presets[] = {
      {&SpeedButtonX, GroupBoxSymetria, "SpeedButtonX", "względem YZ", "Warunki symetrii względem płaszczyny YZ", kSymmetryYZ},
      {&SpeedButtonY, GroupBoxSymetria, "SpeedButtonY", "względem XZ", "Warunki symetrii względem płaszczyny XZ", kSymmetryXZ},
      {&SpeedButtonZ, GroupBoxSymetria, "SpeedButtonZ", "względem XY", "Warunki symetrii względem płaszczyny XY", kSymmetryXY},
      {&SpeedButtonYZ, GroupBoxAntysymetria, "SpeedButtonYZ", "względem YZ", "Warunki antysymetrii względem płaszczyny YZ", kAntisymmetryYZ},
      {&SpeedButtonXZ, GroupBoxAntysymetria, "SpeedButtonXZ", "względem XZ", "Warunki antysymetrii względem płaszczyny XZ", kAntisymmetryXZ},
      {&SpeedButtonXY, GroupBoxAntysymetria, "SpeedButtonXY", "względem XY", "Warunki antysymetrii względem płaszczyny XY", kAntisymmetryXY},
  };
  int row = 0;
  // The row number wraps after three, putting the tops at 18, 40 and 62 in both groups. This
  // relies on the table listing three symmetry presets first and three antisymmetry presets after
  // them.
  for (const Preset& p : presets) {
    *p.button = flatButton(p.group, p.name, p.caption, {10, 18 + 22 * (row++ % 3), 100, 21});
    (*p.button)->setToolTip(QString::fromUtf8(p.hint));
    // The flags are copied into the lambda because `presets` is gone once the constructor returns.
    connect(*p.button, &QToolButton::clicked, this, [this, components = p.components] { setBoxes(components); });
  }

  const int bottom = 196;
  SpeedButtonHelp = helpButton({10, bottom, 25, 25});
  SpeedButtonAnuluj = flatButton(this, "SpeedButtonAnuluj", "Anuluj", {left, bottom, 55, 25});
  SpeedButtonAnuluj->setToolTip(QString::fromUtf8("Zamykanie okna bez dalszych działań"));
  ButtonOK = okButton(this, {left + 60, bottom, 60, 25});
  ButtonOK->setToolTip(QString::fromUtf8("Przyjęcie danych i wybór miejsca"));
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  setClientSize(left + 130, bottom + 35);
  // Has to come last: FormCreate() dereferences the boxes, the preset buttons and
  // GroupBoxAntysymetria.
  FormCreate(kind);
}

void TFormOpisSym::FormCreate(ModelKind kind) {
  if (context_.settings) applyDialogColour(*context_.settings);
  std::array<bool, 6> shown{true, true, true, true, true, true};
  // Clears the whole set first, so the list given is the complete set of boxes left visible.
  const auto only = [&shown](std::initializer_list<std::size_t> which) {
    shown = {};
    for (std::size_t i : which) shown[i] = true;
  };
  const auto caption = [](std::initializer_list<QToolButton*> buttons, const char* text) {
    for (QToolButton* b : buttons) b->setText(QString::fromUtf8(text));
  };
  const auto hide = [](std::initializer_list<QToolButton*> buttons) {
    for (QToolButton* b : buttons) b->hide();
  };
  switch (kind) {
    case ModelKind::PlaneTruss:
    case ModelKind::PlaneFrame:
      // Plane bars lie in XZ: a truss keeps displacements X and Z, a frame adds the rotation about
      // Y (index 4). The planes are then named by the one axis that remains of them.
      if (kind == ModelKind::PlaneTruss) only({0, 2});
      else only({0, 2, 4});
      caption({SpeedButtonX, SpeedButtonYZ}, "Względem Z");
      caption({SpeedButtonZ, SpeedButtonXY}, "Względem X");
      hide({SpeedButtonY, SpeedButtonXZ});
      break;
    case ModelKind::SpaceTruss: only({0, 1, 2}); break;
    case ModelKind::StraightBeam:
      only({0, 1, 5});
      caption({SpeedButtonX, SpeedButtonYZ}, "Względem Y");
      hide({SpeedButtonY, SpeedButtonZ, SpeedButtonXZ, SpeedButtonXY});
      break;
    // These kinds lie in XY. A disc keeps the in-plane displacements; a grillage or plate keeps
    // displacement Z and the rotations about X and Y.
    case ModelKind::Grillage:
    case ModelKind::Plate:
    case ModelKind::Disc:
      if (kind == ModelKind::Disc) only({0, 1});
      else only({2, 3, 4});
      caption({SpeedButtonX, SpeedButtonYZ}, "Względem Y");
      caption({SpeedButtonY, SpeedButtonXZ}, "Względem X");
      hide({SpeedButtonZ, SpeedButtonXY});
      break;
    // Only displacement Y remains, and with it the XZ symmetry preset. The antisymmetry group
    // loses its buttons and title but is not itself hidden.
    case ModelKind::Axisymmetric:
      only({1});
      hide({SpeedButtonX, SpeedButtonZ, SpeedButtonYZ, SpeedButtonXZ, SpeedButtonXY});
      GroupBoxAntysymetria->setTitle(QString());
      break;
    case ModelKind::SpaceFrame:
    case ModelKind::Solid: break;
  }
  for (std::size_t i = 0; i < 6; ++i) boxes[i]->setVisible(shown[i]);
}

// Hidden boxes are ticked too; any non-zero flag counts as set.
void TFormOpisSym::setBoxes(const ComponentFlags& components) {
  for (std::size_t i = 0; i < 6; ++i) boxes[i]->setChecked(components[i] != 0);
}

// isHidden() tells whether the box itself was hidden, so the result still holds after the dialog
// has closed, when isVisible() would be false for every box. With the YZ symmetry preset in a
// plane frame, {1,0,0,0,1,1} comes back as {1,0,0,0,1,0}, since box 5 is hidden there.
ComponentFlags TFormOpisSym::answer() const {
  ComponentFlags f{};
  for (std::size_t i = 0; i < 6; ++i) f[i] = boxes[i]->isChecked() && !boxes[i]->isHidden() ? 1 : 0;
  return f;
}

}  // namespace tarvo
