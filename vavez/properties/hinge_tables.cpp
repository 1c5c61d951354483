/*
 * Works on the end codes of the bar table and on the lists of hinge types and zones, purely in
 * memory. Bars, nodes, types and zones are numbered from 1, so number n sits at index n - 1, and
 * numbers outside a table are skipped. Functions that renumber or replace codes first read the
 * whole bar table and then write it, which keeps a new code from being taken for an old one.
 * Callers that need to undo a change must keep their own copy of the bars.
 */
#include "vavez/properties/hinge_tables.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_set>

namespace tarvo {

namespace {

// The two ranges do not meet, and the values 0 and 100 belong to neither.
bool holds(int code, EndCodes codes) { return codes == EndCodes::Hinges ? isHingeCode(code) : isZoneCode(code); }

bool carries(const TBarRec& bar, EndCodes codes) {
  return holds(bar.firstEndCode, codes) || holds(bar.secondEndCode, codes);
}

// A set keeps the node test in placeEndCode quick however many nodes were picked.
std::unordered_set<std::int32_t> setOf(std::span<const std::int32_t> items) {
  return {items.begin(), items.end()};
}

// Turns a bar number into its record, or null when the number is below 1 or past the table.
TBarRec* barAt(std::span<TBarRec> bars, std::int32_t number) {
  if (number < 1 || static_cast<std::size_t>(number) > bars.size()) return nullptr;
  return &bars[static_cast<std::size_t>(number - 1)];
}

}  // namespace

bool carriesHinge(const TBarRec& bar) { return carries(bar, EndCodes::Hinges); }
bool carriesZone(const TBarRec& bar) { return carries(bar, EndCodes::Zones); }

std::vector<std::uint8_t> hingePickableBars(std::span<const TBarRec> bars, std::span<const std::uint8_t> barVisible) {
  std::vector<std::uint8_t> pickable(bars.size(), 0);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const TBarRec& b = bars[i];
    const bool freeEnd = b.firstEndCode == 0 || b.secondEndCode == 0;
    // A plain shown bar with codes 3 and 0 is offered; with 3 and 102 both ends are taken and it
    // is not. A bar without a visibility entry stays at 0.
    if (b.kind == 0 && freeEnd && i < barVisible.size()) pickable[i] = barVisible[i] != 0 ? 1 : 0;
  }
  return pickable;
}

std::vector<std::uint8_t> barsCarrying(std::span<const TBarRec> bars, EndCodes codes) {
  std::vector<std::uint8_t> flags(bars.size(), 0);
  for (std::size_t i = 0; i < bars.size(); ++i) flags[i] = carries(bars[i], codes) ? 1 : 0;
  return flags;
}

// For a bar from node 7 to node 9 and a pick of node 9, only the second end gets the code. An end
// that already held the same code is counted too.
int placeEndCode(std::span<TBarRec> bars, std::span<const std::int32_t> workingBars,
                 std::span<const std::int32_t> pickedNodes, std::uint8_t code) {
  const auto nodes = setOf(pickedNodes);
  int changed = 0;
  for (std::int32_t number : workingBars) {
    TBarRec* bar = barAt(bars, number);
    if (!bar) continue;
    if (nodes.count(bar->firstNode)) {
      bar->firstEndCode = code;
      ++changed;
    }
    if (nodes.count(bar->secondNode)) {
      bar->secondEndCode = code;
      ++changed;
    }
  }
  return changed;
}

// A bar listed twice does no harm: its codes are 0 the second time and are not counted again.
int clearEndCodes(std::span<TBarRec> bars, std::span<const std::int32_t> picked, EndCodes codes) {
  int changed = 0;
  for (std::int32_t number : picked) {
    TBarRec* bar = barAt(bars, number);
    if (!bar) continue;
    for (std::uint8_t* code : {&bar->firstEndCode, &bar->secondEndCode})
      if (holds(*code, codes)) {
        *code = 0;
        ++changed;
      }
  }
  return changed;
}

