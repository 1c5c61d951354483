#pragma once
// The two colour maps of result pictures that the configuration edits:
// "Kolory.map" (stress maps) and "Kolo20.map" (reinforcement maps), each 20
// records TColourMapRec in slot order with no header. They are kept in the
// folder of the user's settings file, since the installation folder is not
// the user's to write.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/core/status.h"

namespace tarvo::hubra {

// One slot of a colour map.
struct TColourMapRec {
  static constexpr std::size_t kSize = 3;
  std::uint8_t red = 0;    // 0: u8
  std::uint8_t green = 0;  // 1: u8
  std::uint8_t blue = 0;   // 2: u8

  static TColourMapRec decode(const std::uint8_t* bytes);
  void encode(std::uint8_t* bytes) const;
  bool operator==(const TColourMapRec&) const = default;
};

inline constexpr std::size_t kColourMapSlots = 20;
using MapColourSlots = std::array<TColourMapRec, kColourMapSlots>;

inline constexpr const char* kStressMapFile = "Kolory.map";
inline constexpr const char* kReinforcementMapFile = "Kolo20.map";

// The map of a missing file and of "Kolory domyślne": yellow through red to
// dark blue and aqua.
const MapColourSlots& defaultColourMap();

// The folder both map files live in: the folder of the settings file.
std::filesystem::path colourMapFolder();

// The map stored in `file`. NotFound for a missing file; Damaged, naming the
// file, for one that is not exactly 20 records long.
Result<MapColourSlots> readColourMap(const std::filesystem::path& file);
// Replaces `file` whole (temporary file renamed over the old one).
Status writeColourMap(const std::filesystem::path& file, const MapColourSlots& slots);

}  // namespace tarvo::hubra
