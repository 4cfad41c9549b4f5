#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/world/npc.h"

namespace cinder {

class LocalMapMarkerInfo;
class PerehodScens;
class Scene;
class TcpGameClient;

/// On a scene transition zone that the spawner manages: which of the server's zones it stands for, whether it was the
/// scene's own, how far it was moved and how large it was authored, and its exit marker on the map with where it leads.
class SceneTransitionMark final : public Component {
public:
    static void Describe(TypeBuilder<SceneTransitionMark>& type);

    Ref<LocalMapMarkerInfo> exitMarker;
    int32_t zoneId = 0;
    bool fromScene = false;
    Vec2 appliedOffset{0};
    bool hasOriginalSize = false;
    Vec2 originalSize{0};
    int32_t toScene = 0;
    std::string targetName;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

/// Makes the scene's transition zones match the server's list: the authored zone that stands for each entry is moved
/// and sized to it, missing ones are made, the rest are switched off, and each live one has an exit marker. A list
/// that comes before its scene has loaded waits for it.
class SceneTransitionSpawner final : public Component {
public:
    static inline Ref<SceneTransitionSpawner> Instance;
    static constexpr std::string_view TransitionTag = "PerehodScen";
    static constexpr std::string_view ExitMarkerTemplate = "Маркер_События";

    /// Made, and listening, before the list that asks for it is raised.
    static void EnsureInstance();
    void Subscribe();

    void OnSnapshot(const SceneTransitionSnapshotMsg& msg);
    void TryApplyPending();
    /// The scene's remote content has come: a list that waited for it is applied.
    void OnContentReady(Scene& scene);
    void Apply(Scene& scene, const SceneTransitionSnapshotMsg& msg);
    bool HasPending() const { return _pending.has_value(); }

    static PerehodScens* TakeNearestTemplate(std::vector<PerehodScens*>& free, const SceneTransitionEntry& entry);
    static PerehodScens& CreateZone(Scene& scene, const SceneTransitionEntry& entry, int layer);
    static void Place(PerehodScens& zone, const SceneTransitionEntry& entry);
    static void UpdateExitMarker(PerehodScens& zone, const SceneTransitionEntry& entry);
    /// Writes where the exit leads into its marker's information and under its icon, in the current language.
    static void NameExitMarker(const SceneTransitionMark& mark);

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::optional<SceneTransitionSnapshotMsg> _pending;
    Ref<TcpGameClient> _client;
};

namespace ServerSceneSnapshotTarget {
/// The active scene when it is loaded and has that build index, else the last loaded one that has it.
Scene* TryFind(int32_t sceneId);
}  // namespace ServerSceneSnapshotTarget

}  // namespace cinder
