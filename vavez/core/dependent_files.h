#pragma once
// Every job file that refers to nodes, bars or subsoil elements by number, as
// one table: where each reference lies in the record and what becomes of a
// record whose item is gone. One routine applies a node map and a bar map to
// the whole table; the purge of hidden elements and the repair of the bar
// file on loading both use it, so no file is forgotten by one of them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "jobfiles/codes.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/load_scheme_record.h"
#include "platform/core/status.h"
#include "vavez/core/file_set_commit.h"

namespace tarvo {

// Old 1-based numbers to new ones.
class NumberMap {
 public:
  // Every number stays, in range or not.
  static NumberMap identity() { return NumberMap(); }
  // kept[i] tells whether item i + 1 survives; survivors close up in order.
  static NumberMap fromKept(const std::vector<bool>& kept);
  // newNumbers[i] is the number item i + 1 takes, 0 = removed; several
  // items may take one number (nodes joined into one).
  static NumberMap fromNumbers(std::vector<std::int32_t> newNumbers);

  // nullopt for a removed item or a number outside 1..old count.
  std::optional<std::int32_t> map(std::int32_t number) const;
  bool isIdentity() const { return identity_; }

 private:
  NumberMap() = default;
  bool identity_ = true;
  std::vector<std::int32_t> newNumber_;  // 0 = removed
};

enum class ReferenceTarget { Node, Bar, SubsoilElement };
enum class ReferenceRole {
  Owner,     // the record belongs to the item: it goes with it
  Optional,  // 0 = none; a reference to an item that is gone becomes 0
};

struct ReferenceField {
  std::size_t offset;  // of an int32
  ReferenceTarget target;
  ReferenceRole role;
};

struct DependentFile {
  std::string_view extension;
  std::size_t recordSize;
  std::vector<ReferenceField> references;
  // A load-kind file: the offset of its int32 scheme number; a purge drops
  // the records of schemes beyond the job's scheme count.
  std::optional<std::size_t> loadSchemeOffset;
  // .EGR: read only for bar models (kinds below 7); its record positions are
  // the subsoil element numbers the later entries refer to.
  bool subsoilElements = false;
};

// In processing order (.EGR before .ZMG).
std::span<const DependentFile> dependentFiles();

struct Renumbering {
  NumberMap nodes = NumberMap::identity();
  NumberMap bars = NumberMap::identity();
  // With a value, load-kind records of a scheme above it are dropped.
  std::optional<std::int32_t> schemeLimit;
};

// Puts into `commit` the new content of every dependent file that changes
// (deleting a file left without records). A content already pending in
// `commit` for a file is taken as its source instead of the file on disk.
Status renumberDependentFiles(const JobFiles& job, ModelKind modelKind, const Renumbering& renumbering,
                              FileSetCommit& commit);

}  // namespace tarvo
