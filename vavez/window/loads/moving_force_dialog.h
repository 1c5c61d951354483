#pragma once
// TFormNowaSilaR "Siła ruchoma": one moving force, its components along
// and across the travel with the vertical one positive downwards, and its
// point, with the edits the model kind offers.

#include <QPushButton>
#include <QToolButton>
#include <array>
#include <memory>

#include "common/core/number_format.h"
#include "common/ui/dialog_context.h"
#include "jobfiles/codes.h"
#include "jobfiles/load_records.h"
#include "platform/widgets/dialog_base.h"
#include "vavez/window/loads/moving_load_controls.h"

class QLabel;

namespace tarvo {

struct MovingForceDialogRequest {
  ModelKind kind = ModelKind::PlaneFrame;
  bool planeInXZ = false;  // header byte 242 of a plane truss or frame
  // Shown when its scheme number is above 0, else the defaults.
  TMovingForceRec shown;
};

class TFormNowaSilaR : public TarvoDialog {
 public:
  TFormNowaSilaR(const DialogContext& context, const MovingForceDialogRequest& request, const NumberFormat& format);
  void ButtonOKClick() { closeWith(ModalResult::OK); }
  // The force as the edits give it, Fz downwards, with scheme `scheme`.
  TMovingForceRec force(std::int32_t scheme) const;

  std::unique_ptr<UnitEdit> EditZs, EditXs, EditYs, EditX, EditY, EditZ;
  QPushButton *ButtonOK, *SpeedButtonAnuluj;
  QToolButton* SpeedButtonHelp;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  DialogContext context_;
};

}  // namespace tarvo
