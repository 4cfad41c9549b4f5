#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class EffectRow;
class Template;
struct ActiveEffectsSnapshotMsg;
struct ActiveEffectUpsertMsg;
struct ActiveEffectRemoveMsg;

/// An effect as kept elsewhere: its end in real seconds since start-up.
struct EffectNetState {
    std::string id;
    double endTime = 0;
    float duration = 0;
};

/// The HUD's column of the timed and lasting effects on the local player, one row per effect, as the server lists
/// them. The same list lights the player's torch or flare.
class EffectsTimerUI final : public Component {
public:
    /// Seconds of unscaled time that the empty column stays.
    static constexpr float HideDelay = 0.15f;
    /// The icons of "Без опыта", the first one that has an icon.
    static constexpr std::string_view ExpScrollIconNames[] = {"Свиток опыта I", "Свиток опыта II", "Свиток опыта III",
                                                              "Свиток опыта IV", "Свиток опыта"};

    static void Describe(TypeBuilder<EffectsTimerUI>& type);
    static inline Ref<EffectsTimerUI> Instance;

    bool HasEffect(std::string_view id) const;
    void Upsert(const std::string& effectId, float remainingSeconds, float durationSeconds);
    void Upsert(const EffectNetState& st);
    void Remove(const std::string& id);
    void ClearAll();
    /// The rows shown now, in their order in the column.
    void CollectActiveRows(std::vector<EffectRow*>& result) const;

    void HandleActiveEffectsSnapshot(const ActiveEffectsSnapshotMsg& msg);
    void HandleActiveEffectUpsert(const ActiveEffectUpsertMsg& msg);
    void HandleActiveEffectRemove(const ActiveEffectRemoveMsg& msg);

    // Authored on the HUD.
    Ref<Object> container;
    Asset<Template> rowPrefab;
    Ref<Object> root;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void TrySubscribe();
    EffectRow* CreateRow(const std::string& effectId);
    void ApplyIcon(EffectRow& row, const std::string& effectId) const;
    void RecomputeLightMode();
    void ApplyLightMode() const;
    void RefreshVisibility();

    std::map<std::string, Ref<EffectRow>, std::less<>> rows;
    std::vector<Subscription> _subscriptions;
    bool subscribed = false;
    uint8_t desiredLocalLightMode = 0;
    double _hideAt = -1;
};

}  // namespace cinder
