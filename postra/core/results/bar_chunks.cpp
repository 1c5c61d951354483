/*
 * Cuts a run of bars into consecutive chunks and works on them in parallel. splitBars walks the
 * bars once, so each chunk knows its starting row before any work begins. With several chunks, a
 * worker's exception waits in the slot of its chunk until the calling thread rethrows the first in
 * chunk order. runChunksInOrder also hands back finished chunks while later ones may still run.
 */
#include "postra/core/results/bar_chunks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace tarvo {

namespace {

std::atomic<unsigned> workersAsked{0};

}  // namespace

void setEnvelopeWorkers(unsigned count) { workersAsked = count; }

std::vector<BarChunk> splitBars(const ResultsModel& m, std::size_t bars) {
  std::size_t chunks = 1;
  if (const unsigned asked = workersAsked; asked > 0) {
    chunks = std::min<std::size_t>(asked, bars);
  } else {
    const std::size_t cores = std::max(std::thread::hardware_concurrency(), 1u);
    // 1200 bars on 8 cores give min(8, 1200 / 500) = 2 chunks.
    chunks = std::min(cores, bars / kMinBarsPerChunk);
  }
  // No bars, or too few for one full chunk, give zero above; a single chunk, perhaps empty, keeps
  // the division below valid.
  chunks = std::max<std::size_t>(chunks, 1);
  const auto total = static_cast<std::size_t>(std::max(m.IntermediatePointTotal, 0));
  std::vector<BarChunk> out;
  out.reserve(chunks);
  std::size_t point = 0, bar = 0;
  for (std::size_t c = 0; c < chunks; ++c) {
    BarChunk chunk;
    chunk.firstBar = bar;
    // Multiplying before dividing spreads the remainder: 10 bars in 3 chunks end at 3, 6 and 10.
    chunk.endBar = bars * (c + 1) / chunks;
    chunk.firstPoint = std::min(point, total);
    for (; bar < chunk.endBar; ++bar)
      if (bar < m.IntermediatePointCounts.size())
        point += static_cast<std::size_t>(std::max(m.IntermediatePointCounts[bar], 0));
    out.push_back(chunk);
  }
  return out;
}

void runChunks(const std::vector<BarChunk>& chunks, const std::function<void(std::size_t, const BarChunk&)>& work) {
  std::vector<std::exception_ptr> failures(chunks.size());
  auto guarded = [&](std::size_t i) {
    try {
      work(i, chunks[i]);
    } catch (...) {
      // An exception leaving a thread's function would end the program through std::terminate.
      failures[i] = std::current_exception();
    }
  };
  {
    // Leaving this scope joins the threads, so failures is complete when it is read below.
    std::vector<std::jthread> threads;
    threads.reserve(chunks.size());
    for (std::size_t i = 1; i < chunks.size(); ++i) threads.emplace_back(guarded, i);
    if (!chunks.empty()) guarded(0);
  }
  for (const std::exception_ptr& f : failures)
    if (f) std::rethrow_exception(f);
}

void runChunksInOrder(const std::vector<BarChunk>& chunks,
                      const std::function<void(std::size_t, const BarChunk&)>& work,
                      const std::function<void()>& started, const std::function<void(std::size_t)>& done) {
  if (chunks.size() == 1) {
    started();
    work(0, chunks[0]);
    done(0);
    return;
  }
  std::mutex lock;
  std::condition_variable changed;
  std::vector<char> ended(chunks.size(), 0);
  std::vector<std::exception_ptr> failures(chunks.size());
  std::exception_ptr failure;
  {
    std::vector<std::jthread> threads;
    threads.reserve(chunks.size());
    for (std::size_t i = 0; i < chunks.size(); ++i)
      threads.emplace_back([&, i] {
        std::exception_ptr f;
        try {
          work(i, chunks[i]);
        } catch (...) {
          f = std::current_exception();
        }
        // Taken only after the work, so that chunks overlap and just their reports take turns.
        const std::lock_guard hold(lock);
        failures[i] = f;
        ended[i] = 1;
        changed.notify_all();
      });
    // The threads are joined before a failure leaves this scope.
    try {
      started();
      for (std::size_t i = 0; i < chunks.size(); ++i) {
        std::unique_lock hold(lock);
        changed.wait(hold, [&] { return ended[i] != 0; });
        if (failures[i]) std::rethrow_exception(failures[i]);
        // Released before done, so that later chunks can report while it runs.
        hold.unlock();
        done(i);
      }
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tarvo
