#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine.h"
#include "engine/scene/routines/routine_set.h"

namespace cinder {

class Label;
class Sprite;
struct FishingPondMsg;
struct FishingPondsResponseMsg;

/// The fishing ponds of the location, as the server lists them: a blue disc with a ring and the fish left, a place to
/// fish, and a marker on the map. It asks for them a few times after each arrival.
class FishingPondClientController final : public Component {
public:
    static constexpr uint32_t MapMarkerIdOffset = 600000;
    static constexpr Color MapMarkerColor{0.2f, 0.75f, 1, 1};
    /// The keys of the marker's texts: "Рыбное место" and "Здесь можно ловить рыбу с лодки." in Russian.
    static constexpr std::string_view MapMarkerTitle = "fishing.map_title";
    static constexpr std::string_view MapMarkerDescription = "fishing.map_description";
    static constexpr std::string_view StockLabelTemplate = "FishingStockLabel";

    static inline Ref<FishingPondClientController> _instance;

    static void Bootstrap();
    static uint32_t ToMapMarkerId(int32_t pondId) { return static_cast<uint32_t>(pondId) + MapMarkerIdOffset; }
    static Asset<Sprite> GetCircleSprite();

    void TrySubscribe();
    void Unsubscribe();
    void ScheduleRequests();
    void RequestPonds() const;
    void OnFishingPonds(const FishingPondsResponseMsg& msg);
    Object& BuildPondMarker(const FishingPondMsg& pond, Ref<Label>& countText) const;
    void RemovePond(int32_t pondId);
    void ReconcileMapMarkers();
    void ClearAll();

    const std::map<int32_t, Ref<Object>>& Ponds() const { return _markers; }
    const std::map<int32_t, Ref<Label>>& PondTexts() const { return _pondTexts; }
    bool HasMapMarker(int32_t pondId) const { return _mapPlaced.contains(pondId); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    Routine RequestPondsRepeated();

    std::map<int32_t, Ref<Object>> _markers;
    std::map<int32_t, Ref<Label>> _pondTexts;
    std::map<int32_t, Vec3> _pondPositions;
    std::set<int32_t> _mapPlaced;
    /// The language that the map's markers were named in.
    std::string _mapLanguage;
    bool _subscribed = false;
    bool _wasConnected = false;
    RoutineHandle _requestRoutine;
    static inline Asset<Sprite> _circleSprite;
};

}  // namespace cinder
