/*
 * Builds a parcel's shop card and its purchase confirmation as trees of scene objects placed by
 * fixed coordinates. Card and Confirm assemble them from the small builders Part, Panel, Label and
 * ItemArt, then scale the whole to its surroundings. Texts travel as Words, functions a label can
 * call again, while object names are computed once at creation. No state is kept here: clicks and
 * the hide box go to the callbacks handed in, and closing the window is left to them.
 */
#include "client/economy/parcel/december_parcel_view.h"

#include <algorithm>
#include <utility>

#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/shell/kit/text/game_fonts.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder::DecemberParcelView {
namespace {

constexpr std::string_view kBannerKey = "DecemberConvoyBanner";
constexpr Color kDimming{0.055f, 0.055f, 0.05f, 0.83f};
constexpr Color kBanner{0.0902f, 0.1412f, 0.1529f, 1};
constexpr float kGiftCardWidth = 339;

// An id that the catalogue does not know gives an empty asset, which the callers test before
// drawing. The index must lie within ItemIds, as `at` throws std::out_of_range beyond it.
Asset<Sprite> IconOf(int index) {
    const auto item = ClientItemsBootstrap::GetItemById(ItemIds.at(index));
    return item ? item->icon.Get() : Asset<Sprite>();
}

// Fills the parent: the anchors span its corners and the zero offsets leave no margin, so the
// object follows the parent's size.
void Stretch(Object& object) {
    auto& rect = object.GetOrAdd<UiRect>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsets({0, 0}, {0, 0});
}

// Wraps a text that does not depend on the language, so that it fits the Words parameter of Label.
Words Fixed(std::string text) {
    return [text = std::move(text)] { return text; };
}

// Amounts runs parallel to ItemIds: index 2 gives "×25".
Words Amount(int index) {
    return Fixed("×" + std::to_string(Amounts.at(index)));
}

// Captures the index and not the name, so that each call yields the name in the language of that
// moment.
Words NameOf(int index) {
    return [index] { return ItemName(index); };
}

}  // namespace

std::string T(std::string_view ru, std::string_view en, std::string_view kk) {
    const std::string_view language = LocalizationManager::CurrentLanguage();
    return std::string(language == "en" ? en : language == "kk" ? kk : ru);
}

// The views are copied into strings because the returned function outlives this call. The language
// is looked up when it runs, not here.
Words Say(std::string_view ru, std::string_view en, std::string_view kk) {
    return [ru = std::string(ru), en = std::string(en), kk = std::string(kk)] { return T(ru, en, kk); };
}

// The cases follow the order of ItemIds and Amounts: index 1 is id 214 with amount 10. Reordering
// one of the three means reordering the others.
std::string ItemName(int index, bool /*compact*/) {
    switch (index) {
        case 0: return T("VIP на 3 дня", "3-day VIP", "3 күндік VIP");
        case 1: return T("Фейерверк", "Firework", "Отшашу");
        case 2: return T("Модоген", "Modogen", "Модоген");
        default: return T("Мировой призыватель", "World Summoner", "Әлемдік шақырушы");
    }
}

std::string Title() {
    return T("Рождественская посылка", "Christmas parcel", "Рождество сәлемдемесі");
}

std::string Price() {
    return "250 " + T("чипов", "chips", "чип");
}

bool HasItemArt() {
    for (int index = 0; index < std::ssize(ItemIds); ++index) {
        if (!IconOf(index)) return false;
    }
    return true;
}

float FrameScale(float shopWidth, float shopHeight, bool withToggle) {
    const float height = withToggle ? FrameHeightWithToggle : FrameHeight;
    // Leaves 9 units free on each side and takes the tighter direction. A page of 800 by 400 with
    // the toggle gives 782 / 710 = 1.10 and 382 / 512 = 0.75, so the scale is 0.75.
    return std::max(0.1f, std::min({1.0f, (shopWidth - 18) / FrameWidth, (shopHeight - 18) / height}));
}

// The building blocks

Object& Part(std::string name, Object& parent, float x, float y, float width, float height) {
    Object& object = Object::Create(std::move(name), &parent);
    auto& rect = object.GetOrAdd<UiRect>();
    // Anchor and pivot both sit in the top left corner, and y is negated because the rect's own y
    // grows upwards: a part at y 37 gets an anchored y of -37.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({x, -y});
    rect.SetSizeDelta({width, height});
    return object;
}

// A coloured rectangle that ignores the pointer, so that decoration does not take clicks from the
// button it lies on. Controls built on a panel turn the hit target back on.
Object& Panel(std::string name, Object& parent, float x, float y, float width, float height, Color color) {
    Object& object = Part(std::move(name), parent, x, y, width, height);
    auto& image = object.Add<Image>();
    image.SetColor(color);
    image.SetHitTarget(false);
    return object;
}

