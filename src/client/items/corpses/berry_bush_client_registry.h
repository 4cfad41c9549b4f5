#pragma once

#include <cstdint>
#include <string_view>

#include "client/items/corpses/bush_view.h"
#include "client/world/registry/world_registry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"

namespace cinder {

/// Mirrors the server's berry bushes: one view per bush, with or without berries, and the harvest request of a
/// search. A bush leaves when an entry says it is gone or a full snapshot no longer lists it.
class BerryBushClientRegistry final : public WorldRegistry<BushState, BushView> {
public:
    static constexpr std::string_view BushTemplatePath = "Prefabs/Объекты/Куст";
    static constexpr std::string_view BerryHarvestClipResourcePath = "Звук/Обыск кустов";
    static inline Ref<BerryBushClientRegistry> Instance;

    static void Describe(TypeBuilder<BerryBushClientRegistry>& type);

    /// Sent when there is a connection; the server decides, and its next delta shows the bush.
    void HarvestBushClient(int32_t bushId) const;
    /// Plays the harvest sound once, at `berryHarvestVolume` of the effects volume; nothing without a clip.
    void PlayBerryHarvestClip();
    void ClearAll() { Clear(); }
    /// One entry: a bush that is gone leaves, another is made or updated.
    void UpsertSafe(const BushState& state) { Merge(std::span(&state, 1)); }

    void OnFull(const BushFullSnapshotMsg& msg);
    void OnDelta(const BushDeltaMsg& msg);
    void OnHarvestResp(const BushHarvestResponseMsg& msg);

    Asset<Template> bushViewPrefab;
    Ref<AudioSource> berryAudioSource;
    Asset<AudioClip> berryHarvestClip;
    float berryHarvestVolume = 0.85f;

private:
    void OnCreate() override;
    void OnDestroy() override;
    /// The source that plays the harvest sound, made on first need: one of its own, fully two-dimensional.
    AudioSource& PrepareBerryAudioSource();
    /// A switched-off registry shows no bushes; they come back with the next snapshot the player registry asks for.
    void OnDisable() override { ClearAll(); }
    void Subscribe() override;

    int32_t IdOf(const BushState& state) const override { return state.id; }
    std::string_view TemplateFor(const BushState&) const override { return BushTemplatePath; }
    Asset<Template> ResolveTemplate(const BushState&) override { return bushViewPrefab; }
    bool IsGone(const BushState& state) const override { return state.nextRespawnAt < 0; }
    void Apply(BushView& view, const BushState& state, bool) override { view.Apply(state); }
};

}  // namespace cinder
