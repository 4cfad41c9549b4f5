#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/ref.h"
#include "engine/assets/asset.h"

namespace cinder {

class RankIconsBinder;
class Sprite;
struct RankDef;
struct RankIconsAsset;

/// One insignia for each rank: a scene's authored icon, else a packed one, else a shoulder board drawn from the rank's
/// recipe. Pictures are made once per rank until the icon source changes.
class RankInsigniaFactory {
public:
    static Asset<Sprite> Get(int32_t rankId);

    /// A scene's own icons come first while it is registered.
    static void SetIconsSource(RankIconsBinder* binder);
    static void ClearIconsSource(RankIconsBinder* binder);
    /// Forgets the pictures, and the packed list, so that it is looked up again.
    static void ClearCache();
    /// Every shown player's overhead insignia takes its picture again.
    static void RefreshShownInsignia();

    /// The board drawn for a rank: the catalog's first rank for an id it lacks, a bare board for none.
    static Asset<Sprite> Draw(const RankDef* rank);

private:
    static RankInsigniaFactory& State();
    static std::string AuthoredIconKey(int32_t rankId);

    std::map<int32_t, Asset<Sprite>> _cache;
    std::shared_ptr<const RankIconsAsset> _icons;  ///< The packed list; null when it is missing.
    bool _iconsLoaded = false;
    Ref<RankIconsBinder> _binder;
};

}  // namespace cinder
