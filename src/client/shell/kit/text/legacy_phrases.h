#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace cinder {

/// The fixed Russian labels that never got a key, with their English. Any other text comes back unchanged.
class LegacyPhrases {
public:
    explicit LegacyPhrases(std::string_view supportEmail);

    /// The Russian text of the help page, which is one of the phrases.
    static std::string SupportText(std::string_view supportEmail);

    std::string ToEnglish(std::string_view text) const;
    /// Durations are not turned back, and VIP days always come back as "дней".
    std::string TranslateBackToRussian(std::string_view text) const;

private:
    std::map<std::string, std::string, std::less<>> _russianToEnglish;
    std::map<std::string, std::string, std::less<>> _englishToRussian;
};

}  // namespace cinder
