#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "editor/core/document/map_editor_map.h"
#include "editor/maps/web/shared_maps_api.h"
#include "engine/scene/component.h"

namespace cinder {

class MapEditorUI;
struct MapEditorCatalog;

/// Publishes one map for every player of the shared maps: the map needs objects and a spawn point and the player an
/// account; the service names the characters that may sign it and how many maps the account has, the player picks the
/// author and the title, replaces one of his maps when he is at his limit, and the map goes up with a rendered
/// preview. It keeps nothing between runs.
class SharedMapsPublisher {
public:
    /// How many maps an account may publish while the service says nothing usable.
    static constexpr int32_t kDefaultLimit = 3;
    static constexpr int kShortestTitle = 3;
    static constexpr int kLongestTitle = 40;

    using Done = std::function<void(bool)>;
    using Map = std::shared_ptr<const MapEditorMap>;
    using Preparation = std::shared_ptr<const SharedMapsApi::Response>;

    /// `host` runs the requests and outlives the publisher; so does `ui`.
    SharedMapsPublisher(Component& host, MapEditorUI& ui);

    /// Runs the whole flow; `done` is called exactly once, after the last window, with whether the map went up.
    void Publish(std::optional<MapEditorMap> map, std::optional<std::string> defaultTitle,
                 std::optional<std::string> characterName, Done done);

    void PickAuthor(std::vector<std::string> names, std::function<void(std::string)> chosen,
                    std::function<void()> cancelled);
    void AskTitle(Map map, std::string defaultTitle, std::string author, Preparation preparation, Done done);
    void PickReplace(Map map, std::string title, std::string author, Preparation preparation, Done done);
    void Upload(Map map, std::string title, std::string author, int32_t replaceId, Done done);
    void Fail(std::string error, Done done);

    /// The preparation's limit, or the default one when that is below 1.
    static int32_t EffectiveLimit(const SharedMapsApi::Response& preparation);
    /// The author of the map among the characters that the service names, when it is clear without asking.
    static std::optional<std::string> ClearAuthor(const std::vector<std::string>& characters,
                                                  const std::optional<std::string>& preferred);
    /// The map's preview as Base64 of a PNG; empty when none could be drawn.
    static std::string PreviewOf(const MapEditorMap& map, const MapEditorCatalog* catalog);

private:
    void Post(SharedMapsApi::Fields fields, KitTexts::Text busy, SharedMapsApi::OnReply onReply, Done done);

    Ref<Component> _host;
    MapEditorUI* _ui;
};

}  // namespace cinder