Object& Label(Object& parent, Words value, float x, float y, float width, float height, float size, Color color,
              Alignment alignment) {
    Object& object = Part("Label", parent, x, y, width, height);
    // The type needs its namespace here, since the function of the same name hides it.
    auto& label = object.Add<cinder::Label>();
    TextStyle style = label.Style();
    style.font = GameFonts::Sans();
    style.size = size;
    style.bestFit = true;
    // The text may shrink by up to 4 to fit its box, but not below 11: size 32 ranges from 28 to
    // 32, size 14 from 11 to 14.
    style.minSize = std::max(size - 4, 11.0f);
    style.maxSize = size;
    style.alignment = alignment;
    label.SetStyle(style);
    label.SetColor(color);
    label.SetHitTarget(false);
    LocalizedText::Show(label, std::move(value));
    return object;
}

// The result is null when there is no icon, and nothing is created then; Card and Confirm ignore
// it and leave the place empty.
Object* ItemArt(Object& parent, int index, float x, float y, float size) {
    const Asset<Sprite> icon = IconOf(index);
    if (!icon) return nullptr;
    Object& object = Part("Item " + std::to_string(ItemIds.at(index)), parent, x, y, size, size);
    auto& image = object.Add<Image>();
    image.SetSprite(icon);
    image.SetPreserveAspect(true);
    image.SetColor(colors::kWhite);
    image.SetHitTarget(false);
    return &object;
}

Object& Benefit(Object& parent, float x, Words name, std::string_view value) {
    // The name is called here for the object's name, before it is moved into the label below. The
    // object keeps that name when the language changes, while the label can follow.
    Object& panel = Panel(name(), parent, x, 267, 325, 64, JournalPalette::Row());
    Panel("Accent", panel, 0, 0, 3, 64, JournalPalette::Accent());
    Label(panel, std::move(name), 15, 3, 299, 24, 16, JournalPalette::Muted(), Alignment::Left);
    Label(panel, Fixed(std::string(value)), 14, 26, 300, 33, 24, JournalPalette::Title(), Alignment::Left);
    return panel;
}

Object& ActionButton(Object& parent, float x, float y, float width, Words value, bool pay,
                     std::function<void()> callback) {
    Object& panel = Panel(value(), parent, x, y, width, 46, pay ? JournalPalette::Accent() : JournalPalette::Button());
    // Panel switched the hit target off; without it the button would receive no clicks.
    panel.Require<Image>().SetHitTarget(true);
    panel.Add<Button>().OnClick.Subscribe(std::move(callback));
    Label(panel, std::move(value), 6, 0, width - 12, 46, 19, pay ? JournalPalette::Ink() : JournalPalette::Text(),
          Alignment::Center);
    return panel;
}

Object& AddHideToggle(Object& panel, std::function<void(bool)> changed) {
    // 44 high rather than 43, so that a finger presses it as every control of a phone.
    Object& row = Panel("Hide login offer", panel, 23, 382, 540, Control::kFingerSide, JournalPalette::Window());
    // The whole row takes the press, not just the small box, so the label works as part of the
    // toggle.
    row.Require<Image>().SetHitTarget(true);
    Object& border = Panel("Border", row, 0, 9, 24, 24, JournalPalette::Line());
    Object& inside = Panel("Inside", border, 2, 2, 20, 20, JournalPalette::Inset());
    // The tick is two thin bars turned against each other. They share one parent, so a single
    // SetActive shows or hides both.
    Object& tick = Part("Tick", inside, 0, 0, 20, 20);
    Panel("Down", tick, 3, 9, 7, 3, JournalPalette::Accent()).SetLocalRotation(RotationZ(-38));
    Panel("Up", tick, 7, 12, 12, 3, JournalPalette::Accent()).SetLocalRotation(RotationZ(44));
    tick.SetActive(false);
    auto& toggle = row.Add<Toggle>();
    toggle.SetTransition(Transition::None);
    // The starting state is set before the subscription, so building the row does not report a
    // change to the caller.
    toggle.SetOnSilently(false);
    // The tick is held through a Ref and tested, as the handler may run when the object is gone.
    toggle.OnValueChanged.Subscribe([tick = Ref<Object>(tick), changed = std::move(changed)](bool on) {
        if (tick) tick->SetActive(on);
        if (changed) changed(on);
    });
    Label(row, Say("Больше не показывать при входе", "Don’t show again at login", "Кіргенде қайта көрсетпеу"), 35, 0,
          499, Control::kFingerSide, 17, JournalPalette::Text(), Alignment::Left);
    return row;
}

