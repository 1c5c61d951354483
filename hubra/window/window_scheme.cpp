#include "hubra/window/window_scheme.h"

#include "platform/core/settings_values.h"

namespace tarvo::hubra {

std::string schemeValue(WindowScheme scheme) {
  switch (scheme) {
    case WindowScheme::InactiveCaptionText:
      return "0";
    case WindowScheme::Custom:
      return "2";
    case WindowScheme::Face:
      break;
  }
  return "1";
}

WindowScheme storedScheme(const Settings& settings) {
  const std::string value = readSettingText(settings, setup_key::kZuzadozo, "Kolor");
  if (value == "0") return WindowScheme::InactiveCaptionText;
  if (value == "2") return WindowScheme::Custom;
  return WindowScheme::Face;
}

QColor storedCustomColour(const Settings& settings) {
  const auto component = [&](std::string_view name) {
    const auto value = readSettingInteger(settings, setup_key::kZuzadozo, name);
    return value ? static_cast<int>(static_cast<std::uint64_t>(*value) & 0xFF) : 250;
  };
  return QColor(component("Red"), component("Green"), component("Blue"));
}

QColor schemeColour(WindowScheme scheme, const QColor& custom) {
  switch (scheme) {
    case WindowScheme::InactiveCaptionText:
      return clInactiveCaptionText;
    case WindowScheme::Custom:
      return custom;
    case WindowScheme::Face:
      break;
  }
  return clBtnFace;
}

}  // namespace tarvo::hubra
