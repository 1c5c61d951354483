// The spring and foundation families of the element phase.

#include <string>

#include "jobfiles/property_records.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/support_records.h"
#include "kalkor/engine/model/calc_model_builder.h"
#include "kalkor/engine/elements/element_phase.h"

namespace tarvo {

namespace {

// Spans the equations of all the element's nodes: nodes covering 7..9 and 13..15 give 7..15, and
// the gap counts towards the band.
EquationRange foundationRange(const TFoundationElementRec& r) {
  EquationRange range;
  // The count comes from a record, so it is capped at the size of the equations array before
  // indexing.
  const std::size_t nodes = std::min<std::size_t>(r.nodeCount, TFoundationElementRec::kMaxNodes);
  for (std::size_t n = 0; n < nodes; ++n) {
    const EquationRange node = equationRange(r.equations[n]);
    if (node.empty()) continue;
    range.lowest = std::min(range.lowest, node.lowest);
    range.highest = std::max(range.highest, node.highest);
  }
  return range;
}

}  // namespace

// Support springs go into the store first and subsoil springs after them, with one equation range
// pushed per record in the same order. The ranges and the layout are only appended to here, so
// BuildElementMatrices has to reset both before each pass.
Status BuildSupportSpringRecords(RunState& s) {
  auto model = EnsureCalcModel(s);
  if (!model) return model.status();
  SolveInputs& out = s.solve;
  // The phase runs again after corrections; without this the springs of the previous pass would
  // stay and be counted twice.
  if (Status st = out.springs.clear(); !st) return st;

  // The elastic count only decides whether there is anything to build; the table read covers all
  // supports.
  if (s.header.elasticSupportCount > 0) {
    auto supports = s.job.readFirst(files::kPOD, s.header.supportCount);
    if (!supports) return supports.status();
    auto types = s.job.readAll(files::kTYP);
    if (!types) return types.status();
    for (const TSupportSpringRec& r : BuildSupportSprings(**model, *supports, *types)) {
      if (Status st = s.countProgress(SolverOperation::ElementMatrices); !st) return st;
      out.ElementEquationRange.push_back(equationRange(r.equations));
      out.layout.supportSpringNodes.push_back(r.node);
      if (Status st = out.springs.append(r); !st) return st;
    }
  }

  // Zeroed before the file test, so a job without .WGR ends with no layered springs whatever the
  // header held.
  s.header.layeredSpringCount = 0;
  if (s.job.exists("WGR")) {
    auto springs = s.job.readAll(files::kWGR);
    if (!springs) return springs.status();
    for (const TSupportSpringRec& r : BuildSubsoilSprings(**model, *springs)) {
      if (Status st = s.countProgress(SolverOperation::ElementMatrices); !st) return st;
      // The empty range only keeps the spring's place, so the ranges of the foundation elements
      // that follow stay in step with their records.
      out.ElementEquationRange.push_back({});
      if (Status st = out.springs.append(r); !st) return st;
    }
    out.layout.subsoilSprings = springs->size();
    s.header.layeredSpringCount = static_cast<std::int32_t>(springs->size());
  }
  return Status::ok();
}

Status BuildFoundationElementRecords(RunState& s, HalfBand& band) {
  auto model = EnsureCalcModel(s);
  if (!model) return model.status();
  SolveInputs& out = s.solve;
  // A negative header count is taken as zero. It matters only for supplied records; in the Winkler
  // branch the number of records follows from the tables read.
  const auto counted = static_cast<std::size_t>(std::max(s.header.subsoilElementCount, 0));
  std::vector<TFoundationElementRec> records;

  if (s.header.subsoilKind == kWinklerSubsoilKind) {
    auto sections = s.job.readFirst(files::kPRZ, s.header.sectionCount);
    if (!sections) return sections.status();
    auto elements = s.job.readAll(files::kEGR);
    if (!elements) return elements.status();
    auto types = s.job.readAll(files::kTGR);
    if (!types) return types.status();
    records = BuildFoundationElements(**model, s.header.subsoilKind, *sections, *elements, *types);
  } else if (counted > 0) {
    // No program of the suite builds these; the records the header counts
    // are supplied in "MacWin.$$$" beside the job before the run, copied
    // into the run's own scratch file and kept there through rebuilds. The
    // supplied file is not the run's and stays.
    auto supplied = out.foundations.count() >= counted
                        ? out.foundations.readAll()
                        : TypedFile<TFoundationElementRec>(s.job.folderOrCurrent() / out.foundations.path().filename())
                              .readAll();
    if (!supplied) return supplied.status();
    // Too few records stop the run, so the resize below can only shorten: with 5 supplied and 3
    // counted, the first 3 are kept.
    if (supplied->size() < counted)
      return Status::damaged(out.foundations.path().filename().string() + ": " + std::to_string(supplied->size()) +
                           " rekordów elementów podłoża, potrzeba " + std::to_string(counted));
    records = std::move(*supplied);
    records.resize(counted);
  }

  // Clearing must wait until the records are in memory, since on a rebuild they may have been read
  // from this very store.
  if (Status st = out.foundations.clear(); !st) return st;
  for (const TFoundationElementRec& r : records) {
    if (Status st = s.countProgress(SolverOperation::ElementMatrices); !st) return st;
    const EquationRange range = foundationRange(r);
    out.ElementEquationRange.push_back(range);
    band.add(range);
    if (Status st = out.foundations.append(r); !st) return st;
  }
  out.layout.foundationElements = records.size();
  return Status::ok();
}

}  // namespace tarvo
