#pragma once

#include <optional>
#include <string_view>

#include "base/color.h"
#include "client/shell/theme/ui_theme_color.h"
#include "engine/assets/asset.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/vertex_modifier.h"

namespace cinder {

class Canvas;
class Font;
class Image;
class Label;
class Sprite;
struct UIThemeProfile;

/// Gives an image or a label its role in the theme: colour, shape and typography. A template adds it with `role="..."`.
///
/// The colour goes into the vertices; the graphic's own colour only says which role is meant. Code may switch an
/// element to another role by setting that role's colour, but any other colour is drawn as the authored role.
class UIThemeBinding final : public VertexModifier {
public:
    static constexpr std::string_view kJournalFrameSprite = "JournalSlot";

    /// The axis along which a divider or rule thickens with the theme's border scale.
    enum class BorderAxis { None, Horizontal, Vertical };

    static void Describe(TypeBuilder<UIThemeBinding>& type);

    /// Paints the graphic in `role`, keeping its alpha, and takes that as its authored colour.
    void AuthorRole(UIThemeColor role);
    /// Binds an image that was authored with one of the theme's sprites to that shape.
    void AuthorShape();

    UIThemeColor ColorRole() const { return _colorRole; }
    /// Makes `role` the meaning of the graphic's present colour.
    void SetColorRole(UIThemeColor role);
    /// Takes font, sizes and sprite from the theme.
    void ApplyStyle();
    /// What is drawn for a graphic of the colour `source`.
    Color ResolveColor(Color source);

    bool AllowsUserTint() const { return _allowUserTint; }
    /// Whether it is this binding that decides how the hue shift reaches the vertices.
    bool ControlsTint() const { return _colorRole != UIThemeColor::Preserve || !_allowUserTint; }
    bool UsesJournalFrame() const;
    bool UsesThemeSprite() const;
    /// False also where the vertices are shifted, so that nothing is shifted twice.
    bool AcceptsShiftMaterial() const;

    void ModifyMesh(UiMesh& mesh) override;

private:
    /// The element as it was before the theme first touched it.
    struct Authored {
        Vec3 fontSizes;  // Plain, and the least and greatest for best fit.
        Asset<Sprite> sprite;
        float pixelsPerUnit;
        float outlineWidth;  // A label's; a name in the world gets it in screen pixels.
        Asset<Font> font;    // None for the default one.
        ImageType imageType;

        static void Fields(auto& field, auto& self) {
            field("fontSizes", self.fontSizes);
            field("sprite", self.sprite);
            field("pixelsPerUnit", self.pixelsPerUnit);
            field("outlineWidth", self.outlineWidth);
            field("font", self.font);
            field("imageType", self.imageType);
        }
    };

    void OnEnable() override;
    void OnDisable() override;

    Image* GetImage() const;
    Label* GetLabel() const;
    const UIThemeProfile* Profile() const;
    Color RoleColor(UIThemeColor role) const;
    UIThemeColor LiveRole(Color source);
    Color ResolveRichText(const Label& label, Color run) const;

    Authored Capture() const;
    void StyleLabel(Label& label, const UIThemeProfile& profile);
    void StyleImage(Image& image, const UIThemeProfile& profile);
    void ApplyWorldNameSize();
    bool ChangesVertices() const { return _colorRole != UIThemeColor::Preserve || _borderAxis != BorderAxis::None; }
    void Dirty();
    void Recolor(UiMesh& mesh, Color own);
    void ScaleBorder(UiMesh& mesh) const;

    Asset<UIThemeProfile> _theme;  // None for the catalog's.
    UIThemeColor _colorRole = UIThemeColor::Preserve;
    UIThemeShape _shape = UIThemeShape::Preserve;
    UIThemeText _typography = UIThemeText::Body;
    bool _useReadingFont = false;
    bool _uniformWorldName = false;
    float _worldNameScale = 1;
    bool _allowUserTint = true;
    Ref<UIThemeBinding> _badgeLabel;  // The text that must stay readable on this image.
    BorderAxis _borderAxis = BorderAxis::None;
    Color _authoredColor = colors::kWhite;
    std::optional<Authored> _authored;
    float _appliedTextScale = 1;

    std::optional<Color> _lastSource;
    UIThemeColor _liveRole = UIThemeColor::Preserve;  // What `_lastSource` stands for.
    Ref<Canvas> _scaledNameplate;
    bool _applyingWorldName = false;
};

}  // namespace cinder
