// The files of the sections: <job>.PRZ, the header that counts it, the bars
// that refer to it and the section files <job>.NNN, changed so that the bars,
// the records and the files never disagree on disk.

#include <algorithm>
#include <cmath>

#include "common/core/number_format.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/section_file.h"
#include "platform/core/file_system.h"
#include "platform/core/record_bytes.h"
#include "platform/core/record_file.h"
#include "vavez/core/model_writers.h"
#include "vavez/properties/sections.h"

namespace tarvo {

namespace {

// The bars, their auxiliary points and the header, to put back when a write
// fails.
struct SectionSnapshot {
  std::vector<TBarRec> bars;
  std::vector<TDirectionPointRec> directions, tapers;
  TJobHeaderRec header;

  explicit SectionSnapshot(const ModelStore& store)
      : bars(store.BarTable()), directions(store.DirectionPoints()), tapers(store.TaperPoints()),
        header(store.header) {}
  void restore(ModelStore& store) const {
    std::copy(bars.begin(), bars.end(), store.editableBars().begin());
    store.setDirectionPoints(directions);
    store.setTaperPoints(tapers);
    store.header = header;
  }
};

// The files a section change rewrites, as they were, to be written back
// when the set is replaced only in part (a rename refused half way).
class FilesBefore {
 public:
  explicit FilesBefore(const ModelStore& store) {
    for (const char* extension : {"PRZ", "BEL", "KIE", "KIZ", "OGL"}) {
      const std::filesystem::path path = store.job.path(extension);
      auto bytes = readWholeFile(path);
      files_.push_back({path, bytes ? std::optional(std::move(*bytes)) : std::nullopt});
    }
  }
  void restore() const {
    FileSetCommit commit;
    for (const auto& [path, bytes] : files_) {
      if (bytes)
        commit.replaceKeepingEmpty(path, *bytes);
      else if (fileSystem().isFile(path))
        commit.remove(path);
    }
    (void)commit.commit();
  }

 private:
  std::vector<std::pair<std::filesystem::path, std::optional<std::vector<std::uint8_t>>>> files_;
};

// Runs `change` on the tables and commits <job>.PRZ (when `records` is
// given; empty deletes it), the bar file (when the job has bars) and the
// header as one set; a failed write puts the tables and the files back.
Status changeSections(ModelStore& store, const std::function<void(FileSetCommit&)>& change,
                      const std::vector<TSectionRec>* records) {
  const SectionSnapshot before(store);
  const FilesBefore files(store);
  FileSetCommit commit;
  change(commit);
  if (records) commit.replace(store.job.path(files::kPRZ.extension()), encodeRecords(*records));
  if (!store.BarTable().empty()) stageBarFile(store, commit);
  stageJobHeader(store, commit);
  Status written = commit.commit();
  if (!written) {
    before.restore(store);
    files.restore();
  }
  return written;
}

std::filesystem::path sectionFile(const ModelStore& store, int number) {
  return MakeSectionFileName(store.job.base(), number);
}

// Renames of section files done one by one, each undone in reverse order
// when a later step fails.
class FileMoves {
 public:
  Status move(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (Status s = fileSystem().rename(from, to); !s) return s;
    done_.push_back({from, to});
    return Status::ok();
  }
  void undo() {
    for (auto it = done_.rbegin(); it != done_.rend(); ++it) (void)fileSystem().rename(it->second, it->first);
    done_.clear();
  }

