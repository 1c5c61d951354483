#include "bench/editor_job.h"

#include <algorithm>
#include <cstdio>

#include "common/core/user_interface.h"
#include "common/picture/view_math.h"
#include "jobfiles/job_header.h"
#include "vavez/core/job_loading.h"

namespace tarvo::bench {

std::string editorJobBase(std::string argument) {
  if (argument.ends_with(".OGL")) argument.resize(argument.size() - 4);
  return argument;
}

bool loadEditorJob(EditorState& state, int width, int height) {
  auto header = readJobHeader(state.store.job.path("OGL"));
  if (!header) {
    std::fprintf(stderr, "%s\n", header.message().c_str());
    return false;
  }
  state.store.header = *header;
  ScriptedUserInterface ui;
  if (!LoadJobModel(state.store, ui)) {
    std::fprintf(stderr, "Zadanie zniszczone\n");
    return false;
  }
  TJobHeaderRec& h = state.store.header;
  if (std::all_of(h.viewMatrix.begin(), h.viewMatrix.end(), [](double v) { return v == 0; }))
    SetViewDirection(h, ViewDirectionKind::Axonometric, 3);
  if (h.fillFactor <= 0) h.fillFactor = 0.85f;
  state.view.area = {0, 0, width, height};
  return true;
}

void projectEditorJob(EditorState& s) {
  const ViewTables tables{s.store.NodeTable(), s.store.BarTable(), s.store.NodeVisible(), s.store.BarVisible()};
  ScriptedUserInterface ui;
  ComputeModelExtents(s.view, tables, s.store.header);
  ProjectModel(s.view, tables, s.store.header, {}, {});
  CentreView(s.view, tables, viewMatrixOf(s.store.header), {}, {}, ui, s.view.area.width / 2, s.view.area.height / 2,
             s.view.ViewCentre.u, s.view.ViewCentre.v);
}

}  // namespace tarvo::bench
