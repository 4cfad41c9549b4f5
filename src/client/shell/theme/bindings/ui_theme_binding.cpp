/*
 * Styles an image or label in two stages. ApplyStyle writes font, sizes, sprite and border scale
 * into the element, working from a capture of its authored state so that successive themes do not
 * compound. Colour waits for ModifyMesh, which resolves the graphic's own colour to a role and
 * recolours the vertices, leaving that colour readable as the sign of the role. Catalog changes
 * rerun the first stage; hue and text colour changes only invalidate the mesh. The capture must
 * exist before StyleLabel or StyleImage runs, since both dereference it.
 */
#include "client/shell/theme/bindings/ui_theme_binding.h"

#include "base/scope_exit.h"
#include "client/shell/theme/ui_text_theme.h"
#include "client/shell/theme/ui_theme.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "client/shell/theme/ui_theme_profile.h"
#include "client/shell/theme/world_nameplates.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/types/type_builder.h"
#include "engine/text/font.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using UIThemeCatalog::SameRgb;

/// What code means by giving a label a primary colour.
UIThemeColor RoleOfPrimary(Color color) {
    if (SameRgb(color, colors::kRed)) return UIThemeColor::DangerText;
    if (SameRgb(color, colors::kGreen)) return UIThemeColor::SuccessText;
    // Preserve stands for "no match" here, and LiveRole then falls back to the authored role.
    return SameRgb(color, colors::kBlue) ? UIThemeColor::Link : UIThemeColor::Preserve;
}

// Rounds to a whole size of at least 1: 15.4 becomes 15 and 0.3 becomes 1.
float WholeFontSize(float size) {
    return std::max(1.0f, Round(size));
}

}  // namespace

void UIThemeBinding::Describe(TypeBuilder<UIThemeBinding>& type) {
    type.Base<UiComponent>();
    type.Field("theme", &UIThemeBinding::_theme);
    type.Field("colorRole", &UIThemeBinding::_colorRole);
    type.Field("shape", &UIThemeBinding::_shape);
    type.Field("typography", &UIThemeBinding::_typography);
    type.Field("useReadingFont", &UIThemeBinding::_useReadingFont);
    type.Field("uniformWorldName", &UIThemeBinding::_uniformWorldName);
    type.Field("worldNameScale", &UIThemeBinding::_worldNameScale);
    type.Field("allowUserTint", &UIThemeBinding::_allowUserTint);
    type.Field("badgeLabel", &UIThemeBinding::_badgeLabel);
    type.Field("borderAxis", &UIThemeBinding::_borderAxis);
    type.Field("authoredColor", &UIThemeBinding::_authoredColor);
    type.Field("authored", &UIThemeBinding::_authored);
    type.Field("appliedTextScale", &UIThemeBinding::_appliedTextScale);
}

void UIThemeBinding::OnEnable() {
    VertexModifier::OnEnable();
    Listen(UIThemeCatalog::Changed(), &UIThemeBinding::ApplyStyle);
    Label* label = GetLabel();
    // ResolveColor returns before the hue shift when there is no image, so a label has no need to
    // hear of it.
    if (!label) Listen(UiTheme::ColorsChanged(), &UIThemeBinding::Dirty);
    // A badge's background is computed from its label's resolved colour, so it has to be redrawn
    // with the text colour too.
    if (label || _badgeLabel) Listen(UiTextTheme::Changed(), &UIThemeBinding::Dirty);
    if (label && _uniformWorldName) {
        _scaledNameplate = WorldNameplates::AttachCanvas(label->GetCanvas());
        Listen(WorldNameplates::Changed(), &UIThemeBinding::ApplyWorldNameSize);
        // Changes made to the label by other code invalidate its mesh, and this puts the uniform
        // name size back.
        Listen(label->MeshInvalidated, &UIThemeBinding::ApplyWorldNameSize);
    }
    ApplyStyle();
}

void UIThemeBinding::OnDisable() {
    VertexModifier::OnDisable();
    // Gives back the canvas attached in OnEnable and clears the reference in the same step, so
    // that one attachment is handed back once.
    if (_uniformWorldName) WorldNameplates::DetachCanvas(std::exchange(_scaledNameplate, nullptr));
}

Image* UIThemeBinding::GetImage() const {
    return Owner().Get<Image>();
}

Label* UIThemeBinding::GetLabel() const {
    return Owner().Get<Label>();
}

