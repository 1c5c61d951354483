/*
 * Cuts the scheme file into blocks and puts one scheme's record into every block. A write reads
 * the table, makes room for a new scheme, updates each block, rewrites the whole file and then the
 * header. The header's counts decide where the blocks are cut, so the header passed in must
 * describe the file as it stands.
 */
#include "jobfiles/scheme_table.h"
#include "jobfiles/bound_files.h"

#include <string>

namespace tarvo {

std::vector<TLoadSchemeRec> SchemeTable::records() const {
  std::vector<TLoadSchemeRec> all;
  for (const auto& block : blocks) all.insert(all.end(), block.begin(), block.end());
  return all;
}

Result<SchemeTable> readSchemeTable(const JobFiles& job, const TJobHeaderRec& header) {
  const auto file = job.typed(files::kWAR);
  auto records = file.readAll();
  if (!records) return records.status();

  SchemeTable table;
  const bool oneBlock = header.addedVariantCount <= 0 && header.highestCombinationSet == 0;
  if (oneBlock) {
    table.baseCount = records->size();
    table.blocks.push_back(std::move(*records));
    return table;
  }
  table.baseCount = static_cast<std::size_t>(std::max(header.schemeCount, 0));
  table.addedCount = static_cast<std::size_t>(std::max(header.addedVariantCount, 0));
  const std::size_t perBlock = table.baseCount + table.addedCount;
  const std::size_t blockCount = std::size_t{header.highestCombinationSet} + 1;
  // With 4 schemes, 2 added variants and highest set 1, two blocks of 6 make 12 records, and block
  // 1 is records 6 to 11.
  if (records->size() != blockCount * perBlock)
    return Status::damaged("Plik " + file.path().string() + ": " + std::to_string(records->size()) +
                         " rekordów, oczekiwano " + std::to_string(blockCount * perBlock) + " (" +
                         std::to_string(blockCount) + " zestawów po " + std::to_string(perBlock) + ")");
  for (std::size_t k = 0; k < blockCount; ++k)
    table.blocks.emplace_back(records->begin() + static_cast<std::ptrdiff_t>(k * perBlock),
                              records->begin() + static_cast<std::ptrdiff_t>((k + 1) * perBlock));
  return table;
}

Status writeSchemeRecord(const JobFiles& job, TJobHeaderRec& header, std::int32_t scheme,
                         const TLoadSchemeRec& record) {
  if (scheme < 1) return Status::invalid("Niepoprawny numer schematu " + std::to_string(scheme));
  auto table = readSchemeTable(job, header);
  if (!table) return table.status();

  const std::size_t index = static_cast<std::size_t>(scheme) - 1;
  // Scheme 6 in a table of 4 gives a new base of 6: each block gets two zero records at index 4,
  // and index 5 is then filled. For a scheme already present nothing is inserted.
  const std::size_t newBase = std::max(table->baseCount, index + 1);
  for (std::size_t k = 0; k < table->blocks.size(); ++k) {
    auto& block = table->blocks[k];
    const auto addedAt = block.begin() + static_cast<std::ptrdiff_t>(table->baseCount);
    block.insert(addedAt, newBase - table->baseCount, TLoadSchemeRec{});
    // In a block that has just been extended, the slot holds only a zero record with no content of
    // its own to keep, so the whole record is copied.
    if (k == 0 || index >= table->baseCount) block[index] = record;
    else block[index] = withLoadContentOf(block[index], record);
  }
  // Raised only after the loop, because each block's insertion point and count come from the old
  // base.
  table->baseCount = newBase;

  // A failed rewrite returns before the header's count changes in memory.
  if (Status s = job.typed(files::kWAR).rewrite(table->records()); !s) return s;
  header.schemeCount = static_cast<std::int32_t>(newBase);
  return writeJobHeader(job.path("OGL"), header);
}

}  // namespace tarvo
