#pragma once
// Tables of types referred to by a 1-based number stored in a byte of another
// record (hinge types, support types): an equal type is never stored twice,
// so assigning a type finds it or appends it and gives its number.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/record_file.h"
#include "platform/core/status.h"

namespace tarvo {

// The 1-based number of the first record equal to `wanted`, 0 when none.
template <typename T, typename Equal>
int findRecordNumber(const std::vector<T>& records, const T& wanted, Equal equal) {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (equal(records[i], wanted)) return static_cast<int>(i) + 1;
  return 0;
}

// Finds `wanted` in the file or appends it; gives its 1-based number. A new
// record beyond `maxNumber` is refused, since its number would not fit the
// referring field; `what` names the table in that message.
template <typename T, typename Equal>
Result<int> findOrAppendRecord(const TypedFile<T>& file, const T& wanted, Equal equal, int maxNumber,
                               const std::string& what) {
  auto records = file.readAll();
  if (!records) return records.status();
  if (int found = findRecordNumber(*records, wanted, equal); found > 0) return found;
  if (static_cast<long long>(records->size()) >= maxNumber)
    return Status::damaged("Plik " + file.path().string() + ": za dużo rekordów (" + what + ", najwyżej " +
                         std::to_string(maxNumber) + ")");
  if (Status s = file.append(wanted); !s) return s;
  return static_cast<int>(records->size()) + 1;
}

}  // namespace tarvo
