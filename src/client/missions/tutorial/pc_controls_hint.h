#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Canvas;
class Label;
class Object;
class UiRect;

/// Tells each new character on a PC that plays with the keyboard how to walk, pulsing until the player has walked with
/// the keys for long enough. It lives on its own canvas, which survives scene loads.
class PcControlsHint final : public Component {
public:
    /// One thing to learn: the preference that remembers it per character, its text and how long it takes.
    struct StepDef {
        std::string_view DoneKey;
        std::string_view LocKey;
        float RequiredSeconds = 0;
    };

    static constexpr std::string_view TemplateKey = "PcControlsHint";
    static constexpr float PauseBetweenSteps = 0.8f;
    static constexpr float PulseAmplitude = 0.07f;
    /// Radians per second.
    static constexpr float PulseSpeed = 4.0f;

    static std::span<const StepDef> Steps();

    static void Describe(TypeBuilder<PcControlsHint>& type);

    /// Not on phones, nor while a hint exists, nor once the character has learned every step.
    static void ShowIfNeeded();
    static bool IsShowing();
    /// The first step from `from` on that the character has not learned, or -1.
    static int FirstUndoneStep(int from);
    /// `baseKey` + "_" + the signed-in character's nick ("unknown" without a player registry).
    static std::string CharacterStepKey(std::string_view baseKey);
    /// Whether the selected element of the interface is a text field, whose typing is no walking.
    static bool IsTypingInField();

    /// A step below 0 destroys the hint.
    void GoToStep(int step, bool withPause);
    bool IsStepAvailable(int step) const;
    bool IsDoingStep(int step) const;

    float Progress() const { return _progress; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    /// The lower edge on the screen of the lowest invitation shown at the top of it, or -1 while there is none.
    float LowestInvitation();
    /// The names over the other players' heads, where they are on the screen now, into `_theirNames`.
    void CollectTheirNames();
    /// Puts the hint at its own place below the server's notices, or lower while the invitations reach down to it or
    /// the names of the players about him lie there.
    void Place(const Canvas& canvas, UiRect& panel);

    Ref<Canvas> _canvas;
    Ref<Object> _panel;
    Ref<Label> _text;
    Ref<Object> _invitations;
    std::vector<Rect> _theirNames;
    Vec3 _baseScale{1, 1, 1};
    /// From the top of the screen to the hint's own place, in units of its canvas.
    float _baseTop = 0;
    int _step = -1;
    float _progress = 0;
    float _pauseLeft = 0;
};

}  // namespace cinder