int clearAllHinges(std::span<TBarRec> bars) {
  int changed = 0;
  for (TBarRec& bar : bars)
    for (std::uint8_t* code : {&bar.firstEndCode, &bar.secondEndCode})
      if (*code != 0 && *code < kZoneCodeBase) {
        *code = 0;
        ++changed;
      }
  return changed;
}

bool anyShownBarCarries(std::span<const TBarRec> bars, EndCodes codes) {
  return std::any_of(bars.begin(), bars.end(), [codes](const TBarRec& b) { return b.firstNode > 0 && carries(b, codes); });
}

std::vector<bool> repairHingeCodes(std::span<TBarRec> bars, int typeCount) {
  std::vector<bool> used(static_cast<std::size_t>(std::max(typeCount, 0)), false);
  for (TBarRec& bar : bars)
    for (std::uint8_t* code : {&bar.firstEndCode, &bar.secondEndCode}) {
      if (!isHingeCode(*code)) continue;
      // With two types, code 5 becomes 1 and marks type 1 as used.
      if (*code > typeCount) *code = 1;
      // This test matters when typeCount is 0: the code is then 1 but used is empty, and indexing
      // it would run past the end.
      if (*code <= typeCount) used[static_cast<std::size_t>(*code - 1)] = true;
    }
  return used;
}

// With three types of which 1 and 3 are used, newNumber is {1, 0, 2}: code 3 becomes 2 and the
// result is 1. Codes beyond the list are left alone.
int removeUnusedHingeTypes(std::vector<THingeTypeRec>& types, std::span<TBarRec> bars) {
  std::vector<bool> used(types.size(), false);
  for (const TBarRec& bar : bars)
    for (std::uint8_t code : {bar.firstEndCode, bar.secondEndCode})
      if (isHingeCode(code) && static_cast<std::size_t>(code) <= types.size()) used[code - 1u] = true;
  // newNumber[t - 1]: the number type t keeps.
  std::vector<std::uint8_t> newNumber(types.size(), 0);
  std::vector<THingeTypeRec> kept;
  for (std::size_t t = 0; t < types.size(); ++t)
    if (used[t]) {
      kept.push_back(types[t]);
      // The number fits a byte, as only types named by codes 1 to 99 are kept.
      newNumber[t] = static_cast<std::uint8_t>(kept.size());
    }
  const int dropped = static_cast<int>(types.size() - kept.size());
  // With nothing to drop, neither the list nor the bars are touched.
  if (dropped == 0) return 0;
  for (TBarRec& bar : bars)
    for (std::uint8_t* code : {&bar.firstEndCode, &bar.secondEndCode})
      if (isHingeCode(*code) && static_cast<std::size_t>(*code) <= types.size()) *code = newNumber[*code - 1u];
  types = std::move(kept);
  return dropped;
}

// Builds texts such as "2.Def(y/zz)" for a defined type with releases 1 and 5 set. The opening
// bracket is part of the kind's name and the closing one is added after the releases. A kind
// beyond the name table gives just the number and a dot.
std::string hingeTypeCaption(int number, const THingeTypeRec& type, const NumberFormat& format) {
  static const std::array<const char*, 9> kNames{"", "Belkowy", "Kulowy", "Teleskopowy", "Płatwiowy",
                                                  "Ślizgowy", "Płytowy", "Def(", "Obiektowy("};
  static const std::array<const char*, 6> kLocal{"x", "y", "z", "xx", "yy", "zz"};
  static const std::array<const char*, 6> kGlobal{"X", "Y", "Z", "Xx", "Yy", "Zz"};
  std::string caption = std::to_string(number) + ".";
  if (type.hingeKind >= kNames.size()) return caption;
  caption += kNames[type.hingeKind];
  const auto kind = static_cast<HingeKind>(type.hingeKind);
  if (kind == HingeKind::Defined || kind == HingeKind::Object) {
    const auto& names = kind == HingeKind::Defined ? kLocal : kGlobal;
    std::string released;
    for (std::size_t k = 0; k < 6; ++k)
      if (type.releases[k] != 0) released += (released.empty() ? "" : "/") + std::string(names[k]);
    caption += released + ")";
  } else if (kind == HingeKind::Beam && type.distance > 0) {
    caption += "/" + FormatReal(RealMode::Variable, 0, type.distance, 0, format);
  }
  return caption;
}

