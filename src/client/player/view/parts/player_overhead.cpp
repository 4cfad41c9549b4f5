/*
 * Keeps what hangs over a player's figure up to date: name, clan, rank, level, health, floating
 * numbers and the chat bubble. ApplyPublicInfo and ApplyPublicVitals take in the server's records
 * and store the values that later calls compare with. The administrator mode set by
 * ApplyPublicInfo also governs InitName and UpdateDisplayName, which then show the label instead
 * of the name. CaptureHome has to find the plate and the head before FollowFigure can move
 * anything. The widgets belong to the view and may be absent.
 */
#include "client/player/view/parts/player_overhead.h"

#include <cmath>

#include <fmt/format.h>

#include "base/log.h"
#include "base/text.h"
#include "client/combat/feedback/damage_floating_text.h"
#include "client/outlets/progression_outlet.h"
#include "client/player/view/effects/admin_name_gradient.h"
#include "client/player/view/figure/figure_parts.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/l.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/world/world_layers.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_element.h"
#include "shared/protocol/messages/player/player_state.h"

namespace cinder {
namespace {

constexpr std::string_view kNamePlaceholder = "Player";
constexpr float kFloatRise = 1;
constexpr float kFloatSeconds = 1.5f;
constexpr float kFloatHeight = 1.5f;
constexpr Color kDamageColor{1, 0, 0};
constexpr Color kHealColor{0, 1, 0};
/// The plate moves by no less, so that it stays still while the lying body breathes.
constexpr float kLowerStep = 0.1f;

// Blank names never match, or two players without a clan would count as clanmates. Case and outer
// spaces don't matter: " Wolves" equals "wolves".
bool SameClan(std::string_view a, std::string_view b) {
    return !IsBlank(a) && !IsBlank(b) && EqualsIgnoreCase(TrimView(a), TrimView(b));
}

/// An insignia that shows nothing takes no room beside the level either, so that the level and the name stand centred
/// over the figure.
void ShowInsignia(Image& insignia, bool shown) {
    insignia.SetEnabled(shown);
    insignia.Owner().GetOrAdd<LayoutElement>().SetIgnoreLayout(!shown);
}

}  // namespace

// The order decides: ties of group or clan come before PvP, so a groupmate with PvP on still gets
// the friendly colour. Group 0 means no group and never matches another 0. Without local ties
// nobody is shown as an enemy.
Color PlayerOverhead::RelationshipColor(const std::optional<LocalTies>& local, bool targetPvpEnabled,
                                        int32_t targetGroupId, std::string_view targetClanName, bool isLocalTarget) {
    if (isLocalTarget) return SelfHpColor;
    if (!local) return FriendlyNeutralHpColor;
    const bool sameGroup = targetGroupId != 0 && local->groupId != 0 && targetGroupId == local->groupId;
    if (sameGroup || SameClan(local->clanName, targetClanName)) return FriendlyClanHpColor;
    return targetPvpEnabled ? EnemyPvpHpColor : FriendlyNeutralHpColor;
}

PlayerOverhead::PlayerOverhead(PlayerView& view) : _view(view) {}

void PlayerOverhead::SetUpCanvas() {
    // No insignia until a rank with one is known.
    if (Image* insignia = _view.rankInsigniaImage.Get(); insignia && !insignia->GetSprite())
        ShowInsignia(*insignia, false);
    // Checked after the insignia, so that a view without a canvas still has its empty insignia
    // hidden.
    Canvas* canvas = _view.uiCanvas.Get();
    if (!canvas) {
        Log::Warning("PlayerView.Start: uiCanvas missing on {}.", _view.Owner().Name());
        return;
    }
    WorldSorting::ShowOverPlayers(*canvas);
}

// Records the heights that FollowFigure measures against, so the figure must be upright at this
// call. HeadHeight uses both pointers without a check, hence the return before it.
void PlayerOverhead::CaptureHome() {
    _plate = _view.uiCanvas ? &_view.uiCanvas->Owner() : nullptr;
    _head = _view.image_player ? Bones::Find(*_view.image_player, Bones::kHead) : nullptr;
    if (!_plate || !_head) return;
    _plateHome = _plate->LocalPosition();
    _headHome = HeadHeight();
}

float PlayerOverhead::HeadHeight() const {
    // The top of what the head draws, hat and hair included; its pivot while it draws nothing.
    float top = _head->Position().y;
    bool drawn = false;
    _head->VisitTree(Include::ActiveOnly, [&](const Object& part) {
        const auto* renderer = part.Get<SpriteRenderer>();
        if (!renderer || !renderer->IsActiveAndEnabled() || !renderer->GetSprite()) return false;
        const float at = renderer->WorldBounds().max.y;
        // The first drawn part replaces the pivot even when it is lower, and later parts can only
        // raise the result: a pivot at 1.2 with parts at 1.1 and 1.5 gives 1.1, then 1.5.
        top = drawn ? std::max(top, at) : at;
        drawn = true;
        return false;
    });
    // Converted into the space of the plate's parent, so that a difference of two heights can be
    // subtracted from the plate's local position.
    const Object* parent = _plate->Parent();
    return parent ? parent->WorldToLocal(Vec3(_head->Position().x, top, 0)).y : top;
}

void PlayerOverhead::FollowFigure(bool lying) {
    if (!_plate || !_head) return;
    // Never negative, so a head above its home height doesn't lift the plate.
    const float lowered = lying ? std::max(_headHome - HeadHeight(), 0.0f) : 0;
    // With the home at 2.0 and the head at 1.2 the plate drops by 0.8; a breath that makes it 0.75
    // is ignored. Zero is exempt from the smallest step, so that a figure that stands up gets its
    // plate back exactly.
    if (lowered == _lowered || (lowered != 0 && std::abs(lowered - _lowered) < kLowerStep)) return;
    _lowered = lowered;
    // Set from the home position rather than the current one, so repeated moves don't add up to a
    // drift.
    _plate->SetLocalPosition(_plateHome - Vec3(0, lowered, 0));
}

void PlayerOverhead::ShowName(std::string_view name) {
    if (Label* label = _view.nameText.Get()) label->SetText(name);
    // Both references may point to the same label, which then needs only one write.
    if (Label* label = _view.namePlayer.Get(); label && label != _view.nameText.Get()) label->SetText(name);
    // Further labels, inactive ones included, are recognised by still holding the exact
    // placeholder text.
    for (Label* label : _view.Owner().FindAllInChildren<Label>(Include::Inactive)) {
        if (label->Text() == kNamePlaceholder) label->SetText(name);
    }
}

// An empty name for connection 12 shows "P#12" and leaves the view unnamed, so
// ShowPlaceholderUnlessNamed may still replace the text.
void PlayerOverhead::InitName(int32_t connectionId, std::string_view displayName) {
    if (_adminPrefixMode) return RefreshAdminPrefix();
    ShowName(displayName.empty() ? fmt::format("P#{}", connectionId) : std::string(displayName));
    _hasRealDisplayName = !displayName.empty();
}

void PlayerOverhead::ShowPlaceholderUnlessNamed(int32_t connectionId) {
    if (!_hasRealDisplayName) ShowName(fmt::format("P#{}", connectionId));
}

void PlayerOverhead::UpdateDisplayName(std::string_view displayName) {
    // Noted before the administrator check, so the view counts as named even while the label
    // covers the name.
    if (!displayName.empty()) _hasRealDisplayName = true;
    // The administrators' label stands for the name until the server's public record says otherwise.
    if (_adminPrefixMode) return RefreshAdminPrefix();
    ShowName(displayName);
}

void PlayerOverhead::SetNameColor(Color color) {
    if (Label* label = _view.nameText.Get()) label->SetColor(color);
    if (Label* label = _view.namePlayer.Get(); label && label != _view.nameText.Get()) label->SetColor(color);
}

void PlayerOverhead::ApplyPublicInfo(const PlayerPublicInfoState& info) {
    // Taken once, before the first SetNameColor below; later the label may already carry the
    // administrator or killer colour, which would then become the default.
    if (!_defaultNameColorCaptured) {
        const Label* label = _view.nameText ? _view.nameText.Get() : _view.namePlayer.Get();
        if (label) _defaultNameColor = label->GetColor();
        _defaultNameColorCaptured = true;
    }
    constexpr int32_t kAdministratorLabel = 2;
    // Set first, because the name, colour, gradient and clan below all depend on it.
    _adminPrefixMode = info.isAdmin == kAdministratorLabel;
    const std::string displayName = info.displayName.value_or("");
    if (_adminPrefixMode) {
        // The label stands for the name: a later state record must not put "P#id" over it.
        RefreshAdminPrefix();
        _hasRealDisplayName = true;
    } else if (!displayName.empty()) {
        // An empty name in the record leaves the text on show as it is.
        ShowName(displayName);
        _hasRealDisplayName = true;
    }
    // Administrator outranks the killer mark, and without either the captured colour returns, so a
    // mark that ends is also undone here.
    SetNameColor(_adminPrefixMode ? AdminPrefixColor : info.killerMark ? KillerNameColor : _defaultNameColor);
    AdminNameGradient::Apply(_view.nameText.Get(), _adminPrefixMode);
    if (Label* label = _view.namePlayer.Get(); label != _view.nameText.Get())
        AdminNameGradient::Apply(label, _adminPrefixMode);
    if (Label* level = _view.levelNadGolovoi.Get()) level->SetText(fmt::format("{}", info.level));
    _isPvpEnabled = info.pvpEnabled;
    _groupId = info.groupId;
    // An administrator's clan is emptied, not just hidden: _clanName becomes blank too.
    ApplyClanName(_adminPrefixMode ? "" : info.clan_name.value_or(""));
    ApplyRank(info.rankId);
    // Last, so that the PvP flag, group and clan of this record are already stored when the colour
    // is chosen.
    UpdateHealthBarColor();
}

void PlayerOverhead::RefreshAdminPrefix() {
    // The text is looked up at each call rather than kept.
    if (_adminPrefixMode) ShowName(L::T(AdminPrefixLabel));
}

void PlayerOverhead::ApplyClanName(std::string_view clanName) {
    _clanName = Trim(clanName);
    if (Label* label = _view.clanNameText.Get()) {
        label->SetText(_clanName);
        // A blank clan switches off the label's whole object, not only its text.
        label->Owner().SetActive(!IsBlank(_clanName));
    }
}

void PlayerOverhead::ApplyRank(int32_t rankId) {
    ApplyRank(rankId, false);
}

void PlayerOverhead::ApplyRank(int32_t rankId, bool force) {
    Image* image = _view.rankInsigniaImage.Get();
    // The same rank is skipped only when there is an image to show it; `force` sets the sprite
    // again for an unchanged rank.
    if (!force && rankId == _rankId && image) return;
    _rankId = rankId;
    if (!image) return;
    Asset<Sprite> sprite = Service<ProgressionOutlet>().RankInsignia(rankId);
    // The null test must come before SetSprite, since the sprite is moved away there. A rank
    // without a sprite hides the insignia.
    ShowInsignia(*image, sprite != nullptr);
    image->SetSprite(std::move(sprite));
}

void PlayerOverhead::ApplyPublicVitals(const PlayerPublicVitalsState& vitals) {
    if (Label* label = _view.healchTextNadGolovoi.Get()) label->SetText(fmt::format("{}", vitals.healch));
    // The check on maxHealth prevents a division by zero and leaves the bar as it was; 30 of 120
    // fills a quarter.
    if (Image* bar = _view.BarHelchNadGolovoi.Get(); bar && vitals.maxHealth > 0) {
        bar->SetFillAmount(static_cast<float>(vitals.healch) / static_cast<float>(vitals.maxHealth));
    }
    // The old values are read before they are overwritten, as the change is worked out from them:
    // 80 to 65 shows a red "-15", 65 to 80 a green "+15".
    const int32_t before = _healch;
    const bool known = _hasVitals;
    _healch = vitals.healch;
    publicMaxHealth = vitals.maxHealth;
    _hasVitals = true;
    // The first vitals of a view only set the value: nobody was healed by being seen.
    if (!known || vitals.healch == before) return;
    const bool heal = vitals.healch > before;
    ShowFloatingText(static_cast<float>(std::abs(vitals.healch - before)), heal);
}

void PlayerOverhead::ShowFloatingText(float amount, bool isHeal) {
    // The amount is a magnitude and `isHeal` alone picks the sign. In the default rounding mode
    // halves go to the even number, so 2.5 shows as 2.
    const auto rounded = static_cast<long>(std::nearbyint(amount));
    SpawnFloatText(fmt::format("{}{}", isHeal ? "+" : "-", rounded), isHeal ? kHealColor : kDamageColor);
}

void PlayerOverhead::SpawnFloatText(std::string_view text, Color color) {
    if (!_view.damageTextPrefab || !_view.uiCanvas) return;
    // Measured from the view's position, not from the plate, so a lowered plate doesn't shift the
    // number.
    const Vec3 at(_view.GetWorldPosition() + Vec2(0, kFloatHeight), 0);
    DamageFloatingText::Spawn(_view.damageTextPrefab, _view.uiCanvas.Get(), at, text, color, kFloatSeconds, kFloatRise);
}

void PlayerOverhead::UpdateHealthBarColor() {
    Image* bar = _view.BarHelchNadGolovoi.Get();
    if (!bar) return;
    bar->SetColor(_view.RelationshipHealthColor());
}

void PlayerOverhead::SendMassage(std::string_view message) {
    if (SettingsMenuUi::IsOverheadChatDisabled()) return HideChatNow();
    UiRect* panel = _view.chatPanel.Get();
    if (!panel) return;
    // The timer of the previous message must stop first, or it would hide this one too early.
    hideMessageCoroutine.Stop();
    if (Label* text = _view.chatText.Get()) {
        text->SetText(message);
        // Measured after the text is set, since the preferred size depends on it. Padding counts
        // on both sides: a width of 80 with a padding of 10 gives 100.
        panel->SetSize({text->PreferredWidth() + 2 * padding.x, text->PreferredHeight() + 2 * padding.y});
    }
    panel->Owner().SetActive(true);
    // The handle is kept so that the next message or HideChatNow can cancel the timer. The
    // callback looks the panel up again, as it may be gone by then, and it uses `this`, so it must
    // not outlive this object.
    hideMessageCoroutine = _view.After(Seconds(messageDuration), [this] {
        if (_view.chatPanel) _view.chatPanel->Owner().SetActive(false);
    });
}

void PlayerOverhead::HideChatNow() {
    hideMessageCoroutine.Stop();
    if (UiRect* panel = _view.chatPanel.Get()) panel->Owner().SetActive(false);
}

void PlayerOverhead::SetMapRenderVisible(bool visible) {
    if (!visible) {
        for (Renderer* renderer : _view.Owner().FindAllInChildren<Renderer>(Include::Inactive)) {
            // What is already off stays out of the list. That also makes a repeated hide harmless:
            // it adds only what was switched on since.
            if (!renderer->IsEnabled()) continue;
            renderer->SetEnabled(false);
            _hiddenRenderers.emplace_back(renderer);
        }
        for (Canvas* canvas : _view.Owner().FindAllInChildren<Canvas>(Include::Inactive)) {
            if (!canvas->IsEnabled()) continue;
            canvas->SetEnabled(false);
            _hiddenCanvases.emplace_back(canvas);
        }
        return;
    }
    // Only what the map hid comes back: a ripple switched off on dry land stays off.
    for (const auto& renderer : _hiddenRenderers) {
        // A renderer may have been destroyed while the map was open, so each reference is tested
        // before use.
        if (renderer) renderer->SetEnabled(true);
    }
    for (const auto& canvas : _hiddenCanvases) {
        if (canvas) canvas->SetEnabled(true);
    }
    // Without this, a later show would switch on again things that were turned off for other
    // reasons in the meantime.
    _hiddenRenderers.clear();
    _hiddenCanvases.clear();
}

}  // namespace cinder
