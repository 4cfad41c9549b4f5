#include "tests/fuzz/support/seed_corpus.h"

#include <filesystem>
#include <string>
#include <string_view>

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
        if (!std::filesystem::is_directory(folder, error) || !std::filesystem::is_empty(folder, error)) return;
        const std::vector<Bytes> seeds = make();
        for (size_t seed = 0; seed < seeds.size(); ++seed)
            (void)ReplaceFile(folder / ("seed-" + std::to_string(seed)), seeds[seed]);
        return;
    }
}

}  // namespace cinder
