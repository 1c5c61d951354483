#pragma once
// Every extension of the job file set with the size of its records. The
// table is a constant expression so that binding a record type to an
// extension is checked when the program is compiled (job_file.h).

#include <array>
#include <cstddef>
#include <string_view>

namespace tarvo {

struct JobFileKind {
  std::string_view extension;  // upper case, without the dot
  std::size_t recordSize;      // 0 for text, pictures and files without a known layout
};

inline constexpr std::array<JobFileKind, 92> kJobFileKinds = {{
    {"OGL", 528}, {"WEZ", 24},  {"KIE", 24},  {"KIZ", 24},  {"KIS", 24},  {"KIW", 72},  {"KIG", 72},
    {"BEL", 40},  {"IMP", 72},  {"GRP", 81},  {"OSI", 48},  {"CAD", 32},  {"MAT", 180}, {"PRZ", 320},
    {"TYG", 68},  {"KON", 24},  {"POD", 36},  {"TYP", 192}, {"NPD", 160}, {"ZMP", 16},  {"WIE", 16},
    {"ZAL", 40},  {"TGR", 84},  {"EGR", 16},  {"WGR", 24},  {"SGR", 0},   {"ZMB", 8},   {"ZME", 8},
    {"ZMG", 8},   {"WAR", 232}, {"SKU", 32},  {"LIB", 28},  {"LIP", 28},  {"TYL", 92},  {"TEW", 12},
    {"TEO", 16},  {"TEB", 16},  {"TEP", 16},  {"SKB", 12},  {"SKP", 12},  {"MON", 16},  {"PRW", 36},
    {"TYW", 56},  {"MAS", 8},   {"DRU", 4840}, {"SRU", 56}, {"SPR", 56},  {"DEF", 8},   {"CIS", 24},
    {"TYC", 0},   {"LIC", 0},   {"DOD", 12},  {"ZES", 51},  {"ATR", 0},   {"ROW", 24},  {"ZMS", 16},
    {"ZMC", 8},   {"TEM", 16},  {"MOS", 16},  {"WES", 32},  {"BES", 48},  {"NUR", 24},  {"PRS", 48},
    {"PRD", 48},  {"SWB", 208}, {"SWP", 96},  {"SWR", 64},  {"SWG", 496}, {"SWZ", 24},  {"SUM", 24},
    {"ITE", 0},   {"ITD", 0},   {"OBW", 12},  {"SSC", 4},   {"ZKB", 1},   {"DST", 64},  {"DDR", 40},
    {"GRU", 48},  {"PGP", 24},  {"PGO", 12},  {"TNZ", 0},   {"WST", 0},   {"WDR", 0},   {"ZBR", 0},
    {"ZBT", 0},   {"ZB3", 0},   {"RYT", 0},   {"RY3", 0},   {"ZBO", 0},   {"ZBP", 0},   {"RYP", 0},
    {"BMP", 0},
}};

// The record size of an upper-case extension without the dot; 0 when the
// extension is unknown or has no fixed records.
constexpr std::size_t recordSizeOfKind(std::string_view upperExtension) {
  for (const JobFileKind& k : kJobFileKinds)
    if (k.extension == upperExtension) return k.recordSize;
  return 0;
}

}  // namespace tarvo
