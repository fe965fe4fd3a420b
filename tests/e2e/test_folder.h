#pragma once
// A folder of the running test's own for the files the e2e tests write, so that parallel or
// repeated runs (another build's suite at the same time, too) never share one.

#include <filesystem>

namespace e2e {

// Under the system's temporary folder, named after the test and the process; made on first
// use and removed when the test ends.
std::filesystem::path TestFolder();

}  // namespace e2e
