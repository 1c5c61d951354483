#include "vavez/core/dxf_underlay.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/file_system.h"
#include "platform/core/record_file.h"
#include "vavez/core/dxf_reader.h"

namespace tarvo {

namespace {

// The file parsed; an error status only when it cannot be read at all. A
// file beyond the size limit is refused before it is read.
Result<DxfRead> readDxf(const std::filesystem::path& dxfFile) {
  auto size = fileSystem().fileSize(dxfFile);
  if (!size) return Status(size.status());
  if (*size > kLargestDxfBytes) return DxfRead{{}, DxfFault{DxfFault::Kind::Unreadable, 1, "plik za duży"}};
  auto bytes = readWholeFile(dxfFile);
  if (!bytes) return Status(bytes.status());
  return parseDxfText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string bracketedName(const std::filesystem::path& file) {
  // Built by insertion: "(" + name trips a false warning of g++ 12.
  std::string name = file.filename().string();
  name.insert(name.begin(), '(');
  name.push_back(')');
  return name;
}

std::string placeOf(const std::filesystem::path& file, const DxfFault& fault) {
  return file.filename().string() + ", wiersz " + std::to_string(fault.line);
}

}  // namespace

Result<std::vector<TCadSegmentRec>> readDxfSegments(const std::filesystem::path& dxfFile) {
  auto read = readDxf(dxfFile);
  if (!read) return Status(read.status());
  if (const auto& fault = read->fault) {
    if (fault->kind == DxfFault::Kind::Malformed)
      return Status::invalid(std::string(kMalformedDxf) + " " + bracketedName(dxfFile));
    return Status::invalid(std::string(kUnreadableDxf) + ": " + placeOf(dxfFile, *fault) + ": " + fault->reason);
  }
  return std::move(read->segments);
}

DxfUnderlay moveToOrigin(std::vector<TCadSegmentRec> segments) {
  double xmin = 1e20, xmax = -1e20, ymin = 1e20, ymax = -1e20;
  for (const TCadSegmentRec& s : segments) {
    xmin = std::min({xmin, s.x1, s.x2});
    xmax = std::max({xmax, s.x1, s.x2});
    ymin = std::min({ymin, s.y1, s.y2});
    ymax = std::max({ymax, s.y1, s.y2});
  }
  for (TCadSegmentRec& s : segments) {
    s.x1 -= xmin;
    s.x2 -= xmin;
    s.y1 -= ymin;
    s.y2 -= ymin;
  }
  DxfUnderlay underlay;
  underlay.segments = std::move(segments);
  if (!underlay.segments.empty()) underlay.extents = {0, xmax - xmin, 0, ymax - ymin};
  return underlay;
}

Result<std::optional<DxfUnderlay>> importDxfUnderlay(const std::filesystem::path& dxfFile,
                                                     const std::filesystem::path& cadFile, UserInterface& ui) {
  auto read = readDxf(dxfFile);
  if (!read) return Status(read.status());
  if (const auto& fault = read->fault) {
    if (fault->kind == DxfFault::Kind::Malformed)
      showError(ui, kMalformedDxf, bracketedName(dxfFile));
    else
      showError(ui, kUnreadableDxf, placeOf(dxfFile, *fault));
    return std::optional<DxfUnderlay>();
  }
  if (read->segments.empty()) {
    showWarning(ui, "Zły format pliku DXF");
    return std::optional<DxfUnderlay>();
  }
  DxfUnderlay underlay = moveToOrigin(std::move(read->segments));
  if (Status s = TypedFile<TCadSegmentRec>(cadFile).rewrite(underlay.segments); !s) return s;
  return std::optional<DxfUnderlay>(std::move(underlay));
}

}  // namespace tarvo
