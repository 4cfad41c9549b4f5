#include "tools/bake/art/pictures.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "tools/bake/art/ground.h"
#include "tools/bake/art/plants.h"
#include "tools/bake/art/shapes.h"
#include "tools/bake/art/solids.h"
#include "tools/bake/art/sprite_entries.h"
#include "tools/bake/recipe/recipe_book.h"

namespace cinder::bake {
namespace {

constexpr int kMaxFrames = 256;

Bitmap Decode(std::string_view file, const Statement& statement) {
    auto bitmap = DecodeBitmap(file);
    if (!bitmap) statement.Fail("the file is not a readable PNG or JPEG");
    return std::move(*bitmap);
}

/// Draws the recipes of one source, and once each those that others place.
class Studio {
public:
    explicit Studio(const Source& source) : _book(source) {}

    std::vector<Entry> BakeAll() {
        std::vector<Entry> entries;
        for (const Recipe& recipe : _book.Recipes()) {
            if (recipe.included || recipe.Kind() == "material" || recipe.head.Flag("hidden")) continue;
            if (!recipe.head.Has("frames")) {
                Bake(recipe.Key(), _book.Expand(recipe), entries);
                continue;
            }
            const int frames = recipe.head.Integer("frames", 1, 1, kMaxFrames);
            for (int frame = 0; frame < frames; ++frame) {
                // Padded, so that listing the folder gives the frames in order.
                const std::string key =
                    fmt::format("{}/{:0{}}", recipe.Key(), frame, std::to_string(frames - 1).size());
                Bake(key, _book.Expand(recipe, {{"$frame", std::to_string(frame)}}), entries);
            }
        }
        return entries;
    }

private:
    void Bake(const std::string& key, Recipe recipe, std::vector<Entry>& entries) {
        const std::optional<Bitmap> standIn = TakeStandIn(recipe);
        Picture picture = Draw(recipe);

        Options& options = recipe.head.options;
        if (recipe.Kind() == "ground") {
            // These are defaults: emplace leaves a value that the recipe gives itself.
            options.emplace("tiles", "1");
            if (!recipe.head.Flag("upright")) {
                picture.canvas = PlanViewOf(picture.canvas);
                picture.pivot = Vec2(picture.canvas.Width(), picture.canvas.Height()) / 2.0f;
                options.emplace("ppu", fmt::to_string(kGroundPixelsPerUnit));
            }
        } else if (recipe.Kind() != "shapes") {
            options.emplace("trim", "1");
        }
        AddSpriteEntries(key, picture, recipe.head, standIn, entries);
    }

    // Removes the first `file` statement and returns its image, or leaves the recipe alone if
    // there is none.
    std::optional<Bitmap> TakeStandIn(Recipe& recipe) const {
        const auto file = std::ranges::find(recipe.body, "file", &Statement::verb);
        if (file == recipe.body.end()) return std::nullopt;
        Bitmap bitmap = Decode(_book.FileOf(*file), *file);
        recipe.body.erase(file);
        return bitmap;
    }

    Picture Draw(const Recipe& recipe) {
        const std::string& kind = recipe.Kind();
        if (kind == "solid") return DrawSolid(recipe, _book);
        if (kind == "ground") return DrawGround(recipe);
        if (kind == "tree") return DrawTree(recipe);
        if (kind == "spruce") return DrawSpruce(recipe);
        if (kind == "tuft") return DrawTuft(recipe);
        if (kind != "shapes") recipe.head.Fail("\"{}\" is not a kind of picture; is an indent missing?", kind);
        return DrawShapes(recipe, [&](std::string_view key, const Statement& asker) -> const Picture& {
            return Placed(_book.Find(key, recipe, asker), asker);
        });
    }

    // An empty slot means that the drawing has begun but not ended. If A places B and B places A,
    // baking A opens a slot for B, then one for A, and then meets B's empty slot and fails.
    const Picture& Placed(const Recipe& original, const Statement& asker) {
        const auto [slot, added] = _placed.try_emplace(&original);
        if (added) {
            Recipe recipe = _book.Expand(original, {{"$frame", "0"}});
            TakeStandIn(recipe);
            // Draw may add more slots meanwhile; a std::map keeps `slot` and references handed out
            // earlier valid.
            slot->second = Draw(recipe);
        }
        if (!slot->second) asker.Fail("\"{}\" is placed inside itself", original.Key());
        return *slot->second;
    }

    RecipeBook _book;
    std::map<const Recipe*, std::optional<Picture>> _placed;
};

}  // namespace

std::vector<Entry> BakePictures(const Source& source) {
    return Studio(source).BakeAll();
}

std::vector<Entry> BakePictureFile(const Source& source) {
    // This head has no options; it lets a failed decode be reported against the file's path.
    const Statement head{{source.path}};
    std::vector<Entry> entries;
    AddSpriteEntries(source.KeyFromPath(), {}, head, Decode(source.bytes, head), entries);
    return entries;
}

}  // namespace cinder::bake
