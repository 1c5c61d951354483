#pragma once
// The strength classes of structural timber, numbered as the section file
// stores them (1 "C14" .. 26 "GL36c"; 0 stands for no class). The section
// program, the editor and the solver all read their values here, so a class
// number means the same timber in each of them.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvo {

struct TimberClass {
  std::string_view name;
  int densityK;  // characteristic density ρk, kg/m³
  double eMean;  // mean modulus of elasticity E0,mean, GPa
  double e005;   // 5 % modulus of elasticity E0,05, GPa
  double gMean;  // mean shear modulus Gmean, GPa
};

inline constexpr int kTimberClassCount = 26;

// Solid timber C14..D70 from EN 338 (Table 1), glued laminated timber
// GL24h..GL36c from EN 1194 (Tables 1 and 2).
inline constexpr std::array<TimberClass, kTimberClassCount> kTimberClasses{{
    {"C14", 290, 7.0, 4.7, 0.44},     {"C16", 310, 8.0, 5.4, 0.50},     {"C18", 320, 9.0, 6.0, 0.56},    {"C20", 330, 9.5, 6.4, 0.59},
    {"C22", 340, 10.0, 6.7, 0.63},    {"C24", 350, 11.0, 7.4, 0.69},    {"C27", 370, 11.5, 7.7, 0.72},   {"C30", 380, 12.0, 8.0, 0.75},
    {"C35", 400, 13.0, 8.7, 0.81},    {"C40", 420, 14.0, 9.4, 0.88},    {"C45", 440, 15.0, 10.0, 0.94},  {"C50", 460, 16.0, 10.7, 1.00},
    {"D30", 530, 10.0, 8.0, 0.60},    {"D35", 560, 10.0, 8.7, 0.65},    {"D40", 590, 11.0, 9.4, 0.70},   {"D50", 650, 14.0, 11.8, 0.88},
    {"D60", 700, 17.0, 14.3, 1.06},   {"D70", 900, 20.0, 16.8, 1.25},   {"GL24h", 380, 11.6, 9.4, 0.72}, {"GL28h", 410, 12.6, 10.2, 0.78},
    {"GL32h", 430, 13.7, 11.1, 0.85}, {"GL36h", 450, 14.7, 11.9, 0.91}, {"GL24c", 350, 11.6, 9.4, 0.59}, {"GL28c", 380, 12.6, 10.2, 0.72},
    {"GL32c", 410, 13.7, 11.1, 0.78}, {"GL36c", 430, 14.7, 11.9, 0.85},
}};

// The class of number 1..26; none for any other number.
std::optional<TimberClass> timberClassOfNumber(int number);
// The number 1..26 of an exactly spelled class name; none for any other text.
std::optional<int> timberClassNumber(std::string_view name);

}  // namespace tarvo
