#pragma once

#include <cstdlib>
#include <string>

namespace cinder {

/// How many seeded runs a long test makes: a few in CI, more when CINDER_SEEDS asks for them.
inline int SeedCount(int usual) {
    const char* asked = std::getenv("CINDER_SEEDS");
    return asked ? std::max(1, std::atoi(asked)) : usual;
}

}  // namespace cinder
