#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "base/pattern.h"

namespace cinder {

/// Recognises the Russian texts that servers send. Each is declared by a key that begins with "srv.", with "{N}"
/// where the server puts in a value.
class ServerTextIndex {
public:
    struct Match {
        /// Puts the values into a translation, exactly as they were sent or as `retell` gives each of them from its
        /// number, the digits of its marker, and the value sent. A marker without a value stays.
        std::string Fill(
            std::string_view translation,
            const std::function<std::string(std::string_view number, std::string value)>& retell = nullptr) const;

        std::string_view key;
        std::optional<Pattern::Match> values;
    };

    explicit ServerTextIndex(const OrderedMap<std::string, std::string>& russianTable);

    /// Of several patterns that fit, the longest wins.
    std::optional<Match> Find(std::string_view text) const;

private:
    struct KeyedPattern {
        Pattern pattern;
        int length = 0;
        std::string key;
    };

    std::map<std::string, std::string, std::less<>> _srvExact;
    std::vector<KeyedPattern> _srvPatterns;
};

}  // namespace cinder
