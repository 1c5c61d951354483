#include "hubra/core/colour_map.h"

#include <vector>

#include "platform/core/record_file.h"
#include "platform/core/settings.h"

namespace tarvo::hubra {

TColourMapRec TColourMapRec::decode(const std::uint8_t* bytes) { return {bytes[0], bytes[1], bytes[2]}; }

void TColourMapRec::encode(std::uint8_t* bytes) const {
  bytes[0] = red;
  bytes[1] = green;
  bytes[2] = blue;
}

static_assert(TColourMapRec::kSize == 3, "red, green and blue, one byte each, no padding");

const MapColourSlots& defaultColourMap() {
  static const MapColourSlots map = {{{255, 255, 0}, {255, 210, 0}, {255, 169, 0}, {255, 133, 0}, {255, 101, 0},
                                      {255, 60, 0},  {229, 0, 0},   {201, 0, 0},   {175, 0, 0},   {136, 0, 0},
                                      {0, 0, 109},   {0, 0, 183},   {0, 0, 225},   {0, 59, 255},  {0, 107, 255},
                                      {0, 146, 255}, {0, 177, 255}, {0, 198, 255}, {0, 229, 255}, {0, 255, 255}}};
  return map;
}

std::filesystem::path colourMapFolder() { return SettingsFile::defaultPath().parent_path(); }

Result<MapColourSlots> readColourMap(const std::filesystem::path& file) {
  const TypedFile<TColourMapRec> typed(file);
  if (!typed.exists()) return Status::notFound(file.string());
  auto records = typed.readAll();
  if (!records) return records.status();
  if (records->size() != kColourMapSlots)
    return Status::damaged(file.string() + ": " + std::to_string(records->size()) + " zamiast " +
                           std::to_string(kColourMapSlots) + " kolorów");
  MapColourSlots slots;
  std::copy(records->begin(), records->end(), slots.begin());
  return slots;
}

Status writeColourMap(const std::filesystem::path& file, const MapColourSlots& slots) {
  return TypedFile<TColourMapRec>(file).rewrite(std::vector<TColourMapRec>(slots.begin(), slots.end()));
}

}  // namespace tarvo::hubra
