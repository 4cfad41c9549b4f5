/*
 * Draws the painted ground of a base from the state the server sends. When a base scene becomes
 * active a routine asks for that state, and its arrival leads through OnState to Apply, which
 * first clears what was built and then fills the terrains, the cell map and the list of water
 * cells before it builds chunk meshes from them. Cells refer to terrains by index, so the terrain
 * list keeps the order of the message. Clear undoes all of it and runs on each scene change,
 * before each rebuild and on destruction.
 */
#include "client/building/home/base_terrain_client.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <fmt/format.h>

#include "base/json.h"
#include "base/log.h"
#include "client/building/home/base_terrain_palette.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/world/culling/spatial_hashing_manager_2d.h"
#include "client/world/grids/client_grid_data.h"
#include "client/world/ground/ground_patterns.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/render/still_world.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "shared/protocol/messages/session/administration.h"

namespace cinder {
namespace {

constexpr std::string_view kRootName = "Покрытие базы";
constexpr std::string_view kChunkTag = "Чанк";
constexpr std::string_view kWaterName = "Вода";
constexpr std::string_view kSandName = "Песок";
// One above the ground, so that the shore stones lie over the edges of the cells they border.
constexpr int kShoreOrder = BaseTerrainClient::SortOrder + 1;

/// The remainder from 0 up, so that cell -1 of a repeat of 4 is its cell 3.
int Mod(int64_t a, int m) {
    // In C++ -1 % 4 is -1; adding 4 gives 3. The second remainder is for the others: 5 gives 1,
    // then 5, then 1 again.
    return static_cast<int>(((a % m) + m) % m);
}

/// A sprite's area of its texture, in texture coordinates.
Rect SpriteUvRect(const Sprite& sprite) {
    return sprite.Uv();
}

/// Cells a repeat of the art spans: its size in world units, rounded to the even neighbour, at least one.
int TileOf(float units) {
    return std::max(1, RoundToInt(units));
}

}  // namespace

const BaseTerrainPalette* BaseTerrainPalette::Load() {
    static std::optional<BaseTerrainPalette> _cached;
    static bool read = false;
    // The flag is set before the read, so a missing or unreadable palette is remembered too and
    // later calls return null without reading again. A pointer that was returned stays valid,
    // since the palette is never replaced.
    if (!std::exchange(read, true)) {
        if (const auto text = Resources::ReadText(ResourcePath)) {
            if (auto palette = FromJson<BaseTerrainPalette>(*text)) {
                _cached = std::move(*palette);
                _cached->lineMaterial = Material::Unlit();
            }
        }
    }
    return _cached ? &*_cached : nullptr;
}

const std::map<std::string, std::string, std::less<>>& BaseTerrainClient::TerrainAliases() {
    // The replacement is not kSandName, so such cells take their art from the palette's grounds
    // and not from the generated sand.
    static const std::map<std::string, std::string, std::less<>> aliases{{"Трава 2", "Песок пустыни"}};
    return aliases;
}

void BaseTerrainClient::Describe(TypeBuilder<BaseTerrainClient>& type) {
    type.Method("Clear", &BaseTerrainClient::Clear);
}

void BaseTerrainClient::OnCreate() {
    _instance = *this;
    _sceneChanges = Scenes::OnActiveChanged().Subscribe(*this, &BaseTerrainClient::OnActiveSceneChanged);
}

void BaseTerrainClient::OnDestroy() {
    _sceneChanges.Cancel();
    // The root object has no parent and lives in the active scene, so it would not go away with
    // this component by itself.
    Clear();
    ReleaseInstance(_instance, *this);
}

bool BaseTerrainClient::IsBaseScene(std::string_view sceneName) {
    // Any name that begins with "Home" counts, while the clan's base has to match in full.
    return (!sceneName.empty() && sceneName.starts_with("Home")) || sceneName == "ClanBase";
}

Vec2i BaseTerrainClient::ChunkOf(Vec2i cell) {
    const auto floorDiv = [](int32_t a) {
        // Integer division rounds toward zero and would put cell -1 into chunk 0, whose loop
        // starts at cell 0 and would never draw it. Rounding down puts it into chunk -1. A double
        // holds every 32-bit cell exactly.
        return static_cast<int32_t>(std::floor(static_cast<double>(a) / ChunkSize));
    };
    return {floorDiv(cell.x), floorDiv(cell.y)};
}

void BaseTerrainClient::OnState(const BaseTerrainStateMsg& msg) {
    BaseTerrainClient* client = _instance.Get();
    // An answer can arrive after the player has left the base; it is dropped then, so no ground
    // appears in another scene.
    if (!client || !IsBaseScene(Scenes::Active().Name())) return;
    client->Apply(msg);
}

void BaseTerrainClient::OnActiveSceneChanged() {
    Clear();
    // A request still waiting from the previous scene is stopped first, so that two of them never
    // wait side by side.
    _request.Stop();
    if (IsBaseScene(Scenes::Active().Name())) _request = StartRoutine(RequestWhenConnected());
}

Routine BaseTerrainClient::RequestWhenConnected() {
    // Asked once for each base scene that becomes active; an answer that never comes is not asked for again.
    while (true) {
        // The wait comes before the first try as well, and is repeated for as long as there is no
        // connection.
        co_await Delay(static_cast<double>(RequestDelay));
        if (TcpGameClient* client = TcpGameClient::Connected()) {
            client->SendBaseTerrainRequest();
            co_return;
        }
    }
}

void BaseTerrainClient::Apply(const BaseTerrainStateMsg& msg) {
    // A state without cells or terrains means bare ground, so whatever was drawn before has to go.
    if (msg.cellX.empty() || msg.terrains.empty()) return Clear();
    // The same state again costs nothing while its root still stands. If the root is gone, the
    // state is built anew even though version and location match.
    if (msg.version == _version && msg.locationKey == _location && _root) return;
    Clear();
    // Set only after Clear, which resets both.
    _version = msg.version;
    _location = msg.locationKey;
    const BaseTerrainPalette* palette = BaseTerrainPalette::Load();
    if (!palette) {
        Log::Warning("[Покрытие базы] Нет палитры Resources/Редактор карт/Покрытия базы");
        return;
    }
    BuildTerrains(msg, *palette);
    for (size_t i = 0; i < msg.cellX.size(); ++i) {
        // Lists shorter than cellX are filled up with zeros: a cell without an index takes terrain
        // 0, and one without a y lies at y 0.
        const int32_t index = i < msg.cellTerrain.size() ? msg.cellTerrain[i] : 0;
        if (index >= static_cast<int32_t>(_terrains.size()) || !_terrains[static_cast<size_t>(index)].present) continue;
        const int32_t y = i < msg.cellY.size() ? msg.cellY[i] : 0;
        // A later entry for the same cell replaces an earlier one.
        _cells[{msg.cellX[i], y}] = index;
    }
    // Of the final map, so that a cell listed as water and then as land counts as land.
    for (const auto& [cell, index] : _cells) {
        if (_terrains[static_cast<size_t>(index)].water) _water.push_back({cell.first, cell.second});
    }
    const std::string sceneName(Scenes::Active().Name());
    std::vector<Vec2i> walkWater;
    for (const Vec2i& cell : _water) walkWater.push_back(WalkCellOf(cell));
    ClientGridData::SetBaseWater(sceneName, std::move(walkWater));

    Object& root = Object::Create(std::string(kRootName));
    root.MoveToScene(Scenes::Active());
    _root = root;
    // Many cells share a chunk; the set names each chunk once, so none is built twice.
    std::set<std::pair<int32_t, int32_t>> chunks;
    for (const auto& [cell, index] : _cells) {
        const Vec2i chunk = ChunkOf({cell.first, cell.second});
        chunks.insert({chunk.x, chunk.y});
    }
    for (const auto& [x, y] : chunks) BuildChunk({x, y});
    // Gathered after the last chunk, since each may add a ground part and a shore part. Clear
    // takes exactly this list out of the hashing again.
    for (Object& part : root.Children()) _generatedParts.push_back(part);
    SpatialHashingManager2D::RegisterDynamicChunks(_generatedParts);
}

// Every name of the message adds one entry, even when no art is found for it. Leaving one out
// would shift the indices that the cells, the triangle lists and the materials share.
void BaseTerrainClient::BuildTerrains(const BaseTerrainStateMsg& msg, const BaseTerrainPalette& palette) {
    Asset<Sprite> generatedWater;
    for (size_t i = 0; i < msg.terrains.size(); ++i) {
        std::string name = msg.terrains[i];
        if (const auto alias = TerrainAliases().find(name); alias != TerrainAliases().end()) name = alias->second;
        const bool flagged = i < msg.terrainWater.size() && msg.terrainWater[i] != 0;
        Terrain terrain;
        Asset<Sprite> sprite;
        // Only the flag makes a terrain water for the walk grid and the shore; "Вода" without it only looks so.
        if (flagged || name == kWaterName) {
            terrain.water = flagged;
            sprite = palette.waterSprite.empty() ? nullptr : Resources::Probe<Sprite>(palette.waterSprite);
            if (sprite) {
                terrain.tileX = TileOf(sprite->Size().x);
                terrain.tileY = TileOf(sprite->Size().y);
            } else {
                // The generated sprite is one unit wide, so TileOf would give 1; the repeats of 4
                // cells for water and 2 for sand are therefore set by hand.
                sprite = MakePixelSprite("Вода (база)", GroundPatterns::WaterPixels());
                terrain.tileX = terrain.tileY = 4;
            }
        } else if (name == kSandName) {
            sprite = MakePixelSprite("Песок (база)", GroundPatterns::SandPixels());
            terrain.tileX = terrain.tileY = 2;
        } else {
            // An entry with the right name but no sprite is passed over, so a later one of the
            // same name can still supply the art.
            const auto ground = std::ranges::find_if(
                palette.grounds, [&](const TerrainGround& each) { return each.name == name && !each.sprite.empty(); });
            if (ground != palette.grounds.end()) {
                sprite = Resources::Probe<Sprite>(ground->sprite);
                terrain.tint = ground->tint;
            }
            if (sprite) {
                terrain.tileX = TileOf(sprite->Size().x);
                terrain.tileY = TileOf(sprite->Size().y);
            }
        }
        if (sprite && palette.lineMaterial) {
            terrain.uv = SpriteUvRect(*sprite);
            terrain.mat = MaterialFor("Покрытие базы " + name, sprite, palette);
            // A terrain that stays not present has its cells left out in Apply, so they are
            // neither drawn nor counted as water.
            terrain.present = true;
        }
        _terrains.push_back(std::move(terrain));
    }
    BuildShoreArt(palette);
}

// Cuts the stone band out of the shore sprite and measures it in world units. A null _shoreMat
// afterwards means there is no shore art, and BuildChunk then skips the shore.
void BaseTerrainClient::BuildShoreArt(const BaseTerrainPalette& palette) {
    _shoreMat = nullptr;
    const Asset<Sprite> shore = palette.shoreSprite.empty() ? nullptr : Resources::Probe<Sprite>(palette.shoreSprite);
    if (!shore || !palette.lineMaterial) return;
    const Rect r = SpriteUvRect(*shore);
    const float low = std::clamp(palette.shoreBand.x, 0.f, 1.f);
    const float high = std::clamp(palette.shoreBand.y, 0.f, 1.f);
    // The band is given in fractions of the sprite's height. A band from 0.25 to 0.75 of a sprite
    // 64 pixels high, at 32 pixels per unit, takes the middle half of the texture area and is one
    // unit wide before ShoreScale, so _shoreHalf is half of ShoreScale.
    _shoreUv = {r.x, r.y + r.height * low, r.width, r.height * (high - low)};
    // Keeps the divisions below from dividing by zero.
    const float ppu = std::max(1.0f, shore->PixelsPerUnit());
    _shoreHalf = shore->Area().height * (palette.shoreBand.y - palette.shoreBand.x) / ppu * ShoreScale * 0.5f;
    _shoreTexLen = shore->Area().width / ppu * ShoreScale;
    _shoreMat = MaterialFor("Берег базы", shore, palette);
}

Asset<Material> BaseTerrainClient::MaterialFor(const std::string& name, const Asset<Sprite>& sprite,
                                               const BaseTerrainPalette& palette) {
    // A copy, because setting the texture on the palette's own material would change it for every
    // terrain. The callers check that lineMaterial exists. The copy is held in _owned until Clear.
    Asset<Material> material = palette.lineMaterial->Copy();
    material->SetName(name);
    material->SetMainTexture(sprite->GetTexture());
    _owned.push_back(material);
    return material;
}

Asset<Sprite> BaseTerrainClient::MakePixelSprite(std::string name, const std::vector<Color32>& pixels) {
    Asset<Texture> texture = Texture::Create(name, GroundPatterns::kSide, GroundPatterns::kSide,
                                             {.filter = TextureFilter::Point, .wrap = TextureWrap::Clamp});
    texture->SetPixels(pixels);
    // As many pixels per unit as the texture has on a side makes the sprite exactly one unit
    // large.
    Asset<Sprite> sprite =
        Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = static_cast<float>(GroundPatterns::kSide)});
    _owned.push_back(texture);
    _owned.push_back(sprite);
    return sprite;
}

