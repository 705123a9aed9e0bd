/*
 * libFuzzer entry point that passes each input to handleAnswer and always returns 0.
 */
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vm::fuzz::handleAnswer(data, size);
  return 0;
}
