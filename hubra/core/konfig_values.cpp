#include "hubra/core/konfig_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "platform/core/file_system.h"

namespace tarvo::hubra {

double CzytajLiczbe(std::string_view text) {
  std::string number;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != ',' && c != '-' && c != '.') break;
    number += c;
  }
  if (auto comma = number.find(','); comma != std::string::npos) number[comma] = '.';
  std::string_view digits = number;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || !std::isfinite(value)) return 0;
  (void)end;
  return value;
}

bool FilterKey(KeyNumbers numbers, KeyMinus minus, char& key) {
  const bool passes = key == 8 || key == 13 || std::isdigit(static_cast<unsigned char>(key)) ||
                      (numbers == KeyNumbers::Real && (key == ',' || key == '.')) ||
                      (minus == KeyMinus::Allowed && key == '-');
  if (passes) return false;
  key = '\0';
  return true;
}

int konfigNumberOf(std::string_view text, const KonfigNumber& number) {
  const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
  if (blank) return number.fallback;
  const double value = std::clamp(CzytajLiczbe(text), double(number.minimum), double(number.maximum));
  return static_cast<int>(std::lround(value));
}

int printScaleOf(std::string_view text) {
  const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
  if (blank) return kPrintScaleNumber.fallback;
  if (std::lround(CzytajLiczbe(text)) <= 0) return kPrintScaleForZero;
  return konfigNumberOf(text, kPrintScaleNumber);
}

namespace {

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

ArchiverChoice archiverChoiceFor(const std::string& path) {
  const std::filesystem::path program(path);
  ArchiverChoice choice;
  if (program.filename() == "zip") {
    const ArchiverSettings preset = presetArchiver();
    choice.ParamPak = preset.ParamPak;
    choice.ExtPak = preset.ExtPak;
    const std::filesystem::path unzip = program.parent_path() / "unzip";
    if (fileSystem().isFile(unzip)) {
      choice.setsUnpacker = true;
      choice.SciezkaUnPak = unzip.string();
      choice.ParamUnPak = preset.ParamUnPak;
    }
    return choice;
  }
  std::string extension = ".ZIP";
  if (path.find("RAR") != std::string::npos)
    extension = ".RAR";
  else if (path.find("ARJ") != std::string::npos)
    extension = ".ARJ";
  if (path.find("zip") != std::string::npos) return {std::string("-m"), extension, false, {}, {}};
  return {std::string("m"), extension, true, path, std::string("e")};
}

std::string unpackerParameterFor(const std::string& path) {
  return path.find("zip") != std::string::npos ? "-o" : "e";
}

std::string extensionOfArchiverName(const std::string& path) {
  if (path.empty()) return {};
  const std::string name = upper(std::filesystem::path(path).filename().string());
  if (name.find("ARJ") != std::string::npos) return ".ARJ";
  if (name.find("LHA") != std::string::npos) return ".LZH";
  if (name.find("RAR") != std::string::npos) return ".RAR";
  if (name.find("ZIP") != std::string::npos) return ".ZIP";
  return {};
}

}  // namespace tarvo::hubra
