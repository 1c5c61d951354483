#include "postra/core/results/stress_readers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "jobfiles/bound_files.h"
#include "jobfiles/load_scheme_record.h"
#include "postra/core/results/bar_chunks.h"
#include "postra/core/results/bar_exact_values.h"
#include "postra/core/results/model_scale.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/results/tapered_section_stresses.h"
#include "postra/core/state/file_faults.h"

namespace tarvo {

namespace {

constexpr double kSignificantStress = 1e-6;

bool truss(const ResultsState& s) { return isTruss(s.JobHeader.kind()); }

// The sections of the bars: .PRZ read once, a tapered section's file read
// once, and a missing one said once.
class BarSections {
 public:
  // `said` lists the sections whose missing file was already said; none:
  // a missing file is not said.
  BarSections(const ResultsState& s, UserInterface& ui, std::vector<std::int32_t>* said)
      : s_(s), ui_(ui), said_(said) {}

  Status load() {
    if (!s_.job.exists("PRZ")) return Status::ok();
    auto records = s_.job.readAll(files::kPRZ);
    if (!records) return records.status();
    sections_ = std::move(*records);
    return Status::ok();
  }

  // Reads the section files of the tapered sections of bars 0 .. bars - 1
  // in bar order, so a missing one is said where the bars first meet it;
  // afterwards a copy of this object reads and says nothing.
  void readShapes(std::size_t bars) {
    for (std::size_t k = 0; k < bars; ++k)
      if (const int number = numberOf(k); number > 0 && sections_[static_cast<std::size_t>(number - 1)].isVarying())
        shapeOf(number);
  }

  // Sets up bar k (0-based): false when it has no section.
  bool selectBar(std::size_t k) {
    const int number = numberOf(k);
    if (number == 0) return false;
    const TBarRec& b = s_.model.CalcBars[k];
    base_ = sections_[static_cast<std::size_t>(number - 1)];
    turns_ = b.quarterTurns;
    turned_ = RotateSectionRecord(base_, turns_);
    shape_ = base_.isVarying() ? shapeOf(number) : nullptr;
    if (shape_) {
      const ResultsModel& m = s_.model;
      const Vec3 a = m.CalcNodes[static_cast<std::size_t>(b.firstNodeNumber() - 1)];
      const Vec3 c = m.CalcNodes[static_cast<std::size_t>(b.secondNode - 1)];
      Vec3 taper;
      if (b.taperPoint >= 1 && static_cast<std::size_t>(b.taperPoint) <= m.BarSecondDirectionPoints.size())
        taper = m.BarSecondDirectionPoints[static_cast<std::size_t>(b.taperPoint - 1)];
      l1_ = norm(a - taper);
      l2_ = norm(c - taper);
      length_ = norm(c - a);
    }
    return true;
  }

  // The turned section at distance x (m) from the start, valid until the
  // next call; null where a tapered section has no area.
  const TSectionRec* at(double x) {
    if (!shape_) return &turned_;
    // The distance to the taper point goes from its value at the first end
    // to the one at the second in proportion, also for a point beside the
    // bar, as the read-out's section sketch takes it: the label and the
    // sketch of one place show one section.
    const double along = length_ > 0 ? std::clamp(x / length_, 0.0, 1.0) : 0.0;
    const double d = l1_ + (l2_ - l1_) * along;
    TSectionRec r = base_;
    if (!ComputeSectionStressPoints(*shape_, r, base_.slope * d / 2)) return nullptr;
    rebuilt_ = RotateSectionRecord(r, turns_);
    return &rebuilt_;
  }

 private:
  const TSectionShapeRec* shapeOf(int number) {
    auto [it, added] = shapes_.try_emplace(number);
    if (added) {
      TSectionShapeRec shape;
      if (ReadSectionFile(shape, s_.job.base(), number)) {
        it->second = shape;
      } else if (said_ && std::find(said_->begin(), said_->end(), number) == said_->end()) {
        showWarning(ui_, "Brak pliku: " + MakeSectionFileName(s_.job.base(), number).filename().string(),
                    "Naprężenia dla przekroju stałego");
        said_->push_back(number);
      }
    }
    return it->second ? &*it->second : nullptr;
  }

  // The section number of bar k in .PRZ (1-based), 0 for none.
  int numberOf(std::size_t k) const {
    const TBarRec& b = s_.model.CalcBars[k];
    // A bar without a second section keeps its first one.
    const int number = s_.options.secondSection && b.secondSection != 0 ? b.secondSection : b.section;
    return number >= 1 && static_cast<std::size_t>(number) <= sections_.size() ? number : 0;
  }

