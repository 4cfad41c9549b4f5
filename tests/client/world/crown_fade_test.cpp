#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/xml.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/tcp_game_client.h"
#include "client/player/view/player_view.h"
#include "client/world/depth/decor_transparency_zone.h"
#include "client/world/depth/transparency_manager.h"
#include "client/world/depth/world_actor_depth.h"
#include "client/world/depth/world_depth_surface.h"
#include "client/world/outline.h"
#include "client/world/world_layers.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/templates/template.h"
#include "shared/catalogs/locations/location_scenes.h"
#include "tests/support/locations/seasonal_content.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// Where a picture is tried alone.
constexpr float kFarAway = 5000;
/// What counts as drawn over him.
constexpr uint8_t kSolid = 128;

/// A stretch of a row, from `from` to `to`.
struct Span {
    float from = 0;
    float to = 0;
};

/// Merges the spans of one row that overlap or meet.
void Merge(std::vector<Span>& spans) {
    std::ranges::sort(spans, {}, &Span::from);
    std::vector<Span> merged;
    for (const Span& span : spans) {
        if (!merged.empty() && span.from <= merged.back().to) {
            merged.back().to = std::max(merged.back().to, span.to);
        } else {
            merged.push_back(span);
        }
    }
    spans = std::move(merged);
}

/// What of the local player a picture can cover as he stands with any weapon in hand: his body and the hands that
/// hold it, what he holds and its flash left out, facing either way. Rows of the picture's pixels from the middle of
/// his scan.
struct Figure {
    /// The rows' height.
    float row = 0;
    /// The index of the lowest row: rows start at `row * (lowest + index)` above the middle of his scan.
    int lowest = 0;
    std::vector<std::vector<Span>> rows;
    /// Where his feet stand, below the middle of his scan, and how tall he is: what sorts him among the scenery.
    float feet = 0;
    float height = 0;
};

/// The parts of each of the figures `poses`, in world units from the middle of its scan, laid out in rows of `row`.
Figure FigureOf(const std::vector<std::vector<Rect>>& poses, float row) {
    Figure figure{.row = row};
    float top = -kInfinity;
    float bottom = kInfinity;
    for (const auto& parts : poses) {
        for (const Rect& part : parts) {
            top = std::max(top, part.Top());
            bottom = std::min(bottom, part.y);
        }
    }
    figure.lowest = static_cast<int>(std::floor(bottom / row));
    figure.rows.resize(static_cast<size_t>(std::ceil(top / row) - figure.lowest));
    for (const auto& parts : poses) {
        for (const Rect& part : parts) {
            for (int index = 0; index < static_cast<int>(figure.rows.size()); ++index) {
                const float low = row * static_cast<float>(figure.lowest + index);
                if (low + row <= part.y || low >= part.Top()) continue;
                // Facing the other way, he is mirrored about the middle of his scan.
                figure.rows[static_cast<size_t>(index)].push_back({part.x, part.Right()});
                figure.rows[static_cast<size_t>(index)].push_back({-part.Right(), -part.x});
            }
        }
    }
    for (auto& spans : figure.rows) Merge(spans);
    figure.feet = bottom;
    figure.height = top - bottom;
    return figure;
}

/// The drawn pixels of a sprite, mirrored as it is drawn, in rows of its pixels from its pivot.
struct Drawn {
    float row = 0;
    int lowest = 0;
    std::vector<std::vector<Span>> rows;
};

Drawn DrawnBy(const Sprite& sprite, bool flipX) {
    const Bitmap pixels = sprite.ToBitmap();
    const float unit = 1 / sprite.PixelsPerUnit();
    const Vec2 pivot = sprite.Pivot() * Vec2(sprite.Area().width, sprite.Area().height);
    Drawn drawn{.row = unit, .lowest = -static_cast<int>(std::lround(pivot.y))};
    drawn.rows.resize(static_cast<size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        std::vector<Span>& spans = drawn.rows[static_cast<size_t>(pixels.height - 1 - y)];
        for (int x = 0; x < pixels.width; ++x) {
            if (pixels.At(x, y)[3] < kSolid) continue;
            Span span{(static_cast<float>(x) - pivot.x) * unit, (static_cast<float>(x) + 1 - pivot.x) * unit};
            if (flipX) span = {-span.to, -span.from};
            spans.push_back(span);
        }
        Merge(spans);
    }
    return drawn;
}

