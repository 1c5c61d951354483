#pragma once
// The files whose records carry a load-scheme number, as one table: the
// extension, the record type, the member holding the scheme number, the
// member holding the node, bar or element number and the scheme's LoadKind
// flag of the file. Operations over every such file (dropping and
// renumbering schemes) run one loop over this table.

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "jobfiles/load_records.h"
#include "jobfiles/load_scheme_record.h"
#include "jobfiles/switched_records.h"
#include "platform/core/status.h"

namespace tarvo {

template <typename Rec>
struct SchemeKindFile {
  using Record = Rec;
  std::string_view extension;
  std::int32_t Rec::*scheme;  // the 1-based scheme number
  // The node, bar or element number; a record whose number is not positive
  // is a deleted entry of an in-memory list. Null when the record has none.
  std::int32_t Rec::*item;
  std::optional<LoadKind> flag;  // set in the scheme record when the file holds the scheme's records
  // Where the number that marks a live record is not `item` (a plate edge
  // load is keyed by its first edge node; its first word is not the
  // editor's).
  std::int32_t (*liveKey)(const Rec&) = nullptr;

  bool hasKey() const { return liveKey != nullptr || item != nullptr; }
  // A record of an in-memory list that was deleted.
  bool deleted(const Rec& r) const { return (liveKey ? liveKey(r) : r.*item) <= 0; }
};

// Load-kind files, ordered by scheme (the solver reads them sequentially).
inline constexpr SchemeKindFile<TMovingForceRec> kMovingForceFile{"SRU", &TMovingForceRec::scheme, nullptr,
                                                                  LoadKind::MovingForces};
// Forces placed from a file: the scheme's byte 210 tells of them, set by the
// loads editor, not by the saver.
inline constexpr SchemeKindFile<TMovingForceRec> kFileForceFile{"SPR", &TMovingForceRec::scheme, nullptr,
                                                                std::nullopt};
inline constexpr SchemeKindFile<TNodalForceRec> kNodalForceFile{"SKU", &TNodalForceRec::scheme,
                                                                &TNodalForceRec::node, LoadKind::NodalForces};
inline constexpr SchemeKindFile<TLineLoadRec> kBarLineLoadFile{"LIB", &TLineLoadRec::scheme, &TLineLoadRec::bar,
                                                               LoadKind::BarLineLoads};
inline constexpr SchemeKindFile<TLineLoadRec> kPlateLineLoadFile{
    "LIP", &TLineLoadRec::scheme, nullptr, LoadKind::PlateLineLoads,
    [](const TLineLoadRec& r) { return r.edge[0]; }};
inline constexpr SchemeKindFile<TPressureLoadRec> kPressureLoadFile{
    "CIS", &TPressureLoadRec::scheme, &TPressureLoadRec::element, LoadKind::PressureLoads};
inline constexpr SchemeKindFile<TNodeTemperatureRec> kNodeTemperatureFile{
    "TEW", &TNodeTemperatureRec::scheme, &TNodeTemperatureRec::node, LoadKind::NodeTemperatures};
// Model kind 10 keeps its node temperatures here instead of .TEW.
inline constexpr SchemeKindFile<TNodeTemperaturePairRec> kNodeTemperaturePairFile{
    "TEO", &TNodeTemperaturePairRec::scheme, &TNodeTemperaturePairRec::node, LoadKind::NodeTemperatures};
inline constexpr SchemeKindFile<TTemperatureIncrementRec> kBarTemperatureFile{
    "TEB", &TTemperatureIncrementRec::scheme, &TTemperatureIncrementRec::bar, LoadKind::BarTemperatureIncrements};
inline constexpr SchemeKindFile<TTemperatureIncrementRec> kPlateTemperatureFile{
    "TEP", &TTemperatureIncrementRec::scheme, &TTemperatureIncrementRec::bar,
    LoadKind::PlateTemperatureIncrements};
inline constexpr SchemeKindFile<TShrinkageRec> kBarShrinkageFile{"SKB", &TShrinkageRec::scheme, &TShrinkageRec::bar,
                                                                 LoadKind::BarShrinkage};
inline constexpr SchemeKindFile<TShrinkageRec> kPlateShrinkageFile{"SKP", &TShrinkageRec::scheme,
                                                                   &TShrinkageRec::bar, LoadKind::PlateShrinkage};
inline constexpr SchemeKindFile<TTensioningRec> kTensioningFile{"MON", &TTensioningRec::scheme, &TTensioningRec::bar,
                                                                LoadKind::Tensioning};
inline constexpr SchemeKindFile<TInitialDisplacementRec> kInitialDisplacementFile{
    "PRW", &TInitialDisplacementRec::scheme, &TInitialDisplacementRec::node, LoadKind::InitialDisplacements};

// Variable structure: what is switched off in a scheme.
inline constexpr SchemeKindFile<TSchemeSupportSwitchRec> kSupportSwitchFile{
    "ZMP", &TSchemeSupportSwitchRec::scheme, &TSchemeSupportSwitchRec::node, std::nullopt};
inline constexpr SchemeKindFile<TSwitchedBarRec> kSwitchedBarFile{"ZMB", &TSwitchedBarRec::scheme,
                                                                  &TSwitchedBarRec::bar, std::nullopt};
inline constexpr SchemeKindFile<TSwitchedElementRec> kSwitchedElementFile{
    "ZME", &TSwitchedElementRec::scheme, &TSwitchedElementRec::element, std::nullopt};
inline constexpr SchemeKindFile<TSwitchedElementRec> kSwitchedSubsoilFile{
    "ZMG", &TSwitchedElementRec::scheme, &TSwitchedElementRec::element, std::nullopt};

// Every model file that carries scheme numbers. .ZMC is left out: it is the
// calculation model's copy of .ZMB, written anew before every calculation.
inline constexpr auto kSchemeKindFiles =
    std::tuple{kMovingForceFile,     kFileForceFile,        kNodalForceFile,          kBarLineLoadFile,
               kPlateLineLoadFile,   kPressureLoadFile,     kNodeTemperatureFile,     kNodeTemperaturePairFile,
               kBarTemperatureFile,  kPlateTemperatureFile, kBarShrinkageFile,        kPlateShrinkageFile,
               kTensioningFile,      kInitialDisplacementFile, kSupportSwitchFile,    kSwitchedBarFile,
               kSwitchedElementFile, kSwitchedSubsoilFile};

// Calls f(kind) for every entry of kSchemeKindFiles in order and stops at the
// first error.
template <typename F>
Status forEachSchemeKindFile(F&& f) {
  Status status;
  std::apply([&](const auto&... kind) { (void)((status = f(kind), status.isOk()) && ...); }, kSchemeKindFiles);
  return status;
}

}  // namespace tarvo
