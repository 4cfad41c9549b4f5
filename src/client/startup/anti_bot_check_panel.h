#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/color.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class Label;
struct AntiBotChallengeMsg;
struct AntiBotResultMsg;

/// The server's check that a person is playing: a sum to solve by choosing one of its answers within a time limit.
/// The server judges the answer; this window only asks, counts down and tells the outcome. Made once, on first use,
/// from the template "AntiBotCheck", and kept for the whole run.
class AntiBotCheckPanel final : public Component {
public:
    static constexpr std::string_view kTemplate = "AntiBotCheck";
    static constexpr int ColumnCount = 6;
    static constexpr double PassedAutoHideSeconds = 2.5;

    static void Describe(TypeBuilder<AntiBotCheckPanel>& type);

    static void ShowChallenge(const AntiBotChallengeMsg& msg);
    static void ShowResult(const AntiBotResultMsg& msg);
    /// The panel, made if there is none; null when it cannot be made.
    static AntiBotCheckPanel* Ensure();

    void OnOptionClicked(int index);
    void Hide();

    static Color DimColor();
    static Color BgColor();
    static Color TitleColor();
    static Color TextColor();
    static Color MutedColor();
    static Color ButtonColor();
    static Color GoodColor();
    static Color BadColor();

private:
    void OnDestroy() override;
    void OnFrame() override;

    void Build();
    void ApplyChallenge(const AntiBotChallengeMsg& msg);
    void ApplyResult(const AntiBotResultMsg& msg);
    /// `text` is made again when the player changes the language.
    void ShowFinal(std::function<std::string()> text, Color color);
    void UpdateTimer();

    static inline Ref<AntiBotCheckPanel> _instance;

    Ref<Object> _window;
    Ref<Label> _title;
    Ref<Label> _question;
    Ref<Label> _hint;
    Ref<Label> _timer;
    Ref<Label> _status;
    Ref<Object> _optionsRoot;
    std::array<Ref<Button>, ColumnCount> _optionButtons;
    std::array<Ref<Label>, ColumnCount> _optionTexts;
    Ref<Button> _okButton;

    int32_t _challengeId = 0;
    double _deadline = 0;  ///< Unscaled game time at which the time limit ends.
    double _hideAt = 0;    ///< Unscaled time to close by itself; 0 for never.
    bool _waitingAnswer = false;
    int _shownSecond = -1;
    std::vector<int32_t> _optionsValues;
};

}  // namespace cinder
