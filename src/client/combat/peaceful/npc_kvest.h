#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/ref.h"
#include "client/outlets/maps_outlet.h"
#include "engine/scene/component.h"
#include "shared/catalogs/missions/character_id.h"

namespace cinder {

class Canvas;
class Image;
class Label;

/// A peaceful NPC: a story, camp or event character that the player talks to. It is a talk target while enabled,
/// shows its name over its head and, above that, the marker of what it has for the player.
class NPC_Kvest final : public Component {
public:
    /// The names of the marker's image in a template.
    static constexpr std::string_view MarkerNames[] = {"Знак миссии", "QuestMarker"};

    static void Describe(TypeBuilder<NPC_Kvest>& type);
    /// The quest characters that are enabled now, in the order they were enabled.
    static std::span<const Ref<NPC_Kvest>> Active();

    void RefreshOverheadName();
    /// Shows the marker for the player's missions as they are now; unless forced, only when it changed.
    void RefreshMarkerState(bool forceVisualRefresh);
    /// What the marker shows now; none hides it.
    std::optional<MapSymbol> GetMarkerMode() const;
    /// The symbol shown, none while hidden.
    std::optional<MapSymbol> ShownMarker() const { return _cachedMarkerMode; }

    /// The overhead canvas: the name and the marker.
    Ref<Canvas> uiCanvas;
    /// In Russian.
    std::string name_nps;
    /// A JSON object from language code to the name; empty when there are none.
    std::string name_nps_translations;
    /// Whom missions, dialogues and the map know it as.
    cinder::CharacterID CharacterID = cinder::CharacterID::Trader;
    Ref<Object> missionTargetMarker;
    Ref<Image> markerImage;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void CacheMarkerComponents();
    Label* OverheadLabel() const;

    std::optional<MapSymbol> _cachedMarkerMode;
};

}  // namespace cinder
