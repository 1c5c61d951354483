#include "vavez/properties/material_report.h"

#include <cstring>

namespace tarvo {

namespace {

// The first `count` characters (code points) of a UTF-8 text.
std::string cut(const std::string& text, std::size_t count) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == count) return text.substr(0, i);
  return text;
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The material axis angle is not one of the record's named fields; it sits
// at byte 160 as a little-endian 4-byte real.
float axisAngle(const TMaterialRec& m) {
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | m.raw[160 + static_cast<std::size_t>(i)];
  float angle = 0;
  std::memcpy(&angle, &bits, sizeof angle);
  return angle;
}

}  // namespace

std::vector<std::string> materialReportLines(const TMaterialRec& m, const NumberFormat& f) {
  const auto var = [&f](double v, int width, int decimals) { return FormatReal(RealMode::Variable, width, v, decimals, f); };
  const std::string thermalUnit = " 1/°C";
  std::vector<std::string> lines;
  if (m.orthotropic) {
    const auto d = [&](int i, const char* label) {
      return padded(std::string(label) + var(m.elasticity[static_cast<std::size_t>(i)], 7, 1), 12);
    };
    lines.push_back(cut("Materiał: " + m.name, 90));
    lines.push_back("Wyrazy macierzy sprężystości [MPa]");
    lines.push_back(d(0, "D11=") + d(1, "D12=") + d(2, "D13="));
    lines.push_back(std::string(12, ' ') + d(3, "D22=") + d(4, "D23="));
    lines.push_back(std::string(24, ' ') + "D33=" + var(m.elasticity[5], 7, 1));
    lines.push_back("Materiałowa oś x`   = " + var(axisAngle(m), 7, 2) + "°");
    lines.push_back("Ciężar właściwy  ga = " + var(m.unitWeight, 4, 1) + " kN/m^3");
    lines.push_back("Wsp.termiczny alfaX = " + var(m.thermalExpansion, 7, 7) + thermalUnit);
    lines.push_back("              alfaY = " + var(m.thermalExpansion2, 7, 7) + thermalUnit);
    return lines;
  }
  const bool en = m.materialKind == static_cast<std::uint8_t>(MaterialKind::ConcreteEN);
  lines.push_back(" Materiał: " + m.name);
  lines.push_back(cut(" Norma: " + m.standard, 48));
  if (en) {
    static const char* kAggregates[] = {"bazaltowe", "kwarcowe", "wapienne", "piaskowcowe"};
    if (m.aggregate < 4) lines.push_back(std::string(" Kruszywo: ") + kAggregates[m.aggregate]);
  }
  lines.push_back(std::string(en ? " Moduł spręż.(t>28 dni) E = " : " Moduł sprężystości     E = ") +
                  FormatReal(RealMode::Fixed, 8, m.elasticModulus, 0, f) + " MPa");
  if (m.isTimber())
    lines.push_back(" Moduł sprężystości G = " + var(m.poissonOrShearModulus, 7, 5) + " MPa");
  else
    lines.push_back(" Liczba Poisson`a      ni = " + var(m.poissonOrShearModulus, 7, 5));
  lines.push_back(" Ciężar właściwy       ga = " + var(m.unitWeight, 4, 1) + " kN/m^3");
  lines.push_back(" Wsp.termiczny       alfa = " + var(m.thermalExpansion, 7, 7) + thermalUnit);
  return lines;
}

}  // namespace tarvo