const UIThemeProfile* UIThemeBinding::Profile() const {
    return _theme ? _theme.get() : UIThemeCatalog::Load().get();
}

bool UIThemeBinding::UsesJournalFrame() const {
    const Image* image = GetImage();
    return image && image->GetSprite() && image->GetSprite()->Name() == kJournalFrameSprite;
}

bool UIThemeBinding::UsesThemeSprite() const {
    const Image* image = GetImage();
    const UIThemeProfile* profile = Profile();
    return profile && image && image->GetSprite() && image->GetSprite() == profile->SpriteFor(_shape) &&
           !UsesJournalFrame();
}

bool UIThemeBinding::AcceptsShiftMaterial() const {
    // A journal frame takes the shift through its material whatever its role, and ResolveColor
    // leaves it out of the vertex shift to match. Another image qualifies only without a role and
    // without the theme's sprite.
    return _allowUserTint && (UsesJournalFrame() || (_colorRole == UIThemeColor::Preserve && !UsesThemeSprite()));
}

// Fonts and shapes

void UIThemeBinding::AuthorShape() {
    const Image* image = GetImage();
    const UIThemeProfile* profile = Profile();
    if (_shape != UIThemeShape::Preserve || !profile || !image || !image->GetSprite()) return;
    for (const auto& [shape, name] : EnumNames<UIThemeShape>()) {
        // The loop runs on after a match, so where shapes share a sprite the last one listed wins.
        if (profile->SpriteFor(shape) == image->GetSprite()) _shape = shape;
    }
}

void UIThemeBinding::ApplyStyle() {
    const UIThemeProfile* profile = Profile();
    if (!profile || !Owner().GetScene()) return;

    // Taken once and before any styling; a later capture would record themed values as the
    // authored ones.
    if (!_authored) _authored = Capture();
    if (Label* label = GetLabel()) StyleLabel(*label, *profile);
    if (Image* image = GetImage();
        image && (_colorRole != UIThemeColor::Preserve || _shape != UIThemeShape::Preserve)) {
        StyleImage(*image, *profile);
    }
    ApplyWorldNameSize();
    Dirty();
}

// A label takes precedence over an image. Fields not named get empty values, so an image's
// outlineWidth is 0, and an object with neither still counts as captured.
UIThemeBinding::Authored UIThemeBinding::Capture() const {
    if (const Label* label = GetLabel()) {
        return {.fontSizes = {label->FontSize(), label->MinFontSize(), label->MaxFontSize()},
                .pixelsPerUnit = 1,
                .outlineWidth = label->Effects().outlineWidth,
                .font = label->GetFont()};
    }
    if (const Image* image = GetImage()) {
        return {.sprite = image->GetSprite(),
                .pixelsPerUnit = image->PixelsPerUnitMultiplier(),
                .imageType = image->GetImageType()};
    }
    return {};
}

void UIThemeBinding::StyleLabel(Label& label, const UIThemeProfile& profile) {
    const Asset<Font> themed =
        _useReadingFont && profile.readingFont ? profile.readingFont : profile.FontFor(_typography);
    // A theme without fonts gives the label back its own.
    const Asset<Font>& font = themed ? themed : _authored->font;
    if (font != label.GetFont()) label.SetFont(font);

    // Sizes that code has set stay until the theme's scale really changes.
    const float scale = profile.ScaleFor(_typography);
    // The exchange stores the new scale and compares the old one. The sizes are then derived from
    // the authored ones: a 20 goes to 25 at scale 1.25 and to 30 at 1.5, not to 38. As the stored
    // scale starts at 1, a first theme at scale 1 leaves the sizes alone.
    if (std::exchange(_appliedTextScale, scale) == scale) return;
    const Vec3 sizes = _authored->fontSizes * scale;
    label.SetFontSize(WholeFontSize(sizes[0]));
    label.SetMinFontSize(WholeFontSize(sizes[1]));
    // The greatest size never drops below the least: authored 10 and 0 at scale 2 give 20 and 20.
    label.SetMaxFontSize(WholeFontSize(std::max(sizes[1], sizes[2])));
}

