/*
 * Deletes load schemes from a job and closes the gaps in the numbering. deleteSchemes builds one
 * SchemeRenumbering from the valid numbers and applies it to the scheme field of the records in
 * each scheme-kind file, then to the scheme table and the leader lists inside it. Files that are
 * not renumbered are removed, and the job header is written last with the new counts.
 */
#include "jobfiles/scheme_deletion.h"
#include "jobfiles/bound_files.h"

#include <algorithm>
#include <cctype>

#include "jobfiles/scheme_kind_files.h"
#include "jobfiles/scheme_table.h"

namespace tarvo {

// map relies on this order and uniqueness: a number listed twice would be counted twice and shift
// later schemes too far.
SchemeRenumbering::SchemeRenumbering(std::vector<std::int32_t> deleted) : deleted_(std::move(deleted)) {
  std::sort(deleted_.begin(), deleted_.end());
  deleted_.erase(std::unique(deleted_.begin(), deleted_.end()), deleted_.end());
}

// A surviving scheme moves down by the count of deleted numbers below it. With 2 and 5 deleted, 3
// becomes 2 and 6 becomes 4, while 5 itself gives nullopt.
std::optional<std::int32_t> SchemeRenumbering::map(std::int32_t scheme) const {
  const auto below = std::lower_bound(deleted_.begin(), deleted_.end(), scheme);
  if (below != deleted_.end() && *below == scheme) return std::nullopt;
  return scheme - static_cast<std::int32_t>(below - deleted_.begin());
}

namespace {

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A leader item the combination engine reads as the range a..b (a = b for a
// single number); nullopt where it stops reading the list.
std::optional<std::pair<long, long>> parseLeaderItem(std::string_view item) {
  // The limit of 9 characters keeps the numbers within a 32-bit long, so stol cannot overflow and
  // the later cast to int32 loses nothing.
  if (item.empty() || item[0] < '1' || item[0] > '9' || item.size() > 9) return std::nullopt;
  const auto dash = item.find('-');
  if (dash == std::string_view::npos) {
    if (!allDigits(item)) return std::nullopt;
    const long n = std::stol(std::string(item));
    return std::pair{n, n};
  }
  const std::string_view first = item.substr(0, dash), second = item.substr(dash + 1);
  if (!allDigits(first) || !allDigits(second)) return std::nullopt;
  return std::pair{std::stol(std::string(first)), std::stol(std::string(second))};
}

}  // namespace

std::string renumberLeaders(std::string_view leaders, const SchemeRenumbering& renumbering) {
  std::vector<std::string> items;
  std::string_view rest = leaders;
  std::string tail;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    const auto range = parseLeaderItem(item);
    if (!range) {
      // From the first unreadable item on, the text is kept as it stands, without renumbering.
      tail = std::string(rest);
      break;
    }
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    auto [a, b] = *range;
    if (b < a) {  // adds nothing either way
      items.emplace_back(item);
      continue;
    }
    // The survivors of a..b stay consecutive, so the range keeps its first
    // and last survivor; each search passes deleted schemes only.
    auto survivor = [&](long n) { return renumbering.map(static_cast<std::int32_t>(n)); };
    while (a <= b && !survivor(a)) ++a;
    // The whole range was deleted, so the item disappears. Past this point a survives, which
    // guarantees that the downward search for b ends.
    if (a > b) continue;
    while (!survivor(b)) --b;
    // With 2 and 4 deleted, "1-4,6" narrows to 1..3, maps to 1 and 2, and the list becomes
    // "1-2,4".
    const std::int32_t first = *survivor(a), last = *survivor(b);
    items.push_back(first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last));
  }
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : ",") + item;
  if (!tail.empty()) text += (items.empty() ? "" : ",") + tail;
  return text;
}

namespace {

// Records of deleted schemes are dropped and the others keep their order. kind.scheme is a pointer
// to the member holding the scheme number, so one body serves every record type.
template <typename Rec>
Status dropAndRenumber(const JobFiles& job, const SchemeKindFile<Rec>& kind, const SchemeRenumbering& renumbering) {
  const auto file = job.typed<Rec>(kind.extension);
  if (!file.exists()) return Status::ok();
  auto records = file.readAll();
  if (!records) return records.status();
  std::vector<Rec> kept;
  for (Rec r : *records) {
    const auto scheme = renumbering.map(r.*kind.scheme);
    if (!scheme) continue;
    r.*kind.scheme = *scheme;
    kept.push_back(r);
  }
  return file.rewriteOrDelete(kept);
}

}  // namespace

Status deleteSchemes(const JobFiles& job, TJobHeaderRec& header, const std::vector<std::int32_t>& deleted) {
  auto table = readSchemeTable(job, header);
  if (!table) return table.status();
  const auto schemeCount = static_cast<std::int32_t>(table->baseCount);
  std::vector<std::int32_t> valid;
  // Out-of-range numbers must not reach the renumbering: a 0 would count as lying below every
  // scheme and shift them all down by one.
  for (std::int32_t s : deleted)
    if (s >= 1 && s <= schemeCount) valid.push_back(s);
  const SchemeRenumbering renumbering(valid);
  if (renumbering.empty()) return Status::ok();

  if (Status s = forEachSchemeKindFile([&](const auto& kind) { return dropAndRenumber(job, kind, renumbering); });
      !s)
    return s;
  for (const char* ext : {"DOD", "ZES", "ATR"})
    if (Status s = job.remove(ext); !s) return s;

  std::vector<TLoadSchemeRec> schemes;
  for (std::int32_t n = 1; n <= schemeCount; ++n) {
    if (!renumbering.map(n)) continue;
    // Only the first block is carried over, which is why the header's combination set fields are
    // reset below.
    TLoadSchemeRec r = table->blocks[0][static_cast<std::size_t>(n) - 1];
    r.leaders = renumberLeaders(r.leaders, renumbering);
    schemes.push_back(r);
  }
  if (Status s = job.typed(files::kWAR).rewriteOrDelete(schemes); !s) return s;

  header.schemeCount = static_cast<std::int32_t>(schemes.size());
  header.addedVariantCount = 0;
  header.highestCombinationSet = 0;
  header.currentCombinationSet = 0;
  return writeJobHeader(job.path("OGL"), header);
}

}  // namespace tarvo
