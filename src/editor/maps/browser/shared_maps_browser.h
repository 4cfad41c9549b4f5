#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "editor/maps/publish/shared_list.h"
#include "editor/maps/web/shared_maps_api.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine_set.h"

namespace cinder {

class JournalWindowControls;
class MapEditorUI;
class MapVisitHero;
class RawImage;
class SharedMapsPublisher;

/// The character menu's players' maps: the maps that players published, a page at a time under four sorts, each with
/// its preview, rating, size and downloads. A map is rated, reported, downloaded once its signature verifies, entered
/// (a walk with a copy of the character, or the editor), and an own one removed; an own local map is published from
/// here. At most one exists; it ends once its kit shows no window and no request of the shared maps runs.
class SharedMapsBrowser final : public Component {
public:
    using MapInfo = SharedMapsApi::MapInfo;
    /// A line's record, which a reply may still change after a reload has replaced the page.
    using Line = std::shared_ptr<MapInfo>;

    static constexpr std::string_view kObjectName = "Карты игроков";
    static constexpr std::string_view kTemplate = "SharedMaps";
    /// The text keys of the tabs' captions; the last tab shows the own maps' count instead.
    static constexpr std::array<std::string_view, 4> SortNames{"sharedmaps.top", "sharedmaps.new", "sharedmaps.popular",
                                                               "sharedmaps.mine"};
    static constexpr std::array<SharedList::Reason, 4> ReportReasons{{{"title", "sharedmaps.reason.title"},
                                                                      {"empty", "sharedmaps.reason.empty"},
                                                                      {"stolen", "sharedmaps.reason.stolen"},
                                                                      {"other", "sharedmaps.reason.other"}}};
    static constexpr int kMineTab = SharedList::kMineTab;
    /// The highest number given to a download whose title is taken.
    static constexpr int kLastCopyNumber = 99;

    SharedMapsBrowser();
    ~SharedMapsBrowser() override;

    /// Opens the browser unless one is open. `hero` is null for an account without characters.
    static void Open(std::string characterName, std::shared_ptr<MapVisitHero> hero);
    static SharedMapsBrowser* Current() { return _open.Get(); }

    void Reload();
    /// `scroll` is the list's vertical position, 1 the top.
    void ShowList(float scroll);
    void ShowError(std::string error);
    /// The list as the votes and reports of its lines see it.
    SharedList::Host ListHost();
    void Rate(Line map, int stars);
    void AskReport(Line map);
    void Download(Line map);
    void AskEnter(Line map, std::string file);
    void AskDelete(Line map);
    void ChooseLocalMap();
    void PublishLocal(std::string file);
    void Post(SharedMapsApi::Fields fields, std::optional<KitTexts::Text> busy, SharedMapsApi::OnReply onReply,
              SharedMapsApi::OnError onError);
    float CurrentScroll() const;

    /// A free file name in the downloaded maps for a map called `name`: the name, else "name (2)" up to
    /// "name (99)"; none when all of them are taken.
    static std::optional<std::string> FreeDownloadName(std::string_view name);

    int Tab() const { return _pages.asked.tab; }
    int Page() const { return _pages.asked.page; }
    int32_t MyCount() const { return _pages.myCount; }
    int32_t Limit() const { return _pages.limit; }
    bool ListLoading() const { return _pages.loading; }
    const std::vector<Line>& Maps() const { return _maps; }
    MapEditorUI* Ui() const { return _ui.get(); }

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    static inline Ref<SharedMapsBrowser> _open;

    /// Goes to another tab or page of the list, unless a list is loading; a failed load goes back.
    void Switch(int tab, int page);
    void MapLine(JournalWindowControls& view, const Line& map);
    Routine LoadPreviews();
    /// Whether a late reply may show the list again: while it is what the kit shows, or nothing is.
    bool ListInFront() const;
    /// The list again after a late reply, when nothing else of the kit stands in front of it.
    void ShowListAgain(float scroll);
    void Enter(const Line& map, std::string file, bool withHero, float scroll);
    void Go(std::string file, bool withHero);

    std::unique_ptr<MapEditorUI> _ui;
    std::unique_ptr<SharedMapsPublisher> _publisher;
    std::string _characterName;
    std::shared_ptr<MapVisitHero> _hero;
    SharedList::Pages _pages{.limit = 3};
    std::vector<Line> _maps;
    std::map<int32_t, Ref<RawImage>> _previewSlots;
    RoutineHandle _previewLoader;
    Ref<Object> _listWindow;
};

}  // namespace cinder
