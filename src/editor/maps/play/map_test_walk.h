#pragma once

#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "client/player/look/character_rig.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_walk.h"
#include "editor/maps/play/map_visit_hero.h"
#include "editor/maps/play/play_simulation.h"
#include "engine/scene/component.h"

namespace cinder {

class Animator;
class Button;
class Label;
class PlayHud;
class PlayInventory;
class UiRect;

/// The walk on the open map inside the editor's scene: a figure of the player's character, stopped by walls, water and
/// shoot-through cells, that talks to the map's NPCs. It carries the plain test, local play with a copy of a character
/// started from the editor, and visits from the online game's character menu. It belongs to one editor.
class MapTestWalk final : public MapEditorWalk {
public:
    using Placed = MapEditorController::Placed;
    using Cell = MapEditorCatalog::Cell;

    /// World units a second.
    static constexpr float TestSpeed = 5;
    /// Half the side of the walker's foot, in cells.
    static constexpr float TestFootRadius = 0.25f;
    /// How near a custom item must be to be picked up, in world units.
    static constexpr float PickRadius = 1.8f;
    /// How near an NPC must be to be talked to, in world units.
    static constexpr float TalkRadius = 1.6f;
    /// The torso's pose while a ranged weapon is held.
    static constexpr int VisitRangedHoldAnim = 3;
    /// The animation parameters of the figure: the legs (0 stand, 1 walk) and the torso.
    static constexpr std::string_view TestLegsHash = "Ноги";
    static constexpr std::string_view TestBodyHash = "Тело";
    static constexpr std::string_view PlayerPrefabPath = "Prefabs/Игрок/Игрок";
    static constexpr std::string_view SnapshotScript = "maps/character_snapshot.php";
    static constexpr std::string_view MenuScene = "Menu_Offline";
    /// The stick's pointer when nothing holds it; -1 is the mouse, others are fingers.
    static constexpr int NoPointer = INT_MIN;
    /// The worn slots in the order they are shown, with their captions.
    static constexpr std::array<std::pair<int32_t, std::string_view>, 6> GearSlots{
        {{0, "Голова"}, {1, "Торс"}, {2, "Ноги"}, {3, "Обувь"}, {4, "Оружие"}, {6, "Второе оружие"}}};

    explicit MapTestWalk(MapEditorController& editor);
    ~MapTestWalk() override;

    // The editor's side.
    bool TestMode() const override { return _testMode; }
    Vec2 WalkerPos() const override { return _testPos; }
    void EnterTestMode() override;
    void ExitTestMode() override;
    void Frame() override;
    void Back() override;
    void PlayAsCharacterClicked() override;
    void BeginVisit(std::shared_ptr<MapVisitHero> hero, bool mapOpened) override;
    void PlayDialogue(const MapEditorMap::Npc* npc, std::function<void()> onEnd) override;

    // Walkability.
    static bool BlocksWalk(Cell kind) { return kind == Cell::Wall || kind == Cell::Water || kind == Cell::Shoot; }
    bool CellWalkable(Vec2i cell) const;
    /// Whether the walker's foot fits at a world point.
    bool CanStand(float x, float y) const;
    /// The standable point nearest to the given one, searched ring by ring around its cell.
    bool FindWalkable(float nearX, float nearY, Vec2& pos) const;

    // The walk.
    void TestUpdate();
    void BuildTestUi();
    void RebuildTestUi();
    void DestroyPlayCanvas();
    void SpawnTestPlayer();
    void PlaceTestPlayer();
    void MoveTestCamera();
    void StartJoystick(int pointer, float screenX, float screenY);
    void UpdateJoystick();
    float JoystickRadiusPx() const;
    void TestZoom(float multiplier);
    void UpdateTestZoomInput();
    void UpdatePickButton();
    void BuildHeroNick();
    void UpdateHeroNick();
    void SetTestAnim(bool moving);
    /// What a figure holds of the item in its hand; null without the item.
    static Asset<Sprite> HandSprite(const ItemAsset& item);
    Asset<Sprite> MakeCircleSprite();
    void RestorePickedItems();

    // Talk.
    void BuildTalkButton();
    void UpdateTalkButton();
    void TalkToNearest();
    void ShowTalkLine(const MapEditorMap::Npc& npc, const MapEditorMap::Line& line, std::function<void()> onEnd);

