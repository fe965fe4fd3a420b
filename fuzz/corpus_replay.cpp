// The entry point of a fuzz target outside the libFuzzer build: every input of the folders and
// files named on the command line, fed once to the target, in name order. A crash, a sanitizer
// report or a check of the target fails the run; so the kept corpus is replayed by every build.
// A broken contract is what it is in the fuzz build and a player's: a skipped step, not a
// failure (the scene loader runs the game's behaviours on scenes the data check refused too).
//   <name>_fuzz FOLDER_OR_FILE...

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/contract.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The regular files of a folder, or the file itself; empty with a message when there are none.
std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& place) {
  std::vector<std::filesystem::path> inputs;
  std::error_code error;
  if (std::filesystem::is_directory(place, error)) {
    for (const auto& entry : std::filesystem::directory_iterator(place, error))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  } else if (std::filesystem::is_regular_file(place, error)) {
    inputs.push_back(place);
  }
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) std::fprintf(stderr, "corpus replay: %s holds no input\n", place.c_str());
  return inputs;
}

bool Replay(const std::filesystem::path& input) {
  std::ifstream file(input, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (!file.good() && !file.eof()) {
    std::fprintf(stderr, "corpus replay: cannot read %s\n", input.c_str());
    return false;
  }
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER_OR_FILE...\n", argv[0]);
    return 2;
  }
  engine::Contract::SetHandler([](std::string_view, const engine::ContractPlace&) {});
  int replayed = 0;
  for (int i = 1; i < argc; ++i) {
    const std::vector<std::filesystem::path> inputs = InputsOf(argv[i]);
    if (inputs.empty()) return 2;
    for (const std::filesystem::path& input : inputs) {
      if (!Replay(input)) return 2;
      ++replayed;
    }
  }
  std::printf("replayed %d inputs\n", replayed);
  return 0;
}