// Scales, turns, squashes y and shifts, and takes fractions of a cell too. With the fallback
// frame, corner (1, 0) lies at about (0.71, 0.35) and corner (1, 1) at about (0, 0.71).
Vec2 BaseTerrainClient::CornerToWorld(float gx, float gy) const {
    const BuildingOutlet::GridFrame frame = Service<BuildingOutlet>().BuildGridFrame().value_or(
        BuildingOutlet::GridFrame{.origin = {0, 0}, .cell = {1, 1}, .rotateDegrees = 45, .isoYScale = 0.5f});
    const double theta = static_cast<double>(frame.rotateDegrees) * std::numbers::pi / 180;
    const auto c = static_cast<float>(std::cos(theta));
    const auto s = static_cast<float>(std::sin(theta));
    const float sx = frame.cell.x;
    const float sy = frame.cell.y;
    return {sx * gx * c - sy * gy * s + frame.origin.x, frame.origin.y + (sx * gx * s + sy * gy * c) * frame.isoYScale};
}

// Goes through the centre of the cell, as a corner lies on the border of several walk cells and
// rounding could pick the wrong one.
Vec2i BaseTerrainClient::WalkCellOf(Vec2i cell) const {
    // The walk grid lies at the location's own corner, the build grid at the world's: the same cells by position.
    return ClientGridData::CellOf(CornerToWorld(static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f));
}

