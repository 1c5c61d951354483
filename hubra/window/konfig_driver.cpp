// The launcher's "Konfiguracja": shows TFormKonfig and, after "OK", works out
// the archive extension and writes the values the launcher keeps.

#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <cmath>

#include "hubra/core/job_names.h"
#include "hubra/window/archiw_dialog.h"
#include "hubra/window/t_form_konfig.h"
#include "hubra/window/t_form_tarvo.h"
#include "platform/core/settings_values.h"
#include "platform/widgets/link_button.h"

namespace tarvo::hubra {

namespace {

std::string text(const QLineEdit* edit) { return edit->text().toStdString(); }

std::string settingsNameOf(const Settings& settings) {
  if (const auto* file = dynamic_cast<const SettingsFile*>(&settings)) return file->path().string();
  return SettingsFile::defaultPath().string();
}

}  // namespace

void TFormTarvo::applyWindowScheme(WindowScheme scheme, const QColor& colour) {
  windowScheme_ = scheme;
  QPalette p = palette();
  p.setColor(QPalette::Window, schemeColour(scheme, colour));
  setPalette(p);
  setAutoFillBackground(true);
}

void TFormTarvo::LabelKonfigClick() {
  using namespace setup_key;
  RunningLink running(SpeedButtonKonfig);
  KonfigLinks links;
  links.settings = &settings_;
  links.ui = ui_;
  links.printer = services_.printer;
  links.launcherScheme = [this] { return windowScheme_; };
  links.applyToLauncher = [this](WindowScheme scheme, const QColor& colour) { applyWindowScheme(scheme, colour); };
  links.showArchiveButton = [this](bool shown) { SpeedButtonArchiw->setVisible(shown); };
  links.showHelp = [this](const std::string& topic) { ShowHelpText(2, topic); };
  links.settingsName = settingsNameOf(settings_);
  TFormKonfig dialog(std::move(links), this);

  const auto refill = [&](QLineEdit* edit, std::string_view key, std::string_view name, std::string_view fallback) {
    edit->setText(QString::fromStdString(readSettingText(settings_, key, name, fallback)));
  };
  dialog.CheckBoxKolorowa->setChecked(readSettingBool(settings_, kDrukarka, "Kolorowa", false));
  dialog.CheckBoxWyjatek->setChecked(readSettingBool(settings_, kDrukarka, "HP4L", false));
  refill(dialog.EditLewy, kDrukarka, "Lewy", "7");
  refill(dialog.EditPrawy, kDrukarka, "Prawy", "7");
  refill(dialog.EditGorny, kDrukarka, "Gorny", "7");
  refill(dialog.EditDolny, kDrukarka, "Dolny", "7");
  refill(dialog.EditSzer, kDrukarka, "Szerokosc", "210");
  refill(dialog.EditWys, kDrukarka, "Wysokosc", "297");
  refill(dialog.EditSkala, kDrukarka, "PrintSkala", "197");
  const ArchiverSettings archiver = readArchiverSettings(settings_);
  dialog.EditPak->setText(QString::fromStdString(archiver.SciezkaPak));
  dialog.EditParamPak->setText(QString::fromStdString(archiver.ParamPak));
  dialog.EditUnPak->setText(QString::fromStdString(archiver.SciezkaUnPak));
  dialog.EditParamUnPak->setText(QString::fromStdString(archiver.ParamUnPak));
  dialog.EditAuto->setText(QString::fromStdString(readSettingText(settings_, kZuzadozo, "AutoPak", "10") + " min"));
  refill(dialog.EditKrok, kEkran, "Kroki", "10");
  refill(dialog.EditGr, kEkran, "GrMapa", "5");

  if (dialog.showModal() != ModalResult::OK) return;

  state_.ArchiverPath = text(dialog.EditPak);
  std::string extension = extensionOfArchiverName(state_.ArchiverPath);
  if (!state_.ArchiverPath.empty() && extension.empty()) {
    TFormArchiw ask(*ui_, &settings_, this);
    if (ask.showModal() == ModalResult::OK && !ask.extension().trimmed().isEmpty()) {
      extension = ask.extension().trimmed().toStdString();
      if (extension.find('.') == std::string::npos) extension = "." + extension;
    }
  }
  if (!state_.ArchiverPath.empty() && extension.empty()) {
    ui_->showMessage({std::string(kTitleWarning), "Nie zapisano danych zuzadozoa", {}, std::string(kButtonOK), {}});
    return;
  }

  bool failed = false;
  const auto write = [&](std::string_view key, std::string_view name, const std::string& value) {
    if (!settings_.RegWriteString(key, name, value)) failed = true;
  };
  const auto writeBool = [&](std::string_view key, std::string_view name, bool value) {
    if (!settings_.RegWriteBool(key, name, value)) failed = true;
  };
  const auto number = [](const QLineEdit* edit, const KonfigNumber& range) {
    return std::to_string(konfigNumberOf(text(edit), range));
  };
  writeBool(kDrukarka, "Kolorowa", dialog.CheckBoxKolorowa->isChecked());
  writeBool(kDrukarka, "HP4L", dialog.CheckBoxWyjatek->isChecked());
  write(kDrukarka, "Lewy", number(dialog.EditLewy, kMarginNumber));
  write(kDrukarka, "Prawy", number(dialog.EditPrawy, kMarginNumber));
  write(kDrukarka, "Gorny", number(dialog.EditGorny, kMarginNumber));
  write(kDrukarka, "Dolny", number(dialog.EditDolny, kMarginNumber));
  write(kDrukarka, "Szerokosc", number(dialog.EditSzer, kPaperWidthNumber));
  write(kDrukarka, "Wysokosc", number(dialog.EditWys, kPaperHeightNumber));
  write(kDrukarka, "PrintSkala", std::to_string(printScaleOf(text(dialog.EditSkala))));
  write(kEkran, "KolorTla", std::to_string(dialog.backgroundIndex()));
  write(kEkran, "KolorNici", std::to_string(dialog.CrossHairColourIndex()));
  write(kZuzadozo, "SciezkaPak", text(dialog.EditPak));
  write(kZuzadozo, "ParamPak", text(dialog.EditParamPak));
  write(kZuzadozo, "ExtPak", extension);
  write(kZuzadozo, "SciezkaUnPak", text(dialog.EditUnPak));
  write(kZuzadozo, "ParamUnPak", text(dialog.EditParamUnPak));
  write(kZuzadozo, "AutoPak", number(dialog.EditAuto, kBackupNumber));
  write(kEkran, "Kroki", number(dialog.EditKrok, kUndoStepsNumber));
  write(kEkran, "IkonaPdp", number(dialog.EditPod, kSupportIconNumber));
  write(kEkran, "IkonaPrg", number(dialog.EditPrg, kHingeIconNumber));
  write(kEkran, "IkonaSS", number(dialog.EditSs, kForceIconNumber));
  write(kEkran, "IkonaSL", number(dialog.EditSl, kLineLoadIconNumber));
  write(kEkran, "Klik", number(dialog.EditKlik, kClickNumber));
  write(kEkran, "GrMapa", number(dialog.EditGr, kStressLineNumber));
  if (failed && !dialog.settingsWriteFailed())
    ui_->showMessage(launcherError("Nie zapisano konfiguracji", settingsNameOf(settings_)));
  SpeedButtonArchiw->setVisible(!state_.ArchiverPath.empty());
}

}  // namespace tarvo::hubra
