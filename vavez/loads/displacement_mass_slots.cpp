// The slots of LoadServices that the displacement, mass and rotation
// commands fill.

#include "vavez/loads/displacement_mass_commands.h"

namespace tarvo {

// Fills the slots with closures that keep their own copy of `run`, so they stay usable after the
// caller's runner is gone. Nothing runs at registration; a context exists only while `run` calls
// the closure given to it.
void registerDisplacementMassSlots(LoadServices& l, const DMRunner& run) {
  // Adapts a command that takes only the context: the slot keeps the plain function pointer and
  // passes it the context that `run` supplies.
  const auto slot = [run](void (*routine)(DMContext&)) {
    return [run, routine] { run([routine](DMContext& c) { routine(c); }); };
  };
  // Only 1 means all; 0 and every other mode fall back to the picked items, the narrower deletion.
  const auto which = [](int mode) { return mode == 1 ? DeleteWhich::All : DeleteWhich::Picked; };
  l.ShowDisplacementMenu = slot(ShowDisplacementMenu);
  l.StartInitialDisplacements = slot(StartInitialDisplacements);
  l.AssignInitialDisplacements = slot(AssignInitialDisplacements);
  // The inner closure refers to `mode` and `which` in this call's frame, so `run` must call it
  // before returning.
  l.DeleteInitialDisplacements = [run, which](int mode) {
    run([&](DMContext& c) { DeleteInitialDisplacements(c, which(mode)); });
  };
  l.DeletePickedDisplacements = slot(DeletePickedDisplacements);
  l.StartEditDisplacement = slot(StartEditDisplacement);
  l.EditPickedDisplacement = slot(EditPickedDisplacement);
  l.ReplaceDisplacementComponent = slot(ReplaceDisplacementComponent);
  l.StartReadDisplacements = [run](int mode) {
    run([mode](DMContext& c) { StartReadDisplacements(c, mode == 1 ? ReadWhat::List : ReadWhat::Readout); });
  };
  l.StartGroundDeformation = [run](int shape) {
    // The range is tested on the int, before the cast: 257 would narrow to 1 and start the linear
    // shape.
    if (shape < 1 || shape > 3) return;
    run([shape](DMContext& c) { StartGroundDeformation(c, static_cast<std::uint8_t>(shape)); });
  };
  l.AssignGroundDeformation = slot(AssignGroundDeformation);
  l.DeleteDisplacementTypes = slot(DeleteDisplacementTypes);
  l.StartReadDisplacementType = slot(StartReadDisplacementType);
  l.ReopenGroundDeformation = slot(ReopenGroundDeformation);

  l.ShowMassesMenu = slot(ShowMassesMenu);
  l.StartConcentratedMasses = slot(StartConcentratedMasses);
  l.RepeatConcentratedMasses = slot(RepeatConcentratedMasses);
  l.AssignConcentratedMasses = slot(AssignConcentratedMasses);
  l.DeleteMasses = [run, which](int mode) { run([&](DMContext& c) { DeleteMasses(c, which(mode)); }); };
  l.DeletePickedMasses = slot(DeletePickedMasses);
  l.StartEditMass = slot(StartEditMass);
  l.EditPickedMass = slot(EditPickedMass);
  l.ReplaceMasses = slot(ReplaceMasses);
  l.StartReadMasses = slot(StartReadMasses);
  l.SaveMasses = slot(SaveMasses);
  l.ShowMassAndArea = slot(ShowMassAndArea);
  l.EditSelfMassMultiplier = slot(EditSelfMassMultiplier);

  l.EditRotationLoad = [run](int mode) { run([mode](DMContext& c) { EditRotationLoad(c, mode == 1); }); };
  l.AssignRotationLoad = slot(AssignRotationLoad);
}

}  // namespace tarvo
