#pragma once
// The numbers of the read-out labels: a value of a variant, or of the
// envelope as its display shows it (maximum "/" minimum, the maximum
// alone, the minimum alone), in the job's number format; label lines are
// cut to 30 characters.

#include <string>
#include <string_view>
#include <vector>

#include "common/core/number_format.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

inline bool onlyMinimum(const ResultsState& s) {
  return envelopeShown(s) && s.options.envelopeExtent == EnvelopeExtent::OnlyMinimum;
}
inline bool bothExtremes(const ResultsState& s) {
  return envelopeShown(s) && s.options.envelopeExtent == EnvelopeExtent::Together;
}

inline std::string cut(std::string_view line) { return cutToCharacters(line, kLabelLineLength); }

// The first number n with table[n] == index (1-based index), 0 for none.
inline std::int32_t firstModelNumber(const std::vector<std::int32_t>& table, std::int32_t index) {
  for (std::size_t n = 1; n < table.size(); ++n)
    if (table[n] == index) return static_cast<std::int32_t>(n);
  return 0;
}

class ReadoutText {
 public:
  explicit ReadoutText(const ResultsState& s) : s_(s), format_(resultsNumberFormat(s)) {}
  std::string number(double v) const { return FormatResultValue(format_.decimals, v, format_); }
  // The value as the variant or the envelope's display shows it.
  std::string pair(double max, double min) const {
    if (bothExtremes(s_)) return number(max) + "/" + number(min);
    return number(onlyMinimum(s_) ? min : max);
  }

 private:
  const ResultsState& s_;
  NumberFormat format_;
};

}  // namespace tarvo
