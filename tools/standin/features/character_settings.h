#pragma once

namespace cinder::standin {

struct Character;

/// Whether the character's client reads English, as it last sent the character's settings.
bool ReadsEnglish(Character& character);

}  // namespace cinder::standin
