/*
 * Feeds the server's bush messages into the shared registry base and sends harvest requests back.
 * Subscribe connects the message handlers and loads the bush template; from then on a full
 * snapshot replaces the known bushes, while a delta merges its entries one at a time. A harvest
 * changes nothing here by itself. The harvest sound is played separately, through an audio source
 * that this registry creates if none is assigned.
 */
#include "client/items/corpses/berry_bush_client_registry.h"

#include "base/log.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/audio/volumes.h"
#include "engine/assets/asset_field.h"
#include "engine/assets/resources.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"

namespace cinder {

void BerryBushClientRegistry::Describe(TypeBuilder<BerryBushClientRegistry>& type) {
    type.Field("bushViewPrefab", &BerryBushClientRegistry::bushViewPrefab);
    type.Field("viewsRoot", &BerryBushClientRegistry::viewsRoot);
    type.Field("berryAudioSource", &BerryBushClientRegistry::berryAudioSource);
    type.Field("berryHarvestClip", &BerryBushClientRegistry::berryHarvestClip);
    type.Field("berryHarvestVolume", &BerryBushClientRegistry::berryHarvestVolume);
}

void BerryBushClientRegistry::OnCreate() {
    Instance = *this;
    // A clip that is already assigned wins; the resource path is only the fallback, and with
    // neither the sound stays silent.
    if (!berryHarvestClip) berryHarvestClip = Resources::Probe<AudioClip>(BerryHarvestClipResourcePath);
    PrepareBerryAudioSource();
}

AudioSource& BerryBushClientRegistry::PrepareBerryAudioSource() {
    if (!berryAudioSource) {
        // The registries share the client's root, whose sources belong to others: the harvest sound has its own.
        berryAudioSource = Object::Create("BerryHarvestAudio", &Owner()).Add<AudioSource>();
        berryAudioSource->playOnEnable = false;
        berryAudioSource->loop = false;
        berryAudioSource->spatialBlend = 0;
    }
    return *berryAudioSource;
}

void BerryBushClientRegistry::PlayBerryHarvestClip() {
    if (!berryHarvestClip) return;
    // Asks for the source again instead of using the field, so one that is missing by now is made
    // anew.
    PrepareBerryAudioSource().PlayOneShot(berryHarvestClip, berryHarvestVolume * SfxVolume::SavedVolume());
}

void BerryBushClientRegistry::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void BerryBushClientRegistry::Subscribe() {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        Listen(client->OnBushFullSnapshot, &BerryBushClientRegistry::OnFull);
        Listen(client->OnBushDelta, &BerryBushClientRegistry::OnDelta);
        Listen(client->OnBushHarvestResponse, &BerryBushClientRegistry::OnHarvestResp);
        Listen(client->OnDisconnected, [this] { ClearAll(); });
    }
    // Loaded before any entry can arrive; without it no bush is shown.
    if (!bushViewPrefab) bushViewPrefab = Resources::Load<Template>(BushTemplatePath);
}

void BerryBushClientRegistry::OnFull(const BushFullSnapshotMsg& msg) {
    // In a full snapshot, a missing or empty list means that there are no bushes.
    if (!msg.items || msg.items->empty()) return ClearAll();
    ReplaceAll(*msg.items);
}

void BerryBushClientRegistry::OnDelta(const BushDeltaMsg& msg) {
    // Unlike in a full snapshot, a missing list means no change here, so the bushes stay.
    if (!msg.items) return;
    for (const BushState& state : *msg.items) UpsertSafe(state);
}

void BerryBushClientRegistry::OnHarvestResp(const BushHarvestResponseMsg& msg) {
    // The bush changes only with the server's next delta.
    if (!msg.ok) Log::Warning("[Bush] Harvest failed: {}", msg.error);
}

void BerryBushClientRegistry::HarvestBushClient(int32_t bushId) const {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendBushHarvestRequest(bushId);
}

}  // namespace cinder
