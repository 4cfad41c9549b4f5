#pragma once

#include <sstream>
#include <string>

#include "shared/protocol/payload.h"

namespace cinder {

/// Spells bytes without the codec's help: "0A" is a byte, "#-2" an int32, "'ab" letters, and "00*8" repeats a word.
inline Payload Bytes(const std::string& spelling) {
    Payload bytes;
    std::istringstream words(spelling);
    for (std::string word; words >> word;) {
        const size_t star = word.find('*');
        const int times = star == std::string::npos ? 1 : std::stoi(word.substr(star + 1));
        word = word.substr(0, star);
        for (int time = 0; time < times; ++time) {
            if (word[0] == '\'') {
                bytes.insert(bytes.end(), word.begin() + 1, word.end());
            } else if (word[0] == '#') {
                const int number = std::stoi(word.substr(1));
                for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(number >> shift));
            } else {
                bytes.push_back(static_cast<uint8_t>(std::stoi(word, nullptr, 16)));
            }
        }
    }
    return bytes;
}

}  // namespace cinder
