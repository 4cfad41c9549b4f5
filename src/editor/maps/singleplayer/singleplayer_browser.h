#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class MapEditorUI;
class MapVisitHero;

/// The character menu's single-player window: a world to play on the device with a copy of the character, from the
/// own maps, the downloaded ones or the game's own locations. Choosing one leaves the online game, and the start menu
/// opens the editor on it with the copy. At most one exists; it ends once its kit shows no window.
class SingleplayerBrowser final : public Component {
public:
    static constexpr std::string_view kObjectName = "Одиночная игра";
    static constexpr std::string_view kTemplate = "MapSingleplayer";
    static constexpr std::array<std::string_view, 3> TabNames{"Мои карты", "Скачанные", "Локации игры"};
    static constexpr std::string_view LocationsResourceDir = "Редактор карт/Локации";

    /// A world: the title shown and the key opened.
    using World = std::pair<std::string, std::string>;

    /// Opens the browser unless one is open. Without a hero there is only the word that one is needed.
    static void Open(std::shared_ptr<MapVisitHero> hero);
    static SingleplayerBrowser* Current() { return _open.Get(); }

    void Show();
    std::vector<World> Worlds() const;
    void AskPlay(std::function<std::string()> title, const std::string& key);
    void Go(const std::string& key);

    int Tab() const { return _tab; }

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    static inline Ref<SingleplayerBrowser> _open;

    std::unique_ptr<MapEditorUI> _ui;
    std::shared_ptr<MapVisitHero> _hero;
    int _tab = 0;
};

}  // namespace cinder
