/*
 * libFuzzer entry point that passes each input to readAnswer and always returns 0.
 */
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vm::fuzz::readAnswer(data, size);
  return 0;
}
