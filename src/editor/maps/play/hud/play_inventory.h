#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "editor/maps/play/map_visit_hero.h"
#include "shared/catalogs/items/item_def.h"

namespace cinder {

class Button;
struct CustomItem;
class Image;
class Label;
class MapTestWalk;
class Object;
class TextureUI;

/// What the walker carries on screen: the bag of the map's custom items picked up in this walk, with its pick-up
/// button and its row of icons, and, under the play HUD, the inventory window of the hero copy with its bag and gear
/// slots, the selected item's card and actions, and the dressed figures of the inventory and the profile.
class PlayInventory {
public:
    /// One slot widget of the inventory window, as plain controls: the widget's own behaviour is stripped with the HUD.
    struct PlaySlot {
        Ref<Object> root;
        Ref<Object> selection;
        Ref<Image> icon;
        /// Tinted by rarity.
        Ref<Image> background;
        Ref<Label> count;
        Ref<Label> upgrade;
        /// Looked up at the first paint and kept.
        Ref<Button> button;
        MapVisitHero::ItemRef item;
    };
    using ItemAction = std::function<void(const MapVisitHero::ItemRef&)>;

    explicit PlayInventory(MapTestWalk& walk);

    // The bag of custom items, which serves the plain test HUD and the play HUD alike.

    /// The pick-up button and the bag row under the test HUD; `resetBag` starts the bag empty.
    void BuildItemsTestUi(bool resetBag);
    void RefreshBag();
    /// Picks up the custom item in reach, else the dropped thing in reach.
    void PickUpNearest();
    void ShowBagItem(const CustomItem& item);
    /// Forgets what was picked up, when the walk ends.
    void EmptyBag();
    int BagCount(const std::string& id) const;
    const std::vector<std::string>& BagOrder() const { return _bagOrder; }

    // The inventory window of the play HUD.

    void CapturePlaySlots(Object* parent, std::vector<PlaySlot>& target);
    void CapturePlayClothes(TextureUI* texture);
    void FillRarityPalette();
    void RefreshPlayInventory();
    void PaintPlaySlot(PlaySlot& slot, const MapVisitHero::ItemRef& item, bool worn);
    void SelectPlayItem(const MapVisitHero::ItemRef& item, bool worn);
    /// Runs an action on the selected thing and repaints; nothing without a selection or a loaded copy.
    void ChangePlayItem(const ItemAction& action);
    void SwapPlayWeapons();
    void RefreshPlayClothes();
    /// Forgets the slots, the figures' refreshers and the selection, with the HUD they belong to.
    void ForgetPlayWindow();

    std::vector<PlaySlot>& BagSlots() { return _playBagSlots; }
    std::vector<PlaySlot>& GearSlots() { return _playGearSlots; }
    const MapVisitHero::ItemRef& Selected() const { return _playSelected; }
    bool SelectedWorn() const { return _playSelectedWorn; }
    Color RarityColor(ItemRarity rarity) const;

private:
    MapTestWalk& _walk;

    std::vector<PlaySlot> _playBagSlots;
    /// The slot at position i shows gear slot number i.
    std::vector<PlaySlot> _playGearSlots;
    std::map<ItemRarity, Color> _playRarity;
    MapVisitHero::ItemRef _playSelected;
    bool _playSelectedWorn = false;
    std::vector<std::function<void()>> _playDress;
    Ref<TextureUI> _playTexture;

    /// Custom item id to how many were picked up, and the ids in the order of their first pick-up.
    std::map<std::string, int, std::less<>> _bag;
    std::vector<std::string> _bagOrder;
};

}  // namespace cinder