Rect BaseTerrainClient::ChunkArea(Vec2i chunk) const {
    const auto x0 = static_cast<float>(ChunkSize * chunk.x);
    const auto y0 = static_cast<float>(ChunkSize * chunk.y);
    const auto side = static_cast<float>(ChunkSize);
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest());
    // A turned chunk is a diamond in the world, and which corner lies furthest out depends on the
    // angle, so the box is taken around all four.
    for (const Vec2& corner : {Vec2(x0, y0), Vec2(x0 + side, y0), Vec2(x0 + side, y0 + side), Vec2(x0, y0 + side)}) {
        const Vec2 world = CornerToWorld(corner.x, corner.y);
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    // The shore reaches a little beyond the chunk's cells.
    return Rect::FromMinMax(low - Vec2(1), high + Vec2(1));
}

MeshRenderer& BaseTerrainClient::MakePart(const std::string& name, std::vector<Asset<Material>> materials, int order) {
    // The part hangs under the root, so Apply has to create the root before any chunk, and
    // destroying the root takes every part with it.
    Object& part = Object::Create(name, _root.Get());
    part.SetTag(std::string(kChunkTag));
    auto& renderer = part.Add<MeshRenderer>();
    renderer.CreateMesh(name);
    renderer.SetSubMeshMaterials(std::move(materials));
    renderer.SetSortingLayer("Default");
    renderer.SetSortingOrder(order);
    // Drawn once into the still world's tiles, as the location's own ground is.
    renderer.SetStill(true);
    return renderer;
}

