#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class AudioClip;
struct ItemDef;
class SlotCanvas;
class Object;
class ReloadAudioPool;
class PlayerView;
struct PlayerDamageMsg;
struct PlayerDeathMsg;
struct PlayReloadSoundMsg;
struct PlayShootSoundMsg;

/// The combat HUD around shooting: reload requests and the reload bar, the ammunition read-out, and the shots, reloads,
/// hits and death of players as the server reports them.
class AttackUI final : public Component {
public:
    static void Describe(TypeBuilder<AttackUI>& type);
    static AttackUI* Instance() { return _instance.Get(); }

    /// Reloads with no preferred ammunition; the HUD's reload buttons call it.
    void Perezaridka() { PerezaridkaInternal({}); }
    void ReloadWithAmmo(std::string ammoName) { PerezaridkaInternal(std::move(ammoName)); }
    void PerezaridkaInternal(std::string preferredAmmo);
    static void SendReloadRequest(std::string_view preferredAmmo);
    /// The ammunition the weapon in the hand takes and the player carries: key, count carried, whether it is loaded.
    std::vector<std::tuple<std::string, int, bool>> GetAvailableAmmoForWeapon() const;

    void StartReloadVisual(float totalReloadTime);
    /// `start` in real time since start-up.
    void StartReloadVisual(float totalReloadTime, double start);
    void CancelReloadVisual();
    void ResetReloadBar();
    void UpdateReloadText();
    void RefreshMeleeCooldownUi();
    static int32_t AmmoTypeOf(std::string_view ammoName);
    static int32_t LocalConnId();
    static PlayerView* ResolveShootPlayerView(int32_t connectionId);
    Object* ResolveSoundAnchor(int32_t connectionId) const;

    void OnPlayerDamageMsg(const PlayerDamageMsg& msg);
    static void CloseBlockingUiOnDamage();
    /// The local player was hit: a running timed action stops, with the notice why.
    void local_Damage(int32_t damage);
    void OnPlayerDeathMsg(const PlayerDeathMsg& msg);
    /// Shows the death panel with the experience and items lost and the reason; `lostItems` is none when the death
    /// message carried no list.
    void TrgDeatch_1(std::string_view nameDeatch, const std::optional<std::vector<std::string>>& lostItems,
                     bool savedByItemSaver);
    void OnPlayShootSoundMsg(const PlayShootSoundMsg& msg);
    void PlayShootAnimation(int32_t connectionId);
    void PlayShootSound(std::string_view nameItem, Vec2 position, int priority);
    void OnPlayReloadSoundMsg(const PlayReloadSoundMsg& msg);
    void OnStopReloadSoundMsg(const PlayReloadSoundMsg& msg);
    void PlayPerezaradka(int32_t connectionId, std::string_view nameItem, Vec2 position, Object* followTarget);
    void PlayReloadClip(int32_t connectionId, const Asset<AudioClip>& clip, Object* followTarget, Vec2 position,
                        float volume);
    void StopReloadSound(int32_t connectionId);
    void OnReloadVoiceReturned(const Object* voice);

    bool isReloading_1 = false;
    Asset<AudioClip> standartAttack;
    Asset<AudioClip> Perezaradka;

private:
    /// Whether the local player may start a reload now; says why not where that is his to mend.
    static bool MayStartReload();
    /// Whether a gun reloads with ammunition that he carries: the kind in its magazine, else the first of its kinds he
    /// carries, which the slot takes. Says so where he carries none.
    static bool LoadsCarriedAmmo(SlotCanvas& slot, const ItemDef& def);
    static inline Ref<AttackUI> _instance;

    void OnCreate() override;
    void OnStart() override;
    void TrySubscribe();
    void OnFrame() override;
    void OnDestroy() override;
    Routine CurPerezaradkaBarCyr(float total, double start);
    /// Holds the shooting pose of one player for a moment.
    Routine CurShootVisual(Ref<PlayerView> view);

    RoutineHandle _reloadRoutine;
    std::map<int32_t, RoutineHandle> _shootVisuals;
    std::vector<Subscription> _subscriptions;
    Ref<ReloadAudioPool> _reloadPool;
    struct ReloadSound {
        Ref<Object> voice;
        /// The voice's identity, which the pool reports also once it is gone.
        const Object* identity = nullptr;
    };
    /// The reload sound of each player, while it plays.
    std::map<int32_t, ReloadSound> _reloadSounds;
};

}  // namespace cinder
