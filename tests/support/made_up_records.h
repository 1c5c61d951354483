#pragma once
// Records of file sets made up as a job folder from elsewhere may hold them,
// for tests of what finishing a folder's sets and opening a job do with
// records the suite never wrote.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/stable_hash.h"

namespace tarvo::test {

// A name as a record's line spells it: its length, a colon, the name.
inline std::string named(const std::string& name) { return std::to_string(name.size()) + ":" + name; }

// A record's text closed by its end line and its sum.
inline std::string sealed(const std::string& body) { return body + "end " + hex16(stableHash64(body)) + "\n"; }

// A record's body of the older layout given the stamps of the current one
// (made up, as a hostile folder would), so it is read by the rules of a
// record rather than passed over as of an older format.
inline std::string stampedRecord(const std::string& body) {
  std::string out = "tarvo file set 2\n";
  std::size_t at = 0;
  for (std::size_t end; (end = body.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = body.substr(at, end - at);
    std::vector<std::string> fields;
    for (std::size_t from = 0, space; from <= line.size(); from = space + 1) {
      space = line.find(' ', from);
      if (space == std::string::npos) space = line.size();
      fields.push_back(line.substr(from, space - from));
    }
    const bool replaces = fields[0] == "R";
    if (fields[0] == "D" || replaces) {
      const bool kept = fields.size() > (replaces ? 3u : 2u) && fields[replaces ? 3 : 2] != "0:";
      line += kept ? " 1 1 1 1" : " - - - -";
      if (replaces) line += " 1 2";
      line += kept ? " 1 3" : " - -";
    }
    out += line + "\n";
  }
  return out;
}

}  // namespace tarvo::test
