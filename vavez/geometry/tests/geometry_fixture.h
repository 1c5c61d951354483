#pragma once
// Small jobs for the geometry commands: written record by record, loaded as
// the editor loads them, with the selection tools wired as the program wires
// them and a script answering the questions.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/picture/view_math.h"
#include "jobfiles/builder/job_builder.h"
#include "jobfiles/scheme_kind_files.h"
#include "platform/core/file_system.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_folder.h"
#include "vavez/core/job_loading.h"
#include "vavez/core/model_writers.h"
#include "vavez/geometry/elements_menu.h"
#include "vavez/geometry/model_edit.h"
#include "vavez/selection/selection_tools.h"
#include "vavez/selection/tests/selection_fixture.h"

namespace tarvo::test {

// The selection fixture's window, script and projection, with jobs of any
// model kind.
class GeometryJob : public Selection {
 protected:
  // A job of the kind with a material and a section, the nodes and bars
  // given, tolerance 0.01 m and minimal length 0.1 m; `more` adds records.
  void load(ModelKind kind, const std::vector<Vec3>& nodes, const std::vector<std::pair<int, int>>& bars,
            const std::function<void(JobBuilder&)>& more = {}) {
    JobBuilder b(temp.path(), "GEO", kind);
    b.material();
    b.section("S", 10, 100);
    for (const Vec3& n : nodes) b.node(n.x, n.y, n.z);
    for (auto [i, j] : bars) b.bar(i, j);
    b.header().pickTolerance = 0.01f;
    b.header().minBarLength = 0.1f;
    b.header().fillFactor = 0.8f;
    SetViewDirection(b.header(), ViewDirectionKind::Projection, 2);
    if (more) more(b);
    ASSERT_TRUE(b.write());
    reload(b.job());
  }
  void reload(JobFiles job) {  // a copy: the state holding it is replaced
    openEditorState(state, job, ui);
    if (HasFatalFailure()) return;
    state->selectionServices.ApplySelectionTool = [this] {
      SelectionContext c{*state, window, ui};
      ApplySelectionTool(c);
    };
    project();
  }
  ModelStore& store() { return state->store; }
  const JobFiles& job() { return state->store.job; }
  Vec3 at(std::int32_t node) { return positionOf(store().node(node)); }
  double lengthOf(std::int32_t bar) {
    const TBarRec& b = store().BarTable()[static_cast<std::size_t>(bar - 1)];
    return norm(at(b.secondNode) - at(b.firstNodeNumber()));
  }
  std::vector<std::uint8_t> bytesOf(std::string_view extension) {
    if (!job().exists(extension)) return {};
    auto bytes = readWholeFile(job().path(extension));
    EXPECT_TRUE(bytes.isOk());
    return bytes ? *bytes : std::vector<std::uint8_t>{};
  }
  std::vector<std::uint8_t> barTableBytes() {
    std::vector<std::uint8_t> out;
    for (const TBarRec& b : store().BarTable()) {
      std::vector<std::uint8_t> rec(TBarRec::kSize);
      b.encode(rec.data());
      out.insert(out.end(), rec.begin(), rec.end());
    }
    return out;
  }

  EditJournal journal;
};

// Each coordinate of `got` within `tolerance` of `want`.
inline void expectNear(const Vec3& got, const Vec3& want, double tolerance = 1e-12) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// The setting of the menu item `name` that a menu preparation gives.
inline MenuItemSetting settingNamed(const std::vector<MenuItemSetting>& items, const char* name) {
  auto it = std::find_if(items.begin(), items.end(), [name](const MenuItemSetting& i) { return i.name == name; });
  EXPECT_NE(it, items.end()) << name;
  return it == items.end() ? MenuItemSetting{} : *it;
}

// A line load of `type` on the bar, from position a to b of its run.
inline void varyingLineLoad(JobBuilder& b, int scheme, int bar, int type, float a, float b2) {
  TLineLoadRec load;
  load.bar = bar;
  load.type = type;
  load.a = a;
  load.b = b2;
  b.load(kBarLineLoadFile, scheme, load);
}

}  // namespace tarvo::test
