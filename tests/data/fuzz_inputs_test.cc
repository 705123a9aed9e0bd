// The fuzzers' seeds and every fault they found, replayed through the same
// entry points in the ordinary test run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_paths.h"
#include "targets.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// Replays every stored input file for each fuzz target through that target's entry point, with one
// test instance per target. Each Target pairs a folder name under fuzz/corpus and fuzz/regressions
// with the function that takes the raw bytes. A target passes when no call throws and more than
// ten of its files were replayed.
struct Target {
  const char* name;
  void (*run)(const uint8_t*, size_t);
};

class FuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzInputs, ReplayCleanly) {
  const fs::path root = fs::path(test::sourceDir()) / "fuzz";
  int replayed = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    fs::path folder = root / kind / GetParam().name;
    if (!fs::exists(folder)) continue;
    for (const auto& e : fs::directory_iterator(folder)) {
      if (!e.is_regular_file() || e.path().filename().string().front() == '.') continue;
      SCOPED_TRACE(e.path().string());
      std::ifstream in(e.path(), std::ios::binary);
      // Reads the whole file as raw bytes; binary mode keeps every byte unchanged on any platform.
      std::vector<uint8_t> input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      EXPECT_NO_THROW(GetParam().run(input.data(), input.size()));
      ++replayed;
    }
  }
  // Missing folders are skipped without failing, so this count is what catches a target whose
  // folders are empty or named wrongly.
  EXPECT_GT(replayed, 10);
}

// The last argument names each instance after its target, so a failure reports which fuzzer's
// inputs broke.
INSTANTIATE_TEST_SUITE_P(Fuzzers, FuzzInputs,
                         ::testing::Values(Target{"read_answer", fuzz::readAnswer},
                                           Target{"handle_answer", fuzz::handleAnswer}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vm
