// TFormOpisSym offscreen: the boxes and presets by model kind, what each
// preset ticks, and what "OK" gives.

#include "vavez/window/properties/constraint_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

using Flags = ComponentFlags;

// GoogleTest builds a new fixture for each test, so the context starts with its defaults each
// time. The application object is ensured first because Qt widgets can't be constructed without
// one.
class ConstraintDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  MaterialDialogContext context;
};

// Reads isHidden() rather than isVisible(): the forms are not shown here, and children of an
// unshown window are never visible, so isVisible() would give 0 for every box. Boxes 0 and 2 left
// unhidden give {1, 0, 1, 0, 0, 0}.
Flags shownBoxes(const TFormOpisSym& form) {
  Flags f{};
  for (std::size_t i = 0; i < 6; ++i) f[i] = form.boxes[i]->isHidden() ? 0 : 1;
  return f;
}

TEST_F(ConstraintDialogs, BoxesAndPresetsByModelKind) {
  // Presets in the order X, Y, Z, YZ, XZ, XY: their captions, "" hidden.
  using Captions = std::array<const char*, 6>;
  // Entries i and i + 3 carry the same caption, so a button can't be told from its partner by
  // text. The comparison below goes by position.
  const Captions all{"względem YZ", "względem XZ", "względem XY", "względem YZ", "względem XZ", "względem XY"};
  const Captions planar{"Względem Z", "", "Względem X", "Względem Z", "", "Względem X"};
  const Captions flat{"Względem Y", "Względem X", "", "Względem Y", "Względem X", ""};
  const struct {
    ModelKind kind;
    Flags boxes;
    Captions presets;
    const char* antisymmetry;
  } rows[] = {
      {ModelKind::PlaneTruss, {1, 0, 1, 0, 0, 0}, planar, " Antysymetria "},
      {ModelKind::SpaceTruss, {1, 1, 1, 0, 0, 0}, all, " Antysymetria "},
      {ModelKind::StraightBeam, {1, 1, 0, 0, 0, 1}, {"Względem Y", "", "", "Względem Y", "", ""}, " Antysymetria "},
      {ModelKind::PlaneFrame, {1, 0, 1, 0, 1, 0}, planar, " Antysymetria "},
      {ModelKind::Grillage, {0, 0, 1, 1, 1, 0}, flat, " Antysymetria "},
      {ModelKind::SpaceFrame, {1, 1, 1, 1, 1, 1}, all, " Antysymetria "},
      {ModelKind::Axisymmetric, {0, 1, 0, 0, 0, 0}, {"", "względem XZ", "", "", "", ""}, ""},
      {ModelKind::Disc, {1, 1, 0, 0, 0, 0}, flat, " Antysymetria "},
      {ModelKind::Plate, {0, 0, 1, 1, 1, 0}, flat, " Antysymetria "},
      {ModelKind::Solid, {1, 1, 1, 1, 1, 1}, all, " Antysymetria "},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.kind));
    TFormOpisSym form(context, r.kind, {});
    EXPECT_EQ(shownBoxes(form), r.boxes);
    // The order has to match that of Captions, since index i picks both the button and its
    // expected text.
    const std::array<QToolButton*, 6> presets{form.SpeedButtonX,  form.SpeedButtonY,  form.SpeedButtonZ,
                                              form.SpeedButtonYZ, form.SpeedButtonXZ, form.SpeedButtonXY};
    for (std::size_t i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      // An empty caption starts with the terminating zero, so "" expects a hidden button. Its text
      // is then left unchecked.
      EXPECT_EQ(presets[i]->isHidden(), *r.presets[i] == 0);
      if (*r.presets[i]) {
        EXPECT_EQ(presets[i]->text(), QString::fromUtf8(r.presets[i]));
      }
    }
    EXPECT_EQ(form.GroupBoxAntysymetria->title(), QString::fromUtf8(r.antisymmetry));
  }
}

TEST_F(ConstraintDialogs, PresetsSetTheBoxesAndOkGivesTheShownOnes) {
  // Presets that share a caption are complements: X gives {1, 0, 0, 0, 1, 1} and YZ gives {0, 1,
  // 1, 1, 0, 0}. A change to one row usually calls for the opposite change in its partner.
  const struct {
    QToolButton* TFormOpisSym::*button;
    Flags ticked;
  } rows[] = {
      {&TFormOpisSym::SpeedButtonX, {1, 0, 0, 0, 1, 1}},  {&TFormOpisSym::SpeedButtonY, {0, 1, 0, 1, 0, 1}},
      {&TFormOpisSym::SpeedButtonZ, {0, 0, 1, 1, 1, 0}},  {&TFormOpisSym::SpeedButtonYZ, {0, 1, 1, 1, 0, 0}},
      {&TFormOpisSym::SpeedButtonXZ, {1, 0, 1, 0, 1, 0}}, {&TFormOpisSym::SpeedButtonXY, {1, 1, 0, 0, 0, 1}},
  };
  for (const auto& r : rows) {
    // Starting with all six ticked proves that a preset clears boxes as well as setting them. A
    // space frame shows all six, so answer() drops nothing here.
    TFormOpisSym form(context, ModelKind::SpaceFrame, {1, 1, 1, 1, 1, 1});
    (form.*r.button)->click();
    EXPECT_EQ(form.answer(), r.ticked);
    // The dialog stays open.
    EXPECT_EQ(form.result(), 0);
  }
  // A plane frame gives only its own components, however the boxes stand.
  TFormOpisSym frame(context, ModelKind::PlaneFrame, {1, 1, 1, 1, 1, 1});
  EXPECT_EQ(frame.answer(), (Flags{1, 0, 1, 0, 1, 0}));
  DialogPlace place;
  ModalDialogScript script;
  // The step is queued before showModalAt(), which doesn't return until the dialog closes. The
  // cast to a reference throws if some other dialog is on top.
  script.then([](QDialog& d) { dynamic_cast<TFormOpisSym&>(d).ButtonOK->click(); });
  EXPECT_EQ(frame.showModalAt(place), ModalResult::OK);
  ModalDialogScript cancel;
  cancel.then([](QDialog& d) { dynamic_cast<TFormOpisSym&>(d).SpeedButtonAnuluj->click(); });
  TFormOpisSym other(context, ModelKind::PlaneFrame, {});
  EXPECT_NE(other.showModalAt(place), ModalResult::OK);
}

}  // namespace
}  // namespace tarvo
