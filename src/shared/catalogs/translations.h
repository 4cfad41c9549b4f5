#pragma once

#include <map>
#include <string>

namespace cinder {

/// A Russian text's translations by language code ("en", "kk").
using Translations = std::map<std::string, std::string>;

}  // namespace cinder