 private:
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> done_;
};

}  // namespace

Result<std::vector<TSectionRec>> readSections(const ModelStore& store) {
  return store.job.readFirstRequired(files::kPRZ, store.header.sectionCount);
}

Status StoreSectionRecord(ModelStore& store, std::int32_t& number, const TSectionRec& record) {
  auto records = readSections(store);
  if (!records) return records.status();
  const bool append = static_cast<std::size_t>(std::max(number, 0)) > records->size() || number < 1;
  if (append && records->size() >= static_cast<std::size_t>(kMaxSections))
    return Status::invalid("Najwyżej 255 przekrojów");
  if (append)
    records->push_back(record);
  else
    (*records)[static_cast<std::size_t>(number - 1)] = record;
  const auto count = static_cast<std::int32_t>(records->size());
  // Only the header changes here: the bars keep their numbers.
  const TJobHeaderRec before = store.header;
  store.setModelChanged();
  store.header.sectionCount = count;
  FileSetCommit commit;
  commit.replace(store.job.path(files::kPRZ.extension()), encodeRecords(*records));
  stageJobHeader(store, commit);
  Status written = commit.commit();
  if (!written) {
    store.header = before;
    return written;
  }
  if (append) number = count;
  return Status::ok();
}

Status assignFirstSection(ModelStore& store) {
  return changeSections(
      store,
      [&store](FileSetCommit&) {
        store.setModelChanged();
        const bool axes = store.header.kind() > ModelKind::SpaceTruss;
        for (TBarRec& b : store.editableBars()) {
          b.section = 1;
          if (!axes || b.taperPoint != 0 || b.axisCode != 0) continue;
          const TNodeRec& p = store.node(b.firstNodeNumber());
          const TNodeRec& q = store.node(b.secondNode);
          const bool vertical = std::fabs(p.x - q.x) < 0.01 && std::fabs(p.y - q.y) < 0.01;
          b.axisCode = vertical ? 1 : 3;
        }
      },
      nullptr);
}

Status assignSectionToBars(ModelStore& store, int number, const std::vector<std::int32_t>& bars,
                           const std::optional<Vec3>& taperPoint) {
  return changeSections(
      store,
      [&](FileSetCommit&) {
        store.setModelChanged();
        std::int32_t taper = 0;
        if (taperPoint) {
          auto points = store.TaperPoints();
          points.push_back({taperPoint->x, taperPoint->y, taperPoint->z});
          taper = static_cast<std::int32_t>(points.size());
          store.setTaperPoints(std::move(points));
        }
        auto table = store.editableBars();
        for (std::int32_t b : bars) {
          if (b < 1 || static_cast<std::size_t>(b) > table.size()) continue;
          table[static_cast<std::size_t>(b - 1)].section = static_cast<std::uint8_t>(number);
          table[static_cast<std::size_t>(b - 1)].taperPoint = taper;
        }
      },
      nullptr);
}

Status replaceSectionOfBars(ModelStore& store, int from, int to) {
  return changeSections(
      store,
      [&](FileSetCommit&) {
        store.setModelChanged();
        for (TBarRec& b : store.editableBars()) {
          if (b.section == from) b.section = static_cast<std::uint8_t>(to), b.taperPoint = 0;
          if (b.secondSection == from) b.secondSection = static_cast<std::uint8_t>(to);
        }
      },
      nullptr);
}

Status compactSections(ModelStore& store) {
  const int count = store.header.sectionCount;
  auto records = readSections(store);
  if (!records) return records.status();
  // renumbered[k] is the new number of section k, 0 when no bar uses it.
  std::vector<int> renumbered(static_cast<std::size_t>(count) + 1, 0);
  const auto inRange = [count](int k) { return k >= 1 && k <= count; };
  for (const TBarRec& b : store.BarTable()) {
    if (inRange(b.section)) renumbered[b.section] = 1;
    if (inRange(b.secondSection)) renumbered[b.secondSection] = 1;
  }
  std::vector<TSectionRec> kept;
  for (int k = 1, removed = 0; k <= count; ++k) {
    int& n = renumbered[static_cast<std::size_t>(k)];
    if (n == 0) {
      ++removed;
      continue;
    }
    n = k - removed;
    kept.push_back((*records)[static_cast<std::size_t>(k - 1)]);
  }

  // The files of dropped sections are first set aside under temporary names,
  // so every target below is free and a failure can bring them back.
  FileMoves moves;
  std::vector<std::filesystem::path> setAside;
  const auto fail = [&moves](const Status& s) {
    moves.undo();
    return s;
  };
  for (int k = 1; k <= count; ++k) {
    const std::filesystem::path file = sectionFile(store, k);
    if (renumbered[static_cast<std::size_t>(k)] != 0 || !fileSystem().isFile(file)) continue;
    const std::filesystem::path aside = temporaryPathFor(file);
    if (Status s = moves.move(file, aside); !s) return fail(s);
    setAside.push_back(aside);
  }
  for (int k = 1; k <= count; ++k) {
    const int n = renumbered[static_cast<std::size_t>(k)];
    if (n == 0 || n == k || !(*records)[static_cast<std::size_t>(k - 1)].hasOutline) continue;
    const std::filesystem::path file = sectionFile(store, k);
    if (!fileSystem().isFile(file)) continue;
    if (Status s = moves.move(file, sectionFile(store, n)); !s) return fail(s);
  }
  const Status written = changeSections(
      store,
      [&](FileSetCommit&) {
        for (TBarRec& b : store.editableBars()) {
          if (inRange(b.section)) b.section = static_cast<std::uint8_t>(renumbered[b.section]);
          if (inRange(b.secondSection)) b.secondSection = static_cast<std::uint8_t>(renumbered[b.secondSection]);
        }
        store.header.sectionCount = static_cast<std::int32_t>(kept.size());
        store.setModelChanged();
      },
      &kept);
  if (!written) return fail(written);
  // A file set aside that cannot be deleted is only litter beside the job.
  for (const std::filesystem::path& aside : setAside) (void)fileSystem().remove(aside);
  return Status::ok();
}

Status deleteAllSections(ModelStore& store) {
  const int count = store.header.sectionCount;
  const bool directions = store.header.kind() < ModelKind::SpaceFrame;
  std::vector<TSectionRec> none;
  return changeSections(
      store,
      [&](FileSetCommit& commit) {
        for (TBarRec& b : store.editableBars()) {
          b.section = b.secondSection = 0;
          b.taperPoint = 0;
          b.designLengthOrLimit = 0;
          b.memberFirstBar = b.memberLastBar = 0;
          if (directions) b.directionPoint = 0;
        }
        for (int k = 1; k <= count; ++k)
          if (fileSystem().isFile(sectionFile(store, k))) commit.remove(sectionFile(store, k));
        if (directions) {
          store.setDirectionPoints({});
          if (store.job.exists("KIE")) commit.remove(store.job.path("KIE"));
        }
        store.header.sectionCount = 0;
        store.setModelChanged();
      },
      &none);
}

Status WriteSectionFileName(const std::filesystem::path& file, const std::string& name) {
  const TypedFile<TSectionFileRec> records(file);
  auto all = records.readAll();
  if (!all) return all.status();
  if (all->empty()) return Status::damaged("Plik " + file.filename().string() + " jest pusty");
  (*all)[0].Props.Name = cutToCharacters(name, 20);
  return records.rewrite(*all);
}

}  // namespace tarvo
