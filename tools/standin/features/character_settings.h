#pragma once

#include <string_view>

namespace cinder::standin {

struct Character;
class StandIn;

/// Whether the character's client reads English, as it last sent the character's settings.
bool ReadsEnglish(Character& character);
/// A text that the client shows as it arrives, in the character's language.
inline std::string_view InLanguageOf(Character& character, std::string_view russian, std::string_view english) {
    return ReadsEnglish(character) ? english : russian;
}

/// The language of the settings that a client sent last, for any character.
struct HeardLanguage {
    static constexpr std::string_view kSavedAs = "heardLanguage";
    bool english = false;

    static void Fields(auto& field, auto& self) { field("english", self.english); }
};

/// Whether the client that last sent a character's settings reads English. What a client asks before it plays a
/// character, and the pages that its player opens in the browser, are answered in this language.
bool ClientReadsEnglish(StandIn& server);
inline std::string_view InClientLanguage(StandIn& server, std::string_view russian, std::string_view english) {
    return ClientReadsEnglish(server) ? english : russian;
}

}  // namespace cinder::standin
