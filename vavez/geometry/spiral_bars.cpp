/*
 * Computes the points of a helix or growing spiral and stores them as nodes and bars, or passes
 * the values on for copies along the spiral. StartSpiral begins the picks; with three in
 * PickPoints, AddSpiralBars runs the dialog and then calls duplicate_ or GenerateSpiralBars. The
 * latter reads picks and settings afresh from the shared editor state, so the dialog must have
 * written them first. The refusals must stay in line with what spiralPoints can build.
 */
#include "vavez/geometry/spiral_bars.h"

#include <cmath>
#include <numbers>

#include "common/geometry/view_bar_axes.h"
#include "vavez/geometry/curve_chain.h"
#include "vavez/geometry/node_moves.h"

namespace tarvo {

namespace {

constexpr double kPi = std::numbers::pi;

// A full turn multiplies the radius by exp(2π·k) = 1 + growth/100, so growth 20 takes 5 to 6. The
// other spiral adds metres per turn instead and gets 0.
double growthFactor(bool logarithmic, double growth) {
  return logarithmic ? std::log(1 + growth / 100) / (2 * kPi) : 0;
}

}  // namespace

std::optional<SpiralChain> spiralPoints(const SpiralSettings& s, const std::array<Vec3, 3>& picks) {
  Mat3 axes;
  const Vec3 origin = picks[1];
  if (!BuildAxesFromPoints(origin, picks[2], picks[0], axes)) return std::nullopt;
  const double start = dot(picks[0] - origin, axes.column(0));  // C, the start's place along the axis
  const double r0 = s.StartRadius;
  const bool byLength = s.ElementLength > 0;
  // No chord is longer than the diameter, and one equal to it is refused too: 10 m on a radius of
  // 5 gives nothing.
  if (byLength && s.RadiusGrowth == 0 && !(s.ElementLength < 2 * r0)) return std::nullopt;
  // The chord over an angle g is 2·r0·sin(g/2), solved here for g: 5 m on a radius of 5 gives 60°,
  // and TurnHeight 3 then rises 0.5 per element. With growth and a given length g can be NaN, but
  // neither g nor rise is read then.
  const double g = byLength ? 2 * std::asin(s.ElementLength / (2 * r0)) : s.ElementAngle * kPi / 180;
  const double rise = s.TurnHeight * g / (2 * kPi);
  const int n = s.ElementCount;

  SpiralChain chain;
  auto put = [&](double radius, double angle, double axial, int i) {
    chain.points.push_back(SpiralPoint(axes, origin, radius * std::sin(angle), radius * std::cos(angle), axial, start));
    if (i >= 1)
      chain.directions.push_back(
          SpiralPoint(axes, origin, radius * std::sin(angle), radius * std::cos(angle), axial + 1, start));
  };
  if (s.RadiusGrowth == 0) {
    for (int i = 0; i <= n; ++i) put(r0, i * g, i * rise, i);
    return chain;
  }
  const bool log = s.LogarithmicSpiral != 0;
  const double k = growthFactor(log, s.RadiusGrowth);
  // theta is the angle of the last point placed and delta the step to the next, added only after
  // put has used it. Steps of 90° growing 2 m per turn from 5 give the radii 5, 5.5, 6.
  double theta = 0, delta = 0, r = r0;
  for (int i = 0; i <= n; ++i) {
    // Steps of equal length differ in angle as the radius grows, so the height follows the angle
    // turned, not the index.
    const double axial = byLength ? s.TurnHeight * (theta + delta) / (2 * kPi) : i * rise;
    put(r, theta + delta, axial, i);
    theta += delta;
    // No step is taken past the last point; its failure would refuse a finished chain.
    if (i == n) break;
    if (byLength) {
      const auto step = NextSpiralStep(log, r, theta, k, s.RadiusGrowth, log ? r0 : r, s.ElementLength);
      if (!step) return std::nullopt;
      delta = *step;
    } else {
      delta = s.ElementAngle * kPi / 180;
      r = log ? r0 * std::exp(k * (theta + delta)) : r + delta * s.RadiusGrowth / (2 * kPi);
    }
  }
  return chain;
}

std::optional<double> totalSpiralAngle(const SpiralDivision& d) {
  if (!(d.radius > 0)) return std::nullopt;
  if (!d.byLength) return d.count * d.angle;
  const double k = growthFactor(d.logarithmic, d.growth);
  double r = d.radius, theta = 0;
  for (std::int32_t i = 0; i < d.count; ++i) {
    const auto step = NextSpiralStep(d.logarithmic, r, theta, k, d.growth, d.logarithmic ? d.radius : r, d.length);
    if (!step) return std::nullopt;
    theta += *step;
  }
  return theta * 180 / kPi;
}

SpiralRefusal spiralRefusal(const SpiralDivision& d) {
  // The radius is tested first because totalSpiralAngle also returns nothing for a zero radius,
  // which the last line would report as TooLong.
  if (!(d.radius > 0)) return SpiralRefusal::ZeroRadius;
  if (!d.byLength) return SpiralRefusal::None;
  if (!(d.length > 0)) return SpiralRefusal::ZeroLength;
  if (d.growth == 0) return d.length < 2 * d.radius ? SpiralRefusal::None : SpiralRefusal::TooLong;
  return totalSpiralAngle(d) ? SpiralRefusal::None : SpiralRefusal::TooLong;
}

SpiralCopy spiralCopyOf(const SpiralSettings& s) {
  return {s.TurnHeight, s.ElementAngle, s.ElementLength, s.StartRadius, s.RadiusGrowth, s.ElementCount,
          s.LogarithmicSpiral != 0};
}

void SpiralBarsCommand::StartSpiral() {
  if (w_.prompterShown()) w_.showPrompterTopic("Elementy/Spirala");
  startThreeNodePick(s_, w_, pick_, &s_.flags.SpiralPending, "Wybieranie promienia i osi spirali");
}

void SpiralBarsCommand::AddSpiralBars() {
  if (s_.view.PickPoints.size() < 3) return;
  const std::vector<Vec3> q = pickedPointPlaces(s_);
  Mat3 axes;
  // Tested before the dialog, so picks on one line are reported without asking for values first.
  if (!BuildAxesFromPoints(q[1], q[2], q[0], axes)) {
    showError(ui_, "Trzy węzły na prostej");
    return;
  }
  s_.pick.CurrentPrompt.clear();
  const bool duplication = s_.flags.SpiralTemplatePending;
  const SpiralDialogRequest request{dot(q[0] - q[1], axes.column(1)), duplication,
                                    s_.store.modelKind() == ModelKind::Solid && !s_.pick.WorkingNodes.empty()};
  SpiralSettings& settings = s_.data.spiralSettings;
  if (!dialog_ || !dialog_(settings, request)) return;
  if (duplication) {
    if (duplicate_) duplicate_(spiralCopyOf(settings));
  } else {
    GenerateSpiralBars();
  }
  s_.store.setModelChanged();
}

void SpiralBarsCommand::GenerateSpiralBars() {
  if (s_.view.PickPoints.size() < 3) return;
  const std::vector<Vec3> q = pickedPointPlaces(s_);
  ModelStore& store = s_.store;
  store.setModelChanged();
  s_.pick.PickActive = false;
  s_.pick.CurrentPrompt.clear();
  w_.EnableMainButtons(true, true);
  w_.SetPickMenuItems(false);
  Mat3 axes;
  if (!BuildAxesFromPoints(q[1], q[2], q[0], axes)) {
    showError(ui_, "Trzy węzły na prostej");
    return;
  }
  const SpiralSettings& settings = s_.data.spiralSettings;
  // The dialog refuses the divisions that have no step.
  const std::optional<SpiralChain> chain = spiralPoints(settings, {q[0], q[1], q[2]});
  if (!chain) return;
  const std::vector<TDirectionPointRec> directionsBefore = store.DirectionPoints();
  std::vector<TDirectionPointRec> directions = directionsBefore;
  for (const Vec3& d : chain->directions) directions.push_back({d.x, d.y, d.z});
  store.setDirectionPoints(directions);
  // New direction points follow the old ones and are numbered from 1: with 3 already stored, the
  // bar ending at points[1] takes number 4, the record of directions[0].
  const auto first = static_cast<std::int32_t>(directionsBefore.size());
  EditJournal journal;
  (void)storeChain(store, journal, ui_, chain->points, [&settings, first](std::size_t i) {
    BarFields f;
    f.material = static_cast<std::uint8_t>(settings.SpiralMaterial);
    f.section = static_cast<std::uint8_t>(settings.SpiralSection);
    f.directionPoint = first + static_cast<std::int32_t>(i);
    return f;
  });
  commitChain(s_, ui_, journal, directionsBefore);
  s_.pick.PickNodes = false;
  pick_.projectAndCentre(true);
}

}  // namespace tarvo
