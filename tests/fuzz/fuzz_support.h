// Shared by the fuzz targets: a private scratch folder for readers that take
// a path, and a check that stops the run with a message when a reader's
// result does not survive being written and read again.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace bvfuzz {

// A folder of this process's own (made once, ending in "/").
const std::string& Scratch();
// Writes bytes to a file; stops the run when it cannot.
void WriteFile(const std::string& path, const uint8_t* data, size_t size);
void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);

// Reports and aborts, so that the fuzzer keeps the input that caused it.
[[noreturn]] void Fail(const char* what, const char* file, int line);

}  // namespace bvfuzz

#define BV_FUZZ_CHECK(condition) \
  do {                           \
    if (!(condition)) ::bvfuzz::Fail(#condition, __FILE__, __LINE__); \
  } while (0)
