#include "common/core/picture_settings.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "common/core/number_text.h"

namespace tarvo {

namespace {

Status notAnInteger(std::string_view text) {
  std::string message = "'";
  message.append(text).append("' nie jest liczbą całkowitą");
  return Status::invalid(message);
}

std::optional<std::int32_t> integerOf(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || at != end) return std::nullopt;
  return value;
}

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

Result<PictureSize> ParseResolution(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return notAnInteger(text);
  const std::string_view widthText = text.substr(0, x);
  const std::string_view heightText = text.substr(x + 1, 4);
  const auto width = integerOf(widthText);
  if (!width) return notAnInteger(widthText);
  const auto height = integerOf(heightText);
  if (!height) return notAnInteger(heightText);
  return PictureSize{*width, *height};
}

std::string rebuildFigureCaption(std::string_view caption, std::string_view lastPrefix, std::string_view prefix,
                                 std::string_view numberText) {
  std::string_view rest = caption;
  if (rest.starts_with(lastPrefix)) {
    const std::string_view afterPrefix = rest.substr(lastPrefix.size());
    std::size_t digits = 0;
    while (digits < afterPrefix.size() && isDigit(afterPrefix[digits])) ++digits;
    if (digits > 0 && digits < afterPrefix.size() && afterPrefix[digits] == '.')
      rest = afterPrefix.substr(digits + 1);
    else if (!lastPrefix.empty())
      rest = afterPrefix;
  }
  std::string out(prefix);
  if (!numberText.empty()) out.append(numberText).append(".");
  out.append(rest);
  return out;
}

std::string proposeFigureFileName(std::string_view last) {
  if (last.empty()) return "Rys";
  if (!last.starts_with("Rys")) return std::string(last);
  const double number = std::nearbyint(ParseReal(last.substr(3)));
  return "Rys" + std::to_string(static_cast<long long>(number) + 1);
}

}  // namespace tarvo
