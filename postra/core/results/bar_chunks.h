#pragma once
// The envelope loaders of the bars spread their bars over the machine's
// cores. A chunk is a run of consecutive bars that knows the row of its
// first intermediate point, so each chunk writes rows of the shown tables
// that no other chunk touches and works with scratch of its own; what a
// chunk collects in order (the governing variants) is joined in chunk
// order. The results are the same, bit for bit, whatever the number of
// chunks.

#include <cstddef>
#include <functional>
#include <vector>

#include "postra/core/model/results_model.h"

namespace tarvo {

struct BarChunk {
  std::size_t firstBar = 0, endBar = 0;  // calculation bars firstBar .. endBar - 1 (0-based)
  std::size_t firstPoint = 0;            // row of firstBar's first intermediate point, at most the total
};

// The fewest bars worth a chunk of their own when the count is the
// machine's: a few milliseconds of work, far above what a thread costs to
// start.
inline constexpr std::size_t kMinBarsPerChunk = 500;

// The workers of the loaders: 0 (the default) is one per core, each with
// at least kMinBarsPerChunk bars; any other count is taken as given, down
// to one bar a chunk (tests compare counts, the benchmark times them).
void setEnvelopeWorkers(unsigned count);

// Consecutive chunks covering the first `bars` calculation bars, their
// point rows counted as the loaders count them (a bar past the counts has
// none, and no row passes IntermediatePointTotal).
std::vector<BarChunk> splitBars(const ResultsModel& m, std::size_t bars);

// Runs work(i, chunks[i]) for every chunk, the first on the calling
// thread, and returns when all have ended. An exception of any chunk is
// thrown again here, that of the first such chunk.
void runChunks(const std::vector<BarChunk>& chunks, const std::function<void(std::size_t, const BarChunk&)>& work);

// The same, with the calling thread left free for what is written of
// the chunks, overlapping their work: started() once every chunk has
// started, then done(i) for each chunk in chunk order as soon as that
// chunk has ended, while later chunks still run. After a chunk failed,
// done is not called for it or any later chunk.
void runChunksInOrder(const std::vector<BarChunk>& chunks,
                      const std::function<void(std::size_t, const BarChunk&)>& work,
                      const std::function<void()>& started, const std::function<void(std::size_t)>& done);

}  // namespace tarvo
