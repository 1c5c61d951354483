/*
 * Turns typed variant lists such as "3,5-7" into numbers and puts variants into exclusion groups,
 * both kept in VariantInputs. ParseNumberList consumes its text item by item through readNumber;
 * an item it can't read ends the list but keeps the numbers already taken. Each parse starts a
 * fresh list, whereas the groups here only grow.
 */
#include "postra/core/combination/variant_inputs.h"

#include <algorithm>
#include <optional>

namespace tarvo {

namespace {

// Digits only (blanks around allowed); nothing for any other text. Values
// beyond any variant count are capped, which the clipping then drops.
std::optional<std::int64_t> readNumber(std::string item) {
  const auto first = item.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const auto last = item.find_last_not_of(' ');
  item = item.substr(first, last - first + 1);
  std::int64_t value = 0;
  for (char c : item) {
    if (c < '0' || c > '9') return std::nullopt;
    // The cap keeps the next value * 10 within 64 bits however many digits are typed.
    value = std::min<std::int64_t>(value * 10 + (c - '0'), 1'000'000'000'000LL);
  }
  return value;
}

}  // namespace

void ParseNumberList(VariantInputs& inputs, std::string& text, std::int32_t limit) {
  inputs.ParsedNumbers.clear();
  while (true) {
    const auto comma = text.find(',');
    const std::string item = text.substr(0, comma);
    text = comma == std::string::npos ? std::string() : text.substr(comma + 1);
    // A blank in front also ends the list, so "3, 5" yields 3 alone, while "5 - 7" passes because
    // readNumber trims both halves.
    if (item.empty() || item[0] < '1' || item[0] > '9') {
      text.clear();
      return;
    }
    std::optional<std::int64_t> a, b;
    const auto dash = item.find('-');
    if (dash == std::string::npos) {
      a = b = readNumber(item);
    } else {
      if (item.find('-', dash + 1) != std::string::npos) {
        text.clear();
        return;
      }
      a = readNumber(item.substr(0, dash));
      b = readNumber(item.substr(dash + 1));
    }
    if (!a || !b) {
      text.clear();
      return;
    }
    const std::int64_t from = std::max<std::int64_t>(*a, 1);
    const std::int64_t to = std::min<std::int64_t>(*b, limit);
    // With limit 6, "5-7" adds 5 and 6; a reversed range such as "7-5" adds nothing.
    for (std::int64_t n = from; n <= to; ++n) inputs.ParsedNumbers.push_back(static_cast<std::int32_t>(n));
    if (text.empty() || text == item) return;
  }
}

void AddToExclusionGroup(VariantInputs& inputs, int group, std::int32_t variant) {
  if (group < 1 || group > kExclusionGroupCount) return;
  inputs.ExclusionGroups[static_cast<std::size_t>(group - 1)].push_back(variant);
}

}  // namespace tarvo