// The confirmation

Object& Confirm(Object& shop, std::function<void()> cancel, std::function<void()> purchase,
                std::function<void(bool)> hideChanged) {
    // Read before hideChanged is moved further down, because a moved-from function no longer tells
    // whether one was given.
    const bool withToggle = static_cast<bool>(hideChanged);
    Object& layer = Object::Create("DecemberParcelConfirmation", &shop);
    Stretch(layer);
    auto& dimming = layer.Add<Image>();
    dimming.SetColor(kDimming);
    // The full-size layer catches the pointer, so that what lies under the confirmation cannot be
    // clicked; being the last sibling, it is also drawn over the rest.
    dimming.SetHitTarget(true);
    layer.SetAsLastSibling();

    const float frameHeight = withToggle ? FrameHeightWithToggle : FrameHeight;
    Object& frame = Object::Create("Frame", &layer);
    auto& frameRect = frame.Add<UiRect>();
    frameRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    frameRect.SetPivot({0.5f, 0.5f});
    frameRect.SetAnchoredPosition({0, 0});
    frameRect.SetSizeDelta({FrameWidth, frameHeight});
    auto& frameImage = frame.Add<Image>();
    frameImage.SetColor(JournalPalette::Line());
    frameImage.SetHitTarget(false);
    // A page without a size yet gives nothing to compute from, and the frame then keeps its
    // authored scale.
    if (const UiRect* area = shop.Get<UiRect>(); area && area->Size().x > 0 && area->Size().y > 0) {
        const float scale = FrameScale(area->Size().x, area->Size().y, withToggle);
        frame.SetLocalScale(Vec3(scale, scale, 1));
    }

    // The body is inset by 2 on each side of the frame (710 - 4 = 706), which leaves the frame's
    // colour visible as a thin border.
    Object& body = Panel("Parcel", frame, 2, 2, 706, frameHeight - 4, JournalPalette::Window());
    Object& banner = Panel("Winter market", body, 0, 0, 706, 103, kBanner);
    // The picture is optional: without it the banner stays a plain coloured strip. With it the
    // colour becomes white, since the dark banner colour would tint the sprite.
    if (const Asset<Sprite> picture = Resources::Probe<Sprite>(kBannerKey)) {
        auto& image = banner.Require<Image>();
        image.SetSprite(picture);
        image.SetColor(colors::kWhite);
    }
    Label(body, Say("ПОДАРКИ", "GIFTS", "СЫЙЛЫҚТАР"), 24, 10, 354, 24, 15, JournalPalette::Title(), Alignment::Left);
    Label(body, &Title, 23, 37, 448, 53, 32, JournalPalette::Text(), Alignment::Left);
    Panel("Brass trim", body, 0, 103, 706, 2, JournalPalette::Accent());

    for (int index = 0; index < std::ssize(ItemIds); ++index) {
        // Two columns, filled row by row. Index 3 lands at x 359 and, as 3 / 2 is 1 in integers,
        // at y 121 + 72 = 193; its row ends at 256, above the benefits at 267.
        const float x = index % 2 == 0 ? 22 : 359;
        const float y = 121 + 72 * static_cast<float>(index / 2);
        Object& row = Panel(ItemName(index), body, x, y, 325, 63, JournalPalette::Inset());
        Object& well = Panel("Icon well", row, 6, 6, 51, 51, JournalPalette::Row());
        ItemArt(well, index, 2, 2, 47);
        Label(row, NameOf(index), 67, 3, 202, 57, 19, JournalPalette::Text(), Alignment::Left);
        Label(row, Amount(index), 270, 3, 44, 57, 20, JournalPalette::Title(), Alignment::Right);
    }
    Benefit(body, 22, Say("Опыт боевого пропуска", "Battle pass XP", "Жолдама тәжірибесі"), "+1 000");
    Benefit(body, 359, Say("Золото", "Gold", "Алтын"), "+500 000");
    Label(body,
          Say("Опыт начислится сразу. Предметы и золото придут по почте.",
              "XP is credited immediately. Items and gold arrive by mail.",
              "Тәжірибе бірден қосылады. Заттар мен алтын поштаға келеді."),
          23, 335, 660, 49, 18, JournalPalette::Muted(), Alignment::Left);

    if (withToggle) AddHideToggle(body, std::move(hideChanged));
    // Without the toggle, the rule and the buttons move up by 44, the same amount by which the
    // frame is shorter (512 - 468). Either way 17 units remain under the buttons: 508 - 491 or 464
    // - 447.
    const float buttonsY = withToggle ? 445 : 401;
    Panel("Footer rule", body, 0, withToggle ? 431 : 387, 706, 1, JournalPalette::Line());
    ActionButton(body, 22, buttonsY, 179,
                 withToggle ? Say("Позже", "Later", "Кейін") : Say("Отмена", "Cancel", "Бас тарту"), false,
                 std::move(cancel));
    // The label joins the phrase and the price inside the function, so both change language
    // together.
    ActionButton(
        body, 330, buttonsY, 354, [] { return T("Купить за ", "Buy for ", "Сатып алу · ") + Price(); }, true,
        std::move(purchase));
    return layer;
}

