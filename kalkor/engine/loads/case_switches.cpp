/*
 * Works out what takes part in one load case and answers questions about it. PrepareCaseSwitches
 * starts with all bars in and the components of the supports and subsoil springs on; an analysis
 * kind above 0 then lets the case's own records take items out. Node activity comes last, since it
 * is derived from the bars still left. The tables are numbered from 1 outside and from 0 inside.
 */
#include "kalkor/engine/loads/case_switches.h"

namespace tarvo {

namespace {

void setAt(std::vector<std::uint8_t>& table, std::int32_t oneBased) {
  // Numbers outside the table are dropped, so a record whose bar has no position changes nothing;
  // position 3 sets index 2.
  if (oneBased >= 1 && static_cast<std::size_t>(oneBased) <= table.size()) table[oneBased - 1u] = 1;
}

bool isSet(const std::vector<std::uint8_t>& table, std::int32_t oneBased) {
  return oneBased >= 1 && static_cast<std::size_t>(oneBased) <= table.size() && table[oneBased - 1u] != 0;
}

}  // namespace

bool CaseSwitches::isBarSwitchedOff(std::int32_t position) const { return isSet(barSwitchedOff, position); }

bool CaseSwitches::isNodeActive(std::int32_t calcNode) const { return isSet(nodeActive, calcNode); }

bool CaseSwitches::isFoundationSwitchedOff(const CalcModel& model, std::int32_t element) const {
  return isSet(foundationSwitchedOff, model.barPosition(element));
}

CaseSwitches PrepareCaseSwitches(const CalcModel& model, const CaseSwitchFiles& files, std::int32_t caseNumber,
                                 std::uint8_t analysisKind, std::size_t plateElementCount) {
  CaseSwitches s;
  const std::size_t nodes = model.calcNodeCount();
  s.barSwitchedOff.assign(model.bars.size(), 0);
  s.plateSwitchedOff.assign(plateElementCount, 0);
  const bool barModel = isBarModel(model.kind);
  s.foundationSwitchedOff.assign(barModel ? model.bars.size() : plateElementCount, 0);
  s.supportDofActive.assign(nodes, ComponentFlags{});
  s.nodeActive.assign(nodes, 0);

  // The whole set of six is replaced, so the last support at a node wins. The subsoil springs must
  // follow, or this would wipe out their component.
  for (const TSupportRec& support : files.supports)
    if (std::int32_t c = model.calcNode(support.node)) s.supportDofActive[c - 1u] = support.fixed;
  for (const TSubsoilSpringRec& spring : files.subsoilSprings)
    if (std::int32_t c = model.calcNode(spring.node)) s.supportDofActive[c - 1u][2] = 1;

  if (analysisKind > 0) {
    for (const TTensioningRec& r : files.tensionedBars)
      if (r.scheme == caseNumber) setAt(s.barSwitchedOff, model.barPosition(r.bar));
    for (const TSwitchedBarRec& r : files.switchedBars)
      if (r.scheme == caseNumber) setAt(s.barSwitchedOff, model.barPosition(r.bar));
    for (const TSwitchedElementRec& r : files.switchedPlates)
      if (r.scheme == caseNumber) setAt(s.plateSwitchedOff, r.element);
    for (const TSwitchedElementRec& r : files.switchedFoundations)
      if (r.scheme == caseNumber)
        setAt(s.foundationSwitchedOff, barModel ? model.barPosition(r.element) : r.element);
    for (const TSchemeSupportSwitchRec& r : files.supportSwitches) {
      if (r.scheme != caseNumber) continue;
      if (std::int32_t c = model.calcNode(r.node))
        for (std::size_t i = 0; i < 6; ++i)
          if (r.components[i] < 0) s.supportDofActive[c - 1u][i] = 0;
    }
  }

  // One remaining bar is enough to make a node active. A node whose bars are all switched off
  // stays at 0.
  for (std::size_t i = 0; i < model.bars.size(); ++i) {
    if (s.barSwitchedOff[i] != 0) continue;
    setAt(s.nodeActive, model.bars[i].bar.firstNode);
    setAt(s.nodeActive, model.bars[i].bar.secondNode);
  }
  return s;
}

}  // namespace tarvo
