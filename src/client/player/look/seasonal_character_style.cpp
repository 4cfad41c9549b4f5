/*
 * Loads the seasonal styles on first use, sorts them by key and indexes them by the ids of their
 * clothes. Questions about items go through that index, while IsFace looks only at the prefix of a
 * name. The index holds bare pointers into styles owned by the list, so the two are kept together
 * in one service.
 */
#include "client/player/look/seasonal_character_style.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "engine/templates/data.h"

namespace cinder {
namespace {

constexpr std::string_view kFacePrefix = "Эвент ";

struct Styles {
    std::vector<Asset<SeasonalCharacterStyle>> all;
    std::map<int32_t, const SeasonalCharacterStyle*> byItem;
};

Styles LoadStyles() {
    Styles styles;
    for (auto& style : Resources::LoadAll<SeasonalCharacterStyle>(CharacterSeasonalStyles::kFolder)) {
        if (style) styles.all.push_back(std::move(style));
    }
    // Sorting comes before indexing because a later style overwrites an earlier one in the index:
    // if two share an item id, the greater key wins. Equal keys keep their loading order.
    std::ranges::stable_sort(styles.all, std::less{},
                             [](const auto& style) -> const std::string& { return style->key; });
    for (const auto& style : styles.all) {
        for (const auto* item : {&style->hat, &style->torso, &style->legs, &style->boots}) {
            if (const auto& asset = item->Get()) styles.byItem[asset->id] = style.get();
        }
    }
    return styles;
}

/// Kept with the running game, whose resources the styles are.
struct StylesService {
    std::optional<Styles> styles;
};

const Styles& TheStyles() {
    auto& styles = Service<StylesService>().styles;
    // The optional tells "not loaded yet" from "loaded and empty", so a folder without styles is
    // not read again at each question.
    if (!styles) styles = LoadStyles();
    return *styles;
}

// Gives 0 both for an unset reference and for one whose item cannot be had.
int32_t IdOf(const LazyAsset<ItemScriptblObjectsOnline>& item) {
    return item ? (item.Get() ? item.Get()->id : 0) : 0;
}

}  // namespace

Asset<SeasonalCharacterStyle> SeasonalCharacterStyle::FromEntry(Entry entry) {
    auto style = std::make_shared<SeasonalCharacterStyle>();
    ReadElement(ParseDocument(entry), *style);
    return style;
}

CharacterLook SeasonalCharacterStyle::Look(bool clothes) const {
    CharacterLook look{.female = female, .face = face, .hair = hair, .beard = beard};
    // White skin makes Recolor leave the skin of the face as it is drawn.
    look.skinColor = colors::kWhite;
    look.hairColor = hairColor;
    if (clothes) {
        look.hat = IdOf(hat);
        look.torso = IdOf(torso);
        look.legs = IdOf(legs);
        look.boots = IdOf(boots);
    }
    return look;
}

namespace CharacterSeasonalStyles {

std::span<const Asset<SeasonalCharacterStyle>> All() {
    return TheStyles().all;
}

bool IsFace(std::string_view name) {
    return !name.empty() && name.starts_with(kFacePrefix);
}

const SeasonalCharacterStyle* Find(int32_t id) {
    const auto& byItem = TheStyles().byItem;
    const auto found = byItem.find(id);
    return found == byItem.end() ? nullptr : found->second;
}

bool IsHat(int32_t id) {
    const SeasonalCharacterStyle* style = Find(id);
    // Find also answers for the torso, legs and boots of a style, so the id must be compared with
    // the hat's own.
    return style && style->hat.Get() && style->hat.Get()->id == id;
}

Asset<Sprite> BootCalf(int32_t id, bool left) {
    const SeasonalCharacterStyle* style = Find(id);
    if (!style || !style->boots.Get() || style->boots.Get()->id != id) return nullptr;
    return left ? style->bootLeftCalf.Get() : style->bootRightCalf.Get();
}

}  // namespace CharacterSeasonalStyles
}  // namespace cinder
