// libFuzzer entry of the DXF reader: any bytes must end in segments or in a
// fault, never in a crash, an undefined operation or memory out of
// proportion to the input. Built and run by tools/fuzz-dxf, not by the suite.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vavez/core/dxf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tarvo::DxfRead read = tarvo::parseDxfText(std::string_view(reinterpret_cast<const char*>(data), size));
  // Every segment stands for a LINE or VERTEX of at least a few lines, so
  // there are never more segments than bytes.
  if (read.segments.size() > size) std::abort();
  if (read.fault && !read.segments.empty()) std::abort();
  return 0;
}
