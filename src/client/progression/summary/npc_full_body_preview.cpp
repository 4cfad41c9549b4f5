/*
 * Builds a moving picture of the chosen creature for an interface element. Show stores the entry
 * and Build, once any needed prefab pack is ready, places a stripped copy of the figure and a
 * switched-off camera under one scene root. RenderPreview then steps the animators, widens the
 * framing and renders into a texture; OnLateFrame repeats this at the preview's own pace. Release
 * undoes it all but keeps the entry, so that OnEnable can build the same creature again after the
 * element was switched off.
 */
#include "client/progression/summary/npc_full_body_preview.h"

#include <array>
#include <cmath>

#include "base/log.h"
#include "base/text.h"
#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/combat/seasonal/seasonal_npc_rig.h"
#include "engine/animation/animator.h"
#include "engine/animation/condition.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "shared/catalogs/creatures/npc_catalog.h"

namespace cinder {
namespace {

/// What may stay on the copy: what draws it. Anything else is play, which must not run.
constexpr std::array<std::string_view, 4> kDrawing = {"SpriteRenderer", "FigureInk", "SortingGroup", "Animator"};

// Must run while the copy still sleeps under its holder: once CopyVisual moves it to a live
// parent, whatever play components were left would start.
void StripToVisuals(Object& copy) {
    // A component may hold up another that it needs, so the sweep goes over the copy more than once.
    for (int round = 0; round < 3; ++round) {
        // Gathered first and destroyed afterwards, because destroying during the walk would change
        // the component lists being walked.
        std::vector<Component*> play;
        copy.VisitTree(Include::Inactive, [&](Object& object) {
            for (Component& component : object.Components()) {
                if (std::ranges::find(kDrawing, component.Type().name) == kDrawing.end()) play.push_back(&component);
            }
            return false;
        });
        // Backwards, so that a component listed after the one it depends on goes before it.
        for (auto it = play.rbegin(); it != play.rend(); ++it) {
            Object& owner = (*it)->Owner();
            // Interface rectangles below the root, as name plates, go with all they hold.
            if (&owner != &copy && (*it)->Type().name == "UiRect") owner.SetActive(false);
            (*it)->DestroyNow();
        }
    }
}

/// A copy of `source` under `parent` that only draws: each part on the preview's layer in `material`, the effects
/// switched off, and the animators, stepped by hand, in `controllers`.
Object& CopyVisual(const Template& source, Object& parent, const Asset<Material>& material,
                   std::vector<Ref<Animator>>& controllers) {
    // Made under a sleeping holder, none of the template's components starts.
    Object& holder = Object::Create("Bestiary template holder", &parent);
    holder.SetActive(false);
    Object& copy = source.Instantiate(&holder);
    StripToVisuals(copy);
    copy.SetParent(&parent, Keep::LocalPlacement);
    copy.SetLocalPosition(Vec3());
    holder.DestroyNow();
    copy.VisitTree(Include::Inactive, [&](Object& object) {
        object.SetLayer(NpcFullBodyPreview::PreviewLayer);
        if (SpriteRenderer* part = object.Get<SpriteRenderer>()) {
            if (NpcFullBodyPreview::IsEffect(object.Name())) {
                part->SetEnabled(false);
            } else {
                part->SetMaterial(material);
            }
        }
        if (Animator* animator = object.Get<Animator>()) {
            animator->unscaledTime = true;
            // Stepped by hand, at the pace of the pictures.
            animator->SetEnabled(false);
        }
        return false;
    });
    // Gathered after the move, since under the sleeping holder a search for active objects would
    // find none. Animators on inactive children are left out and never stepped.
    for (Animator* animator : copy.FindAllInChildren<Animator>(Include::ActiveOnly)) controllers.emplace_back(animator);
    return copy;
}

}  // namespace

void NpcFullBodyPreview::Describe(TypeBuilder<NpcFullBodyPreview>& type) {
    type.Field("catalogPortrait", &NpcFullBodyPreview::catalogPortrait);
}

// Matches any part of the name, whatever its case: "LeftGlow" becomes "leftglow", which holds
// "glow".
bool NpcFullBodyPreview::IsEffect(std::string_view name) {
    const std::string lower = ToLower(name);
    for (std::string_view effect : {"огонь", "тень", "shadow", "glow", "свечен", "вспыш"}) {
        if (lower.find(effect) != std::string::npos) return true;
    }
    return false;
}

// The width is fixed and the height follows from the aspect: 1 gives 384 x 384 and 3 gives 384 x
// 128. An aspect of 0.4 would give a height of 960, which is cut to 768.
Vec2i NpcFullBodyPreview::PictureSize(float aspect) {
    aspect = std::clamp(aspect, 0.4f, 3.0f);
    const auto height = static_cast<int>(std::nearbyint(static_cast<float>(PictureWidth) / aspect));
    return {PictureWidth, std::clamp(height, 128, 768)};
}

void NpcFullBodyPreview::Show(const NpcCatalogEntry* entry, const Asset<Sprite>& portrait) {
    if (Image* image = catalogPortrait.Get()) {
        image->SetSprite(portrait);
        // A new portrait must not cover a picture that is already being drawn.
        image->SetEnabled(portrait && !_texture);
    }
    // The same creature with a living copy keeps its animation and framing. Without a root, as
    // after a missing prefab or while a pack is loading, the call goes on and tries again.
    if (entry == _entry && _root) return;
    Release();
    _entry = entry;
    if (_entry && IsActiveAndEnabled()) Build();
}

void NpcFullBodyPreview::OnEnable() {
    if (_entry && !_root) Build();
}

// Tries the seasonal rig first, then the folder for bosses or ordinary creatures, then the common
// folder. A boss named "X" is looked for at "Prefabs/Мобы/Боссы/X" and then at "Prefabs/Мобы/X".
Asset<Template> NpcFullBodyPreview::ResolvePrefab() const {
    if (!_entry) return nullptr;
    if (Asset<Template> rig = SeasonalNpcRig::GetPrefab(_entry->kind)) return rig;
    const std::string name = Trim(_entry->displayName);
    const std::string folder = _entry->isBoss ? "Боссы/" : "Стандартные/";
    if (Asset<Template> found = RemoteNpcPrefabs::Load("Prefabs/Мобы/" + folder + name)) return found;
    return RemoteNpcPrefabs::Load("Prefabs/Мобы/" + name);
}

// Needs `_entry` set and no root yet, which its callers check. It may return without building
// anything, either to be called again when the pack arrives or because an asset is missing; the
// portrait then stays.
void NpcFullBodyPreview::Build() {
    const std::string pack = RemoteNpcPrefabs::PackForKind(_entry->kind);
    if (!pack.empty() && !RemoteNpcPrefabs::Ready(pack)) {
        RemoteNpcPrefabs::Request(pack, [self = Ref<NpcFullBodyPreview>(this), wanted = _entry](bool ok) {
            // The pack may come after the window has gone, or after another creature was chosen.
            if (ok && self && self->IsActiveAndEnabled() && self->_entry == wanted && !self->_root) self->Build();
        });
        return;
    }
    _image = Owner().Get<RawImage>();
    if (_image) _image->SetHitTarget(false);
    const Asset<Template> prefab = ResolvePrefab();
    const Asset<Material>& material = Material::Unlit();
    if (!prefab || !material) {
        Log::Warning("[Bestiary] Full-body preview asset missing: {}", _entry->displayName);
        return;
    }
    // A root of its own, not a child of the interface element, so nothing but Release takes it
    // away.
    Object& root = Object::Create("Bestiary visual only");
    root.SetPosition(PreviewPosition);
    CopyVisual(*prefab, root, material, _animators);
    _root = root;

    Object& cameraObject = Object::Create("Bestiary camera", &root);
    cameraObject.SetLayer(PreviewLayer);
    Camera& camera = cameraObject.Add<Camera>();
    // Off, so that it draws nothing by itself; RenderPreview calls Render when a new picture is
    // due.
    camera.SetEnabled(false);
    // Zero alpha lets the interface behind the picture show through around the figure.
    camera.SetBackground(Color(0, 0, 0, 0));
    // Sees just the layer that CopyVisual gave to each part: layer 2 makes the mask 4.
    camera.SetCullingMask(LayerMask{1} << PreviewLayer);
    camera.SetDepth(-100);
    _camera = camera;

    for (const Ref<Animator>& animator : _animators) {
        animator->Rebind();
        for (const AnimationParameter& parameter : animator->Parameters()) {
            // Every switch goes off except "Calm", so the figure starts from its quiet state.
            if (parameter.kind == AnimationParameter::Kind::Bool)
                animator->SetBool(parameter.name, parameter.name == "Calm");
        }
        // A step of no time applies those switches before anything is measured.
        animator->Step(0);
    }
    RenderPreview(0);
}

std::vector<SpriteRenderer*> NpcFullBodyPreview::DrawnParts() const {
    std::vector<SpriteRenderer*> parts;
    if (!_root) return parts;
    // Effects were disabled by CopyVisual, so they fail this test and do not widen the framing.
    for (SpriteRenderer* part : _root->FindAllInChildren<SpriteRenderer>(Include::ActiveOnly)) {
        if (part->IsEnabled() && part->GetSprite()) parts.push_back(part);
    }
    return parts;
}

void NpcFullBodyPreview::RenderPreview(float seconds) {
    if (!_camera) return;
    _lastFrame = Time::UnscaledNow();
    for (const Ref<Animator>& animator : _animators) {
        if (animator) animator->Step(seconds);
    }
    // The framing only grows, so that the camera does not breathe with the animation.
    for (const SpriteRenderer* part : DrawnParts()) {
        const Bounds bounds = part->WorldBounds();
        if (_framedBounds) {
            _framedBounds->Include(bounds);
        } else {
            _framedBounds = bounds;
        }
    }
    // Nothing drawable yet, so no texture is made and the portrait stays; the next due frame tries
    // again.
    if (!_framedBounds) return;
    const UiRect* rect = Owner().Get<UiRect>();
    // The floor of 1 on the height avoids dividing by zero before the element has been laid out.
    // An element of 300 x 200 gives 1.5.
    const float aspect = rect ? std::clamp(rect->Width() / std::max(rect->Height(), 1.0f), 0.4f, 3.0f) : 1;
    // The texture is remade for a real change of shape only; differences up to 0.01 keep the old
    // one.
    if (!_texture || std::abs(aspect - _aspect) > 0.01f) {
        ReleaseTexture();
        _aspect = aspect;
        const Vec2i size = PictureSize(aspect);
        _texture = Texture::CreateTarget("Bestiary NPC", size.x, size.y, TextureFilter::Point);
        _camera->SetTarget(_texture);
        if (_image) {
            _image->SetTexture(_texture);
            _image->SetEnabled(true);
        }
        if (catalogPortrait) catalogPortrait->SetEnabled(false);
    }
    _camera->SetAspect(_aspect);
    const Vec3 extents = _framedBounds->Extents();
    const Vec3 centre = _framedBounds->Center();
    // Extents are half sizes, so the larger of the half height and the half width turned into
    // height fits both ways, with a margin. Extents of 1 x 1.5 at aspect 0.5 give max(1.5, 2) = 2,
    // and so a size of 2.28.
    _camera->SetSize(std::max(extents.y, extents.x / _aspect) * 1.12f + 0.04f);
    _camera->Owner().SetPosition(Vec3(centre.x, centre.y, centre.z - 20));
    _camera->Render();
}

// Runs on unscaled time, so the figure keeps moving when game time is slowed or stopped. After a
// stall of two seconds the animators advance by 0.1 s, not by the whole gap.
void NpcFullBodyPreview::OnLateFrame() {
    if (!_camera) return;
    const double elapsed = Time::UnscaledNow() - _lastFrame;
    if (elapsed >= FrameInterval) RenderPreview(std::min(static_cast<float>(elapsed), LongestStep));
}

// The camera and the image let go of the texture before the reference is dropped, and the portrait
// returns if it has a sprite. RenderPreview also comes through here when the shape changes, then
// hides the portrait again.
void NpcFullBodyPreview::ReleaseTexture() {
    if (_camera) _camera->SetTarget(nullptr);
    if (_image) {
        _image->SetTexture(nullptr);
        _image->SetEnabled(false);
    }
    if (catalogPortrait) catalogPortrait->SetEnabled(static_cast<bool>(catalogPortrait->GetSprite()));
    _texture = nullptr;
}

// May run twice in a row, as on disabling and then destruction; the second call finds nothing left
// to undo.
void NpcFullBodyPreview::Release() {
    ReleaseTexture();
    if (_root) {
        // Switched off first, so the copy is out of play whenever the destruction itself takes
        // effect.
        _root->SetActive(false);
        _root->Destroy();
    }
    _root = nullptr;
    _camera = nullptr;
    _animators.clear();
    // Since the framing only grows, a bound left over from a large creature would make the next
    // one look small.
    _framedBounds.reset();
}

}  // namespace cinder
