#pragma once
// The fuzzed entry points, shared by the fuzzers and by the data tests that
// replay their seeds and findings. Each returns normally for any input; a
// fault shows as a crash, a sanitizer report or an exception escaping.

#include <cstddef>
#include <cstdint>

namespace vm::fuzz {

// "<operation>\n<answer body>": the body goes through the client's answer
// rules and then through the operation's reading, as the repository does.
// An unknown operation name picks one from the first byte.
void readAnswer(const uint8_t* data, size_t size);

// "<status>\n<body>": the client's handling of an answer, JSON and raw.
void handleAnswer(const uint8_t* data, size_t size);

}  // namespace vm::fuzz