    // Local play and visits.
    void LoadAndPlay(std::string characterName);
    Routine LoadVisitInventory(std::shared_ptr<MapVisitHero> hero);
    void BuildLocalPlayUi();
    void EndLocalPlay();
    /// Local play runs: the test is on with a copy whose things have come.
    bool LocalPlayActive() const { return _testMode && _visit && _visit->loaded; }
    void AskLeaveVisit();
    void LeaveVisit();
    /// The play journal's "Выйти", under the question that its page asks: a visit from the online menu leaves at
    /// once instead of asking again; any other walk ends as `ExitTestMode` ends it.
    void ExitAnswered();
    std::string VisitInfoText() const;
    void ShowHeroGear();
    void GearTile(Object& parent, const MapVisitHero::ItemRef& item, std::string_view slotLabel);
    /// Dresses the figure in what the hero wears, weapons in hand.
    void DressHero(CharacterRig& rig);
    void RefreshStatus();
    /// The fire control of a HUD is held or let go.
    void SetFireHeld(bool held);
    /// Every window that opens over the walk first stops the hero: no stick, no fire, standing.
    void StopWalkingForWindow();
    /// Dresses the figure again after its things changed, and shows the status anew.
    void Redress();
    /// Puts the hero at a point, with its figure and the camera.
    void MoveHeroTo(Vec2 pos);

    // What tests and the play half read.
    Vec2 TestPos() const { return _testPos; }
    Object* TestPlayer() const { return _testPlayer.Get(); }
    Object* TestUi() const { return _testUi.Get(); }
    const std::shared_ptr<MapVisitHero>& Visit() const { return _visit; }
    float Hp() const { return _sim ? _sim->Hp() : 0; }
    float Satiety() const { return _sim ? _sim->Satiety() : 0; }
    const Placed* PickTarget() const { return _pickTarget; }
    Vec2 JoyDir() const { return _joyDir; }
    /// The simulation of local play while it runs; null for a plain test and a view-only visit.
    PlaySimulation* Simulation() const { return _sim.get(); }
    MapEditorController& Editor() const { return _editor; }
    Object* PlayCanvas() const { return _playCanvas.Get(); }
    PlayHud& Hud() const { return *_hud; }
    PlayInventory& Inventory() const { return *_inventory; }
    /// The pick-up button of the bag strip and its caption, while the strip is built.
    Button* PickButton() const { return _pickButton.Get(); }
    Label* PickText() const { return _pickText.Get(); }

private:
    // The play HUD and the things on screen are duties of their own, over the walk's state.
    friend class PlayHud;
    friend class PlayInventory;

    using CellKey = std::pair<int, int>;

    static uint64_t CellHash(int x, int y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    /// The kit's root scale: HUD units per screen pixel.
    float HudScale() const;
    bool HeroLoaded() const { return _visit && _visit->loaded; }

    MapEditorController& _editor;

    // The walk.
    bool _testMode = false;
    Ref<Object> _testPlayer;
    Vec2 _testPos{0};
    float _testPrevZoom = 0;
    /// Cells that stop the walker, by `CellHash`: every step looks four of them up.
    std::unordered_set<uint64_t> _testBlocked;
    Ref<Object> _testUi;
    std::vector<Ref<Object>> _hiddenForTest;
    std::vector<Ref<Animator>> _testAnims;
    bool _testAnimsMade = false;
    int _testAnimState = -1;
    float _testPinchDist = 0;
    Ref<UiRect> _joyBase;
    Ref<UiRect> _joyKnob;
    int _joyPointer = NoPointer;
    Vec2 _joyOrigin{0};
    Vec2 _joyDir{0};
    Ref<Label> _heroNick;
    Ref<UiRect> _heroPlate;
    Placed* _pickTarget = nullptr;
    /// The pick-up button of the bag strip, and its caption; none until the strip is built.
    Ref<Button> _pickButton;
    Ref<Label> _pickText;
    /// Custom items picked up in this walk, hidden until it ends.
    std::vector<Placed*> _pickedUp;
    /// The row of picked custom items.
    Ref<UiRect> _bagRow;
    /// The play HUD made from the online one; none while the plain test HUD serves.
    Ref<Object> _playCanvas;
    std::unique_ptr<PlayHud> _hud;
    std::unique_ptr<PlayInventory> _inventory;

    // Talk.
    int _talkGen = 0;
    Ref<Button> _talkButton;
    Ref<Label> _talkText;
    Placed* _talkNpc = nullptr;

    // Local play and visits.
    std::shared_ptr<MapVisitHero> _visit;
    bool _localFromEditor = false;
    bool _localRunning = false;
    std::optional<CharacterRig> _heroRig;
    std::unique_ptr<PlaySimulation> _sim;
    /// The hero holds a ranged weapon, which the figure's torso shows.
    bool _visitRanged = false;
    Ref<Label> _statusText;
};

}  // namespace cinder
