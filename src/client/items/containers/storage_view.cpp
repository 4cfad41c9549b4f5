/*
 * Mirrors one placed storage into the scene and turns a press on it into a request to open the
 * panel. Apply copies the server's state, forwards level and access to the panel if it shows this
 * storage, then places the object. The label is separate: its canvas is made when a text that is
 * not blank first arrives, and is hidden, not destroyed, when the text goes blank. Its position
 * depends on the storage's sprites, so both Apply and SetLabel work it out again.
 */
#include "client/items/containers/storage_view.h"

#include <algorithm>

#include "base/text.h"
#include "client/items/containers/placed_object_view.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "client/world/overhead_spacing.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/items/storage.h"

namespace cinder {
namespace {

/// Where the label stands when the storage shows no sprite, above its foot.
constexpr float kDefaultLabelHeight = 0.8f;

}  // namespace

void StorageView::Describe(TypeBuilder<StorageView>& type) {
    type.Field("image", &StorageView::image);
}

void StorageView::OnEnable() {
    WorldInteractionAnchor::Bind(*this);
}

void StorageView::OnDisable() {
    WorldInteractionAnchor::Unbind(*this);
}

void StorageView::Apply(const StorageState& state) {
    Id = state.id;
    OwnerName = state.ownerName;
    AccessPublic = state.accessPublic;
    ItemName = state.itemName;
    FlipX = state.flipX;
    Level = std::max(state.level, 0);
    if (StoragePanelUI* panel = StoragePanelUI::Instance.Get(); panel && panel->OpenedStorageId() == Id) {
        panel->OnStorageStateUpdated(state.level, state.accessPublic);
    }
    PlacedObjectView::Place(Owner(), state.pos, image.Get(), FlipX);
    // Comes after Place, because the label's height is measured from the object's position and the
    // bounds of its sprites.
    if (!_label.empty()) PlaceLabel();
}

bool StorageView::IsOwner() const {
    return PlacedObjectView::IsLocalPlayers(OwnerName);
}

void StorageView::RequestOpen() {
    if (StoragePanelUI* panel = StoragePanelUI::Instance.Get()) panel->Open(Id);
}

void StorageView::OnPointerDown(const PointerEvent& event) {
    // The other buttons aim and attack. The second press of a double click opens it no second time, but one that
    // follows a close by a key, however soon, opens it again.
    // A press that grabs it to move it in build mode opens nothing.
    if (!event.IsPrimary() || PlacedObjectView::IsGrabbedToMove(event.position)) return;
    const StoragePanelUI* panel = StoragePanelUI::Instance.Get();
    if (event.clickCount > 1 && panel && panel->IsVisible() && panel->OpenedStorageId() == Id) return;
    RequestOpen();
}

void StorageView::SetLabel(std::string_view label) {
    _label = IsBlank(label) ? std::string() : Trim(label);
    if (_label.empty()) {
        if (_labelCanvas) _labelCanvas->Owner().SetActive(false);
        return;
    }
    EnsureLabelCanvas();
    if (_labelText) _labelText->SetText(_label);
    PlaceLabel();
    if (_labelCanvas) _labelCanvas->Owner().SetActive(true);
}

void StorageView::EnsureLabelCanvas() {
    if (_labelCanvas) return;
    Object& created = UiPrefabLibrary::Create("StorageWorldLabel", &Owner());
    Canvas* canvas = created.Get<Canvas>();
    if (!canvas) canvas = created.FindInChildren<Canvas>(Include::Inactive);
    // Without a canvas the created object is useless and is destroyed; _labelCanvas stays empty,
    // so the next label tries again.
    if (!canvas) return created.Destroy();
    if (Camera* camera = Camera::Main()) canvas->SetCamera(Ref<Camera>(camera));
    _labelCanvas = canvas;
    // It hangs among the names over heads, which keep off it as it keeps off them.
    OverheadSpacing::Track(*canvas);
    _labelText = created.FindInChildren<cinder::Label>(Include::Inactive);
    // Other players write these: never markup.
    if (_labelText) _labelText->SetRichText(false);
    created.SetActive(true);
}

void StorageView::PlaceLabel() {
    if (!_labelCanvas) return;
    Object& canvas = _labelCanvas->Owner();
    // Taken once, before the first SetLocalScale below overwrites it. Reading it on each call
    // would divide an already divided scale again, and the label would drift in size.
    if (IsNearlyZero(_labelAuthoredScale)) _labelAuthoredScale = canvas.LocalScale();

    const float foot = Owner().Position().y;
    bool found = false;
    float height = 0;
    Owner().VisitTree(Include::ActiveOnly, [&](Object& object) {
        // What belongs to the label itself does not count, or its own sprites could push it higher
        // with each placement.
        if (object.IsWithin(canvas)) return false;
        for (const SpriteRenderer* sprite : object.GetAll<SpriteRenderer>()) {
            if (!sprite->IsEnabled() || !sprite->GetSprite()) continue;
            const float top = sprite->WorldBounds().max.y - foot;
            height = found ? std::max(height, top) : top;
            found = true;
        }
        return false;
    });
    // Sprites that reach 1.5 above the foot put the label at 1.62; with no enabled sprite to
    // measure it stands at 0.8 + 0.12 = 0.92.
    height = (found ? height : kDefaultLabelHeight) + LabelGap;

    const Vec3 lossy = Owner().WorldScale();
    // The canvas is a child of the storage, so the parent's scale is divided out: at scale 2, a
    // height of 1.62 becomes a local 0.81 and the label's scale is halved, which keeps its world
    // size. A negative x cancels likewise. A scale near zero counts as 1 to avoid dividing by it.
    const float scaleX = Approximately(lossy.x, 0) ? 1 : lossy.x;
    const float scaleY = Approximately(lossy.y, 0) ? 1 : lossy.y;
    canvas.SetLocalPosition(Vec3(0, height / scaleY, 0));
    canvas.SetLocalScale(Vec3(_labelAuthoredScale.x / scaleX, _labelAuthoredScale.y / scaleY, _labelAuthoredScale.z));
    canvas.SetLocalRotation(Quat(1, 0, 0, 0));
    if (_labelText) {
        if (auto* binding = _labelText->Owner().Get<UIThemeBinding>()) binding->ApplyStyle();
    }
}

}  // namespace cinder
