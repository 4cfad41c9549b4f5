/*
 * Builds a still copy of the player's figure with its own camera, which draws it into a texture
 * for the appearance window. Build makes the figure under an inactive holder, captures its rig,
 * strips its gameplay components and only then moves it out to be drawn. Show applies a look
 * through the rig and fits the camera to what is visible. The objects hang under one root, which
 * the destructor removes.
 */
#include "client/player/look/editor/look_preview_stage.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderers/light.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/templates/template.h"
#include "shared/catalogs/characters/character_look.h"

namespace cinder {
namespace {

constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 660;
// 400 / 660 is about 0.606; Frame uses it to turn a width into the height it needs.
constexpr float kAspect = static_cast<float>(kPictureWidth) / kPictureHeight;
// This size and the drop below hold only until Frame first finds a visible sprite.
constexpr float kCameraSize = 1.25f;
constexpr float kCameraDrop = 0.3f;
constexpr float kCameraDistance = 10;
constexpr float kCameraDepth = -100;
/// Room around the figure, as a share of its size and in world units.
constexpr float kFrameMargin = 1.12f;
constexpr float kFramePadding = 0.05f;

/// What may stay on the still figure: what draws it. Anything else is gameplay, which must not run.
constexpr std::array<std::string_view, 6> kDrawing = {"SpriteRenderer", "FigureInk", "SortingGroup",
                                                      "Animator",       "Light",     "UiRect"};

// Compares the exact type name, so a new kind of component that draws is stripped until its name
// is added to the list.
bool Draws(const Component& component) {
    return std::ranges::find(kDrawing, component.Type().name) != kDrawing.end();
}

void StripGameplay(Object& figure) {
    // A component may hold up another that it needs, so the sweep goes over the figure more than once.
    for (int round = 0; round < 3; ++round) {
        // Collected first and destroyed afterwards, so the components are not removed from the
        // tree while it is being walked.
        std::vector<Component*> gameplay;
        figure.VisitTree(Include::Inactive, [&](Object& object) {
            for (Component& component : object.Components()) {
                if (!Draws(component)) gameplay.push_back(&component);
            }
            return false;
        });
        // Goes backwards, so a component found later is removed before the ones found ahead of it.
        for (auto it = gameplay.rbegin(); it != gameplay.rend(); ++it) {
            // What a game component drives below the figure, such as the flames of a burning player, is not shown.
            Object& owner = (*it)->Owner();
            // The root of the figure is spared, since switching it off would hide the whole
            // figure.
            if (&owner != &figure) owner.SetActive(false);
            (*it)->DestroyNow();
        }
    }
    // Animators and lights are on the list of what may stay, but they are switched off so that the
    // figure keeps still and unlit by its own lights.
    figure.VisitTree(Include::Inactive, [](Object& object) {
        for (Component& component : object.Components()) {
            if (component.Type().name == "Animator" || component.Type().name == "Light") component.SetEnabled(false);
        }
        return false;
    });
}

}  // namespace

std::unique_ptr<LookPreviewStage> LookPreviewStage::Build(const Template& player, const Asset<Material>& material,
                                                          Color background) {
    std::unique_ptr<LookPreviewStage> stage(new LookPreviewStage());
    Object& root = Object::Create("Предпросмотр внешности");
    // Stored at once, so an early return below still lets the destructor remove the objects made
    // so far.
    stage->_root = &root;
    // Made under a sleeping holder, none of the template's components starts.
    Object& holder = Object::Create("Манекен (выкл.)", &root);
    holder.SetActive(false);
    Object& figure = player.Instantiate(&holder);
    // The rig is captured while the figure is still complete, before the strip removes components.
    stage->_rig = CharacterRig::Capture(figure, true);
    StripGameplay(figure);
    figure.SetName("Манекен окна «Внешность»");
    // Leaving the inactive holder lets the figure wake, so this has to come after StripGameplay;
    // otherwise the gameplay components would start.
    figure.SetParent(&root);
    figure.SetLocalPosition(kPosition);
    holder.DestroyNow();
    stage->_figure = &figure;
    for (Renderer* renderer : figure.FindAllInChildren<Renderer>(Include::Inactive)) {
        if (material) renderer->SetMaterial(material);
    }
    if (!stage->_rig) return nullptr;
    // Read before the first Show, which may put another sprite on the torso. The editor uses it as
    // the icon of the bare figure.
    if (const SpriteRenderer* torso = stage->_rig->Part(BodyPart::Torso)) stage->_templateTorso = torso->GetSprite();

    stage->_texture =
        Texture::CreateTarget("Предпросмотр внешности", kPictureWidth, kPictureHeight, TextureFilter::Point);
    Object& cameraObject = Object::Create("Камера манекена", &root);
    auto& camera = cameraObject.Add<Camera>();
    camera.SetSize(kCameraSize);
    camera.SetBackground(background);
    camera.SetTarget(stage->_texture);
    camera.SetDepth(kCameraDepth);
    cameraObject.SetLocalPosition(kPosition + Vec3(0, -kCameraDrop, -kCameraDistance));
    stage->_camera = &camera;
    return stage;
}

LookPreviewStage::~LookPreviewStage() {
    if (_camera) {
        // The camera is stopped and parted from the texture before its objects are removed.
        _camera->SetEnabled(false);
        _camera->SetTarget(nullptr);
    }
    if (_root) _root->Destroy();
}

void LookPreviewStage::Show(const CharacterLook& look) {
    if (_rig) _rig->Apply(&look);
    // Comes after the look is applied, because hair, hats and clothes change the bounds.
    Frame();
}

// Joins the world bounds of the sprites that are really shown and centres the camera on them.
// Disabled or empty renderers are passed over, so they do not widen the picture.
void LookPreviewStage::Frame() {
    if (!_figure || !_camera) return;
    std::optional<Bounds> joined;
    for (SpriteRenderer* renderer : _figure->FindAllInChildren<SpriteRenderer>(Include::ActiveOnly)) {
        if (!renderer->IsEnabled() || !renderer->GetSprite()) continue;
        const Bounds bounds = renderer->WorldBounds();
        if (joined)
            joined->Include(bounds);
        else
            joined = bounds;
    }
    // With nothing visible the camera keeps its last framing.
    if (!joined) return;
    const Vec2 half = Vec2(joined->Extents());
    const Vec2 center = Vec2(joined->Center());
    // The larger need wins. Half extents of 0.5 by 1 need max(1, 0.825) = 1, which gives a size of
    // 1.17; a wide figure of 0.9 by 1 needs 1.485 for its width, which gives about 1.71.
    _camera->SetSize(std::max(half.y, half.x / kAspect) * kFrameMargin + kFramePadding);
    _camera->Owner().SetLocalPosition(Vec3(center, kPosition.z - kCameraDistance));
}

}  // namespace cinder
