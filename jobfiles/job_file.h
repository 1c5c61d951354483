#pragma once
// A record type bound to the extension of its job file. The binding is made
// once (bound_files.h) and checked by the compiler: a type whose record size
// differs from the size the job file set gives the extension does not
// compile, so no reader can decode a file with another file's layout.

#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "jobfiles/job_file_kinds.h"

namespace tarvo {

template <typename T>
constexpr bool recordFitsExtension(std::string_view upperExtension) {
  return T::kSize != 0 && recordSizeOfKind(upperExtension) == T::kSize;
}

template <typename T>
class JobFile {
 public:
  using Record = T;
  // A throw in an immediate function stops the compilation.
  consteval JobFile(std::string_view upperExtension) : extension_(upperExtension) {  // NOLINT: implicit
    if (!recordFitsExtension<T>(upperExtension))
      throw std::logic_error("record size differs from the job file set's size for this extension");
  }
  constexpr std::string_view extension() const { return extension_; }

 private:
  std::string_view extension_;
};

}  // namespace tarvo