/// The places, from the pivot of a picture, where the middle of the scan of a figure stands while the picture covers
/// some part of him, in rows as high as the picture's pixels.
Drawn Covered(const Drawn& drawn, const Figure& figure) {
    Drawn covered{.row = drawn.row};
    // The figure's row j, at a place of row k, lies over the picture's row k + j.
    const int figureHeight = static_cast<int>(figure.rows.size());
    covered.lowest = drawn.lowest - figure.lowest - figureHeight + 1;
    covered.rows.resize(drawn.rows.size() + static_cast<size_t>(figureHeight) - 1);
    for (int i = 0; i < static_cast<int>(drawn.rows.size()); ++i) {
        for (int j = 0; j < figureHeight; ++j) {
            const auto& body = figure.rows[static_cast<size_t>(j)];
            auto& spans = covered.rows[static_cast<size_t>(i - j + figureHeight - 1)];
            for (const Span& pixel : drawn.rows[static_cast<size_t>(i)]) {
                for (const Span& part : body) spans.push_back({pixel.from - part.to, pixel.to - part.from});
            }
        }
    }
    for (auto& spans : covered.rows) Merge(spans);
    return covered;
}

/// A picture that turns see-through by what it draws, as some location places it.
struct Kind {
    std::string sprite;
    bool flipX = false;
    auto operator<=>(const Kind&) const = default;
};

/// Where the first of a kind stands.
struct Place {
    std::string location;
    std::string name;
    Vec2 at;
};

/// The pictures of the scenery under `parent` that turn see-through by what they draw, each kind once, and sort by
/// where they stand: those that sort by the near edges of a surface are left out.
void CollectKinds(const XmlElement& parent, Vec2 offset, const std::string& location, std::map<Kind, Place>& kinds) {
    for (const XmlElement& object : parent.children) {
        if (object.name != "object") continue;
        Vec2 at = offset;
        if (const std::string* position = object.Find("position")) {
            float x = 0, y = 0;
            if (std::sscanf(position->c_str(), "%f %f", &x, &y) == 2) at += Vec2(x, y);
        }
        CollectKinds(object, at, location, kinds);
        const std::string* sprite = object.Find("sprite");
        const auto has = [&](std::string_view component) {
            return std::ranges::any_of(object.children, [&](const XmlElement& part) { return part.name == component; });
        };
        const auto zone = std::ranges::find(object.children, "DecorTransparencyZone", &XmlElement::name);
        if (!sprite || zone == object.children.end() || has("WorldDepthSurface")) continue;
        const std::string* baked = zone->Find("baked");
        if (!baked || *baked != "true" || !zone->children.empty()) continue;
        const std::string* flip = object.Find("flipX");
        const std::string* name = object.Find("name");
        kinds.try_emplace({*sprite, flip && *flip == "true"}, Place{location, name ? *name : "", at});
    }
}

/// What a location's plan places, when a dressing builds the rest as the location loads.
constexpr std::string_view kPlanned = "Декорации";

/// A picture that a dressing builds, as it builds it.
struct Built {
    Asset<Sprite> sprite;
    bool flipX = false;
    int order = 0;
    bool zone = false;
    bool baked = false;
    std::vector<DecorTransparencyZone::Path> paths;
    std::string name;

    bool SameAs(const Built& other) const {
        const auto points = [](const Built& built) {
            std::vector<Vec2> all;
            for (const auto& path : built.paths) all.insert(all.end(), path.points.begin(), path.points.end());
            return all;
        };
        return sprite == other.sprite && flipX == other.flipX && order == other.order && zone == other.zone &&
               baked == other.baked && points(*this) == points(other);
    }
};

/// Every kind of picture that turns see-through by what it draws, as the locations place them, tried alone against the
/// player's figure.
class CrownFade : public Play {
protected:
    /// Each figure's parts, in world units from the middle of its scan.
    std::vector<std::vector<Rect>> Measure() {
        Instantiate(TcpGameClient::kRootTemplate);
        RunFrames(2);
        auto& view = Instantiate(PlayerView::kTemplate).Require<PlayerView>();
        view.Init(3, "Стрелок");
        RunFrames(3);
        const auto* manager = view.Owner().FindInChildren<TransparencyManager>();
        EXPECT_NE(manager, nullptr);
        std::vector<std::vector<Rect>> poses;
        for (const TcpGameClient::ItemAsset& item : TcpGameClient::Instatnce->AllItems()) {
            if (!item->image_body_w || !manager) continue;
            view.SetWepon(item->itemName);
            RunFrames(3);
            const Vec2 middle = manager->GetScanCenter();
            std::vector<Rect>& parts = poses.emplace_back();
            for (const SpriteRenderer* part : view.Owner().FindAllInChildren<SpriteRenderer>()) {
                if (!part->IsActiveAndEnabled() || !part->GetSprite() || part == view.Figure().weapon.Get() ||
                    part->Owner().Name().starts_with("Оружие") || part->Owner().Name() == "Тень" ||
                    part->Owner().Name() == "Огонь")
                    continue;
                const Rect box = Flattened(part->WorldBounds());
                parts.push_back(Rect::FromMinMax(box.Min() - middle, box.Max() - middle));
            }
        }
        EXPECT_GE(poses.size(), 3u);
        view.Owner().DestroyNow();
        return poses;
    }