void UIThemeBinding::StyleImage(Image& image, const UIThemeProfile& profile) {
    if (_shape != UIThemeShape::Preserve) {
        const Asset<Sprite> themed = profile.SpriteFor(_shape);
        const Asset<Sprite>& sprite = themed ? themed : _authored->sprite;
        if (sprite != image.GetSprite()) image.SetSprite(sprite);
        // The authored sprite is drawn as it was authored; a theme's is sliced where it has borders.
        const ImageType type = sprite == _authored->sprite     ? _authored->imageType
                               : sprite && sprite->HasBorder() ? ImageType::Sliced
                                                               : ImageType::Simple;
        if (type != image.GetImageType()) image.SetImageType(type);
        // Only a sliced image feels the border scale: with an authored multiplier of 1 and a
        // border scale of 2 it gets 0.5, while a simple one stays at 1.
        const float borderScale = image.GetImageType() == ImageType::Sliced ? profile.borderScale : 1;
        image.SetPixelsPerUnitMultiplier(_authored->pixelsPerUnit / borderScale);
    }
    // This has to follow the sprite change, since both tests look at the sprite now on the image.
    // A frame that already has a material keeps it.
    if (!AcceptsShiftMaterial()) {
        UiTheme::ReleaseSurfaceMaterial(image);
    } else if (UsesJournalFrame() && !image.GetMaterial()) {
        image.SetMaterial(UiTheme::GetMaterial());
    }
}

void UIThemeBinding::ApplyWorldNameSize() {
    // A null label covers every reason to do nothing here: no uniform name wanted, no label
    // present, or a call caused by this method's own changes.
    Label* label = _uniformWorldName && !_applyingWorldName ? GetLabel() : nullptr;
    if (!label || !WorldNameplates::IsWorld(*label)) return;

    // Each change below invalidates the mesh, which leads back here.
    _applyingWorldName = true;
    const ScopeExit finish([this] { _applyingWorldName = false; });
    // Best fit picks a size of its own, so it is switched off before the uniform size is set.
    label->SetBestFit(false);
    label->SetWrap(false);
    label->SetOverflow(TextOverflow::Visible);
    label->SetFontSize(WholeFontSize(_worldNameScale * static_cast<float>(WorldNameplates::FontSize(*label))));
    // Its ink is as many pixels wide on every canvas, or a name on a larger canvas would wear a thicker rim.
    if (_authored && _authored->outlineWidth > 0 && label->PixelsPerUnit() > 0) {
        TextEffects effects = label->Effects();
        // Dividing the authored width, not the current one, lets this run repeatedly without
        // thinning the rim. An authored 2 at 4 pixels per unit becomes 0.5 units, which is 2
        // pixels again.
        effects.outlineWidth = _authored->outlineWidth / label->PixelsPerUnit();
        label->SetEffects(effects);
    }
}

// Colours

void UIThemeBinding::AuthorRole(UIThemeColor role) {
    auto& graphic = Owner().Require<Graphic>();
    // A journal frame in the Window role keeps its present colour. Painted in the role's colour, a
    // white frame would miss the white test in ResolveColor that passes it through unchanged.
    const bool isPaintedByShader = role == UIThemeColor::Window && UsesJournalFrame();
    if (role != UIThemeColor::Preserve && !isPaintedByShader) {
        graphic.SetColor(UIThemeCatalog::ColorFor(role).WithAlpha(graphic.GetColor().a));
    }
    _colorRole = role;
    _authoredColor = graphic.GetColor();
}

void UIThemeBinding::SetColorRole(UIThemeColor role) {
    _colorRole = _liveRole = role;
    // Filling the cache together with the live role makes LiveRole answer `role` for the present
    // colour, even if the catalog knows that colour as another role's.
    if (const Graphic* graphic = GetGraphic()) _lastSource = _authoredColor = graphic->GetColor();
    InvalidateMesh();
}

void UIThemeBinding::Dirty() {
    if (ChangesVertices()) InvalidateMesh();
}

Color UIThemeBinding::RoleColor(UIThemeColor role) const {
    return _theme ? _theme->ColorFor(role) : UIThemeCatalog::ColorFor(role);
}

// Finds the role a colour stands for by trying the cached answer, the authored colour, the catalog
// and, for labels, the primaries. A colour that none of them knows means the authored role. On a
// Title label, a red unknown to the catalog gives DangerText, and an arbitrary mauve is drawn as
// Title.
UIThemeColor UIThemeBinding::LiveRole(Color source) {
    if (_lastSource && SameRgb(source, *_lastSource)) return _liveRole;

    UIThemeColor role = SameRgb(source, _authoredColor) ? _colorRole : UIThemeCatalog::Identify(source);
    if (role == UIThemeColor::Preserve && GetLabel()) role = RoleOfPrimary(source);
    _lastSource = source;
    return _liveRole = role == UIThemeColor::Preserve ? _colorRole : role;
}

