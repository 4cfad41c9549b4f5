/*
 * Puts a notice board into each safe camp's scene and runs the window where the player takes daily
 * and weekly location missions from it. The bootstrap hears of loaded scenes and either adopts a
 * decoration already standing there or builds a board. The window lists missions by the player's
 * level, and choosing one sends a request and marks its id as pending. That id leaves the pending
 * set when a mission list from the server names it, or when its deadline runs out, whichever comes
 * first.
 */
#include "client/missions/navigation/mission_board.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/missions/model/mission_texts.h"
#include "client/missions/model/missions_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/progression_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "client/world/seasonal/seasonal_remote_scene_loader.h"
#include "client/world/world_layers.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/assets/resources.h"
#include "engine/physics/colliders.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/locations/safe_camps.h"
#include "shared/catalogs/missions/location_missions.h"
#include "shared/catalogs/missions/mission_catalog.h"

namespace cinder {
namespace {

constexpr float kFitMargin = 40;
constexpr float kFitSmallest = 0.01f;
constexpr int kNearLevels = 5;
constexpr std::string_view kBoardDecorName = "Доска объявлений";

// A label on the object itself wins over one among its children; the result is null when there is
// neither, so callers test it.
Label* FirstText(Object& object) {
    if (Label* own = object.Get<Label>()) return own;
    return object.FindInChildren<Label>(Include::Inactive);
}

void PaintButton(Button* button, Color color) {
    if (!button) return;
    if (Image* image = button->Owner().Get<Image>()) JournalPalette::Apply(*image, color);
    if (Label* caption = FirstText(button->Owner())) JournalPalette::LabelOn(*caption, color);
}

}  // namespace

// A row ---------------------------------------------------------------------------------------------------------------

void MissionBoardRowUI::Describe(TypeBuilder<MissionBoardRowUI>& type) {
    type.Field("title", &MissionBoardRowUI::title);
    type.Field("objective", &MissionBoardRowUI::objective);
    type.Field("reward", &MissionBoardRowUI::reward);
    type.Field("selectButton", &MissionBoardRowUI::selectButton);
}

// Rows are reused from one refresh to the next, so each part is written anew on each call. A row
// is selected, pending or free, and selected wins when both flags are set.
void MissionBoardRowUI::Bind(const Mission& mission, std::string_view difficulty, bool selected, bool pending,
                             std::function<void()> select) {
    if (title) {
        title->SetText(std::string(selected ? "✓ [" : "[") + std::string(difficulty) + "] " +
                       MissionTexts::Name(mission));
    }
    if (objective) objective->SetText(MissionTexts::Goal(mission));
    if (reward) {
        // Only the first reward entry is shown. Without one the text is emptied, or a reused row
        // would keep the reward of the mission it showed before.
        reward->SetText(mission.nagrada.empty() ? std::string()
                                                : L::T("mission_board.reward", mission.nagrada.front().mony,
                                                       mission.nagrada.front().experiens));
    }
    Button* button = selectButton.Get();
    if (!button) return;
    // The old handler goes before the state is looked at: a free row would otherwise also act for
    // its previous mission, and a selected or pending row has to end up with no handler at all.
    button->OnClick.Reset();
    const bool free = !selected && !pending;
    if (free) button->OnClick.Subscribe(*this, [action = std::move(select)] { action(); });
    button->SetInteractable(free);
    if (Label* caption = FirstText(button->Owner())) {
        caption->SetText(L::T(selected  ? "mission_board.selected"
                              : pending ? "mission_board.pending"
                                        : "mission_board.select"));
    }
    PaintButton(button, selected  ? JournalPalette::Success()
                        : pending ? JournalPalette::Accent()
                                  : JournalPalette::Button());
}

// The window ----------------------------------------------------------------------------------------------------------

void MissionBoardPanel::Describe(TypeBuilder<MissionBoardPanel>& type) {
    type.Field("window", &MissionBoardPanel::window);
    type.Field("dailyButton", &MissionBoardPanel::dailyButton);
    type.Field("weeklyButton", &MissionBoardPanel::weeklyButton);
    type.Field("closeButton", &MissionBoardPanel::closeButton);
    type.Field("missionScroll", &MissionBoardPanel::missionScroll);
    type.Field("rowTemplate", &MissionBoardPanel::rowTemplate);
    type.Field("status", &MissionBoardPanel::status);
    type.Method("Close", &MissionBoardPanel::Close);
}

void MissionBoardPanel::OnCreate() {
    Instance = *this;
    selectedTabColor = JournalPalette::Selected();
    normalTabColor = JournalPalette::Button();
    // The subscriptions below dereference the fields without further tests, so an incomplete
    // window stops here.
    if (!IsConfigured()) return;
    dailyButton->OnClick.Subscribe(*this, [this] { Show(false); });
    weeklyButton->OnClick.Subscribe(*this, [this] { Show(true); });
    closeButton->OnClick.Subscribe(*this, [this] { Close(); });
    // The template stays hidden and serves only as the source of clones; Refresh activates the
    // rows it fills.
    rowTemplate->Owner().SetActive(false);
}

void MissionBoardPanel::OnEnable() {
    Instance = *this;
    Listen(LocalizationManager::OnLanguageChanged(), [this] { Refresh(); });
    // Refreshing on each enabling makes the rows follow the level the player has at that moment.
    Refresh();
    Fit();
}

void MissionBoardPanel::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void MissionBoardPanel::OnLateFrame() {
    Fit();
}

void MissionBoardPanel::Fit() {
    if (window) fitCache.FitInto(Owner(), *window, {.inset = kFitMargin, .minimum = kFitSmallest});
}

// The scroll's content is tested too, because Refresh clones the rows into it. Code that has
// passed this check uses these references directly.
bool MissionBoardPanel::IsConfigured() const {
    return window && dailyButton && weeklyButton && closeButton && missionScroll && missionScroll->Content() &&
           rowTemplate && status;
}

bool MissionBoardPanel::IsShown() const {
    return IsActiveAndEnabled() && window && window->IsActive();
}

// Looks for a window in three steps: the known instance, then one in the scenes even if inactive,
// then a new one from the prefab, which is made only while the inventory's interface exists.
void MissionBoardPanel::Open() {
    if (!Instance) Instance = Scenes::FindComponent<MissionBoardPanel>(Include::Inactive);
    if (!Instance && InventoryUI::Instance) Instance = UiPrefabLibrary::Create<MissionBoardPanel>(ResourcePath);
    MissionBoardPanel* panel = Instance.Get();
    if (!panel || !panel->IsConfigured()) {
        Log::Warning("[MissionBoard] Не назначен UI/MissionBoardPanel на Canvas.");
        return;
    }
    // The other windows are closed only once a usable board window is known, so a failed opening
    // leaves them alone.
    Service<SocialOutlet>().CloseEmotePanel();
    Service<ProgressionOutlet>().CloseReputation();
    // Cleared before activation because OnEnable refreshes by this flag and would otherwise fill
    // the tab left from last time.
    panel->weekly = false;
    panel->Owner().SetActive(true);
    panel->window->SetActive(true);
    panel->Owner().SetAsLastSibling();
    panel->Show(false);
}

void MissionBoardPanel::Show(bool isWeekly) {
    weekly = isWeekly;
    Refresh();
    if (ScrollView* scroll = missionScroll.Get()) {
        // Movement is stopped before the position is set, so that scrolling left over from the
        // previous list does not carry the new one along.
        scroll->StopMovement();
        scroll->SetVerticalPosition(1);
    }
}

void MissionBoardPanel::Close() {
    Owner().SetActive(false);
}

// Grades a kill count by its place between the smallest and largest of the listed missions, so the
// grade is relative to the current tab. With a range of 10 to 40, a count of 20 gives 0.33 and is
// easy, 25 gives 0.5 and is medium, 40 gives 1 and is hard. Equal bounds, as with a single
// mission, return medium and avoid a division by zero.
std::string MissionBoardPanel::Difficulty(int32_t value, int32_t min, int32_t max) {
    if (min >= max) return L::T("mission_board.medium");
    const float x = static_cast<float>(value - min) / static_cast<float>(max - min);
    return L::T(x < 0.34f ? "mission_board.easy" : x < 0.67f ? "mission_board.medium" : "mission_board.hard");
}

std::vector<const Mission*> MissionBoardPanel::OfferedMissions(int32_t level, bool weekly) {
    // Weekly missions come from the one tier of this level, daily ones from the tiers that count
    // as near it. Ids without a definition in the catalog are dropped.
    const std::vector<int32_t> tiers = weekly ? std::vector{LocationMissions::TierIndexForLevel(level)}
                                              : LocationMissions::TierIndicesNearLevel(level, kNearLevels);
    std::vector<const Mission*> missions;
    for (const int32_t tier : tiers) {
        for (const int32_t id : LocationMissions::MissionIdsForTier(tier, weekly)) {
            if (const Mission* def = MissionCatalog::Get(id)) missions.push_back(def);
        }
    }
    // The id settles equal kill counts, since this sort does not promise to keep equal elements in
    // order and rows could otherwise trade places between refreshes.
    std::ranges::sort(missions, [](const Mission* a, const Mission* b) {
        return std::pair(a->killNps, a->missionId) < std::pair(b->killNps, b->missionId);
    });
    return missions;
}

// Redraws the tabs and rows from the current sets and ends by clearing the status, or by setting
// the "empty" one. A caller with its own message therefore has to set it after this call, as
// Select, ReleaseOverdue and OnMissionListMessage do.
void MissionBoardPanel::Refresh() {
    if (!IsConfigured()) return;
    if (Image* image = dailyButton->Owner().Get<Image>()) {
        JournalPalette::Apply(*image, weekly ? normalTabColor : selectedTabColor);
    }
    if (Image* image = weeklyButton->Owner().Get<Image>()) {
        JournalPalette::Apply(*image, weekly ? selectedTabColor : normalTabColor);
    }
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // A missing registry or a level below 1 counts as level 1.
    const int32_t level = std::max(1, registry ? registry->Level() : 1);
    const std::vector<const Mission*> missions = OfferedMissions(level, weekly);
    int32_t min = 0, max = 0;
    if (!missions.empty()) {
        // The range starts from the first mission rather than from zero, which would drag the
        // minimum down and make the grades too high. It has to be complete before the first row is
        // bound.
        min = missions.front()->killNps;
        max = missions.front()->killNps;
        for (const Mission* def : missions) {
            min = std::min(min, def->killNps);
            max = std::max(max, def->killNps);
        }
    }
    Object& content = missionScroll->Content()->Owner();
    const MissionsUI* model = MissionsUI::Instance.Get();
    for (size_t index = 0; index < missions.size(); ++index) {
        const Mission& def = *missions[index];
        // The index grows by one each time, so at most one clone is needed per pass.
        if (rows.size() <= index) {
            Object& made = rowTemplate->Owner().Clone(&content);
            rows.emplace_back(made.Require<MissionBoardRowUI>());
        }
        MissionBoardRowUI& row = *rows[index];
        row.Owner().SetName("Mission_" + std::to_string(def.missionId));
        // Either source is enough. The board's own set holds only what a list delivered to this
        // window has named, so the model is asked as well.
        const bool selected = acceptedMissionIds.contains(def.missionId) || (model && model->HasMission(def.missionId));
        row.Bind(def, Difficulty(def.killNps, min, max), selected, pendingMissionIds.contains(def.missionId),
                 [this, id = def.missionId] { Select(id); });
        row.Owner().SetActive(true);
    }
    // Rows left from a longer list are hidden and kept for reuse: with 8 rows and 5 missions,
    // indices 5 to 7 are switched off.
    for (size_t index = missions.size(); index < rows.size(); ++index) {
        if (rows[index]) rows[index]->Owner().SetActive(false);
    }
    if (missions.empty()) {
        SetStatus("mission_board.empty");
    } else {
        LocalizedText::Clear(*status);
    }
}

void MissionBoardPanel::SetStatus(std::string_view key) {
    if (status) LocalizedText::Bind(*status, key);
}

void MissionBoardPanel::Select(int32_t missionId) {
    // Repeats the row's own test, so that a second call for the same mission sends no second
    // request.
    if (acceptedMissionIds.contains(missionId) || pendingMissionIds.contains(missionId)) return;
    TcpGameClient* client = TcpGameClient::Connected();
    // Without a connection nothing is marked, and the row stays free for another try.
    if (!client) return SetStatus("common.no_connection");
    client->Send(MissionTakeRequestMessage{.missionId = missionId});
    pendingMissionIds.insert(missionId);
    Refresh();
    SetStatus("mission_board.request_sent");
    // The wait is a deadline kept apart from the window, so that it also runs out while the window is closed.
    std::erase_if(_deadlines, [missionId](const auto& deadline) { return deadline.first == missionId; });
    _deadlines.emplace_back(missionId, Time::UnscaledNow() + kConfirmationSeconds);
}

// Expired entries are taken off the list first and only then matched with the window's pending
// ids. They are dropped even when no window exists. A moment exactly equal to the deadline already
// counts as overdue.
void MissionBoardPanel::ReleaseOverdue() {
    if (_deadlines.empty()) return;
    const double now = Time::UnscaledNow();
    std::vector<int32_t> due;
    std::erase_if(_deadlines, [&](const auto& deadline) {
        if (now < deadline.second) return false;
        due.push_back(deadline.first);
        return true;
    });
    MissionBoardPanel* panel = Instance.Get();
    if (!panel) return;
    bool released = false;
    // The erase runs for each due id, as |= does not short-circuit. The flag stays false when none
    // of them was still pending, and then neither the rows nor the status change.
    for (const int32_t id : due) released |= panel->pendingMissionIds.erase(id) > 0;
    if (released && panel->IsConfigured()) {
        panel->Refresh();
        panel->SetStatus("mission_board.not_confirmed");
    }
}

void MissionBoardPanel::OnMissionListMessage(const MissionListMessage& message) {
    // Each list replaces what the board knows as taken, so that a mission abandoned or reset can be taken again.
    acceptedMissionIds.clear();
    for (const MissionState& state : message.missions) acceptedMissionIds.insert(state.missionId);
    // Confirmed ids are gathered first, because erasing from the pending set while looping over it
    // would invalidate the loop's iterator. An id the list does not name goes on waiting for its
    // deadline.
    std::vector<int32_t> confirmed;
    for (const int32_t id : pendingMissionIds) {
        if (acceptedMissionIds.contains(id)) confirmed.push_back(id);
    }
    if (confirmed.empty()) return;
    for (const int32_t id : confirmed) {
        pendingMissionIds.erase(id);
        // The deadline goes together with the pending mark, so it cannot later cut short a new
        // request for the same mission.
        std::erase_if(_deadlines, [id](const auto& deadline) { return deadline.first == id; });
    }
    if (!IsConfigured()) return;
    Refresh();
    SetStatus("mission_board.accepted");
}

// The board in the world ----------------------------------------------------------------------------------------------

void MissionBoardView::Describe(TypeBuilder<MissionBoardView>& /*type*/) {}

void MissionBoardView::OnEnable() {
    EnsureWorldLabel();
    WorldInteractionAnchor::Bind(*this);
}

void MissionBoardView::OnDisable() {
    WorldInteractionAnchor::Unbind(*this);
}

// Runs on each enabling and reuses the child with the label's name, so labels do not pile up. When
// the template cannot be found, the board simply goes without one.
void MissionBoardView::EnsureWorldLabel() {
    Object& board = Owner();
    Object* label = nullptr;
    for (Object& child : board.Children()) {
        if (child.Name() == LabelName) label = &child;
    }
    if (!label) {
        const Asset<Template> made = Resources::Probe<Template>(fmt::format("UI/Native/{}", LabelResourcePath));
        if (!made) return;
        label = &made->Instantiate(&board);
        label->SetName(std::string(LabelName));
    }
    // Hangs over the camp like the names over heads, so that the props in front of the board do not cover it.
    if (Canvas* canvas = label->FindInChildren<Canvas>(Include::Inactive)) WorldSorting::ShowOverPlayers(*canvas);
    // Rotation and scale are reset first, so that the vectors measured next show only what the
    // parents contribute. The new scale cancels that: under a board scaled by -2 and 4 the label
    // gets -0.5 and 0.25, which gives it unit size in the world and unmirrored text.
    label->SetLocalRotation({});
    label->SetLocalScale(Vec3(1));
    const Vec3 right = label->LocalToWorldVector({1, 0, 0});
    const Vec3 up = label->LocalToWorldVector({0, 1, 0});
    const float sx = right.x < 0 ? -1.0f : 1.0f;
    const float sy = up.y < 0 ? -1.0f : 1.0f;
    // The floor of 0.001 keeps a parent scaled to zero from causing a division by zero.
    label->SetLocalScale({sx / std::max(glm::length(right), 0.001f), sy / std::max(glm::length(up), 0.001f), 1});
    const Vec3 at = board.Position();
    // Used when no sprite is found: a board at y = 230 then has its label at 230 + 0.7 + 0.55 =
    // 231.25. With a sprite, the label's height follows the upper edge of its world bounds.
    float top = at.y + 0.7f;
    SpriteRenderer* renderer = board.Get<SpriteRenderer>();
    if (!renderer) renderer = board.FindInChildren<SpriteRenderer>(Include::Inactive);
    if (renderer && renderer->GetSprite()) top = renderer->WorldBounds().max.y;
    label->SetPosition(Vec3(at.x, top + 0.55f, at.z));
}

// Boards in the camps -------------------------------------------------------------------------------------------------

void MissionBoardBootstrap::Describe(TypeBuilder<MissionBoardBootstrap>& /*type*/) {}

void MissionBoardBootstrap::Boot() {
    // An existing bootstrap, even an inactive one, makes a repeated call do nothing; two of them
    // would both answer each scene load.
    if (Scenes::FindComponent<MissionBoardBootstrap>(Include::Inactive)) return;
    Object::CreatePersistent("MissionBoardBootstrap").Add<MissionBoardBootstrap>();
}

void MissionBoardBootstrap::OnEnable() {
    Listen(Scenes::OnLoaded(), [](const Ref<Scene>& scene, LoadMode /*mode*/) {
        if (!scene || SeasonalRemoteSceneLoader::IsRemoteSeasonalScene(scene->BuildIndex())) return;
        Install(*scene);
    });
    // The active scene may have loaded before the listener was added, so it is handled here
    // directly, with the same exclusion of remote seasonal scenes.
    Scene& active = Scenes::Active();
    if (!SeasonalRemoteSceneLoader::IsRemoteSeasonalScene(active.BuildIndex())) Install(active);
}

// Places for boards built here, by the scene's build index; a decoration that is adopted stays
// where it stands. A camp without an entry gets the default point.
Vec2 MissionBoardBootstrap::RuntimeBoardPosition(int32_t sceneId) {
    switch (sceneId) {
        case 10: return {-290, 213};
        case 11: return {420, 228};
        case 12: return {1287, 230};
        case 13: return {2205, 243};
        case 14: return {3000, 225};
        case 16: return {-1101, 217};
        case 19: return {3572, 248};
        case 26: return {7729.6f, 240.8f};
        case 29: return {9407.7f, 206.6f};
        case 34: return {12789, 230.3f};
        default: return {5, -2};
    }
}

void MissionBoardBootstrap::Install(Scene& scene) {
    if (!SafeCamps::Contains(scene.BuildIndex())) return;
    for (Object& root : scene.Roots()) {
        // A board already present ends the work, which makes a second call for the same scene
        // harmless.
        if (root.FindInChildren<MissionBoardView>()) return;
    }
    // The first root holding an active object whose name contains the decoration's name, in any
    // letter case, supplies the board. A new one is built only after all roots have been searched
    // without a match.
    for (Object& root : scene.Roots()) {
        Object* decor = nullptr;
        root.VisitTree(Include::ActiveOnly, [&](Object& object) {
            if (ContainsIgnoreCase(object.Name(), kBoardDecorName)) decor = &object;
            return decor != nullptr;
        });
        if (decor) return EnsureInteractive(*decor);
    }
    CreateRuntimeBoard(scene);
}

void MissionBoardBootstrap::EnsureInteractive(Object& board) {
    // A view further up the hierarchy already serves this object, so a second one is not added,
    // even if that parent is inactive.
    if (!board.FindInParents<MissionBoardView>(Include::Inactive)) board.Add<MissionBoardView>();
    Collider* collider = board.Get<Collider>();
    // A collider of whatever shape is kept as it is; a box is added only where there is none. Both
    // end up as triggers.
    if (!collider) collider = &board.Add<BoxCollider>();
    collider->SetTrigger(true);
}

// Draws the board in code: 48 by 36 pixels at 12 pixels per unit make 4 by 3 world units. The
// pivot is in the middle, so the object's position is the board's centre.
Asset<Sprite> MissionBoardBootstrap::BuildBoardSprite() {
    constexpr int kWidth = 48, kHeight = 36;
    Bitmap bitmap(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Color32 color{105, 67, 35, 255};
            // The frame is 3 pixels wide on each side: x 0 to 2 and 45 to 47, y 0 to 2 and 33 to
            // 35. The next test paints two sheets, the right one set higher than the left.
            if (x < 3 || x > 44 || y < 3 || y > 32) {
                color = {55, 35, 20, 255};
            } else if ((x >= 8 && x <= 20 && y >= 9 && y <= 27) || (x >= 27 && x <= 40 && y >= 13 && y <= 30)) {
                color = {218, 199, 151, 255};
            }
            // Rows are kept from the top; y counts from the bottom.
            uint8_t* pixel = bitmap.At(x, kHeight - 1 - y);
            pixel[0] = color.r;
            pixel[1] = color.g;
            pixel[2] = color.b;
            pixel[3] = color.a;
        }
    }
    Asset<Texture> texture =
        Texture::Create("MissionBoard", bitmap, {.filter = TextureFilter::Point, .wrap = TextureWrap::Clamp});
    return Sprite::Create(std::move(texture), {.pivot = Vec2(0.5f), .pixelsPerUnit = 12});
}

void MissionBoardBootstrap::CreateRuntimeBoard(Scene& scene) {
    Object& board = Object::Create(std::string(RuntimeBoardName));
    board.MoveToScene(scene);
    board.SetPosition(Vec3(RuntimeBoardPosition(scene.BuildIndex()), 0));
    SpriteRenderer& renderer = board.Add<SpriteRenderer>();
    renderer.SetSprite(MissionBoardBootstrap::BuildBoardSprite());
    renderer.SetSorting("Дома", 5);
    BoxCollider& collider = board.Add<BoxCollider>();
    collider.SetTrigger(true);
    // Slightly smaller than the 4 by 3 sprite, leaving 0.2 units free on each side.
    collider.SetSize({3.6f, 2.6f});
    // The view is added last because enabling it places the label by the board's position and the
    // top of its sprite, so both must already be set.
    board.Add<MissionBoardView>();
}

}  // namespace cinder
