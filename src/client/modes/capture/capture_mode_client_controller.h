#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "client/modes/loading/pending_mode_loading.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/modes/defense_capture.h"

namespace cinder {

class CapturePointView;
class Object;
class Scene;
class TcpGameClient;

/// The client side of the clans' capture points in their scene: it asks to enter the mode, draws each point as a zone
/// on the ground with a marker on the map, shows the point's panel while the local player stands in a zone, and asks
/// to collect what a point stores. The server decides everything. It lives on the client root.
class CaptureModeClientController final : public Component {
public:
    static void Describe(TypeBuilder<CaptureModeClientController>& type);
    static inline Ref<CaptureModeClientController> Instance;

    static constexpr int32_t CaptureSceneId = 15;
    static constexpr uint32_t MarkerIdOffset = 500000;
    static constexpr std::string_view FriendlyMarkerColor = "#4CAF50";
    static constexpr std::string_view EnemyMarkerColor = "#F44336";
    static constexpr double PendingModeLoadingTimeoutSeconds = PendingModeLoading::kTimeoutSeconds;

    static uint32_t ToMarkerId(int32_t pointId) { return static_cast<uint32_t>(pointId) + MarkerIdOffset; }
    /// Whether the active scene is the capture points'.
    static bool IsActive();

    void Play();
    void CollectPoint(int32_t pointId);
    /// Shows the latest state of a point in the map's marker panel; false for a point without one.
    bool TryShowPointMarkerInfo(int32_t pointId);
    /// The point whose zone holds the position.
    CapturePointView* PointAt(Vec2 position) const;
    const CapturePointStateMsg* StateOf(int32_t pointId) const;
    size_t PointCount() const { return _views.size(); }

    void OnCapturePointsSnapshot(const CapturePointsSnapshotMsg& snapshot);
    void OnCapturePointCollectResponse(const CapturePointCollectResponseMsg& response);

    // The map marker's texts.
    static std::string BuildMarkerName(const CapturePointStateMsg& state, std::string_view localClan);
    static Color ResolveMarkerColor(const CapturePointStateMsg& state, std::string_view localClan);
    static std::string BuildMarkerTitle(const CapturePointStateMsg& state);
    static std::string BuildMarkerDescription(const CapturePointStateMsg& state);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void TrySubscribe();
    void OnActiveSceneChanged(const Ref<Scene>& scene);
    void OnClientInformation();
    void ApplyCaptureModeHud();
    void UpsertView(const CapturePointStateMsg& state);
    void UpsertMarker(const CapturePointStateMsg& state);
    void ConfigureMarkerInfo(const CapturePointStateMsg& state);
    void RemovePoint(int32_t pointId);
    void UpdateLocalInteraction();
    void ClearAll();

    std::map<int32_t, Ref<CapturePointView>> _views;
    std::map<int32_t, CapturePointStateMsg> _states;
    bool _subscribed = false;
    Ref<TcpGameClient> _subscribedClient;
    bool _captureHudApplied = false;
    PendingModeLoading _pendingModeLoading;
};

}  // namespace cinder
