/*
 * Prepares a fuzz target's run from its command line. The seed functions take the first argument
 * that is not a flag as the corpus folder and fill it only if it is an empty directory, while the
 * flag function extends the argument list with a default.
 */
#include "tests/fuzz/support/seed_corpus.h"

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/storage/files.h"

namespace cinder {

void SeedEmptyCorpus(int argc, char** argv, const std::vector<Bytes>& seeds) {
    SeedEmptyCorpus(argc, argv, [&] { return seeds; });
}

void SeedEmptyCorpus(int argc, char** argv, const std::function<std::vector<Bytes>()>& make) {
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument.starts_with('-')) continue;
        const std::filesystem::path folder(argument);
        std::error_code error;
        // Only the first such argument counts: whatever it is, later folders are not looked at.
        if (!std::filesystem::is_directory(folder, error) || !std::filesystem::is_empty(folder, error)) return;
        const std::vector<Bytes> seeds = make();
        for (size_t seed = 0; seed < seeds.size(); ++seed)
            (void)ReplaceFile(folder / ("seed-" + std::to_string(seed)), seeds[seed]);
        return;
    }
}

void DefaultFlag(int* argc, char*** argv, std::string_view flag) {
    // The name keeps its equals sign, so "-max_len=8192" is matched as "-max_len=" and not by a
    // longer flag that merely begins alike.
    const std::string_view name = flag.substr(0, flag.find('=') + 1);
    for (int index = 1; index < *argc; ++index) {
        if (std::string_view((*argv)[index]).starts_with(name)) return;
    }
    // The fuzzer keeps the arguments for the whole run.
    static std::deque<std::string> added;
    static std::vector<char*> arguments;
    // Copied before the static list is replaced, since after an earlier call argv already points
    // into that list.
    std::vector<char*> given(*argv, *argv + *argc);
    given.push_back(added.emplace_back(flag).data());
    given.push_back(nullptr);
    arguments = std::move(given);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();
}

}  // namespace cinder
