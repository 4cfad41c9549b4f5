/*
 * Shows the local character's name, level and health, polled from the outlet in each frame.
 * Refresh compares what would be shown with what was shown last and rewrites the texts only on a
 * difference, or when forced.
 */
#include "client/shell/hud/hud_player_card.h"

#include "base/math.h"
#include "client/outlets/local_character_outlet.h"
#include "client/shell/kit/widgets/progress_bar.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void HudPlayerCard::Describe(TypeBuilder<HudPlayerCard>& type) {
    type.Field("name", &HudPlayerCard::_name);
    type.Field("level", &HudPlayerCard::_level);
    type.Field("health", &HudPlayerCard::_health);
}

void HudPlayerCard::OnEnable() {
    // Forced, because a new language changes the texts while the compared values stay equal.
    Listen(LocalizationManager::OnLanguageChanged(), [this] { Refresh(true); });
    Refresh(true);
}

void HudPlayerCard::OnFrame() {
    Refresh(false);
}

void HudPlayerCard::Refresh(bool always) {
    const std::optional<LocalCharacter> character = Service<LocalCharacterOutlet>().Character();
    // The health is shown in whole points, as the server counts it.
    const std::optional<Shown> now =
        character ? std::optional<Shown>({character->nickName, character->level, TruncateToInt(character->health),
                                          TruncateToInt(character->maxHealth)})
                  : std::nullopt;
    // Compares the truncated values, so a drop from 57.9 to 57.2 rewrites nothing.
    if (!always && _refreshed && _shown == now) return;
    _refreshed = true;
    _shown = now;
    if (!now) {
        // Nobody has entered the world yet.
        _name->SetText("");
        _level->SetText("");
        _health->SetValue(0, 1);
        _health->SetText("");
        return;
    }
    _name->SetText(now->name);
    _level->SetText(L::T("common.level_label", now->level));
    // With a maximum of 0 or less the bar gets 0 of 1, an empty bar whose range is not zero.
    _health->SetValue(now->maxHealth > 0 ? now->health : 0, now->maxHealth > 0 ? now->maxHealth : 1);
    _health->SetText(L::T("hud.health", now->health, now->maxHealth));
}

}  // namespace cinder
