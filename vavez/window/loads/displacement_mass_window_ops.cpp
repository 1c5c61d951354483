/*
 * Lets the displacement, mass and rotation commands reach the main window through an interface.
 * When a service slot is called, the registered wrapper looks up the window, builds a short-lived
 * adapter on it, bundles that with the editor state in a DMContext and runs the command routine.
 * The adapter in turn creates each dialog on the stack, shows it modally at the window's shared
 * dialogPlace and turns the modal result into an optional or an answer.
 */
#include "vavez/window/loads/displacement_mass_window_ops.h"

#include <QAction>
#include <QLabel>

#include "platform/widgets/form_controls.h"
#include "vavez/loads/displacement_mass_commands.h"
#include "vavez/window/loads/displacement_mass_dialogs.h"
#include "vavez/window/main_window.h"
#include "vavez/window/load_dialog_context.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {

namespace {

class DisplacementMassWindowOps : public MainWindowOps, public DisplacementMassWindow {
 public:
  using MainWindowOps::MainWindowOps;

  std::optional<GroundDeformationAnswer> editGroundDeformation(const GroundDeformationRequest& request) override {
    TFormSzkody form(context(), request, numberFormat());
    const ModalResult result = form.showModalAt(w_.dialogPlace);
    // The main buttons are enabled again only on Abort; with OK or another result they are left as
    // they are here.
    if (result == ModalResult::Abort) w_.EnableMainButtons(true, true);
    // A read-only request yields no answer even when the dialog was closed with OK, so the caller
    // sees no change to apply.
    if (request.readOnly || result != ModalResult::OK) return std::nullopt;
    return form.answer();
  }
  std::optional<std::string> askMass(std::string_view text) override {
    OneValueRequest request;
    request.caption = "Masa skupiona";
    request.text = std::string(text);
    // The unit shown follows the MassesPending flag at the moment of asking. The entry comes back
    // as text, so turning it into a number is left to the caller.
    request.massUnit = w_.state.flags.MassesPending;
    return askOneValue(request);
  }
  void replaceMasses(const MassReplacement& replacement) override {
    TFormZamienMasy form(context(), replacement, numberFormat(), w_.state.store.header.minimumNumber);
    (void)form.showModalAt(w_.dialogPlace);
  }
  void showMassSummary(const MassSummary& summary) override {
    TFormMasaPole form(context(), summary);
    w_.showPrompterTopic(PrompterMode::Automatic, "Masa i pole");
    (void)form.showModalAt(w_.dialogPlace);
  }
  std::optional<double> editSelfMassMultiplier(double multiplier, double modelMass) override {
    TFormMasaWlasna form(context(), multiplier, modelMass, numberFormat());
    w_.showPrompterTopic(PrompterMode::Automatic, "Masa własna");
    if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
    return form.multiplier();
  }
  RotationAnswer editRotation(const RotationRequest& request) override {
    TFormObroty form(context(), request, numberFormat(), w_.state.store.header.minimumNumber);
    w_.showPrompterTopic(PrompterMode::Automatic, "Siły ruchu obrotowego");
    const ModalResult result = form.showModalAt(w_.dialogPlace);
    // The result is passed on without a test, because the answer is wanted for a cancelled dialog
    // as well.
    return form.answer(result);
  }
  void setMenuItemVisible(std::string_view name, bool visible) override {
    MainWindowOps::setMenuItemVisible(name, visible);
  }
  void setMenuItemCaption(std::string_view name, std::string_view caption) override {
    MainWindowOps::setMenuItemCaption(name, caption);
  }
  void offerOnlyTool(std::string_view item) override {
    // This comes before the loop so that the loop has the last word on the six tools. For
    // "LukWybor" that item stays visible, the other five are hidden and it is then checked; a name
    // outside the list hides all six.
    SetPickMenuItems(true);
    for (const char* tool : {"OknoWybor", "OdcinekWybor", "LamanaWybor", "LukWybor", "WielokatWybor", "PlaszczWybor"})
      MainWindowOps::setMenuItemVisible(tool, tool == item);
    MainWindowOps::setMenuItemChecked(item, true);
  }
  bool wholeModelShown() const override {
    const QLabel* panel = w_.statusPanels[7];
    // A missing panel counts as the whole model being shown.
    return !panel || panel->text() == utf8("Cały");
  }
  void markDataButtons() override { MainWindowOps::markDataButtons(); }

 private:
  NumberFormat numberFormat() const { return loadDialogFormat(w_, decimalPointChosen()); }
  DialogContext context() { return loadDialogContext(w_, settings_, prompterShown()); }
};

}  // namespace

// The stored wrapper keeps references to state, settings and ui, so these must outlive the slots.
// The window is asked for again at each call, and without one the routine does not run.
void registerDisplacementMassServices(EditorState& state, std::function<TFormDane*()> window,
                                      const Settings& settings, UserInterface& ui, SchemeWindowRunner schemeWindow) {
  registerDisplacementMassSlots(state.loadServices, [&state, window, &settings, &ui, schemeWindow](
                                                        const std::function<void(DMContext&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    schemeWindow([&](LoadWindow& load, ForceWindow& forces) {
      DisplacementMassWindowOps extra(*w, settings);
      // The adapter and the context live only for this call, so a routine must not keep references
      // to them.
      DMContext c{state, load, forces, extra, ui};
      routine(c);
    });
  });
}

}  // namespace tarvo
