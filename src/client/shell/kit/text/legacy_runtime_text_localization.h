#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "client/shell/kit/text/legacy_phrases.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;

/// Marks labels, on its object or below, whose text a player wrote: a player called "Волк" must not become "Wolf".
/// The style "playerText" adds it.
class PlayerWrittenText final : public Component {};

/// Finds labels that show `LegacyPhrases` and keeps them in the player's language.
class LegacyRuntimeTextLocalization final : public Component {
public:
    explicit LegacyRuntimeTextLocalization(LegacyPhrases phrases) : _phrases(std::move(phrases)) {}

private:
    void OnEnable() override;
    void OnDisable() override { _lastText.clear(); }
    void OnFrame() override;
    void OnLateFrame() override;

    /// Watches every label, inactive ones included, and looks at each.
    void RefreshAll();
    /// Every label under watch, hidden ones included: unless forced, only those whose text has changed since they were
    /// last looked at.
    void RefreshRegistered(bool force);
    void Refresh(Label& label);

    LegacyPhrases _phrases;
    /// Every label under watch, with what it showed when it was last looked at: nothing for one not yet looked at.
    std::unordered_map<Ref<Label>, std::optional<std::string>> _lastText;
    double _nextRefresh = 0;
    /// The interface's generation when the shown screen was last looked at for what changed.
    uint64_t _lookedIn = 0;
};

}  // namespace cinder
