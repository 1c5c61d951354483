#pragma once
// The steps of CheckModelForCalculation, for its two parts: the bar table
// (model_check_bars.cpp) and the job files that refer to nodes, bars,
// elements and schemes (model_check_files.cpp). Not for other callers.

#include <cstdint>
#include <vector>

#include "common/core/user_interface.h"
#include "jobfiles/support_records.h"
#include "platform/core/status.h"
#include "vavez/core/model_check_outcome.h"
#include "vavez/core/model_store.h"

namespace tarvo::model_check {

// The numbers a reference may take: 1..count.
struct ModelCounts {
  std::int32_t nodes = 0;  // header count, at most the nodes in the table
  std::int32_t bars = 0;   // the bar table, which is what gets written
  std::int32_t planeElements = 0;
};
ModelCounts modelCounts(const ModelStore& store);

inline bool inRange(std::int32_t number, std::int32_t count) { return number >= 1 && number <= count; }

// Steps on the bar table.
std::uint8_t fillMissingMaterials(ModelStore& store);  // 8 or 0
std::uint8_t fillMissingSections(ModelStore& store);   // 9 or 0
// Active bars with a node out of range, equal end nodes or no length.
std::vector<std::int32_t> findDegenerateBars(const ModelStore& store);
Status warnTimberDesignLengths(const ModelStore& store, UserInterface& ui);
// 3, 4 or 0.
Result<std::uint8_t> checkSectionConstants(const ModelStore& store);
std::vector<std::int32_t> findBarsWithoutLocalSystem(const ModelStore& store);
void repairLocalSystems(ModelStore& store);
// Short bars into the outcome (marked bars and the shortest length); the
// last hinge of a node whose bar ends are all hinged is removed.
Status checkHingesAndLengths(ModelStore& store, ModelCheckOutcome& outcome);
// Active bars whose two nodes hold nothing else: no other bar end, support,
// removed freedom, node link, and the bar not on subsoil.
Result<std::vector<std::int32_t>> findLoneBars(const ModelStore& store, const std::vector<TSupportRec>& supports,
                                               const std::vector<TSubsoilElementRec>& subsoilElements);

// Steps on the files.
struct SupportCheck {
  std::vector<TSupportRec> supports;  // the records kept, or none when the step did not run
  bool faulty = false;                // a turned support without a direction
};
Result<SupportCheck> checkSupports(ModelStore& store, UserInterface& ui, ModelCheckOutcome& outcome);
Status checkSubsoilElements(ModelStore& store, UserInterface& ui, ModelCheckOutcome& outcome);
Status checkLoadFiles(ModelStore& store, UserInterface& ui, const std::vector<TSupportRec>& supports);

}  // namespace tarvo::model_check
