#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class LocalMapMarkerInfo;
class Object;
class Sprite;
class SpriteRenderer;
class Template;

/// Added to a marker that follows an object, to where it stands above it.
class MarkerOffset final : public Component {
public:
    static void Describe(TypeBuilder<MarkerOffset>& type);
    Vec3 offset{0};
};

/// The markers made at run time, a table for each kind: the local player, group mates, bosses, capture points, fishing
/// spots, graves, pings and markers that follow an object. A destroyed marker counts as absent, so that the next
/// upsert of its key makes a new one; group mates are kept by id until they are unfollowed.
class MarkerManager final : public Component {
public:
    static constexpr std::string_view LogPrefix = "[MarkerManager]";
    static constexpr std::string_view MarkersRootName = "Иконки";
    static constexpr std::string_view RuntimeTemplate = "RuntimeMapMarker";
    static constexpr float PingLifetimeSeconds = 60;
    /// The keys by which other areas keep their markers apart from the players' ids.
    static constexpr uint32_t CapturePointKeyBase = 500000;
    static constexpr uint32_t FishingKeyBase = 600000;

    static inline Ref<MarkerManager> Instance;

    // The local player.
    void UpsertLocalPlayerMarker(Vec3 pos, std::string_view nickname);
    void RemoveLocalPlayerMarker();

    // Group mates.
    bool HasId(uint32_t netId) const { return idMarkers.contains(netId); }
    void FollowById(uint32_t netId, Vec3 startPos, std::string_view nickname);
    void UpdateById(uint32_t netId, Vec3 pos);
    void SetNameById(uint32_t netId, std::string_view nickname);
    void UnfollowById(uint32_t netId);
    void RemoveIdsNotIn(std::span<const uint32_t> keep);

    // Bosses.
    void UpsertBossMarker(int32_t bossId, Vec3 pos, std::string_view nickname, const Asset<Template>& prefab = {});
    void RemoveBossMarker(int32_t bossId);
    void RemoveBossMarkersNotIn(const std::set<int32_t>& keep);
    bool TryGetBossMarkerObject(int32_t bossId, Object*& marker) const;

    // Capture points; true when the marker was made.
    bool UpsertCapturePointMarker(uint32_t pointMarkerId, Vec3 pos, std::string_view nickname, Color markerColor);
    void RemoveCapturePointMarker(uint32_t pointMarkerId);
    bool HasCapturePointMarker(uint32_t pointMarkerId) const;
    bool TryGetCapturePointMarkerObject(uint32_t pointMarkerId, Object*& marker) const;

    // Fishing spots; true when the marker was made.
    bool UpsertFishingMarker(uint32_t id, Vec3 pos, std::string_view title, std::string_view description, Color color);
    void RemoveFishingMarker(uint32_t id);
    bool HasFishingMarker(uint32_t id) const;

    // Graves. The sprite is not used: a grave has its symbol.
    void UpsertGraveMarker(int32_t graveId, Vec3 pos, const Asset<Sprite>& sprite, std::string_view title,
                           std::string_view description, std::string_view label);
    /// Without a set, every grave goes.
    void RemoveGraveMarkersNotIn(const std::set<int32_t>* keep);

    // Pings, one for each sender.
    void UpsertPingMarker(std::string_view senderName, int32_t sceneId, Vec3 pos);
    void RemovePingMarker(std::string_view senderName);
    /// Drops the pings that expired, lost their marker or belong to another scene than the local player's.
    void UpdatePingMarkers();

    // Markers that follow an object.
    Object* Follow(Object& target, Vec3 offset) { return Follow(target, {}, offset); }
    Object* Follow(Object& target, const Asset<Template>& prefab, Vec3 offset);
    Object* FollowBoss(Object& target, Vec3 offset);
    void SetName(Object& target, std::string_view nickname);
    void Unfollow(Object& target);
    /// Removes the markers of followed objects that are gone.
    void UnfollowDestroyedTargets();

    // Picks of clicks on the local map.
    bool TryFindBossMarker(Vec2 worldPoint, float maxDistance, int32_t& bossId, std::string& bossName,
                           Vec3& markerPosition) const;
    bool TryFindPlayerMarker(Vec2 worldPoint, float maxDistance, std::string& playerName, Vec3& markerPosition,
                             Object*& markerObject) const;

    static LocalMapMarkerInfo* GetMarkerInfo(const Object& marker);
    static std::string GetMarkerName(const Object& marker);
    static void SetMarkerDisplayName(Object& marker, std::string_view nickname);
    static void ApplyMarkerSprite(Object* marker, const Asset<Sprite>& sprite);
    static void ApplyMarkerColor(Object* marker, Color color);
    static void ConfigureMapMarkerRenderers(Object& marker, std::optional<Color> color);
    static void EnlargeCaptureMarkerText(Object& marker, float factor);
    static SpriteRenderer* FindMarkerSpriteRenderer(const Object& marker);

    Object& GetMarkersRoot();
    /// Refits every marker to the map's zoom; the argument is not used.
    void SetScaleForAllMarkers(int legacyScale);
    std::string DebugPlayerMarkerCount() const;

    static Asset<Sprite> markerSprite();
    static Asset<Sprite> bossMarkerSprite();
    static Asset<Sprite> capturePointMarkerSprite();
    /// The sprite of a marker cloned from a template: the party symbol, whatever the template.
    static Asset<Sprite> ResolveMarkerSprite(const Asset<Template>& prefab);
    /// The boss symbol, or the party symbol when it is missing.
    static Asset<Sprite> ResolveBossMarkerSprite();
    /// The capture symbol, or the party symbol when it is missing.
    static Asset<Sprite> ResolveCapturePointMarkerSprite();

    size_t PingCount() const { return pingMarkers.size(); }
    size_t GraveCount() const { return graveMarkers.size(); }
    Object* PingMarker(std::string_view senderName) const;
    Object* GraveMarker(int32_t graveId) const;
    Object* LocalPlayerMarker() const { return localPlayerMarker.Get(); }
    Object* GroupMarker(uint32_t netId) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    /// Names a ping by its sender in the language of the moment.
    void TitlePingMarker(std::string_view senderName, Object& marker);

    struct PingEntry {
        Ref<Object> marker;
        int32_t sceneId = -1;
        double expireAt = 0;
    };
    struct Follower {
        Ref<Object> target;
        Ref<Object> marker;
    };

    /// Null, with nothing made, when the map window does not exist.
    Object* CreateWindowMarker(Vec3 startPos, const Asset<Sprite>& overrideSprite);
    Object* CreateMarker(Vec3 startPos, const Asset<Template>& prefab, const Asset<Sprite>& overrideSprite);
    std::vector<Follower>::iterator FindFollower(const Object& target);

    Ref<Object> _markersRoot;
    std::map<uint32_t, Ref<Object>> idMarkers;
    std::map<uint32_t, std::string> idNames;
    std::map<uint32_t, Ref<Object>> capturePointMarkers;
    std::map<int32_t, Ref<Object>> bossMarkers;
    std::vector<Follower> followers;
    Ref<Object> localPlayerMarker;
    std::map<uint32_t, Ref<Object>> fishingMarkers;
    std::map<int32_t, Ref<Object>> graveMarkers;
    std::map<int32_t, std::string> graveLabels;
    std::map<std::string, PingEntry, std::less<>> pingMarkers;
    std::vector<std::string> _pingRemoveBuffer;
};

}  // namespace cinder
