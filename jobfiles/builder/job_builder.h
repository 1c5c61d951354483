#pragma once
// Writes a job record by record, as the editor would save it, so that tests,
// the bundled examples and the benchmark buildings are made in code: the
// header, nodes, bars, materials, sections, support types and supports, load
// schemes and the loads of every kind. Numbers returned are the 1-based
// record numbers other records refer to. Nothing touches the disk until
// write(), which sets the header's counts from the records and writes every
// file that has records.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "jobfiles/geometry_records.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "jobfiles/load_records.h"
#include "jobfiles/load_scheme_record.h"
#include "jobfiles/load_type_records.h"
#include "jobfiles/property_records.h"
#include "jobfiles/scheme_kind_files.h"
#include "jobfiles/support_records.h"
#include "platform/core/status.h"

namespace tarvo {

class JobBuilder {
 public:
  JobBuilder(const std::filesystem::path& folder, std::string_view name, ModelKind kind = ModelKind::PlaneFrame);

  const JobFiles& job() const { return job_; }
  // Options and counts without records of their own are set here; the
  // record counts are overwritten by write().
  TJobHeaderRec& header() { return header_; }

  int node(double x, double y, double z);
  // A bar of material 1 and section 1 unless told otherwise.
  int bar(int firstNode, int secondNode, int material = 1, int section = 1);
  int bar(const TBarRec& bar);
  // A portal in the XZ plane from the next node on: feet at x = 0 and
  // x = span, columns of `height` and the beam between their tops (three
  // bars, column, beam, column).
  void portalFrame(double span, double height);
  // The default steel "Stal" unless told otherwise.
  int material();
  int material(const TMaterialRec& material);
  // A section entered by its constants: A in cm², Jy = Jz = Js in cm⁴, shear
  // areas equal to A.
  int section(std::string_view name, double area, double inertia);
  int section(const TSectionRec& section);
  int supportType(const TSupportTypeRec& type);
  // A rigid support type with these fixed components (UX..RZ, 1 = fixed),
  // found or added, and a support of it at the node.
  int rigidSupport(int node, const ComponentFlags& fixed);
  int support(const TSupportRec& support);

  // A scheme with factors 1 and the permanent attribute; its load-kind flags
  // follow the loads added to it.
  int scheme(std::string_view name);
  int scheme(const TLoadSchemeRec& scheme);
  // Gravity versor of a scheme (self weight).
  void gravity(int scheme, float gx, float gy, float gz);

  // A load of any kind file: the scheme number is set and, at write(), the
  // scheme's flag of that kind raised. Kind files are written in ascending scheme order,
  // each scheme's records in the order given.
  template <typename Rec>
  void load(const SchemeKindFile<Rec>& kind, int scheme, Rec record) {
    record.*kind.scheme = scheme;
    if (kind.flag) flags_.emplace_back(scheme, *kind.flag);
    addSchemeRecord(kind.extension, scheme, encode(record));
  }
  void nodalForce(int scheme, int node, float px, float py, float pz, float mx = 0, float my = 0, float mz = 0);
  // A load of line-load type `type` along the whole bar (a = b = 1).
  void barLineLoad(int scheme, int bar, int type);
  // A type loading per length in global directions, constant: kN/m.
  int lineLoadType(std::string_view name, float qx, float qy, float qz);
  int lineLoadType(const TLineLoadTypeRec& type);
  int mass(int node, float kilograms);
  // Asks for the lowest `frequencies` natural frequencies to a tight accuracy;
  // bars carry no mass of their own unless a test gives them one.
  void naturalVibration(int frequencies);

  // Any other record, appended to <job>.<extension>; gives its number.
  template <typename Rec>
  int append(std::string_view extension, const Rec& record) {
    auto& file = files_[std::string(extension)];
    file.recordSize = Rec::kSize;
    file.records.push_back(encode(record));
    return static_cast<int>(file.records.size());
  }

  // Header first, then every file with records.
  Status write();

 private:
  struct PendingFile {
    std::size_t recordSize = 0;
    std::vector<std::vector<std::uint8_t>> records;
    std::vector<int> schemes;  // per record, for files ordered by scheme
  };
  template <typename Rec>
  static std::vector<std::uint8_t> encode(const Rec& record) {
    std::vector<std::uint8_t> bytes(Rec::kSize);
    record.encode(bytes.data());
    return bytes;
  }
  void addSchemeRecord(std::string_view extension, int scheme, std::vector<std::uint8_t> bytes);
  int count(std::string_view extension) const;

  JobFiles job_;
  TJobHeaderRec header_;
  std::vector<TLoadSchemeRec> schemes_;
  std::vector<TSupportTypeRec> supportTypes_;
  std::vector<std::pair<int, LoadKind>> flags_;  // raised in the scheme records by write()
  std::map<std::string, PendingFile> files_;
};

}  // namespace tarvo