bool elasticZoneOf(const THingeTypeRec& type, TBarEndRec& zone) {
  const auto& r = type.releases;
  // A qualifying type has the first four releases at 0 and at least one of the last two set. On
  // false, zone is left as it was.
  if (r[0] != 0 || r[1] != 0 || r[2] != 0 || r[3] != 0) return false;
  if (r[4] == 0 && r[5] == 0) return false;
  // The distance as it was typed: 0,2 m stored as a 4-byte real is the
  // zone of 0,2 m, equal to one typed in the zone dialog.
  std::array<char, 32> text{};
  // to_chars writes the shortest text that gives the float back, here 0.2, and from_chars reads
  // that as a double. A plain conversion would give about 0.200000003 and match no typed zone.
  const auto written = std::to_chars(text.data(), text.data() + text.size(), type.distance);
  double length = type.distance;
  std::from_chars(text.data(), written.ptr, length);
  zone.length = length;
  zone.multiplierY = r[4] != 0 ? 0.001 : 1;
  zone.multiplierZ = r[5] != 0 ? 0.001 : 1;
  return true;
}

// New codes and zones are prepared in copies and written at the end, which is why a refusal
// changes nothing. With two zones on file and no equal one, a qualifying type becomes record 3,
// and its ends get code 103.
ElasticReplacement replaceHingesWithZones(std::span<TBarRec> bars, const std::vector<THingeTypeRec>& types,
                                          std::vector<TBarEndRec>& zones) {
  // The zone record each type became (0: not yet looked up, -1: the type
  // does not qualify), so every type is matched against the list once.
  std::vector<TBarEndRec> grown = zones;
  std::vector<int> zoneOfType(types.size(), 0);
  const auto lookUp = [&grown](const TBarEndRec& zone) {
    const auto same = [&zone](const TBarEndRec& z) {
      return z.length == zone.length && z.multiplierY == zone.multiplierY && z.multiplierZ == zone.multiplierZ;
    };
    // Searching backwards finds the last equal record, and the distance to rend is its number from
    // 1: a match at index 4 gives 5.
    const auto last = std::find_if(grown.rbegin(), grown.rend(), same);
    return last != grown.rend() ? static_cast<int>(grown.rend() - last) : 0;
  };
  ElasticReplacement result;
  std::vector<std::uint8_t> codes;
  codes.reserve(bars.size() * 2);
  for (const TBarRec& bar : bars)
    for (std::uint8_t code : {bar.firstEndCode, bar.secondEndCode}) {
      if (!isHingeCode(code) || static_cast<std::size_t>(code) > types.size()) {
        // Unchanged codes are stored as well, so the list holds exactly two entries per bar for
        // the writing loop.
        codes.push_back(code);
        continue;
      }
      int& record = zoneOfType[code - 1u];
      if (record == 0) {
        TBarEndRec zone;
        record = elasticZoneOf(types[code - 1u], zone) ? lookUp(zone) : -1;
        if (record == 0) {
          // Record 155 gives code 255, the largest an end byte can hold, so a further record is
          // refused.
          if (static_cast<int>(grown.size()) >= kMaxBarEndRecords) {
            result = {};
            result.tooManyZones = true;
            return result;
          }
          grown.push_back(zone);
          record = static_cast<int>(grown.size());
        }
      }
      if (record < 0) {
        codes.push_back(code);
        continue;
      }
      codes.push_back(static_cast<std::uint8_t>(kZoneCodeBase + record));
      ++result.replaced;
    }
  std::size_t i = 0;
  for (TBarRec& bar : bars) {
    bar.firstEndCode = codes[i++];
    bar.secondEndCode = codes[i++];
    // Tested after both ends have their new codes, so it reports what remains.
    result.hingesLeft = result.hingesLeft || carriesHinge(bar);
  }
  zones = std::move(grown);
  return result;
}

}  // namespace tarvo
