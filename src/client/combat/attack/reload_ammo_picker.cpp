/*
 * Turns a long press on a reload button into a menu of ammunition, while a short tap is left to
 * the button's own click. Pressing starts a timed routine; releasing, leaving the button or
 * disabling it stops that routine. If the time runs out and AttackUI offers options, the button is
 * made uninteractable so the release does not click, and the menu is built, placed above the
 * button and pushed inside its root. Choosing a row closes the menu and passes the ammunition's
 * name to AttackUI. The button is given back one frame after the release, or at once when the
 * picker is disabled.
 */
#include "client/combat/attack/reload_ammo_picker.h"

#include <fmt/format.h>

#include "client/combat/attack/attack_ui.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/item_lookup.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/naming.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"

namespace cinder {
namespace {

// Compared with the handler name authored on each button, so the spelling must match the authored
// one exactly.
constexpr std::string_view kPlainReload = "Perezaridka";
constexpr std::string_view kTemplate = "ReloadAmmoPicker";
constexpr float kAboveButton = 12;

// Inactive objects are visited too, so buttons in panels that are still hidden get their picker. A
// button that has one is passed over, which lets the whole pass be repeated without doubling it.
void AttachIn(Object& root) {
    root.VisitTree(Include::Inactive, [](Object& object) {
        const Button* button = object.Get<Button>();
        if (button && !object.Get<ReloadAmmoPicker>() && button->OnClick.authored.Names(kPlainReload)) {
            object.Add<ReloadAmmoPicker>();
        }
        return false;
    });
}

// A name that the lookup does not know is shown as it came.
std::string DisplayNameOf(const std::string& ammoName) {
    const ItemAsset item = FindItem(ammoName);
    return item ? ItemNaming::GetDisplayName(item->itemInfo) : ammoName;
}

}  // namespace

void ReloadAmmoPicker::AttachToReloadButtons() {
    for (const Ref<Scene>& scene : Scenes::All()) {
        for (Object& root : scene->Roots()) AttachIn(root);
    }
    for (Object& root : Scenes::Persistent().Roots()) AttachIn(root);
}

void ReloadAmmoPicker::OnCreate() {
    if (Button* button = Owner().Get<Button>()) _button = *button;
}

// A button disabled between the hold and the release could otherwise stay uninteractable, because
// the restoring step hangs on the release.
void ReloadAmmoPicker::OnDisable() {
    StopHold();
    CloseMenu();
    if (_suppressClick && _button) _button->SetInteractable(true);
    _suppressClick = false;
}

void ReloadAmmoPicker::OnPointerDown(const PointerEvent& /*event*/) {
    // Any earlier timer is stopped first, so two presses never have two holds running.
    StopHold();
    // A greyed button, as a downed player's, offers no ammunition either.
    if (_button && !_button->AcceptsInput()) return;
    _holdRoutine = StartRoutine(Hold());
}

void ReloadAmmoPicker::OnPointerUp(const PointerEvent& /*event*/) {
    StopHold();
    // After a short tap nothing was suppressed, and the button's own click does the reload.
    if (_suppressClick) StartRoutine(RestoreAfterRelease());
}

// Leaving the button cancels only a hold still being timed. A menu already open stays, and a
// suppressed click waits for the release.
void ReloadAmmoPicker::OnPointerExit(const PointerEvent& /*event*/) {
    StopHold();
}

void ReloadAmmoPicker::StopHold() {
    _holdRoutine.Stop();
    _holdRoutine = {};
}

Routine ReloadAmmoPicker::Hold() {
    co_await RealDelay(HoldSeconds);
    // The wait is over, so the handle is dropped and a later StopHold has nothing to stop. If
    // there is no HUD or no option, the button stays as it was and the release still counts as a
    // plain tap.
    _holdRoutine = {};
    const AttackUI* hud = AttackUI::Instance();
    if (!hud) co_return;
    const auto options = hud->GetAvailableAmmoForWeapon();
    if (options.empty()) co_return;
    // The release that follows must not also fire the plain reload.
    if (_button && _button->IsInteractable()) {
        // The flag is set only when the button was switched off here, so the restoring code never
        // enables one that something else had disabled.
        _button->SetInteractable(false);
        _suppressClick = true;
    }
    OpenMenu(options);
}

Routine ReloadAmmoPicker::RestoreAfterRelease() {
    // The frame in between lets the release be handled while the button is still uninteractable.
    co_await NextFrame();
    _suppressClick = false;
    if (_button) _button->SetInteractable(true);
}

void ReloadAmmoPicker::OpenMenu(const std::vector<std::tuple<std::string, int, bool>>& options) {
    CloseMenu();
    // Over the controls it belongs to, as over all of the canvas.
    Object* front = UiPrefabLibrary::FrontOf(Owner());
    if (!front) return;
    Object& menu = UiPrefabLibrary::Create(kTemplate, front);
    _menu = menu;
    JournalWindowControls& view = menu.Require<JournalWindowControls>();
    _view = view;
    UiRect& content = view.Rect("Content");
    view.Bind("Backdrop", [this] { CloseMenu(); });
    for (const auto& [ammoName, count, loaded] : options) AddOption(content.Owner(), ammoName, count, loaded);
    menu.SetActive(true);

    const UiRect* own = Owner().Get<UiRect>();
    const UiRect* menuRect = menu.Get<UiRect>();
    if (own && menuRect) {
        const Rect area = own->Area();
        // The middle of the button's top edge: an area at x -50, y -20, 100 wide and 40 high gives
        // (0, 20). It passes through screen space because the button and the menu have different
        // local spaces.
        const Vec2 screen = own->LocalToScreen({area.x + area.width * 0.5f, area.y + area.height});
        const Vec2 local = menuRect->ScreenToLocal(screen);
        content.SetAnchoredPosition({local.x, local.y + kAboveButton});
        // The rows were only just added, so the layout must run before KeepInside reads the
        // content's size.
        Layout::Flush();
        KeepInside(*menuRect, content);
    }
}

// Needs the view that OpenMenu has set, so it can't be called once CloseMenu has cleared it.
void ReloadAmmoPicker::AddOption(Object& parent, const std::string& ammoName, int count, bool loaded) {
    JournalWindowControls& row = _view->AddRow(parent);
    if (Image* image = row.Owner().Get<Image>()) {
        JournalPalette::Apply(*image, loaded ? JournalPalette::Success() : JournalPalette::Button());
    }
    if (Button* button = row.Owner().Get<Button>()) {
        // The name is copied into the handler because the list of options is gone by the time a
        // row is clicked.
        button->OnClick.Subscribe(*this, [this, ammoName] {
            CloseMenu();
            if (AttackUI* hud = AttackUI::Instance()) hud->ReloadWithAmmo(ammoName);
        });
    }
    LocalizedText::Show(row.Part<Label>("Label"), [ammoName, count, loaded] {
        const std::string name = DisplayNameOf(ammoName);
        return loaded ? fmt::format("{}  ×{}  ✓", name, count) : fmt::format("{}  ×{}", name, count);
    });
}

// May be called with no menu open, as OpenMenu and OnDisable do.
void ReloadAmmoPicker::CloseMenu() {
    if (_menu) _menu->Destroy();
    _menu = nullptr;
    _view = nullptr;
}

// The limits follow from the two pivots. For a root of 800 by 600 and a box of 200 by 100, x is
// held between -300 and 300 and y between -300 and 200; the top limit takes off the full height
// because the box is measured from its bottom edge. If the box is wider than the root, the limits
// cross and a centred box is moved until the left edges meet.
void ReloadAmmoPicker::KeepInside(const UiRect& root, UiRect& rt) {
    const Vec2 size = root.Size();
    const Vec2 own = rt.Size();
    Vec2 position = rt.AnchoredPosition();
    const float left = own.x / 2 - size.x / 2;
    const float right = size.x / 2 - own.x / 2;
    if (position.x < left) {
        position.x = left;
    } else if (position.x > right) {
        position.x = right;
    }
    const float bottom = -size.y / 2;
    const float top = size.y / 2 - own.y;
    if (position.y < bottom) {
        position.y = bottom;
    } else if (position.y > top) {
        position.y = top;
    }
    rt.SetAnchoredPosition(position);
}

}  // namespace cinder
