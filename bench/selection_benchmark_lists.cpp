// The input-data lists part of selection_benchmark: the lists of the model
// editor over a whole model. The job is loaded as the editor opens it, its first scheme
// made current (the scheme's tables read from its files as the load layers
// read them), and every list kind the job has data for built over all of
// it (every node, every bar, every section, every supported node, the
// support types, the scheme's nodal forces and line loads, the line-load
// types, the sums of all schemes, the summary), then written as a text file
// and turned into clipboard text. Prints lines and milliseconds per list
// and the total; then the node list is printed into a PDF file.

#include <chrono>
#include <cstdio>
#include <numeric>
#include <set>
#include <string>

#include "common/core/list_text.h"
#include "common/core/user_interface.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/job_header.h"
#include "platform/core/file_system.h"
#include "vavez/core/job_loading.h"
#include "vavez/core/model_store.h"
#include "vavez/core/text_model_files.h"
#include "vavez/lists/list_build.h"
#include "vavez/lists/list_reading.h"
#include "vavez/window/job/list_printing.h"

namespace {

using namespace tarvo;
using Timer = std::chrono::steady_clock;

double msSince(Timer::time_point start) {
  return std::chrono::duration<double, std::milli>(Timer::now() - start).count();
}

std::string same(std::string_view term, std::string_view suffix) { return std::string(term) + std::string(suffix); }

// Stands in for the loads subsystem's summing: the scheme's nodal forces.
std::array<double, 6> nodalForceSums(const SchemeState& s) {
  std::array<double, 6> sums{};
  for (const TNodalForceRec& f : s.SchemeNodalForces) {
    const float v[] = {f.px, f.py, f.pz, f.mx, f.my, f.mz};
    for (int c = 0; c < 6; ++c) sums[static_cast<std::size_t>(c)] += v[c];
  }
  return sums;
}

std::vector<std::int32_t> oneTo(std::size_t n) {
  std::vector<std::int32_t> out(n);
  std::iota(out.begin(), out.end(), 1);
  return out;
}

}  // namespace

int benchmarkListPrint(const std::string& jobBase, const ListTable& table, const std::string& dateLine);

int benchmarkLists(const std::string& jobBase) {
  const JobFiles job{std::filesystem::path(jobBase)};
  auto header = readJobHeader(job.path("OGL"));
  if (!header) {
    std::fprintf(stderr, "%s\n", header.status().message().c_str());
    return 1;
  }
  EditorState state(job);
  ModelStore& store = state.store;
  store.header = *header;
  ScriptedUserInterface ui;
  (void)LoadJobModel(store, ui);
  if (store.header.schemeCount > 0 && job.exists(files::kWAR.extension())) {
    auto first = job.readFirst(files::kWAR, 1);
    if (!first) {
      std::fprintf(stderr, "%s\n", first.status().message().c_str());
      return 1;
    }
    state.data.CurrentScheme = 1;
    if (!first->empty()) state.scheme.CurrentSchemeRecord = first->front();
  }
  if (Status s = readListTables(state); !s) {
    std::fprintf(stderr, "%s\n", s.message().c_str());
    return 1;
  }
  SchemeState& scheme = state.scheme;
  store.header.listDecimals = 2;
  std::printf("model: %zu nodes, %zu bars, scheme 1 of %d\n", store.NodeTable().size(), store.BarTable().size(),
              store.header.schemeCount);

  const auto allNodes = oneTo(store.NodeTable().size());
  const auto allBars = oneTo(store.BarTable().size());
  std::vector<std::int32_t> supported, forced, loadedBars;
  if (job.exists("POD")) {
    // Held here: a range over the result's inside would outlive it.
    const auto supports = job.readAll(files::kPOD);
    if (!supports) {
      std::fprintf(stderr, "%s\n", supports.status().message().c_str());
      return 1;
    }
    for (const TSupportRec& s : *supports) supported.push_back(s.node);
  }
  {
    std::set<std::int32_t> seen;
    for (const auto& f : scheme.SchemeNodalForces)
      if (seen.insert(f.node).second) forced.push_back(f.node);
    seen.clear();
    for (const auto& l : scheme.SchemeBeamLineLoads)
      if (seen.insert(l.bar).second) loadedBars.push_back(l.bar);
  }
  const std::vector<std::int32_t> none;
  struct Item {
    const char* name;
    ListKind kind;
    const std::vector<std::int32_t>* picked;
  };
  const Item items[] = {
      {"węzły", ListKind::Nodes, &allNodes},
      {"elementy", ListKind::Bars, &allBars},
      {"przekroje", ListKind::Sections, &none},
      {"podpory", ListKind::Supports, &supported},
      {"typy podpór", ListKind::SupportTypes, &none},
      {"siły skupione", ListKind::NodalForces, &forced},
      {"typy obc. liniowych", ListKind::LineLoadTypes, &none},
      {"obc. liniowe", ListKind::LineLoads, &loadedBars},
      {"sumy schematów", ListKind::SchemeSums, &none},
      {"raport", ListKind::Report, &none},
  };
  const FixedPitchMeasurer measurer;
  const auto scratch = std::filesystem::temp_directory_path() / "tarvo-lista.TXT";
  std::printf("%-22s %8s %10s %10s %10s\n", "lista", "wiersze", "budowa ms", "plik ms", "schowek ms");
  const auto total = Timer::now();
  ListTable nodeTable;
  for (const Item& item : items) {
    ListInput in{store,    *item.picked, scheme, state.loads, state.boundary,
                 measurer, [&scheme](std::int32_t) { return nodalForceSums(scheme); }, {}};
    auto start = Timer::now();
    auto list = BuildList(item.kind, in);
    const double build = msSince(start);
    if (!list) {
      std::fprintf(stderr, "%s: %s\n", item.name, list.status().message().c_str());
      return 1;
    }
    start = Timer::now();
    ListFileContent content;
    content.modelKind = store.header.kind();
    content.dateLine = BuildDateLine(localDateTime(), job.name(), store.header.kind(), same);
    content.jobTitle = store.header.title;
    content.titleLine = item.kind != ListKind::Report;
    content.titles = list->titles;
    content.widths = list->widths;
    content.lines = list->lines;
    if (Status s = writeTextFile(scratch, listFileText(content, same)); !s) {
      std::fprintf(stderr, "%s\n", s.message().c_str());
      return 1;
    }
    const double file = msSince(start);
    start = Timer::now();
    std::vector<std::string> titles;
    for (const auto& s : list->sections) titles.push_back(s.title);
    const std::string clip = listClipboardText(item.name, titles, list->lines, same);
    const double clipboard = msSince(start);
    std::printf("%-22s %8zu %10.1f %10.1f %10.1f\n", item.name, list->lines.size(), build, file, clipboard);
    if (clip.empty()) return 1;
    if (item.kind == ListKind::Nodes)
      nodeTable = {"Lista węzłów", std::vector<std::string>(list->titles.begin(), list->titles.end()),
                   std::vector<int>(list->widths.begin(), list->widths.end()), list->lines};
  }
  std::printf("razem: %.0f ms\n", msSince(total));
  (void)fileSystem().remove(scratch);
  return benchmarkListPrint(jobBase, nodeTable, BuildDateLine(localDateTime(), job.name(), store.header.kind(), same));
}
