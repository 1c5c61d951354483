#pragma once
// The words of a printed PDF as `pdftotext -bbox` lists them, each with its
// page and box: the parsing alone, for readers that run the tool their own
// way.

#include <regex>
#include <string>
#include <vector>

namespace tarvo::test {

// A word of a printed page and its box in points from the page's top left.
struct PdfWord {
  int page = 0;  // 1-based
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The words of the tool's output; the markup's entities (&amp; and the
// like) are left as they are.
inline std::vector<PdfWord> parsePdfWords(const std::string& html) {
  static const std::regex item(
      R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  int page = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), item); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (!m[1].matched) {
      ++page;
      continue;
    }
    words.push_back({page, m[5].str(), std::stod(m[1].str()), std::stod(m[2].str()), std::stod(m[3].str()),
                     std::stod(m[4].str())});
  }
  return words;
}

}  // namespace tarvo::test
