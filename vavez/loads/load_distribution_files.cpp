/*
 * Makes one scheme into several consecutive ones on disk. The line loads are split by group,
 * higher scheme numbers are raised in the other files, the scheme table receives its copies, and
 * the header follows. Each finished rewrite leaves an undo entry, so a failure at a later step can
 * put the earlier files back. The caller's header changes once everything is written.
 */
#include "vavez/loads/load_distribution_files.h"

#include <functional>

#include "jobfiles/bound_files.h"
#include "jobfiles/load_scheme_record.h"
#include "jobfiles/scheme_kind_files.h"
#include "jobfiles/scheme_table.h"

namespace tarvo {

namespace {

// The rewrites made so far, undone in reverse order when a later one fails.
class Rewrites {
 public:
  // The undo entry is added after success and holds its own copies of the file and the old
  // records. A failure undoes the earlier rewrites here, so callers just return the status.
  template <typename Rec>
  Status rewrite(const TypedFile<Rec>& file, const std::vector<Rec>& old, const std::vector<Rec>& fresh) {
    if (Status st = file.rewrite(fresh); !st) {
      undo();
      return st;
    }
    undo_.push_back([file, old] { (void)file.rewrite(old); });
    return Status::ok();
  }
  void undo() {
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
    undo_.clear();
  }

 private:
  std::vector<std::function<void()>> undo_;
};

// A file of the scheme-kind table with its records, read whole.
template <typename Rec>
struct ReadFile {
  // Null means the file was not read, and the write step then leaves it alone.
  const SchemeKindFile<Rec>* kind = nullptr;
  std::vector<Rec> records;
};

// The file's own records of scheme c give way to the editor's list. With c = 3 and three groups,
// scheme 2 stays, the list fills 3 to 5 and the old scheme 4 becomes 6.
std::vector<TLineLoadRec> distributedLineLoads(const std::vector<TLineLoadRec>& file, const DistributedScheme& d) {
  const std::int32_t c = d.scheme, raise = d.groups - 1;
  std::vector<TLineLoadRec> out;
  for (const TLineLoadRec& r : file)
    if (r.scheme < c) out.push_back(r);
  const auto& groups = *d.barGroups;
  const auto groupOf = [&](std::int32_t bar) {
    const std::int32_t g =
        bar >= 1 && static_cast<std::size_t>(bar) <= groups.size() ? groups[static_cast<std::size_t>(bar - 1)] : 0;
    // A number outside 1 to G, including 0 for no group, falls to group 1, which keeps the load in
    // scheme c.
    return g >= 1 && g <= d.groups ? g : 1;
  };
  // Scheme by scheme, each in the editor's list order: the solver reads
  // the file in ascending scheme order.
  for (std::int32_t g = 1; g <= d.groups; ++g)
    for (TLineLoadRec r : *d.barLoads) {
      if (r.bar <= 0 || groupOf(r.bar) != g) continue;
      r.scheme = c + g - 1;
      out.push_back(r);
    }
  for (TLineLoadRec r : file)
    if (r.scheme > c) {
      r.scheme += raise;
      out.push_back(r);
    }
  return out;
}

}  // namespace

Status writeLoadDistribution(const JobFiles& job, TJobHeaderRec& header, const DistributedScheme& d) {
  const std::int32_t c = d.scheme, raise = d.groups - 1;
  auto table = readSchemeTable(job, header);
  if (!table) return table.status();
  // Record c is indexed in every block further down, so a number outside the table must stop here,
  // before any write.
  if (c < 1 || static_cast<std::size_t>(c) > table->baseCount)
    return Status::invalid(job.path("WAR").string() + ": brak schematu " + std::to_string(c));
  std::vector<TLineLoadRec> lib;
  if (job.exists(files::kLIB.extension())) {
    auto read = job.readAll(files::kLIB);
    if (!read) return read.status();
    lib = std::move(*read);
  }
  // Every other file that numbers schemes, read before anything is written.
  std::tuple<ReadFile<TMovingForceRec>, ReadFile<TMovingForceRec>, ReadFile<TNodalForceRec>,
             ReadFile<TLineLoadRec>, ReadFile<TLineLoadRec>, ReadFile<TPressureLoadRec>,
             ReadFile<TNodeTemperatureRec>, ReadFile<TNodeTemperaturePairRec>, ReadFile<TTemperatureIncrementRec>,
             ReadFile<TTemperatureIncrementRec>, ReadFile<TShrinkageRec>, ReadFile<TShrinkageRec>,
             ReadFile<TTensioningRec>, ReadFile<TInitialDisplacementRec>, ReadFile<TSchemeSupportSwitchRec>,
             ReadFile<TSwitchedBarRec>, ReadFile<TSwitchedElementRec>, ReadFile<TSwitchedElementRec>>
      read;
  // Both tuples are walked by one index. This checks just their length; a mismatched record type
  // fails to compile at the assignment to into.kind.
  static_assert(std::tuple_size_v<decltype(read)> == std::tuple_size_v<decltype(kSchemeKindFiles)>);
  Status readStatus;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    const auto one = [&](const auto& kind, auto& into) {
      // The line-load file is skipped because its scheme c is split, not just renumbered. After
      // one failed read the remaining files are passed over.
      if (!readStatus || kind.extension == files::kLIB.extension()) return;
      const auto file = job.typed<typename std::decay_t<decltype(kind)>::Record>(kind.extension);
      if (!file.exists()) return;
      auto records = file.readAll();
      if (!records) {
        readStatus = records.status();
        return;
      }
      into.kind = &kind;
      into.records = std::move(*records);
    };
    (one(std::get<I>(kSchemeKindFiles), std::get<I>(read)), ...);
  }(std::make_index_sequence<std::tuple_size_v<decltype(read)>>{});
  if (!readStatus) return readStatus;