// The card

Object& Card(Object& parent, std::function<void()> open) {
    // Looks up a neighbouring card by its object name. These Russian strings are identifiers and
    // must match the names in the page, so they are not translated.
    const auto rectOf = [&parent](std::string_view name) -> const UiRect* {
        const Object* card = parent.Find(name);
        return card ? card->Get<UiRect>() : nullptr;
    };
    const UiRect* battlePass = rectOf("Подарочный боевой пропуск");
    const UiRect* vip3 = rectOf("Подарочный VIP 3");
    const UiRect* vip7 = rectOf("Подарочный VIP 7");
    // The contents are laid out for a width of 339, and the scale fits them to the real card: a
    // neighbour 678 wide gives 2. An absent or unsized neighbour gives 1.
    const float scale = battlePass && battlePass->Size().x > 0 ? battlePass->Size().x / kGiftCardWidth : 1;

    Object& card = Panel("DecemberParcel", parent, 0, 0, kGiftCardWidth, 207, JournalPalette::Inset());
    auto& rect = card.Require<UiRect>();
    // The place is the battle pass card's, moved by the step from the VIP 3 card to the VIP 7
    // card. With those at x 10 and 360, the new card stands 350 to the right of the battle pass.
    // If one of the three is missing, a fixed position is used.
    if (battlePass && vip3 && vip7) {
        rect.SetAnchors(battlePass->AnchorMin(), battlePass->AnchorMax());
        rect.SetPivot(battlePass->Pivot());
        rect.SetAnchoredPosition(battlePass->AnchoredPosition() +
                                 (vip7->AnchoredPosition() - vip3->AnchoredPosition()));
    } else {
        rect.SetAnchoredPosition({710.48f, -298.21f});
    }
    card.SetLocalScale(Vec3(scale, scale, 1));
    // The card as a whole is the button. The "Details" panel further down only looks like one: it
    // ignores the pointer and leaves the click to the card.
    card.Require<Image>().SetHitTarget(true);
    card.Add<Button>().OnClick.Subscribe(std::move(open));

    Panel("Gold trim", card, 0, 0, 339, 3, JournalPalette::Accent());
    Label(card, &Title, 11, 7, 315, 31, 21, JournalPalette::Title(), Alignment::Left);
    for (int index = 0; index < std::ssize(ItemIds); ++index) {
        const float x = index % 2 == 0 ? 9 : 170;
        // The same two-column order as in Confirm, only tighter: the second row starts at 81 and
        // ends at 115, just above the texts at 120.
        const float y = 43 + 38 * static_cast<float>(index / 2);
        Object& row = Panel(ItemName(index, true), card, x, y, 157, 34, JournalPalette::Row());
        ItemArt(row, index, 3, 2, 30);
        Label(row, NameOf(index), 37, 0, 87, 34, 14, JournalPalette::Text(), Alignment::Left);
        Label(row, Amount(index), 123, 0, 31, 34, 15, JournalPalette::Title(), Alignment::Right);
    }
    Label(card, Say("1 000 XP пропуска", "1,000 pass XP", "1 000 жолдама XP"), 11, 120, 160, 29, 15,
          JournalPalette::Text(), Alignment::Left);
    Label(card, Say("500 000 золота", "500,000 gold", "500 000 алтын"), 174, 120, 154, 29, 15, JournalPalette::Text(),
          Alignment::Right);
    Panel("Price rule", card, 9, 152, 321, 1, JournalPalette::Line());
    Label(card, &Price, 12, 159, 157, 39, 20, JournalPalette::Title(), Alignment::Left);
    Object& details = Panel("Details", card, 172, 160, 158, 37, JournalPalette::Selected());
    Label(details, Say("Подробнее", "Details", "Толығырақ"), 2, 0, 154, 37, 17, JournalPalette::Text(),
          Alignment::Center);
    return card;
}

}  // namespace cinder::DecemberParcelView
