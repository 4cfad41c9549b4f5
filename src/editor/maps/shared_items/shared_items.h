#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "editor/core/document/custom_item.h"
#include "editor/maps/publish/shared_list.h"
#include "editor/maps/web/shared_maps_api.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class JournalWindowControls;
class MapEditorUI;
class Texture;

/// The drawn items that players share, in the map editor's own windows: a page of them under four sorts and three
/// kinds, rated, reported and downloaded into the downloaded items; the account's own published and replaced. Each
/// request runs on the host, the editor's controller, for which one lives as long as it does.
class SharedItems {
public:
    using ItemInfo = SharedMapsApi::ItemInfo;
    /// A row's record, which a reply may still change after a reload has replaced the page.
    using Row = std::shared_ptr<ItemInfo>;
    using Done = std::function<void(bool)>;

    static constexpr std::string_view kTemplate = "SharedItems";
    static constexpr std::string_view kChoiceTemplate = "MapLocalItemsChoice";
    static constexpr std::string_view kLocalPreference = "SharedItem.Local.";
    /// The text keys of the tabs' captions; the last tab shows the own items' count instead.
    static constexpr std::array<std::string_view, 4> SortNames{"shareditems.top", "shareditems.new",
                                                               "shareditems.popular", "shareditems.mine"};
    /// The text keys of the kind filters: all, decor, items.
    static constexpr std::array<std::string_view, 3> KindNames{"shareditems.kind_all", "shareditems.kind_decor",
                                                               "shareditems.kind_items"};
    static constexpr std::array<SharedList::Reason, 4> ReportReasons{{{"title", "shareditems.reason.title"},
                                                                      {"empty", "shareditems.reason.empty"},
                                                                      {"stolen", "shareditems.reason.stolen"},
                                                                      {"other", "shareditems.reason.other"}}};
    static constexpr int kMineTab = SharedList::kMineTab;
    /// How many items an account may publish while the service says nothing usable.
    static constexpr int32_t kDefaultLimit = 20;
    static constexpr int kShortestTitle = 3;
    static constexpr int kLongestTitle = 30;

    /// `host` and `ui` outlive this object.
    SharedItems(Component& host, MapEditorUI& ui, std::function<void()> onChanged);

    /// The browser, or the word that an account is needed.
    void Open();
    /// Publishes a drawn item; `done` is called once, with whether it went up.
    void Publish(std::optional<CustomItem> item, Done done);

    void Reload();
    /// `scroll` is the list's vertical position, 1 the top.
    void ShowList(float scroll);
    void Post(SharedMapsApi::Fields fields, std::optional<KitTexts::Text> busy, SharedMapsApi::OnReply onReply,
              SharedMapsApi::OnError onError);
    float CurrentScroll() const;

    /// Whether the shared item was downloaded and its file is still there.
    static bool IsDownloaded(int32_t id);
    /// A picture of at most 64 by 64 pixels from Base64 of a PNG, its size read from its header first; null for
    /// anything else.
    static Asset<Texture> DecodePng(std::string_view base64);
    /// The limit of a "prepare" reply, or the default one when that is below 1.
    static int32_t EffectiveLimit(const SharedMapsApi::Response& preparation);

    int Tab() const { return _pages.asked.tab; }
    int Kind() const { return _pages.asked.kind; }
    int Page() const { return _pages.asked.page; }
    bool ListLoading() const { return _pages.loading; }
    const std::vector<Row>& Items() const { return _items; }

private:
    using Preparation = std::shared_ptr<const SharedMapsApi::Response>;

    /// Goes to another tab, kind or page, unless a list is loading; a failed load goes back.
    void Switch(int tab, int kind, int page);
    void ShowError(std::string error);
    void ItemRow(JournalWindowControls& view, const Row& item);
    /// The list as the votes and reports of its lines see it.
    SharedList::Host ListHost();
    void Rate(Row item, int stars);
    void AskReport(Row item);
    void Download(Row item);
    void AskDelete(Row item);
    void ChooseOwnItem();
    void AskTitle(std::shared_ptr<const CustomItem> item, std::string author, Preparation preparation, Done done);
    void Upload(std::shared_ptr<const CustomItem> item, std::string title, std::string author, int32_t replaceId,
                Done done);
    void Fail(std::string error, Done done);
    /// Keeps the window just opened as one of this browser's.
    void Opened();
    /// Whether a late reply may show the list again: while a window of this browser is in front, or none is.
    bool OwnWindowInFront() const;
    void ShowListAgain(float scroll);

    Ref<Component> _host;
    MapEditorUI* _ui;
    std::function<void()> _onChanged;
    std::vector<Asset<Texture>> _rowTex;
    SharedList::Pages _pages{.limit = kDefaultLimit};
    std::vector<Row> _items;
    Ref<Object> _window;
};

}  // namespace cinder
