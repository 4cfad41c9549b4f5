/*
 * Runs the window in which a player picks a world to play with his hero. Open creates the
 * component and fills it, OnStart draws the window through Show, and choosing a world leads
 * through AskPlay to Go, which files a request with MapEditorController and leaves for the menu.
 * The current tab, _tab, decides what Worlds lists, what is asked and how the key is passed on, so
 * these methods must agree on its values: 0 own maps, 1 downloaded maps, 2 the game's locations.
 */
#include "editor/maps/singleplayer/singleplayer_browser.h"

#include <algorithm>

#include "client/net/tcp_game_client.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "editor/core/document/map_editor_map.h"
#include "editor/core/kit/map_editor_ui.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/play/map_editor_menu_button.h"
#include "editor/maps/play/map_visit_hero.h"
#include "editor/maps/web/shared_maps_api.h"
#include "engine/assets/resources.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

using KitTexts::Of;
namespace {

constexpr std::string_view kTitle = "singleplayer.title";

// Keeps what follows the last slash: "a/b/c" gives "c", and a key without a slash is returned
// whole.
std::string ResourceName(std::string_view key) {
    const size_t slash = key.rfind('/');
    return std::string(slash == std::string_view::npos ? key : key.substr(slash + 1));
}

}  // namespace

void SingleplayerBrowser::Open(std::shared_ptr<MapVisitHero> hero) {
    if (_open) return;
    Object& holder = Object::Create(std::string(kObjectName));
    SingleplayerBrowser& browser = holder.Add<SingleplayerBrowser>();
    _open = &browser;
    browser._hero = std::move(hero);
    // Show uses _ui without a check, so the kit must be in place before OnStart runs.
    browser._ui = std::make_unique<MapEditorUI>(holder);
    SharedMapsApi::CaptureToken();
}

void SingleplayerBrowser::OnStart() {
    Show();
}

void SingleplayerBrowser::OnFrame() {
    if (!_ui) return;
    _ui->Tick();
    _ui->CloseOnEscape();
    // The component lives only as long as a modal is open. Any step that closes one window and
    // wants to go on must therefore open the next before this test runs.
    if (!_ui->ModalOpen()) Owner().Destroy();
}

void SingleplayerBrowser::OnDestroy() {
    ReleaseInstance(_open, *this);
}

void SingleplayerBrowser::Show() {
    if (!_hero) {
        // The button's handler is empty because closing the question is enough: OnFrame then
        // destroys the browser.
        _ui->Ask(Of(kTitle), Of("singleplayer.no_character"), {{Of("singleplayer.ok"), [] {}}});
        // Everything below, and AskPlay after it, reads _hero without a check and relies on this
        // return.
        return;
    }
    JournalWindowControls& view = _ui->NativeModal(kTemplate);
    LocalizedText::Show(view.Part<Label>("Info"), Of("singleplayer.info", _hero->name));
    for (size_t i = 0; i < TabNames.size(); ++i) {
        auto& tab = view.Part<Button>("Tab" + std::to_string(i));
        tab.OnClick.Subscribe(*this, [this, i] {
            _tab = static_cast<int>(i);
            Show();
        });
        MapEditorUI::SetOn(&tab, static_cast<int>(i) == _tab);
    }
    const std::vector<World> worlds = Worlds();
    Label& empty = view.Part<Label>("Empty");
    empty.Owner().SetActive(worlds.empty());
    LocalizedText::Bind(empty, _tab == 0 ? "singleplayer.no_own_maps" : "singleplayer.no_downloaded_maps");
    for (const auto& [title, key] : worlds) {
        KitTexts::Text shown = KitTexts::Plain(title);
        // For locations the text is a function that looks the title up whenever it is called, so
        // the question in AskPlay uses it too; file names stay plain text.
        if (_tab == 2) shown = [key, title] { return MapEditorController::LocationTitle(key, title); };
        _ui->AddChoice(view, shown, [this, shown, key] { AskPlay(shown, key); });
    }
    view.Part<Button>("Close").OnClick.Subscribe(*this, [this] { _ui->CloseModal(); });
    // The game's locations are named in the player's language, and listed in its order: the window is made again.
    if (_tab == 2) LocalizationManager::OnLanguageChanged().Subscribe(view, [this] { Show(); });
}

std::vector<SingleplayerBrowser::World> SingleplayerBrowser::Worlds() const {
    std::vector<World> worlds;
    if (_tab == 0 || _tab == 1) {
        // A map file's name serves as both title and key, and the storage's order is kept. The
        // flag is true for downloaded maps.
        for (std::string& name : MapEditorStorage::List(_tab == 1)) worlds.emplace_back(name, name);
        return worlds;
    }
    for (const std::string& key : Resources::List(EntryKind::Text, LocationsResourceDir)) {
        std::string name = ResourceName(key);
        // The resource name stands in as the title when the text can't be read or parsed, or when
        // the map has no name, so such a location is still listed.
        std::string title = name;
        if (const auto text = Resources::Read(EntryKind::Text, key)) {
            if (const auto map = MapEditorMap::FromJson(text->bytes); map && !map->name.empty()) title = map->name;
        }
        worlds.emplace_back(std::move(title), std::move(name));
    }
    // By the titles that the player reads.
    for (auto& [title, name] : worlds) title = MapEditorController::LocationTitle(name, title);
    // Sorting must follow the replacement of the titles above. Titles compare byte by byte, and
    // equal ones keep the order of the resource list.
    std::ranges::stable_sort(worlds, {}, &World::first);
    return worlds;
}

void SingleplayerBrowser::AskPlay(std::function<std::string()> title, const std::string& key) {
    _ui->Ask(Of(kTitle), Of("singleplayer.play_question", title, _hero->name),
             {{Of("singleplayer.play"),
               [this, key] {
                   // Only downloaded maps need this second confirmation; declining it, like the
                   // back button, rebuilds the list on the same tab.
                   if (_tab == 1) {
                       _ui->ConfirmPlayerMap(false, [this, key] { Go(key); }, [this] { Show(); });
                   } else {
                       Go(key);
                   }
               }},
              {Of("singleplayer.back"), [this] { Show(); }}});
}

void SingleplayerBrowser::Go(const std::string& key) {
    if (_tab == 2) {
        MapEditorController::RequestOpen({}, false, key, _hero);
    } else {
        // Here the flag is true for own maps, the reverse of the one given to
        // MapEditorStorage::List. A location's key goes in the third argument instead, with the
        // first left empty.
        MapEditorController::RequestOpen(key, _tab == 0, {}, _hero);
    }
    // The request is already filed at this point, before the current scene is left. With a live
    // client only the disconnect is started here; without one the menu scene is loaded directly.
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->Disconnect();
    } else {
        (void)Scenes::Load(MapEditorMenuButton::MenuScene, LoadMode::Single);
    }
}

}  // namespace cinder
