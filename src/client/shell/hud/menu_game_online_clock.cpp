// The game clock with the day's light, and the HUD's counters.

#include <cmath>

#include <fmt/format.h>

#include "base/math.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/local_character_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/view/camera/main_camera.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/loading/scene_loader.h"
#include "engine/assets/resources.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/renderers/light.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/world/radio_weather.h"

namespace cinder {
namespace {

// Night for a flare is within this share of the way from night to day.
constexpr float kNightShare = 0.3f;

std::optional<LocalCharacter> Character() {
    return Service<LocalCharacterOutlet>().Character();
}

// The holder's own label wins over one in its children. Inactive children are searched too, and
// the result may still be null.
Label* LabelOf(const Object& holder) {
    Label* label = holder.Get<Label>();
    return label ? label : holder.FindInChildren<Label>(Include::Inactive);
}

}  // namespace

// Without a client the flag stays false, so a later call can try again; once subscribed, further
// calls do nothing.
void MenuGameOnline::TrySubscribeTimeOfDay() {
    if (timeOfDaySubscribed || !TcpGameClient::Instatnce) return;
    _timeOfDaySubscription =
        TcpGameClient::Instatnce->OnTimeOfDaySnapshot.Subscribe(*this, &MenuGameOnline::HandleTimeOfDaySnapshot);
    timeOfDaySubscribed = true;
}

void MenuGameOnline::HandleTimeOfDaySnapshot(const TimeOfDaySnapshotMsg& msg) {
    // A reading judged wild resets both parts to zero, so the clock never mixes one good half with
    // one bad.
    const bool wild = GameClock::IsWild(msg.gameHours, msg.gameSeconds);
    GameSeconds = wild ? 0 : msg.gameSeconds;
    // The message's hours go into GameMinutes and its seconds into GameSeconds. The rest of the
    // code reads that pair as hours and minutes, in that order.
    GameMinutes = wild ? 0 : msg.gameHours;
    targetLightIntensity = EvaluateLightIntensity(GameMinutes, GameSeconds);
    hasTimeOfDaySnapshot = true;
    // The first snapshot sets the light at once. Later ones only move the target, and
    // UpdateTimeOfDayVisual blends towards it.
    if (!timeOfDayLightInitialized) {
        ApplyGlobalLightIntensity(targetLightIntensity);
        timeOfDayLightInitialized = true;
    }
    if (MainCamera::Instatnce) MainCamera::Instatnce->RainController(msg.rain);
    UpdateTimeText();
}

void MenuGameOnline::UpdateTimeOfDayVisual() {
    if (!hasTimeOfDaySnapshot) return;
    // The clock runs on locally between snapshots, and the next snapshot overwrites whatever it
    // reached.
    GameClock::Advance(GameMinutes, GameSeconds, Time::Delta());
    targetLightIntensity = EvaluateLightIntensity(GameMinutes, GameSeconds);

    if (Light* light = GetGlobalLight()) {
        const std::string& scene = Scenes::Active().Name();
        // A change of scene makes the light jump straight to its target, as blending from the new
        // scene's own intensity would show a false dawn or dusk.
        const bool sameScene = scene == _lastLightScene;
        _lastLightScene = scene;
        const float intensity =
            sameScene && timeOfDayLightInitialized
                ? MoveTowards(light->intensity, targetLightIntensity, _clock.lightBlendSpeed * Time::Delta())
                : targetLightIntensity;
        light->intensity = intensity;
        // The day colour is taken once per light, before the tint is written. Reading it again
        // each frame would tint an already tinted colour.
        if (light != _tintedLight.Get()) {
            _tintedLight = light;
            _dayLightColor = light->color;
        }
        light->color = _clock.NightTinted(_dayLightColor, intensity);
        Intensitu = intensity;
        timeOfDayLightInitialized = true;
    }
    UpdateTimeText();
}

float MenuGameOnline::EvaluateLightIntensity(float hours, float minutes) const {
    if (IsAlwaysDayScene()) return _clock.dayLightIntensity;
    return _clock.LightAt(GameClock::HourOfDay(hours, minutes));
}

// Judged from the clock, not from the blended light. With a night of 0.2 and a day of 1.0, the
// limit is 0.2 + 0.8 * 0.3 = 0.44.
bool MenuGameOnline::IsNightNow() const {
    const float night = _clock.nightLightIntensity;
    return EvaluateLightIntensity(GameMinutes, GameSeconds) <= night + (_clock.dayLightIntensity - night) * kNightShare;
}

bool MenuGameOnline::IsAlwaysDayScene() const {
    return Service<ModesOutlet>().IsInDungeon() || _clock.IsAlwaysDayScene(Scenes::Active().Name());
}

// Null until there is a local character and the scene loader has its light object, so callers skip
// the light until then.
Light* MenuGameOnline::GetGlobalLight() const {
    const Ref<SceneLoader>& screen = SceneLoader::Instatnce;
    if (!Character() || !screen || !screen->lightObj) return nullptr;
    return screen->lightObj->Get<Light>();
}

void MenuGameOnline::ApplyGlobalLightIntensity(float intensity) {
    if (Light* light = GetGlobalLight()) light->intensity = intensity;
}

void MenuGameOnline::UpdateTimeText() {
    if (!text_teme && !text_day_night) return;
    GameClock::Written reading = _clock.Reading(GameMinutes, GameSeconds);
    // The language and both labels are part of the comparison, so a new language or a replaced
    // label forces a rewrite even when the time is unchanged.
    reading.clockLanguage = LocalizationManager::CurrentLanguage();
    reading.clockTarget = text_teme.Get();
    reading.countdownTarget = text_day_night.Get();
    if (reading == _clockWritten) return;
    _clockWritten = reading;

    // Both parts are rounded down and padded to two digits, so 7 and 5.9 read as 07:05.
    const std::string clock =
        L::T("game.time_label", fmt::format("{:02}:{:02}", FloorToInt(GameMinutes), FloorToInt(GameSeconds)));
    const std::string countdown = BuildDayNightCountdown();
    if (Image* icon = clockIcon.Get()) {
        const bool day = _clock.IsDay(GameClock::HourOfDay(GameMinutes, GameSeconds));
        if (const Asset<Sprite> sprite = Resources::Probe<Sprite>(day ? "UI/Icons/Sun" : "UI/Icons/Moon")) {
            icon->SetSprite(sprite);
        }
    }
    if (text_day_night) {
        if (text_teme) text_teme->SetText(clock);
        text_day_night->SetText(countdown);
    } else if (countdown.empty()) {
        text_teme->SetText(clock);
    } else {
        // Both lines run past the label's bounds rather than break or be cut.
        text_teme->SetWrap(false);
        text_teme->SetOverflow(TextOverflow::Visible);
        text_teme->SetText(clock + "\n" + countdown);
    }
}

std::string MenuGameOnline::BuildDayNightCountdown() const {
    const float hour = GameClock::HourOfDay(GameMinutes, GameSeconds);
    return L::T(_clock.IsDay(hour) ? "game.until_night" : "game.until_day", _clock.CountdownValue(hour));
}

// The counters

void MenuGameOnline::CountFrame() {
    // A rate comes back only on some frames, and the label is rewritten only on those.
    const std::optional<int> rate = _frameRate.Count(Time::UnscaledDelta());
    if (rate && fpsText) fpsText->SetText(fmt::format("FPS: {}", *rate));
}

void MenuGameOnline::RefreshVersionLabels() {
    // The labels are looked up once, whether or not they were found; later calls only compare the
    // server version.
    if (!_versionLabelsResolved) {
        if (panelTesterIcon) {
            panelTesterIcon->SetActive(true);
            _gameVersionText = LabelOf(*panelTesterIcon);
            if (_gameVersionText) _gameVersionText->SetText("Vg:" + Service<Platform>().applicationVersion);
        }
        if (panelVersionServerIcon) _serverVersionText = LabelOf(*panelVersionServerIcon);
        _versionLabelsResolved = true;
    }
    if (!_serverVersionText) return;
    const std::optional<LocalCharacter> character = Character();
    // Zero stands for the version while there is no character. The label is written only when the
    // number differs from the last one shown.
    const int32_t version = character ? character->serverVersion : 0;
    if (version == _lastServerVersionShown) return;
    _lastServerVersionShown = version;
    _serverVersionText->SetText(fmt::format("Vs:{}", version));
}

void MenuGameOnline::SetGlobalOnline(int32_t count) {
    // Tells a real count of zero from a count that has not arrived, for which the loading text is
    // shown. Negative counts become 0.
    _hasGlobalOnline = true;
    _globalOnline = std::max(count, 0);
    UpdateModeratorOnlineCounter();
}

// The preference is read on first use and then kept in memory; with nothing stored, the counter is
// not hidden.
bool MenuGameOnline::ModeratorOnlineHidden() {
    if (!_moderatorOnlineHidden) {
        _moderatorOnlineHidden = Service<Preferences>().GetInt(ModeratorOnlineHiddenPrefKey, 0) == 1;
    }
    return *_moderatorOnlineHidden;
}

// Updates the kept value and the preference together, then redraws, so all three agree.
void MenuGameOnline::SetModeratorOnlineHidden(bool hidden) {
    _moderatorOnlineHidden = hidden;
    Service<Preferences>().SetInt(ModeratorOnlineHiddenPrefKey, hidden ? 1 : 0);
    UpdateModeratorOnlineCounter();
}

void MenuGameOnline::ToggleModeratorOnline() {
    SetModeratorOnlineHidden(!ModeratorOnlineHidden());
}

void MenuGameOnline::UpdateModeratorOnlineCounter() {
    if (!moderatorOnlineText) return;
    const std::optional<LocalCharacter> character = Character();
    // Needs a character whose level is exactly 1, so the counter also disappears when the
    // character does.
    const bool visible = character && character->administratorLevel == 1 && !ModeratorOnlineHidden();
    Object& counter = moderatorOnlineText->Owner();
    if (counter.IsActiveSelf() != visible) counter.SetActive(visible);
    if (!visible) return;
    moderatorOnlineText->SetText(_hasGlobalOnline ? L::T("game.online_count", _globalOnline)
                                                  : L::T("game.online_loading"));
}

}  // namespace cinder
