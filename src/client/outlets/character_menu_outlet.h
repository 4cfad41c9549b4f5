#pragma once

#include <string>

namespace cinder {

/// What the client's services ask of the character menu. The default holds while there is none.
struct CharacterMenuOutlet {
    virtual ~CharacterMenuOutlet() = default;

    /// The name of the character chosen in the menu; empty without a menu or a choice.
    virtual std::string ChosenCharacterName() const { return {}; }
};

}  // namespace cinder
