#pragma once
// Gauss elimination without pivoting on the band rows, back substitution,
// and the displacements of every case column written to "Disp.$$$". With
// more than one block only a window of R rows is in memory: rows leave it
// for "B.$$$" as the elimination moves on and come back, read by seeking,
// during the back substitution; finished displacements go to "D.$$$" and
// are gathered column by column at the end. Both ways do the same
// arithmetic in the same order, so they give the same numbers.

#include <cstdint>
#include <functional>

#include "kalkor/engine/solution/assembly.h"
#include "kalkor/engine/run/phase_slots.h"
#include "kalkor/engine/run/solver_progress.h"

namespace tarvo {

// A pivot below this in magnitude vanishes.
inline constexpr double kAbsolutePivotLimit = 1e-20;
// A pivot this small against its equation's assembled diagonal vanishes as
// well: elimination has cancelled more than 12 of its 16 digits, leaving
// little but roundoff, which is what
// a mechanism held only by stiff springs leaves behind (about 1e-15 of the
// diagonal, often negative). Legitimate models
// mixing stiff links with soft springs keep several orders more (a 1e10
// link on 1 kN/m springs keeps 1e-10).
inline constexpr double kRelativePivotLimit = 1e-12;

struct EliminationOptions {
  // Bytes of memory for gathering the displacements of several blocks
  // (0: unknown, the sizing's fallback applies).
  std::uint64_t availableBytes = 0;
  double relativePivotLimit = kRelativePivotLimit;
};

// Progress of the elimination (SolverOperation::Decomposition) and the back
// substitution (SolverOperation::Displacements): `done` of `total`
// equations; an error stops the solve (the user ended the run). Called a
// few hundred times per solve, not for every equation.
using EliminationProgress = std::function<Status(SolverOperation, std::int64_t done, std::int64_t total)>;

// Solves the assembled system. Code 0: solved; -1: solved, but a pivot was
// negative; above 0: the equation whose pivot vanished, nothing written.
// On success "Disp.$$$" in the system's folder holds the displacements.
// "A.$$$", "B.$$$" and "D.$$$" are gone afterwards whatever the outcome.
Result<SolveCode> SolveBanded(BandSystem& system, const EliminationOptions& options = {},
                              const EliminationProgress& progress = {});

}  // namespace tarvo
