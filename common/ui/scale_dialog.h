#pragma once
// The "Skala" dialog: the factor of a load kind or the magnification of the
// drawn imperfections, used by the load and the geometry commands alike.

#include <functional>
#include <string_view>

#include "common/core/number_format.h"
#include "common/ui/dialog_context.h"
#include "platform/widgets/dialog_base.h"

class QLabel;
class QPushButton;

namespace tarvo {

class NumericEdit;
class UpDown;

// "Skala": in load mode a signed real factor stepped by 0.1; in imperfection
// mode an unsigned integer magnification stepped by 10, applied at once.
class TFormSkalaImp : public TarvoDialog {
 public:
  struct Imperfections {
    int scale = 0;
    std::function<void(int)> apply;  // stores the magnification, rescales and redraws
    std::function<void()> writeHeader;
  };
  // Load mode: "Zmiana" over `what`, offering `factor`.
  TFormSkalaImp(const DialogContext& context, std::string_view what, double factor, const NumberFormat& format);
  // Imperfection mode.
  TFormSkalaImp(const DialogContext& context, Imperfections imperfections);

  void ButtonOKClick();
  void UpDown1Click(bool up);
  double factor() const { return factor_; }

  QLabel *Label1, *Label2;
  NumericEdit* Edit1;
  UpDown* UpDown1;
  QPushButton* ButtonOK;

 private:
  void build(std::string_view first, std::string_view second);
  void enter();
  void applyScale(int value);
  bool imperfectionMode() const { return static_cast<bool>(imperfections_.apply); }

  NumberFormat format_;
  double factor_ = 1;
  Imperfections imperfections_;
  int applied_ = 0;
};

}  // namespace tarvo
