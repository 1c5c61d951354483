#include "kalkor/engine/solution/sparse_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace tarvo {

namespace {

// The BLAS reads this variable once, as it loads.
constexpr const char* kBlasThreadsVariable = "OPENBLAS_NUM_THREADS";

[[noreturn]] void missingLibrary(const char* what) {
  const char* reason = dlerror();
  std::fprintf(stderr, "Nie można załadować biblioteki %s: %s\n", what, reason ? reason : "brak nazwy");
  std::exit(127);
}

template <typename F>
F entry(void* library, const char* name) {
  void* address = dlsym(library, name);
  if (!address) missingLibrary(name);
  return reinterpret_cast<F>(address);
}

// The variable holds `threads` while the libraries load and its own value
// (or none) again afterwards, so programs started later inherit what the
// user set.
class BlasThreadsWhileLoading {
 public:
  explicit BlasThreadsWhileLoading(int threads) {
    if (const char* value = std::getenv(kBlasThreadsVariable)) saved_ = value;
    ::setenv(kBlasThreadsVariable, std::to_string(threads).c_str(), 1);
  }
  ~BlasThreadsWhileLoading() {
    if (saved_)
      ::setenv(kBlasThreadsVariable, saved_->c_str(), 1);
    else
      ::unsetenv(kBlasThreadsVariable);
  }
  BlasThreadsWhileLoading(const BlasThreadsWhileLoading&) = delete;
  BlasThreadsWhileLoading& operator=(const BlasThreadsWhileLoading&) = delete;

 private:
  std::optional<std::string> saved_;
};

SparseLibrary load(int threads) {
  void* blas = nullptr;
  void* sparse = nullptr;
  {
    BlasThreadsWhileLoading held(threads);
    // The BLAS comes first and for everyone, so the factorisation calls the
    // same BLAS it was built against, not whichever the system's generic
    // BLAS name points to.
    blas = dlopen(TARVO_BLAS_LIBRARY, RTLD_LAZY | RTLD_GLOBAL);
    if (!blas) missingLibrary(TARVO_BLAS_LIBRARY);
    sparse = dlopen(TARVO_SPARSE_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
    if (!sparse) missingLibrary(TARVO_SPARSE_LIBRARY);
  }
  SparseLibrary lib{};
  lib.start = entry<decltype(lib.start)>(sparse, "cholmod_l_start");
  lib.finish = entry<decltype(lib.finish)>(sparse, "cholmod_l_finish");
  lib.tripletToSparse = entry<decltype(lib.tripletToSparse)>(sparse, "cholmod_l_triplet_to_sparse");
  lib.analyze = entry<decltype(lib.analyze)>(sparse, "cholmod_l_analyze");
  lib.factorize = entry<decltype(lib.factorize)>(sparse, "cholmod_l_factorize");
  lib.solve = entry<decltype(lib.solve)>(sparse, "cholmod_l_solve");
  lib.freeSparse = entry<decltype(lib.freeSparse)>(sparse, "cholmod_l_free_sparse");
  lib.freeFactor = entry<decltype(lib.freeFactor)>(sparse, "cholmod_l_free_factor");
  lib.freeDense = entry<decltype(lib.freeDense)>(sparse, "cholmod_l_free_dense");
  lib.config = entry<decltype(lib.config)>(sparse, "SuiteSparse_config");
  lib.blasThreads = entry<decltype(lib.blasThreads)>(blas, "openblas_get_num_threads");
  lib.setBlasThreads = entry<decltype(lib.setBlasThreads)>(blas, "openblas_set_num_threads");
  lib.endBlasPool = entry<decltype(lib.endBlasPool)>(blas, "blas_thread_shutdown_");
  lib.matrixProduct = entry<decltype(lib.matrixProduct)>(blas, "cblas_dgemm");
  lib.setTeamThreads = entry<decltype(lib.setTeamThreads)>(sparse, "omp_set_num_threads");
  lib.setActiveLevels = entry<decltype(lib.setActiveLevels)>(sparse, "omp_set_max_active_levels");
  return lib;
}

}  // namespace

const SparseLibrary& sparseLibrary(int threads) {
  static const SparseLibrary lib = load(threads);
  return lib;
}

}  // namespace tarvo
