#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"

namespace cinder {

class Label;

/// Has labels build their glyphs again: all of them after the glyph atlas began a fresh page, so that the old page can
/// go, and those in the world that have text but draw nothing.
class DynamicFontRebuildHealer final : public Component {
private:
    void OnEnable() override;
    void OnLateFrame() override;

    /// Every font draws from the one glyph atlas, so a new page of it concerns them all.
    void OnFontTextureRebuilt() { _atlasRebuilt = true; }
    void HealAfterRebuild();
    /// Spreads a look at every world label over frames.
    void SweepStep();
    void Inspect(Label& label);

    bool _atlasRebuilt = false;
    double _nextHealTime = 0;
    double _nextSweepTime = 0;
    std::vector<Ref<Label>> _sweepTexts;  // Those still to be looked at.
    std::unordered_map<Ref<Label>, int> _healAttempts;
};

}  // namespace cinder
