// Fuzz target for the stored-value reader: no input may crash, hang or leak, and whatever reads must
// write and read back to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "RoundTrip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gjtest::RegisterTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  if (!gjtest::CheckRoundTrip(text, &why)) {
    std::fprintf(stderr, "round trip broken: %s\n", why.c_str());
    std::abort();
  }
  return 0;
}
