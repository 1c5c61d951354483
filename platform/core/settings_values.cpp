/*
 * Reads stored settings as text, flags and numbers, puts defaults in place of what is missing or
 * unusable, and collects the result in one structure. Numbers are fetched as strings and parsed
 * here, while flags come from the integers that RegReadBool accepts. The small readers build on
 * each other: the text is fetched, parsed in full, checked against a range and then given its
 * fallback. readSharedSettings applies them key by key, and nothing is written back to the store.
 */
#include "settings_values.h"

#include <charconv>
#include <cmath>

namespace tarvo {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// An absent number and one outside the limits both come out as nothing, so a caller needs one
// fallback for both. The comparison is done in 64 bits, before the cast could cut the value.
std::optional<int> inRange(std::optional<std::int64_t> value, int low, int high) {
  if (!value || *value < low || *value > high) return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace

// A stored but empty string is treated like a missing one and gives the fallback.
std::string readSettingText(const Settings& settings, std::string_view key, std::string_view name,
                            std::string_view fallback) {
  std::string value;
  if (!settings.RegReadString(key, name, value) || value.empty()) return std::string(fallback);
  return value;
}

// For settings where the caller must tell "not set" from a text; an empty string counts as not
// set.
std::optional<std::string> readOptionalText(const Settings& settings, std::string_view key, std::string_view name) {
  std::string value;
  if (!settings.RegReadString(key, name, value) || value.empty()) return std::nullopt;
  return value;
}

bool readSettingBool(const Settings& settings, std::string_view key, std::string_view name, bool fallback) {
  bool value = fallback;
  // The result can be ignored because a failed read leaves value as it was, at the fallback.
  settings.RegReadBool(key, name, value);
  return value;
}

std::optional<std::int64_t> readSettingInteger(const Settings& settings, std::string_view key,
                                               std::string_view name) {
  std::string text;
  // A value stored as a bare integer is not a string, so it fails here and counts as missing.
  if (!settings.RegReadString(key, name, text)) return std::nullopt;
  std::string_view digits = trimmed(text);
  // from_chars takes a minus sign but no plus sign.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The number must fill the trimmed text: " +12 " gives 12, while "12 mm" stops at the blank and
  // gives nothing.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

int readSettingInt(const Settings& settings, std::string_view key, std::string_view name, int fallback) {
  // Parsing in 64 bits lets a text such as "3000000000" be read and then refused as too large, so
  // the fallback is used instead of a wrapped number.
  auto value = inRange(readSettingInteger(settings, key, name), INT32_MIN, INT32_MAX);
  return value ? *value : fallback;
}

std::optional<double> readSettingReal(const Settings& settings, std::string_view key, std::string_view name) {
  std::string text;
  if (!settings.RegReadString(key, name, text)) return std::nullopt;
  std::string number(trimmed(text));
  // from_chars expects a point whatever the locale, so a decimal comma is converted: "0,85" reads
  // as 0.85. Just the first comma changes, so "1,234,5" becomes "1.234,5" and is refused at the
  // second one.
  if (auto comma = number.find(','); comma != std::string::npos) number[comma] = '.';
  std::string_view digits = number;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars also accepts "inf" and "nan", which must not reach the callers' arithmetic.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

double readSettingReal(const Settings& settings, std::string_view key, std::string_view name, double fallback) {
  auto value = readSettingReal(settings, key, name);
  return value ? *value : fallback;
}

DialogColourSetting readDialogColour(const Settings& settings, std::string_view key) {
  DialogColourSetting colour;
  // Compared as text, so "2" clears the flag but "02" does not.
  colour.systemFace = readSettingText(settings, key, "Kolor") != "2";
  auto component = [&](std::string_view name) -> std::uint8_t {
    auto value = readSettingInteger(settings, key, name);
    // Keeps the low eight bits instead of limiting the value: 300 gives 44 and -1 gives 255. A
    // component that is missing or not a number becomes 250.
    return value ? static_cast<std::uint8_t>(static_cast<std::uint64_t>(*value) & 0xFF) : 250;
  };
  colour.red = component("Red");
  colour.green = component("Green");
  colour.blue = component("Blue");
  return colour;
}

std::optional<double> readMinimumNumberSetting(const Settings& settings) {
  // No key at all gives nothing, whereas a key without a usable "Minimum" gives 1e-6 below.
  if (!settings.keyExists(setup_key::kDate)) return std::nullopt;
  // The limits keep the power of ten within what a double can hold.
  auto n = inRange(readSettingInteger(settings, setup_key::kDate, "Minimum"), -300, 300);
  if (!n) return 1e-6;
  double value = 1;
  // The setting is a negated exponent, and at most one of the two loops runs: 3 gives 0.001, -2
  // gives 100 and 0 leaves 1.
  for (int i = 0; i < *n; ++i) value /= 10;
  for (int i = 0; i > *n; --i) value *= 10;
  return value;
}

// Value names such as "Lewy", "Gorny", "HP4L" and "PrintSkala" occur under more than one key and
// fill different fields, so the key passed with each name matters.
SharedSettings readSharedSettings(const Settings& s) {
  using namespace setup_key;
  SharedSettings v;
  v.installFolder = readSettingText(s, kZure, "Miejsce");
  v.workFolder = readOptionalText(s, kZure, "Roboczy");
  v.lastJob = readOptionalText(s, kZure, "Ostatnie");
  v.mainTop = readSettingInt(s, kZure, "Top", 0);
  v.mainLeft = readSettingInt(s, kZure, "Left", 0);
  v.fullMenu = readSettingBool(s, kZure, "Menu", false);
  v.showPrompter = readSettingBool(s, kZure, "Sufler", false);
  v.profileFolder = readOptionalText(s, kZure, "Baza profili");
  v.solverWaitsBefore = readSettingBool(s, kZure, "SolBegin", true);
  v.solverWaitsAfter = readSettingBool(s, kZure, "SolEnd", true);
  // The array of value names sets the count, so modelKindPromptShown needs at least as many
  // elements.
  for (std::size_t i = 0; i < kModelKindPromptValues.size(); ++i)
    v.modelKindPromptShown[i] = readSettingBool(s, kZure, kModelKindPromptValues[i], false);
  v.listNumbers = readSettingBool(s, kZure, "Numeracja", true);
  v.resultsScale = readSettingReal(s, kZure, "Skala_R", 1.0);
  v.resultsWorkingDistance = readSettingReal(s, kZure, "Odl_Robocza", 0.5);

  // A number outside 0 to 7 is replaced, not limited: 9 gives 0, the same as no setting.
  v.backgroundColour = inRange(readSettingInteger(s, kScreen, "KolorTla"), 0, 7).value_or(0);
  // Stays empty when missing or out of range, so the choice is left to the user of the structure.
  v.crossHairColour = inRange(readSettingInteger(s, kScreen, "KolorNici"), 0, 7);
  // Starts at 1, so a stored 0 counts as not set.
  v.underlayPen = inRange(readSettingInteger(s, kScreen, "KolorCad"), 1, 16);
  v.underlayContinuous = readSettingBool(s, kScreen, "CiaglaCad", false);

  v.distanceTolerance = readSettingReal(s, kDate, "Od_Linii", 0.01);
  v.minimumNumber = readMinimumNumberSetting(s);
  const double fill = readSettingReal(s, kDate, "Stopien", 0.85);
  // Both ends are excluded: 0, 1 and a percentage such as 85 all give 0.85.
  v.fillFactor = (fill > 0 && fill < 1) ? fill : 0.85;

  v.sectionPrinterException = readSettingBool(s, kPrinter, "HP4L", false);
  v.sectionPrinterLeft = readSettingInt(s, kPrinter, "Lewy", 7);
  v.sectionPrinterTop = readSettingInt(s, kPrinter, "Gorny", 7);
  v.sectionPrinterScale = readSettingInt(s, kPrinter, "PrintSkala", 197);
  v.sectionLeft = readSettingInt(s, kDeded, "Lewy", 25);
  v.sectionTop = readSettingInt(s, kDeded, "Gorny", 10);
  v.sectionWorkFolder = readOptionalText(s, kDeded, "Roboczy");

  v.dialogColour = readDialogColour(s);
  v.archiveExtension = readSettingText(s, kZuzadozo, "ExtPak");

  v.decimalPoint = readSettingBool(s, kClose, "Kropka", false);
  v.twoMonitors = readSettingBool(s, kClose, "Double", false);
  v.confirmClose = readSettingBool(s, kClose, "Zamknij", false);
  v.undoSteps = readSettingInt(s, kClose, "Kroki", 10);
  // A stored 0 gets the same default as a missing value.
  if (v.undoSteps == 0) v.undoSteps = 10;
  v.backupMinutes = readSettingInt(s, kClose, "AutoPak", 1);
  v.supportIconSize = readSettingInt(s, kClose, "IkonaPdp", 15);
  v.hingeIconSize = readSettingInt(s, kClose, "IkonaPrg", 2);
  v.forceIconSize = readSettingInt(s, kClose, "IkonaSS", 30);
  v.lineLoadIconSize = readSettingInt(s, kClose, "IkonaSL", 30);
  v.pickSize = readSettingInt(s, kClose, "Klick", 3);

  v.colourPrinter = readSettingBool(s, kDrukarka, "Kolorowa", false);
  v.printerException = readSettingBool(s, kDrukarka, "HP4L", false);
  v.newerDrawingMode = readSettingBool(s, kDrukarka, "XP", true);
  v.marginLeft = readSettingInt(s, kDrukarka, "Lewy", 7);
  v.marginRight = readSettingInt(s, kDrukarka, "Prawy", 7);
  v.marginTop = readSettingInt(s, kDrukarka, "Gorny", 7);
  v.marginBottom = readSettingInt(s, kDrukarka, "Dolny", 7);
  v.paperWidth = readSettingInt(s, kDrukarka, "Szerokosc", 210);
  v.paperHeight = readSettingInt(s, kDrukarka, "Wysokosc", 297);
  v.printScale = readSettingInt(s, kDrukarka, "PrintSkala", 197);
  v.stressLineWidth = readSettingInt(s, kDrukarka, "GrMapa", 5);
  v.outlineLineWidth = readSettingInt(s, kDrukarka, "GrLini", 1);
  // Here 0 is a valid choice and is kept; a missing value or one outside 0 to 4 becomes 1.
  v.pictureFileSize = inRange(readSettingInteger(s, kDrukarka, "DoPliku"), 0, 4).value_or(1);
  // Passed on as the stored text, without being parsed or checked here.
  v.ownRasterSize = readOptionalText(s, kDrukarka, "Rozdzielczosc");
  return v;
}

}  // namespace tarvo
