#include "deded/window/t_form_klasa_dr.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "deded/window/small_dialogs.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::deded {

namespace {

// Solid timber C14..C50 and D30..D70 fill the two columns under "Lite",
// glued laminated timber the column "Klejone".
constexpr int kSoftwoodCount = 12;
constexpr int kSolidCount = 18;
constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 72;

}  // namespace

TFormKlasaDr::TFormKlasaDr(const Settings& settings, QWidget* owner) : TarvoDialog(owner) {
  setObjectName("FormKlasaDr");
  setWindowTitle("Klasa drewna");
  setClientSize(3 * kColumnWidth + 36, 12 * kRowHeight + 60);
  applySectionDialogColour(*this, settings);
  GroupBox1 = named(new QGroupBox(" Drewno ", this), "GroupBox1", {8, 4, 3 * kColumnWidth + 20, 12 * kRowHeight + 48});
  named(new QLabel("Lite", GroupBox1), "LabelLite", {12, 18, 2 * kColumnWidth, 16});
  named(new QLabel("Klejone", GroupBox1), "LabelKlejone", {12 + 2 * kColumnWidth, 18, kColumnWidth, 16});
  for (int k = 0; k < kTimberClassCount; ++k) {
    const int column = k < kSoftwoodCount ? 0 : k < kSolidCount ? 1 : 2;
    const int row = column == 0 ? k : column == 1 ? k - kSoftwoodCount : k - kSolidCount;
    const std::string_view name = kTimberClasses[static_cast<std::size_t>(k)].name;
    const QString caption = QString::fromUtf8(name.data(), static_cast<int>(name.size()));
    auto* b = named(new QRadioButton(caption, GroupBox1), ("RadioButton" + std::string(name)).c_str(),
                    {12 + kColumnWidth * column, 38 + kRowHeight * row, kColumnWidth - 4, kRowHeight});
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QRadioButton::clicked, this, [this] { RadioButtonC18Click(); });
    RadioButtons[static_cast<std::size_t>(k)] = b;
  }
}

void TFormKlasaDr::RadioButtonC18Click() { closeWith(ModalResult::OK); }

QString TFormKlasaDr::chosenClass() const {
  for (const QRadioButton* b : RadioButtons)
    if (b->isChecked()) return b->text();
  return {};
}

}  // namespace tarvo::deded
