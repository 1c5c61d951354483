#include "jobfiles/builder/job_builder.h"
#include "jobfiles/bound_files.h"

#include <algorithm>
#include <numeric>

namespace tarvo {

JobBuilder::JobBuilder(const std::filesystem::path& folder, std::string_view name, ModelKind kind)
    : job_(folder, name), header_(newJobHeader(kind)) {}

int JobBuilder::node(double x, double y, double z) { return append("WEZ", TNodeRec{x, y, z}); }

int JobBuilder::bar(int firstNode, int secondNode, int material, int section) {
  TBarRec b;
  b.firstNode = firstNode;
  b.secondNode = secondNode;
  b.material = static_cast<std::uint8_t>(material);
  b.section = static_cast<std::uint8_t>(section);
  return bar(b);
}

int JobBuilder::bar(const TBarRec& bar) { return append("BEL", bar); }

int JobBuilder::material() { return material(defaultSteelMaterial()); }

int JobBuilder::material(const TMaterialRec& material) { return append("MAT", material); }

int JobBuilder::section(std::string_view name, double area, double inertia) {
  TSectionRec s;
  s.name = std::string(name);
  s.area = area;
  s.shearAreaY = area;
  s.shearAreaZ = area;
  s.torsionConstant = inertia;
  s.inertiaY = inertia;
  s.inertiaZ = inertia;
  return section(s);
}

int JobBuilder::section(const TSectionRec& section) { return append("PRZ", section); }

int JobBuilder::supportType(const TSupportTypeRec& type) {
  supportTypes_.push_back(type);
  return append("TYP", type);
}

int JobBuilder::rigidSupport(int node, const ComponentFlags& fixed) {
  TSupportTypeRec type;
  type.description = "Sztywna ";
  type.supportKind = static_cast<std::uint8_t>(SupportKind::Rigid);
  type.fixed = fixed;
  int number = 0;
  for (std::size_t i = 0; i < supportTypes_.size() && number == 0; ++i)
    if (sameSupportType(supportTypes_[i], type)) number = static_cast<int>(i) + 1;
  if (number == 0) number = supportType(type);

  TSupportRec s;
  s.node = node;
  s.supportType = static_cast<std::uint8_t>(number);
  s.fixed = fixed;
  return support(s);
}

int JobBuilder::support(const TSupportRec& support) { return append("POD", support); }

int JobBuilder::scheme(std::string_view name) {
  TLoadSchemeRec s;
  s.name = std::string(name);
  s.plusFactor = 1;
  s.minusFactor = 1;
  s.participationMultiplier = 1;
  s.attribute = static_cast<std::uint8_t>(SchemeAttribute::Permanent);
  return scheme(s);
}

int JobBuilder::scheme(const TLoadSchemeRec& scheme) {
  schemes_.push_back(scheme);
  return static_cast<int>(schemes_.size());
}

void JobBuilder::gravity(int scheme, float gx, float gy, float gz) {
  schemes_.at(static_cast<std::size_t>(scheme) - 1).gravity = {gx, gy, gz};
}

void JobBuilder::nodalForce(int scheme, int node, float px, float py, float pz, float mx, float my, float mz) {
  TNodalForceRec f;
  f.node = node;
  f.px = px;
  f.py = py;
  f.pz = pz;
  f.mx = mx;
  f.my = my;
  f.mz = mz;
  load(kNodalForceFile, scheme, f);
}

void JobBuilder::barLineLoad(int scheme, int bar, int type) {
  TLineLoadRec l;
  l.bar = bar;
  l.type = type;
  l.a = 1;
  l.b = 1;
  load(kBarLineLoadFile, scheme, l);
}

int JobBuilder::lineLoadType(std::string_view name, float qx, float qy, float qz) {
  TLineLoadTypeRec t;
  t.name = std::string(name);
  t.kind = TLineLoadTypeRec::kPerLength;
  t.startForce = {qx, qy, qz};
  t.endForce = {qx, qy, qz};
  return lineLoadType(t);
}

int JobBuilder::lineLoadType(const TLineLoadTypeRec& type) { return append("TYL", type); }

int JobBuilder::mass(int node, float kilograms) { return append("MAS", TMassRec{node, kilograms}); }

void JobBuilder::addSchemeRecord(std::string_view extension, int scheme, std::vector<std::uint8_t> bytes) {
  auto& file = files_[std::string(extension)];
  file.recordSize = bytes.size();
  file.records.push_back(std::move(bytes));
  file.schemes.push_back(scheme);
}

void JobBuilder::portalFrame(double span, double height) {
  const int foot = node(0, 0, 0);
  node(0, 0, height);
  node(span, 0, height);
  node(span, 0, 0);
  bar(foot, foot + 1);
  bar(foot + 1, foot + 2);
  bar(foot + 2, foot + 3);
}

void JobBuilder::naturalVibration(int frequencies) {
  header_.naturalVibration = 1;
  header_.frequencyCount = static_cast<std::uint8_t>(frequencies);
  header_.eigenIterationLimit = 60;
  header_.eigenAccuracy = 1e-9f;
  header_.minimumNumber = 1e-30f;
  header_.selfWeightMassMultiplier = -1;
}

int JobBuilder::count(std::string_view extension) const {
  const auto it = files_.find(std::string(extension));
  return it == files_.end() ? 0 : static_cast<int>(it->second.records.size());
}

Status JobBuilder::write() {
  header_.nodeCount = count("WEZ");
  header_.barCount = count("BEL");
  header_.materialCount = count("MAT");
  header_.sectionCount = count("PRZ");
  header_.supportCount = count("POD");
  header_.displacementTypeCount = count("TYW");
  header_.schemeCount = static_cast<std::int32_t>(schemes_.size());
  for (const auto& [scheme, kind] : flags_)
    if (scheme >= 1 && static_cast<std::size_t>(scheme) <= schemes_.size())
      schemes_[static_cast<std::size_t>(scheme) - 1].setLoadKind(kind, true);
  if (Status s = writeJobHeader(job_.path("OGL"), header_); !s) return s;
  if (Status s = job_.typed(files::kWAR).rewriteOrDelete(schemes_); !s) return s;

  for (const auto& [extension, file] : files_) {
    std::vector<std::size_t> order(file.records.size());
    std::iota(order.begin(), order.end(), 0);
    if (!file.schemes.empty())
      std::stable_sort(order.begin(), order.end(),
                       [&file](std::size_t a, std::size_t b) { return file.schemes[a] < file.schemes[b]; });
    std::vector<std::uint8_t> bytes;
    for (std::size_t i : order) bytes.insert(bytes.end(), file.records[i].begin(), file.records[i].end());
    if (Status s = RecordFile(job_.path(extension), file.recordSize).rewrite(bytes); !s) return s;
  }
  return Status::ok();
}

}  // namespace tarvo
