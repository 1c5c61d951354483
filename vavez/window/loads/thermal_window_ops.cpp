#include "vavez/window/loads/thermal_window_ops.h"

#include "vavez/window/main_window.h"
#include "vavez/window/loads/thermal_dialogs.h"

namespace tarvo {

DialogContext ThermalWindowOps::context() {
  return {&settings_, &w_,
          [this](const QString& topic, int mode) {
            w_.showPrompterTopic(mode == 2 ? PrompterMode::OnRequest : PrompterMode::Automatic, topic.toStdString());
          },
          prompterShown()};
}

NumberFormat ThermalWindowOps::numberFormat() const {
  NumberFormat format;
  format.decimalPoint = decimalPointChosen();
  format.minimumNumber = w_.state.store.header.minimumNumber;
  return format;
}

std::optional<ValueFieldAnswer> ThermalWindowOps::editValueField(const ValueFieldRequest& request) {
  TFormTermika form(context(), request, numberFormat(), ui_);
  if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
  return form.answer();
}

std::optional<GradientAnswer> ThermalWindowOps::editGradient(const GradientRequest& request) {
  TFormGradient form(context(), request, numberFormat(), ui_);
  if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
  return form.answer();
}

std::optional<TensioningTemplate> ThermalWindowOps::editTensioning(const TensioningTemplate& current) {
  TFormNaciag form(context(), current, numberFormat());
  if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
  return form.answer();
}

}  // namespace tarvo
