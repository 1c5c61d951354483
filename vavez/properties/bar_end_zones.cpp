// Bar end zones: the zone dialog's outcome and its placement through the
// hinge pick, the lookup that stores each zone once, and "Zastąp", which
// turns beam hinges into zones of very low bending stiffness.

#include "jobfiles/bound_files.h"
#include "jobfiles/record_tables.h"
#include "platform/core/record_bytes.h"
#include "vavez/properties/hinge_common.h"
#include "vavez/properties/hinge_tables.h"

namespace tarvo {

using namespace hinges;

namespace {

bool sameZone(const TBarEndRec& a, const TBarEndRec& b) {
  return a.length == b.length && a.multiplierY == b.multiplierY && a.multiplierZ == b.multiplierZ;
}

Result<std::vector<TBarEndRec>> readZones(const ModelStore& store) {
  if (!store.job.exists("KON")) return std::vector<TBarEndRec>{};
  return store.job.readAll(files::kKON);
}

constexpr const char* kTooManyZones = "Najwyżej 155 końców belek";

}  // namespace

void DefineBarEnds(HingeContext& c) {
  EditorState& s = c.state;
  s.display.PokazKonce = true;
  c.window.showEndZoneChecks();
  c.window.redraw();
  c.window.EnableMainButtons(false, true);
  const auto zone = c.window.EditBarEnd({s.store.header.kind(), s.data.BarEndTemplate, formatOf(c)});
  if (!zone) return c.window.EnableMainButtons(true, true);
  s.data.BarEndTemplate = *zone;
  if (!StoreBarEndRecord(c)) return c.window.EnableMainButtons(true, true);
  s.data.BarEndMode = true;
  StartHingePick(c);
}

bool StoreBarEndRecord(HingeContext& c) {
  EditorState& s = c.state;
  s.data.CurrentHingeType = 0;
  auto zones = readZones(s.store);
  if (!zones) {
    showError(c.ui, zones.status().message());
    return false;
  }
  const int number =
      storeOnce(c, "KON", std::move(*zones), s.data.BarEndTemplate, sameZone, kMaxBarEndRecords, kTooManyZones);
  if (number == 0) return false;
  s.data.CurrentHingeType = kZoneCodeBase + number;
  return true;
}

void ReplaceBeamHingesWithElastic(HingeContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  if (!store.job.exists("TYG")) return;
  if (!askQuestion(c.ui, "Zastąpić zwykłe przeguby belkowe", "przegubami sprężystymi?")) return;
  auto types = store.job.readAll(files::kTYG);
  if (!types) return showError(c.ui, types.status().message());
  auto zones = readZones(store);
  if (!zones) return showError(c.ui, zones.status().message());
  const TJobHeaderRec header = store.header;
  const std::vector<TBarRec> bars(store.BarTable().begin(), store.BarTable().end());
  const ElasticReplacement done = replaceHingesWithZones(store.editableBars(), *types, *zones);
  if (done.tooManyZones) return showWarning(c.ui, kTooManyZones, "Nie zastąpiono przegubów");
  if (done.replaced > 0 || !done.hingesLeft) {
    store.setModelChanged();
    // The zones, the bars that name them and the end of the types go as
    // one set: the bars on disk never name a zone or type that is missing.
    FileSetCommit set;
    if (done.replaced > 0) {
      set.replace(store.job.path("KON"), encodeRecords(*zones));
      stageBars(store, set);
    }
    if (!done.hingesLeft) set.remove(store.job.path("TYG"));
    if (!commitWithHeader(c, set, header, bars)) return;
    if (!done.hingesLeft) c.window.setHingesButtonPurple(false);
  }
  if (done.hingesLeft) showInformation(c.ui, "Zostały przebuby inne", "niż belkowe");
  c.window.redraw();
}

}  // namespace tarvo
