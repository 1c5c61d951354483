#include "vavez/core/dxf_underlay.h"

#include <dime/Input.h>
#include <dime/Model.h>
#include <dime/entities/Line.h>
#include <dime/entities/Polyline.h>
#include <dime/entities/Vertex.h>
#include <dime/sections/EntitiesSection.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/file_system.h"
#include "platform/core/record_file.h"

namespace tarvo {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::optional<long> parseGroupCode(std::string_view line) {
  const std::string text(trimmed(line));
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long code = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return code;
}

bool isNumber(std::string_view line) {
  const std::string text(trimmed(line));
  if (text.empty()) return false;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return *end == '\0' && std::isfinite(value);
}

// The reader takes "1x0" as the code 1 and "100abc" as 100, so every pair
// is checked first: the code an integer, a coordinate (codes 10 to 39) a
// finite number.
bool wellFormed(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const auto code = parseGroupCode(lines[i]);
    if (!code) return false;
    if (*code == 0 && trimmed(lines[i + 1]) == "EOF") return true;
    if (*code >= 10 && *code <= 39 && !isNumber(lines[i + 1])) return false;
  }
  return true;
}

// The reader reads from a descriptor; the bytes checked above are handed to
// it through an anonymous memory file, so it reads exactly what was checked.
class MemoryFile {
 public:
  explicit MemoryFile(const std::vector<std::uint8_t>& bytes) : fd_(memfd_create("dxf", MFD_CLOEXEC)) {
    std::size_t written = 0;
    while (fd_ >= 0 && written < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
      if (n <= 0) {
        ::close(fd_);
        fd_ = -1;
        break;
      }
      written += static_cast<std::size_t>(n);
    }
    if (fd_ >= 0) ::lseek(fd_, 0, SEEK_SET);
  }
  ~MemoryFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

void appendEntities(dimeEntitiesSection& section, std::vector<TCadSegmentRec>& segments) {
  // A POLYLINE whose vertices are not flagged as following lies in the list
  // as separate VERTEX entities up to its SEQEND.
  bool chain = false, havePrevious = false;
  dimeVec3f previous(0, 0, 0);
  const auto vertex = [&](const dimeVec3f& p) {
    if (havePrevious) segments.push_back({previous.x, previous.y, p.x, p.y});
    previous = p;
    havePrevious = true;
  };
  for (int i = 0; i < section.getNumEntities(); ++i) {
    dimeEntity* e = section.getEntity(i);
    const int type = e->typeId();
    if (type == dimeBase::dimeVertexType) {
      if (chain) vertex(static_cast<dimeVertex*>(e)->getCoords());
      continue;
    }
    chain = false;
    if (type == dimeBase::dimeLineType) {
      auto* line = static_cast<dimeLine*>(e);
      segments.push_back({line->getCoords(0).x, line->getCoords(0).y, line->getCoords(1).x, line->getCoords(1).y});
    } else if (type == dimeBase::dimePolylineType) {
      auto* polyline = static_cast<dimePolyline*>(e);
      havePrevious = false;
      for (int k = 0; k < polyline->getNumCoordVertices(); ++k) vertex(polyline->getCoordVertex(k)->getCoords());
      chain = polyline->getNumCoordVertices() == 0;
    }
  }
}

Status malformed(const std::filesystem::path& file) {
  return Status::invalid("Niewłaściwa postać pliku (" + file.filename().string() + ")");
}

}  // namespace

Result<std::vector<TCadSegmentRec>> readDxfSegments(const std::filesystem::path& dxfFile) {
  auto bytes = readWholeFile(dxfFile);
  if (!bytes) return Status(bytes.status());
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (!wellFormed(text)) return malformed(dxfFile);
  MemoryFile memory(*bytes);
  if (memory.fd() < 0) return Status::ioError("Nie można odczytać pliku " + dxfFile.string());
  dimeInput input;
  dimeModel model;
  if (!input.setFilePointer(memory.fd()) || !model.read(&input)) return malformed(dxfFile);
  std::vector<TCadSegmentRec> segments;
  for (int s = 0; s < model.getNumSections(); ++s) {
    dimeSection* section = model.getSection(s);
    if (std::strcmp(section->getSectionName(), "ENTITIES") == 0)
      appendEntities(*static_cast<dimeEntitiesSection*>(section), segments);
  }
  return segments;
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
  auto segments = readDxfSegments(dxfFile);
  if (!segments) {
    if (segments.status().kind() != StatusKind::Invalid) return Status(segments.status());
    std::string name = dxfFile.filename().string();
    name.insert(name.begin(), '(');
    name.push_back(')');
    showError(ui, "Niewłaściwa postać pliku", name);
    return std::optional<DxfUnderlay>();
  }
  if (segments->empty()) {
    showWarning(ui, "Zły format pliku DXF");
    return std::optional<DxfUnderlay>();
  }
  DxfUnderlay underlay = moveToOrigin(std::move(*segments));
  if (Status s = TypedFile<TCadSegmentRec>(cadFile).rewrite(underlay.segments); !s) return s;
  return std::optional<DxfUnderlay>(std::move(underlay));
}

}  // namespace tarvo
