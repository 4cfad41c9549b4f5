#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace cinder {

/// For a target's `LLVMFuzzerInitialize`: when the first folder named on the command line is empty, writes the seeds
/// into it, so that a fresh run begins with inputs that pass the format's first checks. A corpus that already holds
/// inputs, or a run on single files, is left as it is.
void SeedEmptyCorpus(int argc, char** argv, const std::vector<Bytes>& seeds);
/// The same, for seeds that cost time to make: `make` is called only when they are written.
void SeedEmptyCorpus(int argc, char** argv, const std::function<std::vector<Bytes>()>& make);

/// For a target's `LLVMFuzzerInitialize`, which runs before the fuzzer reads its flags: adds `flag` ("-name=value")
/// unless the command line gives that name already.
void DefaultFlag(int* argc, char*** argv, std::string_view flag);

}  // namespace cinder
