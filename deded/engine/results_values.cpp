#include "deded/engine/results_values.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace tarvo::deded {

namespace {

constexpr std::string_view kDegreeSign = "\u00B0";

bool isNumberCharacter(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ',' || c == '-' || c == '.'; }

std::optional<long> wholeNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

void scaleHalvedFields(TSectionPropsRec& p, double factor) {
  for (double* field : {&p.A, &p.Avx, &p.Avy, &p.J1, &p.J2, &p.Jt, &p.JtRefined, &p.Wcx, &p.Wtx, &p.Wcy, &p.Wty,
                        &p.Wplx, &p.Wply, &p.Wt, &p.WtRefined, &p.AuxValue})
    *field *= factor;
}

}  // namespace

std::optional<double> ParseLabelValue(std::string_view text) {
  if (text.empty()) return 0.0;
  std::size_t end = 0;
  while (end < text.size() && isNumberCharacter(text[end])) ++end;
  // The number ends at its unit: a blank or the degree sign the angle
  // labels carry. Any other character glued to it makes it no number.
  const std::string_view rest = text.substr(end);
  if (!rest.empty() && rest.front() != ' ' && !rest.starts_with(kDegreeSign)) return std::nullopt;
  std::string taken(text.substr(0, end));
  if (const auto comma = taken.find(','); comma != std::string::npos) taken[comma] = '.';
  if (taken.empty()) return std::nullopt;
  char* stop = nullptr;
  const double value = std::strtod(taken.c_str(), &stop);
  if (stop != taken.c_str() + taken.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

CentralMoments centralMoments(const TSectionPropsRec& p) {
  const double c = std::cos(p.Alpha), s = std::sin(p.Alpha);
  return {c * c * p.J1 + s * s * p.J2, s * s * p.J1 + c * c * p.J2, s * c * (p.J2 - p.J1)};
}

UserAxisMoments userAxisMoments(const TSectionPropsRec& p, const CentralMoments& m, double xo, double yo,
                                double phiDegrees) {
  const double dx = (p.Xc - xo) / 10, dy = (p.Yc - yo) / 10;
  const double jx = dy * dy * p.A + m.Jx0, jy = dx * dx * p.A + m.Jy0, jxy = dx * dy * p.A + m.Jxy0;
  const double phi = phiDegrees * std::numbers::pi / 180;
  const double c = std::cos(phi), s = std::sin(phi);
  UserAxisMoments u;
  u.JX = c * c * jx + s * s * jy - 2 * s * c * jxy;
  u.JY = s * s * jx + c * c * jy + 2 * s * c * jxy;
  u.JXY = s * c * (jx - jy) + (c * c - s * s) * jxy;
  u.Sx = p.A * dy;
  u.Sy = p.A * dx;
  return u;
}

void halveSection(SectionState& state) {
  TSectionPropsRec& p = state.CurrentProps;
  std::string name = "1/2";
  name += p.Name;
  p.Name = firstCharacters(name, 20);
  scaleHalvedFields(p, 0.5);
  state.Halved = true;
}

void wholeSection(SectionState& state) {
  TSectionPropsRec& p = state.CurrentProps;
  p.Name.erase(0, std::min<std::size_t>(3, p.Name.size()));
  scaleHalvedFields(p, 2);
  state.Halved = false;
}

std::string NormalizeMarginText(std::string_view text) {
  std::string t(text);
  if (t.empty()) return "6";
  if (t.rfind("0.", 0) == 0 || t.rfind("0,", 0) == 0 || t[0] == '.' || t[0] == ',') return "1";
  if (const auto dot = t.find('.'); dot != std::string::npos) t.erase(dot);
  else if (const auto comma = t.find(','); comma != std::string::npos) t.erase(comma);
  else if (t.back() == ' ') t.pop_back();
  return wholeNumber(t) ? t : "6";
}

std::string stepMarginText(std::string_view text, bool up) {
  const long value = *wholeNumber(NormalizeMarginText(text)) + (up ? 1 : -1);
  std::string result = std::to_string(value);
  if (result.size() == 1 && result < "6") result = "6";
  return result;
}

}  // namespace tarvo::deded