void BaseTerrainClient::BuildChunk(Vec2i chunk) {
    std::vector<Vertex> vertices;
    // One list for each terrain, also for those that this chunk lacks, so that list k always goes
    // with material k. A terrain without art has no material, but its list stays empty.
    std::vector<std::vector<uint32_t>> triangles(_terrains.size());
    const int32_t x0 = ChunkSize * chunk.x;
    const int32_t y0 = ChunkSize * chunk.y;
    for (int32_t y = y0; y < y0 + ChunkSize; ++y) {
        for (int32_t x = x0; x < x0 + ChunkSize; ++x) {
            const auto found = _cells.find({x, y});
            if (found == _cells.end()) continue;
            const Terrain& t = _terrains[static_cast<size_t>(found->second)];
            const auto first = static_cast<uint32_t>(vertices.size());
            // The repeat is worked into the coordinates cell by cell, which keeps it inside the
            // sprite's area of the texture. With a repeat of 4, cell 5 is step 1 and shows 0.25 to
            // 0.5 of the sprite, and cell -1 is step 3 and shows 0.75 to 1.
            const int tx = Mod(x, t.tileX);
            const int ty = Mod(y, t.tileY);
            const auto fraction = [](int a, int tile) {
                return std::clamp(static_cast<float>(a) / static_cast<float>(tile), 0.f, 1.f);
            };
            const float u0 = fraction(tx, t.tileX);
            const float u1 = fraction(tx + 1, t.tileX);
            const float vLow = fraction(ty, t.tileY);
            const float vHigh = fraction(ty + 1, t.tileY);
            const auto fx = static_cast<float>(x);
            const auto fy = static_cast<float>(y);
            const Color32 tint = t.tint.ToBytes();
            const auto add = [&](float gx, float gy, float u, float v) {
                Vertex vertex;
                vertex.position = Vec3(CornerToWorld(gx, gy), 0);
                vertex.uv = {t.uv.x + t.uv.width * u, t.uv.y + t.uv.height * v};
                vertex.color = tint;
                vertices.push_back(vertex);
            };
            // Neighbouring cells share no corners, since the same point can need another texture
            // coordinate or tint in each.
            add(fx, fy, u0, vLow);
            add(fx + 1, fy, u1, vLow);
            add(fx + 1, fy + 1, u1, vHigh);
            add(fx, fy + 1, u0, vHigh);
            auto& list = triangles[static_cast<size_t>(found->second)];
            // Two triangles over the four corners just added: the first cell uses 0, 1, 2 and 0,
            // 2, 3, the second 4, 5, 6 and 4, 6, 7.
            list.insert(list.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    if (vertices.empty()) return;
    std::vector<Asset<Material>> materials;
    for (const Terrain& terrain : _terrains) materials.push_back(terrain.mat);
    MeshRenderer& part = MakePart(fmt::format("Покрытие {0},{1}", chunk.x, chunk.y), std::move(materials), SortOrder);
    Mesh& mesh = *part.GetMesh();
    mesh.SetVertices(vertices);
    for (size_t k = 0; k < triangles.size(); ++k) mesh.SetTriangles(triangles[k], k);
    _owned.push_back(part.GetMesh());
    if (_shoreMat) BuildShore(chunk);
    // The area is remembered so that Clear can have the same part of the still world drawn again
    // once the ground is gone.
    _drawnAreas.push_back(ChunkArea(chunk));
    Service<StillWorld>().MarkStale(_drawnAreas.back());
}

bool BaseTerrainClient::IsPaintedWater(Vec2i cell) const {
    const auto found = _cells.find({cell.x, cell.y});
    return found != _cells.end() && _terrains[static_cast<size_t>(found->second)].water;
}

// Lays stones along each side of a painted water cell that borders land. Only the water side adds
// an edge, so no border gets two: a lone water cell has four edges, two side by side have six.
// Neighbours are looked up in the whole map, so a chunk's border makes no false shore.
void BaseTerrainClient::BuildShore(Vec2i chunk) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> triangles;
    const GroundPatterns::ShoreBand band{.uv = _shoreUv, .half = _shoreHalf, .repeat = _shoreTexLen};
    const int32_t x0 = ChunkSize * chunk.x;
    const int32_t y0 = ChunkSize * chunk.y;
    const auto isLand = [this](int64_t x, int64_t y) {
        // Cells beyond the integers' range are land that nobody painted.
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return true;
        const Vec2i cell{static_cast<int32_t>(x), static_cast<int32_t>(y)};
        // Water of the location itself is no land either, so painted water that touches it joins
        // it without stones between.
        return !IsPaintedWater(cell) && !ClientGridData::IsWaterCell(WalkCellOf(cell));
    };
    const auto edge = [&](float ax, float ay, float bx, float by, int along) {
        // The number passed along is the cell's coordinate in the direction of the edge: y for the
        // sides toward x, x for the sides toward y.
        GroundPatterns::AppendStoneEdge(band, CornerToWorld(ax, ay), CornerToWorld(bx, by), along, vertices, triangles);
    };
    for (int32_t y = y0; y < y0 + ChunkSize; ++y) {
        for (int32_t x = x0; x < x0 + ChunkSize; ++x) {
            if (!IsPaintedWater({x, y})) continue;
            const auto fx = static_cast<float>(x);
            const auto fy = static_cast<float>(y);
            // Widened before the step, as one more than the largest 32-bit cell would overflow.
            if (isLand(int64_t{x} + 1, y)) edge(fx + 1, fy, fx + 1, fy + 1, y);
            if (isLand(int64_t{x} - 1, y)) edge(fx, fy, fx, fy + 1, y);
            if (isLand(x, int64_t{y} + 1)) edge(fx, fy + 1, fx + 1, fy + 1, x);
            if (isLand(x, int64_t{y} - 1)) edge(fx, fy, fx + 1, fy, x);
        }
    }
    if (vertices.empty()) return;
    MeshRenderer& part = MakePart(fmt::format("Берег {0},{1}", chunk.x, chunk.y), {_shoreMat}, kShoreOrder);
    Mesh& mesh = *part.GetMesh();
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    _owned.push_back(part.GetMesh());
}

// Can be called when nothing is built: each step then finds nothing to undo. The parts leave the
// hashing while they still exist, and _owned lets go of meshes, materials and textures only after
// the root that used them was told to go.
void BaseTerrainClient::Clear() {
    SpatialHashingManager2D::UnregisterDynamicChunks(_generatedParts);
    _generatedParts.clear();
    if (_root) {
        _root->SetActive(false);
        _root->Destroy();
    }
    _root = {};
    // The still world keeps its drawn picture of the ground, so the areas are marked even though
    // the parts themselves are gone.
    if (!_drawnAreas.empty()) Service<StillWorld>().MarkStale(_drawnAreas);
    _drawnAreas.clear();
    _owned.clear();
    _terrains.clear();
    _cells.clear();
    _water.clear();
    _shoreMat = nullptr;
    _location.clear();
    // Together with the empty location this stands for nothing being shown.
    _version = -1;
    ClientGridData::SetBaseWater({}, {});
}

}  // namespace cinder
