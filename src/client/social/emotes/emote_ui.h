#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "client/shell/kit/fitting/window_fit_cache.h"
#include "engine/scene/component.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/records/emote_kind.h"

namespace cinder {

class Button;
class Image;
class Label;
class ScrollView;
class UILegendaryGlow;

/// The emotes that the panel offers: each with its rarity, its texts and the clips that play it.
class EmoteCatalogAsset final : public Component {
public:
    struct Entry {
        EmoteKind kind = EmoteKind::None;
        ItemRarity rarity = ItemRarity::Common;
        std::string titleKey;
        std::string descriptionKey;
        std::string bodyClip;
        std::string legsClip;

        static void Fields(auto& field, auto& self) {
            field("kind", self.kind);
            field("rarity", self.rarity);
            field("titleKey", self.titleKey);
            field("descriptionKey", self.descriptionKey);
            field("bodyClip", self.bodyClip);
            field("legsClip", self.legsClip);
        }
    };

    static void Describe(TypeBuilder<EmoteCatalogAsset>& type);

    /// The first entry of that kind, or null.
    const Entry* Find(EmoteKind kind) const;

    std::vector<Entry> entries;
};

/// One emote's card: its title, what it does or how to get it, its rarity, and the button that plays it.
class EmoteEntryUI final : public Component {
public:
    static void Describe(TypeBuilder<EmoteEntryUI>& type);

    void Refresh(const EmoteCatalogAsset::Entry* entry);
    /// The colour of a rarity's stripe when there is no inventory to ask.
    static Color BuiltInRarityColor(ItemRarity rarity);

    EmoteKind kind = EmoteKind::None;
    Ref<Button> button;
    Ref<Label> title;
    Ref<Label> description;
    Ref<Label> rarityLabel;
    Ref<Image> rarityStripe;
    Ref<UILegendaryGlow> legendaryGlow;
};

/// The panel of emotes that the inventory's button opens: a card for each, sorted by rarity, of which only those that
/// the player owns play; the stop button ends an emote at any time.
class EmoteUI final : public Component {
public:
    static inline Ref<EmoteUI> Instance;

    static void Describe(TypeBuilder<EmoteUI>& type);

    static void OpenPanel();
    static void ClosePanel();
    static bool IsOpen();

    bool IsConfigured() const;
    void Open();
    void Close();
    void PlayEmote(EmoteKind kind);
    void RefreshCatalog();
    void Fit();

    Ref<Object> window;
    Ref<Button> handstandButton;
    Ref<Button> squatButton;
    Ref<Button> jumpButton;
    Ref<Button> stopButton;
    Ref<Button> closeButton;
    Ref<Button> shushButton;
    Ref<Button> followMeButton;
    Ref<Button> surrenderButton;
    Ref<Button> zombieButton;
    Ref<EmoteCatalogAsset> catalog;
    std::vector<Ref<EmoteEntryUI>> entries;
    Ref<ScrollView> emoteScroll;
    std::vector<Ref<Object>> panelsToClose;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnLateFrame() override;

    bool Closes(const Object& other) const;

    WindowFitCache fitCache;
};

}  // namespace cinder
