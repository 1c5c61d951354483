/*
 * Looks for numbers that would spoil a calculation and names the first one by file, record and
 * field. findFaultyInputValue reads the records and hands each to its visitFields overload, which
 * offers named values to a visitor until one is refused. findFaultyModelValue runs this over the
 * model files in turn and stops at the first fault or read error. A result therefore has three
 * outcomes: an error, a fault, or an empty optional when nothing was found.
 */
#include "jobfiles/input_values.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace tarvo {

namespace {

using FieldVisitor = std::function<bool(std::string_view field, double value)>;

// Each overload offers the checked fields of one record to `visit`, which
// answers false to stop at a fault.
bool visitFields(const TNodeRec& r, const FieldVisitor& visit) {
  // The && chain stops at the first refused value, so a later field cannot overwrite the recorded
  // fault.
  return visit("X", r.x) && visit("Y", r.y) && visit("Z", r.z);
}
bool visitFields(const TEquationNodeRec& r, const FieldVisitor& visit) {
  return visit("X", r.x) && visit("Y", r.y) && visit("Z", r.z);
}
// A field missing from such a list is not checked, so a new constant has to be added here as well.
bool visitFields(const TSectionRec& r, const FieldVisitor& visit) {
  return visit("A", r.area) && visit("Ay", r.shearAreaY) && visit("Az", r.shearAreaZ) &&
         visit("Js", r.torsionConstant) && visit("Jy", r.inertiaY) && visit("Jz", r.inertiaZ);
}
bool visitFields(const TMaterialRec& r, const FieldVisitor& visit) {
  return visit("E", r.elasticModulus) && visit("ν", r.poissonOrShearModulus) && visit("γ", r.unitWeight) &&
         visit("α", r.thermalExpansion);
}
bool visitFields(const TNodalForceRec& r, const FieldVisitor& visit) {
  return visit("PX", r.px) && visit("PY", r.py) && visit("PZ", r.pz) && visit("MX", r.mx) && visit("MY", r.my) &&
         visit("MZ", r.mz);
}
bool visitFields(const TMovingForceRec& r, const FieldVisitor& visit) {
  return visit("PX", r.force[0]) && visit("PY", r.force[1]) && visit("PZ", r.force[2]) && visit("X", r.point[0]) &&
         visit("Y", r.point[1]) && visit("Z", r.point[2]);
}
bool visitFields(const TLineLoadTypeRec& r, const FieldVisitor& visit) {
  static constexpr const char* kForce[2][3] = {{"qX1", "qY1", "qZ1"}, {"qX2", "qY2", "qZ2"}};
  static constexpr const char* kMoment[2][3] = {{"mX1", "mY1", "mZ1"}, {"mX2", "mY2", "mZ2"}};
  // Goes component by component, not end by end: qX1, qX2, mX1, mX2, then the Y values. If mX2 and
  // qY1 are both faulty, mX2 is the one reported.
  for (int k = 0; k < 3; ++k)
    if (!visit(kForce[0][k], r.startForce[k]) || !visit(kForce[1][k], r.endForce[k]) ||
        !visit(kMoment[0][k], r.startMoment[k]) || !visit(kMoment[1][k], r.endMoment[k]))
      return false;
  return true;
}
bool visitFields(const TLoadSchemeRec& r, const FieldVisitor& visit) {
  return visit("gX", r.gravity[0]) && visit("gY", r.gravity[1]) && visit("gZ", r.gravity[2]);
}

std::string valueText(double v) {
  // NaN and infinities are spelled out because printf's text for them differs between C libraries.
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char text[32];
  // %g keeps six significant digits, so 1234567 shows as 1.23457e+06; the longest such text fits
  // well within the buffer.
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

// The limit itself is accepted, and the sign does not matter: 1e30 and -1e30 pass, 2e30 does not.
bool isSaneInputValue(double value) { return std::isfinite(value) && std::fabs(value) <= kAbsurdMagnitude; }

std::string InputValueFault::text() const { return "Niedopuszczalna liczba: " + field + " = " + valueText(value); }

std::string InputValueFault::place() const { return file + ", rekord " + std::to_string(record); }

template <typename T>
Result<std::optional<InputValueFault>> findFaultyInputValue(const JobFiles& job, const JobFile<T>& file,
                                                            std::int64_t count) {
  // A count of zero returns before the file is looked at, so an unreadable file is no error then.
  if (count == 0 || !job.exists(file.extension())) return std::optional<InputValueFault>{};
  auto records = count < 0 ? job.readAll(file) : job.readFirst(file, count);
  if (!records) return records.status();
  std::optional<InputValueFault> fault;
  // The loop tests `fault` because the visitor's false ends only the current record.
  for (std::size_t i = 0; i < records->size() && !fault; ++i)
    visitFields((*records)[i], [&](std::string_view field, double value) {
      if (isSaneInputValue(value)) return true;
      fault = InputValueFault{job.path(file.extension()).filename().string(), i + 1, std::string(field), value};
      return false;
    });
  return fault;
}

// The template body and the visitFields overloads are visible only in this source file, so each
// record type needs an instantiation here; without one, a caller elsewhere fails to link.
template Result<std::optional<InputValueFault>> findFaultyInputValue(const JobFiles&, const JobFile<TNodeRec>&,
                                                                    std::int64_t);
template Result<std::optional<InputValueFault>> findFaultyInputValue(const JobFiles&, const JobFile<TEquationNodeRec>&,
                                                                    std::int64_t);
template Result<std::optional<InputValueFault>> findFaultyInputValue(const JobFiles&, const JobFile<TSectionRec>&,
                                                                    std::int64_t);
template Result<std::optional<InputValueFault>> findFaultyInputValue(const JobFiles&, const JobFile<TMaterialRec>&,
                                                                    std::int64_t);
template Result<std::optional<InputValueFault>> findFaultyInputValue(const JobFiles&, const JobFile<TNodalForceRec>&,
                                                                    std::int64_t);
template Result<std::optional<InputValueFault>> findFaultyInputValue(const JobFiles&, const JobFile<TMovingForceRec>&,
                                                                    std::int64_t);
template Result<std::optional<InputValueFault>> findFaultyInputValue(const JobFiles&, const JobFile<TLineLoadTypeRec>&,
                                                                    std::int64_t);
template Result<std::optional<InputValueFault>> findFaultyInputValue(const JobFiles&, const JobFile<TLoadSchemeRec>&,
                                                                    std::int64_t);

Result<std::optional<InputValueFault>> findFaultyModelValue(const JobFiles& job, const TJobHeaderRec& header) {
  // The clamp matters because a negative count means all records: a header count of -1 becomes 0
  // and nothing is read.
  auto found = findFaultyInputValue(job, files::kPRZ, std::max<std::int64_t>(header.sectionCount, 0));
  // Leaves on a read error as well as on a fault; the test of `found` must come first, since an
  // error holds no value to dereference.
  if (!found || *found) return found;
  found = findFaultyInputValue(job, files::kMAT, std::max<std::int64_t>(header.materialCount, 0));
  if (!found || *found) return found;
  // No header count is passed here, so the default of -1 checks the whole file.
  found = findFaultyInputValue(job, files::kSRU);
  if (!found || *found) return found;
  found = findFaultyInputValue(job, files::kSKU);
  if (!found || *found) return found;
  found = findFaultyInputValue(job, files::kTYL);
  if (!found || *found) return found;
  return findFaultyInputValue(job, files::kWAR, std::max<std::int64_t>(header.schemeCount, 0));
}

}  // namespace tarvo
