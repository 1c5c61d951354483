/*
 * Supplies the fixed texts of the start area by model kind and view plane, and repairs the sizes
 * and grid steps typed there.
 */
#include "vavez/geometry/start_area.h"

namespace tarvo {

namespace {

constexpr double kDefaultSize = 10;  // m

}  // namespace

std::optional<StartAreaTopic> startAreaTopicOf(ModelKind kind) {
  switch (kind) {
    case ModelKind::PlaneTruss: return StartAreaTopic{"Kratownica płaska", "Krata2D"};
    case ModelKind::SpaceTruss: return StartAreaTopic{"Kratownica przestrzenna", "Krata3D"};
    case ModelKind::PlaneFrame: return StartAreaTopic{"Rama płaska", "Rama2D"};
    case ModelKind::Grillage: return StartAreaTopic{"Ruszt", "Ruszt"};
    case ModelKind::SpaceFrame: return StartAreaTopic{"Rama przestrzenna", "Vodeza"};
    default: return std::nullopt;
  }
}

StartAreaCaptions startAreaCaptionsOf(int projection) {
  switch (projection) {
    case 1: return {"Wymiar Y", "Wymiar Z", "Wsp. X", "Oczko Y", "Oczko Z"};
    case 2: return {"Wymiar X", "Wymiar Z", "Wsp. Y", "Oczko X", "Oczko Z"};
    default: return {"Wymiar X", "Wymiar Y", "Wsp. Z", "Oczko X", "Oczko Y"};
  }
}

void settleStartArea(StartFrameChoice& c) {
  if (!(c.width > 0)) c.width = kDefaultSize;
  if (!(c.height > 0)) c.height = kDefaultSize;
  // Steps of 0 and 0.5 become 0.5 and 0.5. When both are 0 each copies the other's 0, and the last
  // line turns the grid off. The negated tests treat NaN like 0.
  if (!(c.gridStepX > 0)) c.gridStepX = c.gridStepY;
  if (!(c.gridStepY > 0)) c.gridStepY = c.gridStepX;
  c.grid = c.grid && c.gridStepX > 0 && c.gridStepY > 0;
}

}  // namespace tarvo