Color UIThemeBinding::ResolveColor(Color source) {
    if (_colorRole == UIThemeColor::Preserve) return source;
    if (const Label* label = GetLabel(); label && UiTextTheme::Overrides(*label)) {
        // The player's colour replaces the role's hue but not its transparency: a source alpha of
        // 0.5 and a role alpha of 0.8 give 0.4.
        return UiTextTheme::SelectedColor().WithAlpha(source.a * RoleColor(_colorRole).a);
    }
    const bool isFrame = UsesJournalFrame();
    if (isFrame && _colorRole == UIThemeColor::Window && SameRgb(source, colors::kWhite)) return source;

    Color color = RoleColor(LiveRole(source));
    color.a *= source.a;
    if (!GetImage()) return color;

    if (_allowUserTint && !isFrame) color = UiTheme::Shift().Apply(color);
    // The badge step comes after the shift, so the background is fitted to the ink in the colour
    // it will really have. Resolving the ink also updates the label binding's own cached role.
    if (const Label* text = _badgeLabel ? _badgeLabel->GetLabel() : nullptr) {
        const Color ink = _badgeLabel->ResolveColor(text->GetColor());
        color = BadgeBackground(color, ink, RoleColor(UIThemeColor::Inset), RoleColor(UIThemeColor::Title));
    }
    return color;
}

Color UIThemeBinding::ResolveRichText(const Label& label, Color run) const {
    const UIThemeColor role = UIThemeCatalog::Identify(run);
    // A run in a colour the catalog does not know keeps it, even while the player's text colour is
    // in force.
    if (role == UIThemeColor::Preserve) return run;

    const Color themed = Profile() ? Profile()->ColorFor(role) : UIThemeCatalog::ColorFor(role);
    return (UiTextTheme::Overrides(label) ? UiTextTheme::SelectedColor() : themed).WithAlpha(run.a * themed.a);
}

void UIThemeBinding::ModifyMesh(UiMesh& mesh) {
    if (!ChangesVertices()) return;

    const Color own = GetGraphic()->GetColor();
    Recolor(mesh, own);
    if (UsesJournalFrame()) {
        const bool isPlainWindow = _colorRole == UIThemeColor::Window && SameRgb(own, colors::kWhite);
        // 0 marks the white window frame that ResolveColor passed through untouched; every other
        // journal frame gets 1.
        for (Vertex& vertex : mesh.vertices) vertex.uv2.x = isPlainWindow ? 0 : 1;
    }
    if (_borderAxis != BorderAxis::None) ScaleBorder(mesh);
}

void UIThemeBinding::Recolor(UiMesh& mesh, Color own) {
    const Color resolved = ResolveColor(own);
    // Vertices may have an alpha of their own, so the change is carried over as a ratio. If the
    // graphic goes from 0.8 to 0.4, a vertex at 0.6 ends at 0.3. A fully transparent graphic gives
    // 0 instead of a division by zero.
    const float alphaRatio = own.a > 0 ? resolved.a / own.a : 0;
    const Label* label = GetLabel();

    // Neighbouring vertices nearly always share their colour.
    std::optional<Color32> before;
    Color32 after;
    for (Vertex& vertex : mesh.vertices) {
        // The empty optional differs from any colour, so the first vertex is always worked out. A
        // colour that matches neither case below stays as it is.
        if (vertex.color != before) {
            before = after = vertex.color;
            const Color color = Color::FromBytes(vertex.color);
            if (SameRgb(color, own)) {
                after = resolved.WithAlpha(color.a * alphaRatio).ToBytes();
            } else if (label && label->IsRichText()) {
                after = ResolveRichText(*label, color).ToBytes();
            }
        }
        vertex.color = after;
    }
}

void UIThemeBinding::ScaleBorder(UiMesh& mesh) const {
    const Axis axis = _borderAxis == BorderAxis::Horizontal ? kAxisX : kAxisY;
    const float center = GetRect().Area().Center()[axis];
    const float scale = Profile() ? Profile()->borderScale : 1;
    // Moves each vertex away from the centre line along one axis: with the centre at 50 and a
    // scale of 2, a vertex at 48 lands on 46. A clamped lerp would stop at 48.
    for (Vertex& vertex : mesh.vertices) vertex.position[axis] = LerpUnclamped(center, vertex.position[axis], scale);
}

}  // namespace cinder
