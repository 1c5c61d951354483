#pragma once
// The sparse factorisation's library and the BLAS under it, loaded when the
// solver first needs them rather than when the program starts. The BLAS
// starts a pool of threads for every processor as it loads unless its
// environment asks for fewer, and a program cannot change its own
// environment before its libraries load; loaded here, the BLAS reads the
// solve's number of threads and starts no thread a run does not use.

#include <cblas.h>
#include <cholmod.h>
#include <omp.h>

namespace tarvo {

struct SparseLibrary {
  decltype(&cholmod_l_start) start;
  decltype(&cholmod_l_finish) finish;
  decltype(&cholmod_l_triplet_to_sparse) tripletToSparse;
  decltype(&cholmod_l_analyze) analyze;
  decltype(&cholmod_l_factorize) factorize;
  decltype(&cholmod_l_solve) solve;
  decltype(&cholmod_l_free_sparse) freeSparse;
  decltype(&cholmod_l_free_factor) freeFactor;
  decltype(&cholmod_l_free_dense) freeDense;
  decltype(&SuiteSparse_config) config;
  decltype(&openblas_get_num_threads) blasThreads;
  decltype(&openblas_set_num_threads) setBlasThreads;
  // Ends the BLAS's pool; setting the number of threads starts it again.
  // Exported by the library, declared in none of its headers.
  int (*endBlasPool)();
  decltype(&cblas_dgemm) matrixProduct;
  decltype(&omp_set_num_threads) setTeamThreads;
  decltype(&omp_set_max_active_levels) setActiveLevels;
};

// Loads the libraries once, with the BLAS asked for `threads` threads, and
// gives their entry points. The first call comes from the thread that runs
// the solve while no other thread reads the environment: it sets the
// BLAS's variable back. A library that cannot be loaded ends the program
// as a missing library at its start did, with the reason.
const SparseLibrary& sparseLibrary(int threads);

// Starts loading the libraries on a thread of their own, so that a run
// reads its job meanwhile; sparseLibrary() then waits for the load. For a
// program's start, before it starts other threads.
void loadSparseLibraryAhead(int threads);

}  // namespace tarvo
