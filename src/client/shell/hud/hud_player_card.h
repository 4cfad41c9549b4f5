#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace cinder {

class Label;
class ProgressBar;

/// The card in the corner of the HUD with the character's name, level and health.
class HudPlayerCard final : public Component {
public:
    static void Describe(TypeBuilder<HudPlayerCard>& type);

private:
    void OnEnable() override;
    void OnFrame() override;

    void Refresh(bool always);

    Ref<Label> _name;
    Ref<Label> _level;
    Ref<ProgressBar> _health;

    struct Shown {
        std::string name;
        int level = 0;
        int health = 0;
        int maxHealth = 0;
        bool operator==(const Shown&) const = default;
    };
    /// Nothing while there is no character.
    std::optional<Shown> _shown;
    bool _refreshed = false;
};

}  // namespace cinder