    /// Every kind of picture in every location.
    std::map<Kind, Place> Kinds() {
        std::map<Kind, Place> kinds;
        for (const LocationScenes::Scene& location : LocationScenes::All()) {
            const std::optional<std::string> content = MountSeasonalContent(location.index);
            const std::string key = "Scenes/" + content.value_or(std::string(location.name));
            const auto entry = Resources::Read(EntryKind::Xml, key);
            EXPECT_TRUE(entry) << key;
            if (!entry) continue;
            const XmlElement scene = XmlElement::Parse(entry->bytes, key);
            CollectKinds(scene, Vec2(0), std::string(location.name), kinds);
            // The scenery of a location that a dressing dresses as it loads stands apart from what the dressing builds.
            if (std::ranges::any_of(scene.children, [](const XmlElement& object) {
                    const std::string* name = object.Find("name");
                    return name && *name == kPlanned;
                }))
                dressed.push_back(location.index);
        }
        return kinds;
    }

    /// What the dressing of a location builds as it loads: each picture that is drawn among the scenery, where nothing
    /// keeps it from fading, one of each kind.
    std::vector<Built> BuiltIn(int32_t index) {
        const auto content = MountSeasonalContent(index);
        EXPECT_TRUE(content) << index;
        if (!content) return {};
        auto loading = Scenes::Load(*content, LoadMode::Single);
        EXPECT_TRUE(RunUntil([&] { return Scenes::Find(*content) && Scenes::Find(*content)->IsLoaded(); }, 30s));
        RunFrames(3);
        std::vector<Built> built;
        for (Object& root : Scenes::Find(*content)->Roots()) {
            if (root.Name() == kPlanned) continue;
            root.VisitTree(Include::ActiveOnly, [&](const Object& object) {
                const auto* picture = object.Get<SpriteRenderer>();
                if (!picture || !picture->IsActiveAndEnabled() || !picture->GetSprite() ||
                    picture->SortingLayer() != WorldSorting::kHouses || picture->SortingOrder() < 0 ||
                    object.Layer() == WorldLayers::kOpaque || object.FindInParents<WorldActorDepth>())
                    return false;
                const auto* zone = object.Get<DecorTransparencyZone>();
                Built kind{picture->GetSprite(),
                           picture->FlipX(),
                           picture->SortingOrder(),
                           zone != nullptr,
                           zone && zone->baked,
                           zone ? zone->paths : std::vector<DecorTransparencyZone::Path>{},
                           object.Name()};
                if (std::ranges::none_of(built, [&](const Built& other) { return other.SameAs(kind); }))
                    built.push_back(std::move(kind));
                return false;
            });
        }
        return built;
    }

    /// Whether the picture turns see-through over a player the middle of whose scan stands at `at`; nothing where it
    /// is not drawn over him there.
    std::optional<bool> FadesAt(const SpriteRenderer& picture, Vec2 at) {
        const Vec2 feet(at.x, at.y + figure.feet);
        const float depth = WorldDepthSurface::Resolve(feet, figure.height, feet.y * WorldDepthSurface::kDepthPerUnit);
        if (!WorldActorDepth::Occludes(&picture, depth)) return std::nullopt;
        DecorTransparencyZone::Query(at, TransparencyManager::kDetectionRadius, depth, _found);
        return std::ranges::find(_found, &picture, &Ref<SpriteRenderer>::Get) != _found.end();
    }

