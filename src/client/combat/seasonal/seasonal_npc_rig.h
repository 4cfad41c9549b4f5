#pragma once

#include <cstdint>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Animator;
class Sprite;
class Template;

/// Left on the root of an installed seasonal rig, so that installing the same rig again reuses it.
class SeasonalNpcRigInstance final : public Component {
public:
    static void Describe(TypeBuilder<SeasonalNpcRigInstance>& type);

    /// The rig template it was made from.
    Asset<Template> SourcePrefab;
};

/// Dresses an ordinary body (a regular creature or an authored peaceful character) in a season's animated part rig:
/// the rig replaces the body's sprites and animator, while the object keeps its behaviour, nameplate, colliders and
/// depth sorting. Rigs are the templates "NpcPartRigs/Seasonal/<season>_<index>", from the loaded packs first.
namespace SeasonalNpcRig {

/// Below this object the rigs' templates are found.
inline constexpr std::string_view kFolder = "NpcPartRigs/Seasonal/";
/// The name of an installed rig under its parent.
inline constexpr std::string_view kRigName = "SeasonalRig";
inline constexpr std::string_view kRetiredRigName = "RetiredSeasonalRig";

/// The rig's template path: the folder, the season, "_", the index, and "_death" for the dying variant.
std::string PathOf(std::string_view key, int32_t index, bool death = false);

/// Installs the rig over `owner`, or reuses the one already there, and gives the rig's animator, which the caller
/// drives from then on. Null, with the body left as it was, when there is no such rig.
Animator* Install(Object& owner, std::string_view key, int32_t index, bool death);
/// The living rig of a hostile creature.
inline Animator* Apply(Object& owner, std::string_view key, int32_t index) {
    return Install(owner, key, index, false);
}

/// The living rig of a seasonal creature kind, for previews; null for other kinds.
Asset<Template> GetPrefab(int32_t kind);
/// The portrait of a seasonal creature kind; null when it has none.
Asset<Sprite> GetIcon(int32_t kind);

}  // namespace SeasonalNpcRig

}  // namespace cinder
