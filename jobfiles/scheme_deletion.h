#pragma once
// Deleting load schemes: their records leave .WAR and every file that
// carries scheme numbers, and the later schemes move down to close the gaps.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "platform/core/status.h"

namespace tarvo {

// Old scheme numbers to new ones once some schemes are gone.
class SchemeRenumbering {
 public:
  // `deleted`: 1-based scheme numbers, in any order, repeats allowed.
  explicit SchemeRenumbering(std::vector<std::int32_t> deleted);

  // nullopt for a deleted scheme; otherwise the scheme lowered by the number
  // of deleted schemes below it.
  std::optional<std::int32_t> map(std::int32_t scheme) const;
  bool empty() const { return deleted_.empty(); }

 private:
  std::vector<std::int32_t> deleted_;  // ascending, unique
};

// A dependent scheme's list of leaders ("1-3,5") with the deleted leaders
// left out and the others renumbered. Items are read as the combination
// engine reads them (numbers and ranges a-b separated by commas, the list
// ending at the first item that does not begin with a digit 1-9 or holds two
// dashes); a range keeps its surviving ends, and the text from an item that
// ends the list on is kept as it is. The result is never longer.
std::string renumberLeaders(std::string_view leaders, const SchemeRenumbering& renumbering);

// Deletes schemes `deleted` (1-based; numbers outside 1..B are ignored).
// Every file of the scheme-kind table loses their records, the others get
// their new numbers, and a file left empty is deleted. The added variants
// and combination sets (.DOD, .ZES, .ATR) go too, since they name schemes by
// number: the window asks "Dodatkowe warianty zostaną usunięte" and "Zestawy
// atrybutów zostaną usunięte" before calling this. .WAR keeps the remaining
// scheme records of block 0, with their leaders renumbered. The header gets
// the new scheme count and no added variants or sets (260, 300, 387, 388)
// and is written last, as it stands in memory. A .WAR that does not match
// the header's sets is refused before any file changes.
Status deleteSchemes(const JobFiles& job, TJobHeaderRec& header, const std::vector<std::int32_t>& deleted);

}  // namespace tarvo
