#pragma once
// The dialog "Klasa drewna": one radio button per timber strength class,
// solid timber in the column "Lite" and glued laminated timber in the column
// "Klejone". A click on a class closes the dialog with OK; the caller reads
// the class chosen.

#include <QString>
#include <array>

#include "common/core/timber_classes.h"
#include "platform/widgets/dialog_base.h"

class QGroupBox;
class QRadioButton;

namespace tarvo::deded {

class TFormKlasaDr : public TarvoDialog {
 public:
  TFormKlasaDr(const Settings& settings, QWidget* owner = nullptr);
  void RadioButtonC18Click();
  // The name of the first checked class in the order of the list, empty
  // when none is checked.
  QString chosenClass() const;

  QGroupBox* GroupBox1;
  // RadioButtonC14 .. RadioButtonGL36c, in the order of the class numbers.
  std::array<QRadioButton*, kTimberClassCount> RadioButtons{};
};

}  // namespace tarvo::deded