  const ResultsState& s_;
  UserInterface& ui_;
  std::vector<std::int32_t>* said_;
  std::vector<TSectionRec> sections_;
  std::map<int, std::optional<TSectionShapeRec>> shapes_;
  TSectionRec base_, turned_, rebuilt_;
  int turns_ = 0;
  const TSectionShapeRec* shape_ = nullptr;
  double l1_ = 0, l2_ = 0, length_ = 0;
};

BarForces forcesAt(const BarRecordLoads& record, double x, double length) {
  if (x <= 0) return record.f1;
  if (x >= length) return record.f2;
  return ComputeForcesAtPoint(record.f1, record.loads, x, length);
}

// The model-wide scale of the stresses: [0] the normal stress at any
// stress point, [1..3] the shear stresses tau y, tau z, tau s. The normal
// stresses of one point are combined as the components of one quantity,
// the shear stresses as those of another.
PointRow normalStressScale(const PointRow& scale) {
  PointRow out;
  out.fill(scale[0]);
  return out;
}

PointRow shearStressScale(const PointRow& scale) { return {scale[1], scale[2], scale[3]}; }

// Widens the stress scale by bars first .. end - 1 in every variant that
// enters, at the kBarScalePoints of each bar.
void widenStressScale(const ResultsState& s, BarSections& sections, const BarRecordsOfVariants& all,
                      std::size_t first, std::size_t end, ScaleAccumulator& scale) {
  BarLoads loads;
  BarForces f1, f2;
  SectionStresses st;
  for (std::size_t k = first; k < end; ++k) {
    if (!sections.selectBar(k)) continue;
    const double L = barLength(s.model, k);
    for (const double r : kBarScalePoints) {
      const TSectionRec* section = sections.at(r * L);
      if (!section) continue;
      for (std::size_t v = 0; v < all.variants(); ++v) {
        if (!scale.counts(v)) continue;
        all.take(v, k, loads, f1, f2);
        const BarForces f = r == 0 ? f1 : r == 1 ? f2 : ComputeForcesAtPoint(f1, loads, r * L, L);
        if (!ComputeSectionStresses(f, *section, s.JobHeader.kind(), st)) continue;
        scale.widen(0, st.sigmaMax);
        scale.widen(0, st.sigmaMin);
        scale.widen(std::span<const double>(st.atPoint.data(), static_cast<std::size_t>(st.count)));
        for (std::size_t c = 0; c < 3; ++c) scale.widen(1 + c, std::max(st.shear[c], 0.0));
      }
    }
  }
}

void storeRow(float* row, const SectionStresses& st, const std::array<double, 3>& shear) {
  row[0] = static_cast<float>(st.sigmaMax);
  row[1] = static_cast<float>(st.sigmaMin);
  for (std::size_t c = 0; c < 3; ++c) row[2 + c] = static_cast<float>(shear[c]);
}

// The envelope of the stresses at one point: the normal stresses at the
// stress points combined as components, then (frames and grillages and
// above) the shear stresses; the governing variants go to `marks`.
struct PointEnvelope {
  SectionStresses max, min;
  int maxPoint = 0, minPoint = 0;
};

PointEnvelope combinePoint(const ResultsState& s, CombinationEngine& engine, const std::vector<SectionStresses>& perVariant,
                           const PointRow& scale, std::int32_t pointIndex, std::vector<ContributorMark>* marks) {
  PointEnvelope out;
  const std::size_t V = std::min(engine.PointValues.size(), perVariant.size());
  // A truss has one normal stress; a section without stress points has
  // one point of zero stress.
  const int count = perVariant.empty() ? 1 : perVariant[0].count;
  PointRow max{}, min{};
  for (std::size_t v = 0; v < V; ++v) {
    PointRow& row = engine.PointValues[v];
    row.fill(0);
    if (truss(s)) row[0] = perVariant[v].sigmaMax;
    else std::copy_n(perVariant[v].atPoint.begin(), count, row.begin());
  }
  engine.ComponentScale = normalStressScale(scale);
  if (!engine.CombineAtPoint(count, 0, max, min)) max.fill(0), min.fill(0);
  double sMax = -1e20, sMin = 1e20;
  for (int i = 0; i < count; ++i) {
    if (max[static_cast<std::size_t>(i)] > sMax) sMax = max[static_cast<std::size_t>(i)], out.maxPoint = i;
    if (min[static_cast<std::size_t>(i)] < sMin) sMin = min[static_cast<std::size_t>(i)], out.minPoint = i;
  }
  out.max.sigmaMax = out.min.sigmaMax = sMax;
  out.max.sigmaMin = out.min.sigmaMin = sMin;
  out.max.count = out.min.count = count;
  std::copy_n(max.begin(), count, out.max.atPoint.begin());
  std::copy_n(min.begin(), count, out.min.atPoint.begin());
  bool collected = false;
  for (int i = 0; i < count && marks; ++i)
    if (std::fabs(max[static_cast<std::size_t>(i)]) > kSignificantStress ||
        std::fabs(min[static_cast<std::size_t>(i)]) > kSignificantStress) {
      CollectContributors(engine, out.maxPoint + 1, out.minPoint + 1, pointIndex, *marks);
      collected = true;
      break;
    }
  if (s.JobHeader.kind() > ModelKind::SpaceTruss) {
    for (std::size_t v = 0; v < V; ++v) {
      PointRow& row = engine.PointValues[v];
      row.fill(0);
      for (std::size_t c = 0; c < 3; ++c) row[c] = std::max(perVariant[v].shear[c], 0.0);
    }
    engine.ComponentScale = shearStressScale(scale);
    if (!engine.CombineAtPoint(3, 0, max, min)) max.fill(0), min.fill(0);
    for (std::size_t c = 0; c < 3; ++c) {
      // Not computable in one variant is not computable in any: the section decides.
      const bool known = V > 0 && perVariant[0].shear[c] >= 0;
      out.max.shear[c] = known ? max[c] : -1;
      out.min.shear[c] = known ? min[c] : -1;
    }
    if (!collected && marks)
      CollectContributors(engine, max[0] > max[1] ? 1 : 2, min[0] > min[1] ? 1 : 2, pointIndex, *marks);
  }
  return out;
}

}  // namespace

bool GetVariantStressAtPoint(const ResultsState& s, std::int32_t /*variant*/, const BarRecordLoads& record, double x,
                             double length, const TSectionRec& section, SectionStresses& out) {
  return ComputeSectionStresses(forcesAt(record, x, length), section, s.JobHeader.kind(), out);
}

Status LoadBarStresses(ResultsState& s, UserInterface& ui) {
  const ResultsModel& m = s.model;
  const std::size_t M = std::min(countOf(s.JobHeader.activeBarCount), m.CalcBars.size());
  const std::size_t P = static_cast<std::size_t>(std::max(m.IntermediatePointTotal, 0));
  const bool envelope = envelopeShown(s);
  BarSections sections(s, ui, &s.MissingSectionFilesSaid);
  if (Status st = sections.load(); !st) return st;
  auto& ends = s.shown.ShownBarEndValues;
  auto& points = s.shown.ShownBarPointValues;
  ends.assign(envelope ? 2 * M : M, {});
  points.assign(envelope ? 2 * P : P, {});
  s.shown.BarHasStresses.assign(M, 0);
  auto& peaks = s.shown.ShownBarPeaks;
  auto& vertices = s.shown.ShownBarVertices;
  peaks.assign(ends.size(), {});
  vertices.assign(ends.size(), {});

  BarRecordsOfVariants all;
  std::size_t V = 1;
  if (envelope) {
    if (Status st = all.read(s); !st) return st;
    V = std::min(s.variants.VariantAttributes.size(), all.variants());
    s.ContributorMarks.clear();
  } else if (s.blocks.barForces.size() < M) {
    return Status::damaged(s.job.path("SWB").string() + ": brak rekordu " + std::to_string(s.blocks.barForces.size() + 1));
  }
  BarPointForces shownForces;
  if (!envelope)
    if (Status st = shownForces.load(s); !st) return st;
  sections.readShapes(M);

  // What each chunk works with: its own section cursor, engine and scratch
  // sized once, and the governing variants it found, encoded as .OBW
  // records: those of the bar ends, then those of the intermediate points.
  struct Chunk {
    Chunk(const BarSections& sections, std::size_t variants)
        : bars(sections), perV(variants), loads(variants), start(variants), far(variants) {}
    BarSections bars;
    CombinationEngine engine;
    std::vector<SectionStresses> perV;  // each variant's stresses at the point at hand
    std::vector<BarLoads> loads;        // each variant's record of the bar at hand
    std::vector<BarForces> start, far;
    std::vector<ContributorMark> marks;  // of the point at hand
    RecordBuffer endRecords, pointRecords;
  };
  const std::vector<BarChunk> chunks = splitBars(m, M);
  std::vector<Chunk> work;
  work.reserve(chunks.size());
  for (std::size_t c = 0; c < chunks.size(); ++c) work.emplace_back(sections, V);
  PointRow scale{};
  if (envelope) {
    scale = *keptScale(s, ScaledQuantity::Stresses, [&] {
      std::vector<ScaleAccumulator> parts(chunks.size(), ScaleAccumulator(s.variants));
      runChunks(chunks, [&](std::size_t index, const BarChunk& chunk) {
        widenStressScale(s, work[index].bars, all, chunk.firstBar, chunk.endBar, parts[index]);
      });
      ScaleAccumulator whole(s.variants);
      for (const ScaleAccumulator& part : parts) whole.merge(part);
      return Result<PointRow>(whole.row());
    });
    prepareEnvelope(s.combination, s, scale);
    for (Chunk& c : work) prepareEnvelope(c.engine, s, scale);
  }
  // A point has at most every variant once in each column; reserving that
  // much keeps the buffers from being copied as they grow.
  const std::size_t perPoint = 2 * (V + 1) * TGoverningVariantRec::kSize;

  // Bar k of a chunk at hand, each variant's record decoded once; false
  // when it has no section.
  auto select = [&](Chunk& c, std::size_t k) {
    if (!c.bars.selectBar(k)) return false;
    if (envelope) {
      for (std::size_t v = 0; v < V; ++v) all.take(v, k, c.loads[v], c.start[v], c.far[v]);
    } else {
      ReadBarResultRecord(s.blocks.barForces[k], c.loads[0], c.start[0], c.far[0]);
      shownForces.addTo(c.loads[0], k, shownVariant(s), c.far[0]);
    }
    return true;
  };
  // Stresses at distance x of the bar at hand into `row` (and `minRow` in
  // the envelope), the governing variants to `records`.
  auto evaluate = [&](Chunk& c, double x, double L, std::int32_t pointIndex, RecordBuffer& records, float* row,
                      float* minRow) {
    auto forces = [&](std::size_t v) {
      if (x <= 0) return c.start[v];
      if (x >= L) return c.far[v];
      return ComputeForcesAtPoint(c.start[v], c.loads[v], x, L);
    };
    const TSectionRec* section = c.bars.at(x);
    if (!section) return false;
    if (!envelope) {
      BarForces f = forces(0);
      for (double& value : f) value = designValue(s, value);
      SectionStresses st;
      if (!ComputeSectionStresses(f, *section, s.JobHeader.kind(), st)) return false;
      storeRow(row, st, st.shear);
      return true;
    }
    for (std::size_t v = 0; v < V; ++v)
      if (!ComputeSectionStresses(forces(v), *section, s.JobHeader.kind(), c.perV[v])) return false;
    const PointEnvelope e = combinePoint(s, c.engine, c.perV, scale, pointIndex, &c.marks);
    TGoverningVariantRec r;
    for (const ContributorMark& mark : c.marks) {
      r.point = mark.point, r.variant = mark.variant, r.maximum = mark.maximum;
      records.resize(records.size() + TGoverningVariantRec::kSize);
      r.encode(records.data() + records.size() - TGoverningVariantRec::kSize);
    }
    c.marks.clear();
    storeRow(row, e.max, e.max.shear);
    storeRow(minRow, e.min, e.min.shear);
    return true;
  };

  // The normal stresses' peaks between the value points of bar k at hand
  // and its vertices; the envelope's maxima take their highs, its minima
  // their lows. The stress at a fibre follows N and M, so it peaks where
  // they do or under a concentrated force.
  auto exactValues = [&](Chunk& c, std::size_t k, std::size_t firstPoint, std::size_t count, double L) {
    const std::span<const BarLoads> loads(c.loads.data(), V);
    if (truss(s) || !s.shown.BarHasStresses[k] || std::none_of(loads.begin(), loads.end(), loadedInside)) return;
    RecordBuffer unused;
    std::array<float, 10> high{}, low{};
    auto at = [&](double x, const std::array<float, 10>& row) {
      evaluate(c, x, L, 0, unused, high.data(), envelope ? low.data() : nullptr);
      unused.clear();
      std::array<double, 6> out{};
      std::copy_n(row.begin(), 5, out.begin());
      return out;
    };
    auto highs = [&](double x) { return at(x, high); };
    auto lows = [&](double x) { return at(x, envelope ? low : high); };
    const std::size_t minRow = envelope ? M + k : k, minPoint = envelope ? P + firstPoint : firstPoint;
    // A smooth peak's value is found long before its place; the kinks
    // under the forces are the vertices'.
    constexpr double kTolerance = 1e-4;
    const std::vector<double> places = forcePlaces(loads, L);
    for (std::size_t i = 0; i < 2; ++i) {
      refinePeak([&](double x) { return highs(x)[i]; }, rowSamples(ends[k], points, firstPoint, count, i, 5), L, 1,
                 peaks[k][i].high, peaks[k][i].highAt, places, kTolerance);
      refinePeak([&](double x) { return lows(x)[i]; }, rowSamples(ends[minRow], points, minPoint, count, i, 5), L, -1,
                 peaks[minRow][i].low, peaks[minRow][i].lowAt, places, kTolerance);
    }
    vertices[k] = rowVertices(highs, places, peaks[k], L);
    if (envelope) vertices[M + k] = rowVertices(lows, places, peaks[M + k], L);
  };

  // The bar ends first: their records come before those of every
  // intermediate point, so they are written while the points are
  // combined, and the points' records of each chunk follow while later
  // chunks are still at work.
  runChunks(chunks, [&](std::size_t index, const BarChunk& chunk) {
    Chunk& c = work[index];
    if (envelope) c.endRecords.reserve(2 * (chunk.endBar - chunk.firstBar) * perPoint);
    for (std::size_t k = chunk.firstBar; k < chunk.endBar; ++k) {
      if (!select(c, k)) continue;
      const double L = barLength(m, k);
      float* minStart = envelope ? ends[M + k].data() : nullptr;
      if (evaluate(c, 0, L, static_cast<std::int32_t>(2 * k), c.endRecords, ends[k].data(), minStart))
        s.shown.BarHasStresses[k] = 1;
      if (truss(s)) {
        std::copy_n(ends[k].begin(), 5, ends[k].begin() + 5);
        if (envelope) std::copy_n(ends[M + k].begin(), 5, ends[M + k].begin() + 5);
      } else {
        evaluate(c, L, L, static_cast<std::int32_t>(2 * k + 1), c.endRecords, ends[k].data() + 5,
                 envelope ? ends[M + k].data() + 5 : nullptr);
      }
    }
  });

  // Whole buffers, each after the last; nothing reads the file back, so it
  // is written fresh, without the temporary copy and its flush to disk. A
  // failed write leaves the tables to be filled and is reported at the end.
  const RecordFile obw = s.job.file("OBW");
  Status written = Status::ok();
  bool created = false;
  std::size_t records = 0;
  auto write = [&](RecordBuffer& buffer) {
    if (written && !created) written = obw.writeFresh(buffer), created = true;
    else if (written && !buffer.empty()) written = obw.writeRange(records, buffer);
    records += buffer.size() / TGoverningVariantRec::kSize;
    buffer = RecordBuffer{};
  };
  runChunksInOrder(
      chunks,
      [&](std::size_t index, const BarChunk& chunk) {
        Chunk& c = work[index];
        if (envelope) {
          std::size_t points = 0;
          for (std::size_t k = chunk.firstBar; k < chunk.endBar && k < m.IntermediatePointCounts.size(); ++k)
            points += static_cast<std::size_t>(std::max(m.IntermediatePointCounts[k], 0));
          c.pointRecords.reserve(std::min(points, P - chunk.firstPoint) * perPoint);
        }
        std::size_t p = chunk.firstPoint;
        for (std::size_t k = chunk.firstBar; k < chunk.endBar; ++k) {
          const std::int32_t n = k < m.IntermediatePointCounts.size() ? m.IntermediatePointCounts[k] : 0;
          const std::size_t firstPoint = p;
          if (!select(c, k)) {
            p += static_cast<std::size_t>(std::max(n, 0));
            continue;
          }
          const double L = barLength(m, k);
          for (std::int32_t j = 1; j <= n && p < P; ++j, ++p)
            evaluate(c, j * L / (n + 1), L, static_cast<std::int32_t>(2 * M + p), c.pointRecords, points[p].data(),
                     envelope ? points[P + p].data() : nullptr);
          exactValues(c, k, firstPoint, p - firstPoint, L);
        }
      },
      [&] {
        if (envelope)
          for (Chunk& c : work) write(c.endRecords);
      },
      [&](std::size_t index) {
        if (envelope) write(work[index].pointRecords);
      });
  return written;
}

namespace {

// The distribution over the stress points of the combination that governs
// component g (0-based) in `contributors`, each variant taken with the
// factor the engine gave it there, by the engine's own sign tests of its
// last combination.
void rebuild(const ResultsState& s, const CombinationEngine& engine, const std::vector<SectionStresses>& perV,
             int g, bool maximum, std::array<double, TSectionRec::kMaxOutlinePoints>& out) {
  out.fill(0);
  const std::size_t V = perV.size();
  const auto gi = static_cast<std::size_t>(g);
  const int count = perV.empty() ? 0 : perV[0].count;
  auto add = [&](std::size_t v, double factor) {
    for (int i = 0; i < count; ++i) out[static_cast<std::size_t>(i)] += perV[v].atPoint[static_cast<std::size_t>(i)] * factor;
  };
  const auto& column = maximum ? engine.MaxContributors : engine.MinContributors;
  auto products = [&](std::size_t v) { return factorProducts(s.variants, s.options.envelopeMode, static_cast<std::int32_t>(v + 1)); };
  if (s.options.envelopeRule == EnvelopeRule::PermanentChoice) {
    if (column.empty()) return;
    const std::int32_t v = column[0][gi];
    if (v < 1 || static_cast<std::size_t>(v) > V) return;
    const double x = perV[static_cast<std::size_t>(v - 1)].atPoint[gi];
    const FactorProducts f = products(static_cast<std::size_t>(v - 1));
    add(static_cast<std::size_t>(v - 1), engine.isPositive(x, g + 1) ? f.plus : f.minus);
    return;
  }
  // Permanent variants by the sign of their own value at g; the variable
  // ones by the sign of the permanent sum there, as the engine chose.
  double permanent = 0;
  for (std::size_t v = 0; v < V; ++v) {
    if (v >= s.variants.VariantAttributes.size() ||
        s.variants.VariantAttributes[v] != static_cast<std::uint8_t>(SchemeAttribute::Permanent))
      continue;
    const FactorProducts f = products(v);
    const double x = perV[v].atPoint[gi];
    const bool up = !engine.isNegative(x, g + 1);
    const double factor = maximum ? (up ? f.plus : f.minus) : (up ? f.minus : f.plus);
    permanent += x * factor;
    add(v, factor);
  }
  const bool positive = !engine.isNegative(permanent, g + 1);
  for (const ContributorRow& row : column) {
    const std::int32_t v = row[gi];
    if (v < 1 || static_cast<std::size_t>(v) > V) break;
    const FactorProducts f = products(static_cast<std::size_t>(v - 1));
    add(static_cast<std::size_t>(v - 1), maximum ? (positive ? f.plus : f.minus) : (positive ? f.minus : f.plus));
  }
}

}  // namespace

Status GetBarStressesInVariants(const ResultsState& s, UserInterface& ui, std::size_t bar, double x,
                                std::vector<SectionStresses>& out) {
  out.clear();
  const ResultsModel& m = s.model;
  if (bar < 1 || bar > m.CalcBars.size()) return Status::invalid("pręt " + std::to_string(bar));
  BarSections sections(s, ui, nullptr);
  if (Status st = sections.load(); !st) return st;
  if (!sections.selectBar(bar - 1)) return Status::ok();
  const double L = barLength(m, bar - 1);
  const auto section = sections.at(x);
  if (!section) return Status::ok();
  auto records = readBarInVariants(s, bar);
  if (!records) return records.status();
  std::vector<SectionStresses> rows(records->size());
  for (std::size_t v = 0; v < rows.size(); ++v)
    if (!GetVariantStressAtPoint(s, static_cast<std::int32_t>(v + 1), (*records)[v], x, L, *section, rows[v]))
      return Status::ok();
  out = std::move(rows);
  return Status::ok();
}

Status GetBarStressesAtPoint(const ResultsState& s, UserInterface& ui, std::size_t bar, std::int32_t node,
                             BarPointStresses& out, double x) {
  out = BarPointStresses{};
  const ResultsModel& m = s.model;
  if (bar < 1 || bar > m.CalcBars.size()) return Status::invalid("pręt " + std::to_string(bar));
  // A read-out says nothing of a missing file: the picture said it.
  BarSections sections(s, ui, nullptr);
  if (Status st = sections.load(); !st) return st;
  if (!sections.selectBar(bar - 1)) return Status::ok();
  const double L = barLength(m, bar - 1);
  double at = x * L;
  if (node != 0) {
    const int calc = m.calcNodeOf(node);
    at = calc + 1 == m.CalcBars[bar - 1].secondNode ? L : 0;
  }
  // A truss shows its start-end stresses at the far end too.
  if (truss(s)) at = 0;
  const auto section = sections.at(at);
  if (!section) return Status::ok();
  const std::size_t perVariant = countOf(s.JobHeader.activeBarCount);
  if (!envelopeShown(s)) {
    auto r = readBarInShownVariant(s, bar);
    if (!r) return r.status();
    BarForces f = forcesAt(*r, at, L);
    for (double& c : f) c = designValue(s, c);
    out.computed = ComputeSectionStresses(f, *section, s.JobHeader.kind(), out.first);
    out.maxDistribution = out.first.atPoint;
    return Status::ok();
  }
  auto records = readBarInVariants(s, bar);
  if (!records) return records.status();
  auto scale = scaleOf(s, ScaledQuantity::Stresses, [&]() -> Result<PointRow> {
    BarRecordsOfVariants all;
    if (Status st = all.read(s); !st) return st;
    BarSections whole = sections;
    ScaleAccumulator accumulator(s.variants);
    widenStressScale(s, whole, all, 0, std::min(perVariant, m.CalcBars.size()), accumulator);
    return accumulator.row();
  });
  if (!scale) return scale.status();
  CombinationEngine engine;
  prepareEnvelope(engine, s, *scale);
  const std::size_t V = std::min(engine.PointValues.size(), records->size());
  std::vector<SectionStresses> perV(V);
  for (std::size_t v = 0; v < V; ++v)
    if (!GetVariantStressAtPoint(s, static_cast<std::int32_t>(v + 1), (*records)[v], at, L, *section, perV[v]))
      return Status::ok();
  // The normal stresses first, so the contributors read are theirs.
  PointEnvelope e = combinePoint(s, engine, perV, *scale, 0, nullptr);
  out.computed = true;
  out.maxPoint = e.maxPoint;
  out.minPoint = e.minPoint;
  // The last combination of combinePoint: the shears, or a truss's normal
  // stress.
  auto firstOf = [](const std::vector<ContributorRow>& rows, int column) {
    return rows.empty() || column < 0 || column >= kPointComponents ? 0 : rows.front()[static_cast<std::size_t>(column)];
  };
  if (truss(s)) {
    out.governingMax[0] = out.governingMax[1] = firstOf(engine.MaxContributors, 0);
    out.governingMin[0] = out.governingMin[1] = firstOf(engine.MinContributors, 0);
  } else if (s.JobHeader.kind() > ModelKind::SpaceTruss) {
    for (int c = 0; c < 3; ++c) {
      out.governingMax[static_cast<std::size_t>(2 + c)] = firstOf(engine.MaxContributors, c);
      out.governingMin[static_cast<std::size_t>(2 + c)] = firstOf(engine.MinContributors, c);
    }
  }
  // combinePoint ran the shears last; combine the normal stresses again for
  // their contributors.
  if (V > 0 && perV[0].count > 0 && !truss(s)) {
    for (std::size_t v = 0; v < V; ++v) {
      engine.PointValues[v].fill(0);
      std::copy_n(perV[v].atPoint.begin(), perV[v].count, engine.PointValues[v].begin());
    }
    PointRow max, min;
    engine.ComponentScale = normalStressScale(*scale);
    if (engine.CombineAtPoint(perV[0].count, 0, max, min)) {
      out.governingMax[0] = out.governingMax[1] = firstOf(engine.MaxContributors, e.maxPoint);
      out.governingMin[0] = out.governingMin[1] = firstOf(engine.MinContributors, e.minPoint);
      rebuild(s, engine, perV, e.maxPoint, true, out.maxDistribution);
      rebuild(s, engine, perV, e.minPoint, false, out.minDistribution);
    }
  }
  out.first = e.max;
  out.second = e.min;
  return Status::ok();
}

}  // namespace tarvo