    /// Tries both ends of each stretch of the places where the picture covers him, and a point every `step` between
    /// them; gives the first place where it stays solid.
    std::optional<Vec2> Sweep(const SpriteRenderer& picture, const Drawn& covered, float step) {
        const Vec2 pivot = picture.Owner().Position2D();
        for (int index = 0; index < static_cast<int>(covered.rows.size()); ++index) {
            const float y = covered.row * (static_cast<float>(covered.lowest + index) + 0.5f);
            for (const Span& span : covered.rows[static_cast<size_t>(index)]) {
                std::vector<float> xs{span.from + 0.01f, span.to - 0.01f};
                for (float x = span.from + step; x < span.to - step / 2; x += step) xs.push_back(x);
                for (const float x : xs) {
                    if (FadesAt(picture, pivot + Vec2(x, y)) == false) return Vec2(x, y);
                }
            }
        }
        return std::nullopt;
    }

    /// The figure in rows as high as a picture's pixels.
    const Figure& FigureFor(const Sprite& sprite) {
        const float row = 1 / sprite.PixelsPerUnit();
        auto [found, added] = _figures.try_emplace(row);
        if (added) found->second = FigureOf(poses, row);
        return found->second;
    }

    /// Sweeps the picture: gives a failure where it stays solid over him.
    void Try(const SpriteRenderer& picture, const std::string& what) {
        figure = FigureFor(*picture.GetSprite());
        const Drawn covered = Covered(DrawnBy(*picture.GetSprite(), picture.FlipX()), figure);
        if (const auto fault = Sweep(picture, covered, 0.5f)) {
            ADD_FAILURE() << what << " stays solid over him " << fmt::format("{:.2f} {:.2f}", fault->x, fault->y)
                          << " from its foot";
        }
    }

    std::vector<std::vector<Rect>> poses;
    Figure figure;
    /// The locations that a dressing dresses as they load.
    std::vector<int32_t> dressed;

private:
    std::vector<Ref<SpriteRenderer>> _found;
    std::map<float, Figure> _figures;
};

// Wherever a tree's crown, or any other picture that turns see-through by what it draws, is drawn over the player, over
// his body or the hand that holds his weapon, it does, with any weapon in hand and whichever way he faces. Each kind
// that some location places is tried alone, all along the edge of the places where it covers him, and so is each that
// the dressing of a location builds as it loads.
TEST_F(CrownFade, NoPictureStaysSolidOverThePlayerAnywhere) {
    poses = Measure();
    const std::map<Kind, Place> kinds = Kinds();
    ASSERT_GT(kinds.size(), 20u);
    for (const auto& [kind, place] : kinds) {
        Object& object = Show(fmt::format(R"(<object name="Картина" component="SpriteRenderer" sprite="{}" )"
                                          R"(sortingLayer="Дома" flipX="{}"><DecorTransparencyZone baked="true"/>)"
                                          "</object>",
                                          kind.sprite, kind.flipX));
        const auto& picture = object.Require<SpriteRenderer>();
        if (!picture.GetSprite()) {
            ADD_FAILURE() << kind.sprite;
            continue;
        }
        Try(picture, fmt::format("{}{} of {} at ({:.2f}, {:.2f})", place.name, kind.flipX ? " mirrored" : "",
                                 place.location, place.at.x, place.at.y));
        object.DestroyNow();
    }

    ASSERT_FALSE(dressed.empty());
    Object& eye = Object::Create("Camera");
    eye.SetTag(std::string(Camera::kMainTag));
    eye.MakePersistent();
    eye.Add<Camera>();
    for (const int32_t index : dressed) {
        const std::vector<Built> built = BuiltIn(index);
        EXPECT_FALSE(built.empty()) << index;
        for (const Built& kind : built) {
            // Alone, far from the rest.
            Object& object =
                Show(fmt::format(R"(<object name="Картина" position="{0} {0} {1}" component="SpriteRenderer" )"
                                 R"(sortingLayer="Дома" sortingOrder="{2}" flipX="{3}"/>)",
                                 kFarAway, kFarAway * WorldDepthSurface::kDepthPerUnit, kind.order, kind.flipX));
            auto& picture = object.Require<SpriteRenderer>();
            picture.SetSprite(kind.sprite);
            if (kind.zone) {
                object.SetActive(false);
                auto& zone = object.Add<DecorTransparencyZone>();
                zone.baked = kind.baked;
                zone.paths = kind.paths;
                object.SetActive(true);
            }
            RunFrames();
            Try(picture, fmt::format("{} of scene {}", kind.name, index));
            object.DestroyNow();
        }
    }
}

}  // namespace
}  // namespace cinder
