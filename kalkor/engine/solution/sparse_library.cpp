#include "kalkor/engine/solution/sparse_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <string>

namespace tarvo {

namespace {

// The BLAS reads this variable once, as it loads.
constexpr const char* kBlasThreadsVariable = "OPENBLAS_NUM_THREADS";

// The variable holds the solve's threads while the libraries load and its
// own value (or none) again afterwards, so programs started later inherit
// what the user set.
class BlasThreadsVariable {
 public:
  void holdFor(int threads) {
    if (const char* value = std::getenv(kBlasThreadsVariable)) saved_ = value;
    ::setenv(kBlasThreadsVariable, std::to_string(threads).c_str(), 1);
  }
  void restore() {
    if (saved_)
      ::setenv(kBlasThreadsVariable, saved_->c_str(), 1);
    else
      ::unsetenv(kBlasThreadsVariable);
  }

 private:
  std::optional<std::string> saved_;
};

// The libraries' entry points, or what kept them from loading.
struct Loaded {
  SparseLibrary lib{};
  std::string failure;
};

template <typename F>
bool entry(void* library, const char* name, F& out, std::string& failure) {
  void* address = dlsym(library, name);
  if (!address) {
    if (failure.empty()) failure = name;
    return false;
  }
  out = reinterpret_cast<F>(address);
  return true;
}

std::string openFailure(const char* file) {
  const char* reason = dlerror();
  return std::string(file) + ": " + (reason ? reason : "?");
}

Loaded load() {
  Loaded out;
  // The BLAS comes first and for everyone, so the factorisation calls the
  // same BLAS it was built against, not whichever the system's generic
  // BLAS name points to. Functions are bound on first call, as for the
  // libraries a program names.
  void* blas = dlopen(TARVO_BLAS_LIBRARY, RTLD_LAZY | RTLD_GLOBAL);
  if (!blas) {
    out.failure = openFailure(TARVO_BLAS_LIBRARY);
    return out;
  }
  void* sparse = dlopen(TARVO_SPARSE_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
  if (!sparse) {
    out.failure = openFailure(TARVO_SPARSE_LIBRARY);
    return out;
  }
  SparseLibrary& lib = out.lib;
  std::string& f = out.failure;
  entry(sparse, "cholmod_l_start", lib.start, f);
  entry(sparse, "cholmod_l_finish", lib.finish, f);
  entry(sparse, "cholmod_l_triplet_to_sparse", lib.tripletToSparse, f);
  entry(sparse, "cholmod_l_analyze", lib.analyze, f);
  entry(sparse, "cholmod_l_factorize", lib.factorize, f);
  entry(sparse, "cholmod_l_solve", lib.solve, f);
  entry(sparse, "cholmod_l_free_sparse", lib.freeSparse, f);
  entry(sparse, "cholmod_l_free_factor", lib.freeFactor, f);
  entry(sparse, "cholmod_l_free_dense", lib.freeDense, f);
  entry(sparse, "SuiteSparse_config", lib.config, f);
  entry(blas, "openblas_get_num_threads", lib.blasThreads, f);
  entry(blas, "openblas_set_num_threads", lib.setBlasThreads, f);
  entry(blas, "blas_thread_shutdown_", lib.endBlasPool, f);
  entry(blas, "cblas_dgemm", lib.matrixProduct, f);
  entry(sparse, "omp_set_num_threads", lib.setTeamThreads, f);
  entry(sparse, "omp_set_max_active_levels", lib.setActiveLevels, f);
  if (!f.empty()) f = "brak funkcji " + f;
  return out;
}

struct Loading {
  std::mutex mutex;
  BlasThreadsVariable variable;
  std::shared_future<Loaded> loaded;
};

Loading& loading() {
  static Loading l;
  return l;
}

// Starts the load unless it has started; with `ahead` on a thread of its
// own.
void startLoad(int threads, std::launch how) {
  Loading& l = loading();
  std::lock_guard lock(l.mutex);
  if (l.loaded.valid()) return;
  l.variable.holdFor(threads);
  l.loaded = std::async(how, load).share();
}

}  // namespace

void loadSparseLibraryAhead(int threads) { startLoad(threads, std::launch::async); }

const SparseLibrary& sparseLibrary(int threads) {
  static const SparseLibrary& lib = [threads]() -> const SparseLibrary& {
    startLoad(threads, std::launch::deferred);
    Loading& l = loading();
    const Loaded& loaded = l.loaded.get();
    l.variable.restore();
    if (!loaded.failure.empty()) {
      std::fprintf(stderr, "Nie można załadować biblioteki rozkładu macierzy: %s\n", loaded.failure.c_str());
      std::exit(127);
    }
    return loaded.lib;
  }();
  return lib;
}

}  // namespace tarvo
