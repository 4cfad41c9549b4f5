// Every player's shots and reloads as the server reports them: his pose, and the sound at the listener's place.

#include <algorithm>

#include "base/math.h"
#include "client/combat/attack/attack_ui.h"
#include "client/combat/attack/reload_audio_pool.h"
#include "client/net/item_lookup.h"
#include "client/net/tcp_game_client.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/audio/game_audio.h"
#include "client/shell/audio/sfx_limiter.h"
#include "client/shell/audio/volumes.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "shared/protocol/messages/player/combat.h"

namespace cinder {
namespace {

constexpr float kSoundShare = 0.2f;
constexpr double kShootPose = 0.12;

}  // namespace

// Gives 0 while there is no local view. The reload methods below keep no voice under 0, so that
// value never names a stored sound.
int32_t AttackUI::LocalConnId() {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    return view ? view->ConnId() : 0;
}

// The table of views is asked first. The local view is the fallback when its own id matches, so
// the local player is still found while the table has no live entry for him. Null means that
// nobody on this client shows that connection.
PlayerView* AttackUI::ResolveShootPlayerView(int32_t connectionId) {
    const auto& views = PlayerView::ById();
    if (const auto found = views.find(connectionId); found != views.end() && found->second) return found->second.Get();
    PlayerView* local = PlayerClientRegistry::LocalPlayerView();
    return local && local->ConnId() == connectionId ? local : nullptr;
}

// When the connection has no view, the local player's object stands in, whoever the connection
// belongs to. Null is left only when there is no local input either.
Object* AttackUI::ResolveSoundAnchor(int32_t connectionId) const {
    if (PlayerView* view = ResolveShootPlayerView(connectionId)) return &view->Owner();
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    PlayerInputClient* input = players ? players->LocalInput() : nullptr;
    return input ? &input->Owner() : nullptr;
}

// The sound is placed at the local player's own position, not the shooter's, so what tells an own
// shot from another's here is the priority. Without a local input neither the pose nor the sound
// is played.
void AttackUI::OnPlayShootSoundMsg(const PlayShootSoundMsg& msg) {
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* input = players ? players->LocalInput() : nullptr;
    if (!input) return;
    PlayShootAnimation(msg.conn);
    const bool own = msg.conn == LocalConnId();
    PlayShootSound(msg.nameItem, input->Owner().Position2D(),
                   own ? SfxLimiter::kOwnShotPriority : SfxLimiter::kPlayerShotPriority);
}

void AttackUI::PlayShootAnimation(int32_t connectionId) {
    Ref<PlayerView> view = ResolveShootPlayerView(connectionId);
    if (!view) return;
    const int32_t id = view->ConnId();
    // The routine of the previous shot has to stop first, or its delayed switch-off would cut the
    // new pose short. With shots at 0 and 0.10 the pose ends at 0.22, not at 0.12.
    if (auto running = _shootVisuals.find(id); running != _shootVisuals.end()) running->second.Stop();
    view->SetShootVisualActive(true);
    _shootVisuals[id] = StartRoutine(CurShootVisual(std::move(view)));
}

Routine AttackUI::CurShootVisual(Ref<PlayerView> view) {
    // The id is copied before the wait because the view may be gone after it, and the entry must
    // be erased all the same. A routine stopped by a newer shot never gets that far, so it can't
    // erase its successor's entry.
    const int32_t id = view->ConnId();
    co_await Delay(kShootPose);
    if (view) view->SetShootVisualActive(false);
    _shootVisuals.erase(id);
}

// Tries the item's own clip, then the table's StandartAttack entry, then the standartAttack field.
// An empty name or an unknown item goes straight to the table. With an entry volume of 0.8 and a
// saved volume of 0.5 the result is 0.8 × 0.2 × 0.5 = 0.08.
void AttackUI::PlayShootSound(std::string_view nameItem, Vec2 position, int priority) {
    const float saved = SfxVolume::SavedVolume();
    if (!nameItem.empty()) {
        if (const ItemAsset item = FindItem(nameItem)) {
            if (Asset<AudioClip> clip = item->audioClip.Get()) {
                SfxLimiter::Play(clip, position, saved * kSoundShare, priority);
                return;
            }
            // A known item with neither a clip nor dist_damage stays silent instead of borrowing
            // the standard sound.
            if (!item->itemInfo.dist_damage) return;
        }
    }
    const GameAudio* table = GameAudio::Instance.Get();
    if (const GameSoundEntry* entry = table ? table->TryGet(GameSoundId::StandartAttack) : nullptr) {
        SfxLimiter::Play(entry->clip, position, entry->volume * kSoundShare * saved, priority);
    } else if (standartAttack) {
        SfxLimiter::Play(standartAttack, position, saved * kSoundShare, priority);
    }
}

void AttackUI::OnPlayReloadSoundMsg(const PlayReloadSoundMsg& msg) {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    const int64_t rtt = client ? client->LastPingRttMs() : 0;
    // Half the round trip, turned from milliseconds to seconds: 80 ms gives 0.04. It is capped by
    // the reload time, so 3000 ms against a reload of 1 second gives 1, not 1.5, and the start
    // never lies further back than one whole reload. A negative reload time counts as 0.
    const double allowance =
        rtt < 1 ? 0.0 : std::min(static_cast<double>(rtt) * 0.0005, std::max(0.0, static_cast<double>(msg.reloadTime)));
    // The pose and the local bar both count from this one moment, so they run in step.
    const double start = Time::RealNow() - allowance;
    if (PlayerView* view = ResolveShootPlayerView(msg.conn)) view->BeginReloadPose(msg.nameItem, msg.reloadTime, start);
    Object* anchor = ResolveSoundAnchor(msg.conn);
    PlayPerezaradka(msg.conn, msg.nameItem, anchor ? anchor->Position2D() : Vec2(0, 0), anchor);
    if (msg.conn == LocalConnId() && msg.reloadTime > 0) StartReloadVisual(msg.reloadTime, start);
}

// The bar belongs to the local player alone, while the pose and the sound are ended for whichever
// connection the message names.
void AttackUI::OnStopReloadSoundMsg(const PlayReloadSoundMsg& msg) {
    if (PlayerView* view = ResolveShootPlayerView(msg.conn)) view->EndReloadPose();
    if (msg.conn == LocalConnId()) ResetReloadBar();
    StopReloadSound(msg.conn);
}

// The item's audioClip_2 comes first, then the table's entry if it has a clip, then the
// Perezaradka field. Only the table's volume is clamped to the range 0 to 1, since the entry
// brings a factor of its own.
void AttackUI::PlayPerezaradka(int32_t connectionId, std::string_view nameItem, Vec2 position, Object* followTarget) {
    const float saved = SfxVolume::SavedVolume();
    const ItemAsset item = FindItem(nameItem);
    if (Asset<AudioClip> clip = item ? item->audioClip_2.Get() : nullptr) {
        return PlayReloadClip(connectionId, clip, followTarget, position, saved * kSoundShare);
    }
    const GameSoundEntry* entry = GameAudio::Instance ? GameAudio::Instance->TryGet(GameSoundId::Perezaradka) : nullptr;
    if (entry && entry->clip) {
        return PlayReloadClip(connectionId, entry->clip, followTarget, position,
                              Clamp01(entry->volume * kSoundShare * saved));
    }
    PlayReloadClip(connectionId, Perezaradka, followTarget, position, saved * kSoundShare);
}

void AttackUI::PlayReloadClip(int32_t connectionId, const Asset<AudioClip>& clip, Object* followTarget, Vec2 position,
                              float volume) {
    // Without a clip the method leaves before StopReloadSound, so a sound already playing for this
    // connection goes on.
    if (!clip) return;
    StopReloadSound(connectionId);
    if (!_reloadPool) {
        Object& holder = Object::Create("ReloadAudioPool");
        // The pool has to last as long as this component: left in an ordinary scene, it would go
        // with that scene while a persistent owner lived on.
        if (Owner().GetScene() == &Scenes::Persistent()) holder.MakePersistent();
        ReloadAudioPool& pool = holder.Add<ReloadAudioPool>();
        pool.Returned = [this](const Object* voice) { OnReloadVoiceReturned(voice); };
        _reloadPool = pool;
    }
    Object& voice = _reloadPool->Play(clip, followTarget, Vec3(position, 0), volume);
    // The address is kept beside the reference because it can still be compared after the object
    // is destroyed. A voice for connection 0 plays to its end, as no entry is left to stop it by.
    if (connectionId != 0) _reloadSounds[connectionId] = {.voice = voice, .identity = &voice};
}

void AttackUI::StopReloadSound(int32_t connectionId) {
    if (connectionId == 0) return;
    const auto found = _reloadSounds.find(connectionId);
    if (found == _reloadSounds.end()) return;
    // The reference is copied out because erasing the entry destroys the original. The entry goes
    // before the release, since Release calls back into OnReloadVoiceReturned, which searches the
    // same map and should find nothing left to erase.
    const Ref<Object> voice = found->second.voice;
    _reloadSounds.erase(found);
    if (voice && _reloadPool) _reloadPool->Release(*voice);
}

// Keeps the map free of voices that ended by themselves, which the pool may since have given to
// another connection. Finding no entry is normal: StopReloadSound has already erased its own, and
// connection 0 never had one.
void AttackUI::OnReloadVoiceReturned(const Object* voice) {
    const auto found =
        std::ranges::find_if(_reloadSounds, [voice](const auto& entry) { return entry.second.identity == voice; });
    if (found != _reloadSounds.end()) _reloadSounds.erase(found);
}
}  // namespace cinder