  Rewrites done;
  const std::vector<TLineLoadRec> distributed = distributedLineLoads(lib, d);
  if (!lib.empty() || !distributed.empty())
    if (Status st = done.rewrite(job.typed(files::kLIB), lib, distributed); !st) return st;
  Status writeStatus;
  std::apply(
      [&](auto&... file) {
        const auto one = [&](auto& f) {
          if (!writeStatus || !f.kind) return;
          auto fresh = f.records;
          // Records of scheme c keep their number, so its other loads stay with the first new
          // scheme. With c = 3 and three groups, 5 becomes 7.
          for (auto& r : fresh)
            if (r.*(f.kind->scheme) > c) r.*(f.kind->scheme) += raise;
          using Rec = typename std::decay_t<decltype(f.records)>::value_type;
          writeStatus = done.rewrite(job.typed<Rec>(f.kind->extension), f.records, fresh);
        };
        (one(file), ...);
      },
      read);
  if (!writeStatus) return writeStatus;

  // Record c, G times, in every block of the table.
  const std::vector<TLoadSchemeRec> oldWar = table->records();
  for (auto& block : table->blocks) {
    TLoadSchemeRec member = block[static_cast<std::size_t>(c - 1)];
    member.group = c;
    member.attribute = static_cast<std::uint8_t>(SchemeAttribute::Variable);
    block[static_cast<std::size_t>(c - 1)] = member;
    // With c = 2 and three groups, the record at index 1 is followed by copies at 2 and 3. One
    // group inserts nothing, yet the record still becomes a variable member.
    block.insert(block.begin() + c, static_cast<std::size_t>(raise), member);
  }
  table->baseCount += static_cast<std::size_t>(raise);
  if (Status st = done.rewrite(job.typed(files::kWAR), oldWar, table->records()); !st) return st;
  TJobHeaderRec changed = header;
  changed.schemeCount += raise;
  // The header is written outside Rewrites, so a failure here has to call undo itself.
  if (Status st = writeJobHeader(job.path("OGL"), changed); !st) {
    done.undo();
    return st;
  }
  header = changed;
  return Status::ok();
}

}  // namespace tarvo
