#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/hud/ammo_hud.h"
#include "client/shell/hud/frame_rate_meter.h"
#include "client/shell/hud/game_clock.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/ui/core/canvas_group.h"

namespace cinder {

struct AdminSpectateStateMsg;
class Animator;
class Button;
class InputField;
class Collider;
class Image;
class Label;
class Light;
class Sprite;
struct AdminActionResultMsg;
struct TimeOfDaySnapshotMsg;
enum class AdminActionId : uint8_t;

/// The HUD of the world: the buttons, bars, labels and panels over every location, and the client's common channel
/// for short messages to the player. It lives on "CanvasOnline", which the player registry makes once and keeps across
/// locations. The name means "the online game's menu"; in its operations "En" opens and "Ex" closes.
class MenuGameOnline final : public Component {
public:
    /// The live HUD, or null. Callers test it before each use.
    static inline Ref<MenuGameOnline> Instance;
    /// The id of the notification line in the HUD layout.
    static constexpr std::string_view NotificationHudId = "31";
    static constexpr std::string_view ModeratorOnlineHiddenPrefKey = "ModeratorOnlineHidden";

    static void Describe(TypeBuilder<MenuGameOnline>& type);

    MenuGameOnline();
    ~MenuGameOnline() override;

    // Notifications. Each takes a text of ours or one of the server's, and shows it in the player's language, also
    // after he changes it.

    /// On the notification line for 2 s, then faded over 1 s. A newer message replaces it at once.
    void ShowNotification(const NoticeText& message);
    /// On the read line, for 4 s and a fade of 1 s of game time.
    void ShowNotificationRead(const NoticeText& message);
    /// How many messages the two lines have been given, the same text again among them: a tool that watches the
    /// screen tells by it a message that repeats the one already shown.
    uint64_t NotificationsShown() const { return _notificationsShown; }
    /// Whether what a line shows answers what the player just did: a key, a click or a tap, or typing into a field, up
    /// to `kAnswerWait` before the notice came, as a window's request is answered. Other notices are the world's, and
    /// keep out of the open windows.
    bool AnswersThePlayer(const Label& line) const;
    static constexpr double kAnswerWait = 5;
    /// A window came in front of the lines: a line shown before the player last acted answered what he did before
    /// that, not this window, and keeps out of the windows from now on, as the world's notices do. What he did up to
    /// now opened that window, so a notice that comes later answers only what he does after.
    void WindowOpened();
    /// A notice that the line falls back to until it is hidden.
    void ShowStickyNotice(const NoticeText& message);
    void HideStickyNotice();
    /// Stops the fade and the spawn-protection countdown, and leaves the line fully opaque, with its text.
    void CancelNotificationFade();
    /// Shows the sticky notice on the line; false when there is none.
    bool RestoreStickyNotice();
    /// The information panel ("yved" is a notice), which stays until it is closed.
    void YvedCanvasPanelEn(const NoticeText& text);
    void YvedCanvasPanelEx();

    /// The three routines that may own the notification line. The countdown and the rescue belong to their own code,
    /// which records them here.
    RoutineHandle notificationCoroutine;
    RoutineHandle spawnProtectionCoroutine;
    RoutineHandle stuckRescueCoroutine;

    // The spawn-protection countdown and the stuck rescue, which take the notification line while they run.

    /// Counts down the seconds during which the player cannot be hurt; below 1 ends a running countdown.
    void ShowSpawnProtectionCountdown(int32_t seconds);
    Routine ShowSpawnProtectionCountdownCoroutine(int32_t seconds);
    /// Moves the player to `stuckRescueScene` after he has stood still for `stuckRescueSeconds`.
    void StartStuckRescue();
    Routine StuckRescueCoroutine();
    /// Ends a running rescue and shows `message`, when there is one.
    void CancelStuckRescue(const std::optional<NoticeText>& message);
    void HideStuckRescueText(const std::optional<NoticeText>& message);
    /// The object of the local player's figure, or null.
    Object* GetLocalPlayerTransform() const;

    /// The scene (by build index) the rescue moves the player to.
    int32_t stuckRescueScene = 10;
    /// Values below 1 count as 1.
    int32_t stuckRescueSeconds = 20;
    /// How far, in world units, the player may move before the rescue is called off.
    float stuckRescueCancelMoveDist = 1;

    // Photo mode, which hides the HUD for pictures, and tapping another player.

    /// Enters photo mode when the HUD can be seen, and leaves it otherwise.
    void FotoRegime();
    void SetPhotoMode(bool enabled);
    void DisablePhotoMode();
    void EnsurePhotoModeExitButton();
    bool IsPhotoMode() const { return _photoMode; }
    /// Opens the menu of another player that was tapped or clicked in the world this frame.
    void HandlePlayerTap();
    /// The name of the other player at a point of the world, or closest within `PlayerTapRadius` of it.
    std::optional<std::string> FindTappedPlayerName(Vec2 world);

    static constexpr float PlayerTapRadius = 0.35f;
    Ref<Button> photoModeExitButton;
    /// Made from its template when the HUD has no exit button of its own.
    Ref<Object> photoModeExitRoot;

    // The administrator panel. Every command is one request; the server decides whether the player may use it.

    void PanelAdministratorEn();
    void PanelAdministratorEx();
    /// Only the third page is in use; the other tabs open it too.
    void PanelAdministratorOpen1() { PanelAdministratorOpen3(); }
    void PanelAdministratorOpen2() { PanelAdministratorOpen3(); }
    void PanelAdministratorOpen3();
    void PanelAdministratorOpen4() { PanelAdministratorOpen3(); }
    void PanelAdministratorExetFull();
    void SendAdminAction(AdminActionId action);
    void AdminGiveMillion();
    void AdminWipeMoney();
    void AdminSetNight();
    void AdminSetDay();
    void AdminRainOn();
    void AdminRainOff();
    void AdminToggleInvisible();
    void AdminToggleGodmode();
    void AdminSpeedPlus();
    void AdminSpeedMinus();
    void AdminTogglePrefix();
    void AdminCompleteTrackedMission();
    void AdminExperiencePlus();
    void AdminExperienceMinus();
    void AdminSandstormOn();
    void AdminSandstormOff();
    void AdminAcidRainOn();
    void AdminAcidRainOff();
    void AdminSpawnRareChestRandom();
    void AdminSpawnRareChestHere();
    void AdminStoryStepBack();
    void AdminSpawnRadioHere();
    void AdminToggleInfiniteAmmo();
    void AdminTeleportActiveEventSafe();
    void AdminTeleportActiveEventWild();
    void AdminToggleChristmasEvent();
    void AdminRequestChristmasEventState();
    void ApplyAdminActionResult(const AdminActionResultMsg& msg);
    /// Only for an administrator, and only once the server has confirmed it.
    bool AdminInfiniteAmmoEnabled() const;
    void ResetAdminInfiniteAmmo();
    void AdminSpectateStart();
    void AdminSpectatePlayer(std::string_view nick);
    void AdminSpectateStop();
    /// The server's word on an administrator's watch: its text when `showText`, then the spectating strip.
    void ApplyAdminSpectateState(const AdminSpectateStateMsg& msg, bool showText);
    void RefreshAdminSpectateHud();
    void AdminAntiBotCheckStart();
    void AdminAntiBotCheckPlayer(std::string_view nick);
    /// Asks everyone online to prove they are people, on a second press within 5 s.
    void AdminAntiBotCheckAll();
    void AdminDemosOpen();

    /// The panel's colours, from the theme: the tabs' and the toggles'.
    static Color ThemeOriginalColor();
    static Color ThemeSelectedTabColor();
    static Color ThemeAdminToggleOnColor();
    static Color ThemeAdminToggleOffColor();

    Ref<Object> panelAdministratorGlobal;
    std::array<Ref<Object>, 4> panelAdministrator;
    std::array<Ref<Object>, 4> button;
    Ref<Image> adminInvisibleToggleImage;
    Ref<Image> adminGodmodeToggleImage;
    Ref<Image> adminInfiniteAmmoToggleImage;
    Ref<Image> adminPrefixToggleImage;
    Ref<InputField> adminSpectateNickInput;
    Ref<Label> adminSpectateHudText;
    Ref<Image> adminSpectateToggleImage;
    double adminAntiBotAllArmedUntil = 0;

    // The mode panels, and leaving the game.

    void PanelViborRegimaEn();
    void PanelViborRegimaEx();
    void PanelOboronaEn();
    void PanelOboronaEx();
    void PanelZahvatTochekEn();
    void PanelZahvatTochekEx();
    void ex_online_game();

    // The context buttons, transport and companion.

    /// Shows the interact and pick-up buttons when they can be used. Call it when the player's current object changes.
    void RefreshContextButtons();
    void Button_vzaimodeistvie();
    void Button_zabrat_postroiku();
    /// Dismounts, spawns or leaves a bike, or boards a boat.
    void SpawnMotorcycle();
    /// Whether the transport slot holds a boat.
    static bool IsBoatInTransportSlot();
    void SpawnCompanion();

    // The figures in the inventory and the profile hold the pose of the weapon in hand.

    /// Animates while game time stands still.
    static void ConfigurePreviewAnimator(Animator* animator);
    void ConfigureInventoryPreviewAnimator();
    void ConfigureProfilePreviewAnimator();
    static void ApplyPreviewCombatPose(Animator* animator, bool hasMainWeapon);
    /// When the local player takes a weapon in hand or puts it away.
    void ApplyInventoryPreviewCombatPose(bool hasMainWeapon);
    /// Pose now and again a frame later, once the figure has settled.
    void ApplyInventoryPreviewCombatPoseReliable(bool hasMainWeapon);
    void ApplyProfilePreviewCombatPoseReliable(bool hasMainWeapon);
    /// When the inventory window opens, with what the local player holds.
    void RefreshInventoryPreviewCombatPoseFromLocalPlayer();
    void RefreshInventoryPreviewWeaponTexturesFromLocalPlayer();

    /// The inventory's figure; the inventory's doll's when the template names none.
    Ref<Animator> anim_inventory;
    Ref<Animator> anim_profile;

    // The ammunition read-out, which the combat HUD fills.

    void SetAmmoText(std::string_view text);
    /// A blade beside the read-out of a melee weapon or of bare hands, cartridges beside that of a gun.
    void SetAmmoMelee(bool melee);
    /// From 0 to 1; takes the place of layers.
    void SetAmmoFill(float fill);
    /// Draws the magazine as coloured layers of cartridges, the bottom one first.
    void SetAmmoLayers(std::span<const AmmoLayer> bottomFirst, int32_t capacity);
    void HideAmmoLayers();
    bool HasAmmoHud() const;
    /// Shows the keyboard or the touch read-out, as the settings want.
    void ApplyAmmoHudLayout();
    /// The read-out of the other layout, which the player does not see with these settings.
    Object* UnusedAmmoLayout() const;
    static Color AmmoLayerColor(int32_t type, Color baseColor) { return AmmoHud::LayerColor(type, baseColor); }

    // The time of day. Mind the names: `GameMinutes` holds the hour and `GameSeconds` the minute within it.

    void TrySubscribeTimeOfDay();
    void HandleTimeOfDaySnapshot(const TimeOfDaySnapshotMsg& msg);
    void UpdateTimeOfDayVisual();
    float EvaluateLightIntensity(float hours, float minutes) const;
    static float Smooth01(float t) { return GameClock::Smooth01(t); }
    /// Whether it is dark enough for a flare.
    bool IsNightNow() const;
    /// Inside a dungeon, or in a scene that is always lit as day.
    bool IsAlwaysDayScene() const;
    Light* GetGlobalLight() const;
    void ApplyGlobalLightIntensity(float intensity);
    void UpdateTimeText();
    std::string BuildDayNightCountdown() const;

    float GameSeconds = 0;
    float GameMinutes = 0;
    /// The intensity last given to the global light.
    float Intensitu = 0;

    // The counters.

    void RefreshVersionLabels();
    /// The number of players online, which only moderators see.
    void SetGlobalOnline(int32_t count);
    bool ModeratorOnlineHidden();
    void SetModeratorOnlineHidden(bool hidden);
    void ToggleModeratorOnline();
    void UpdateModeratorOnlineCounter();

    /// The first cards of the column under the character's give way, hidden and out of its layout, as few as let the
    /// rest end above `screenY`, so that those below rise into their room; returns where the rest then end, or nothing
    /// where even the last card alone would not, and then none gives way. Asked each frame: they come back in the
    /// first frame that does not ask.
    std::optional<float> LeftColumnEndingAbove(float screenY);
    /// Whether some of those cards give way now, to what stands below the rest.
    bool LeftColumnGivesWay() const { return !_givenWay.empty(); }

    // What other areas read or fill.

    Ref<Image> imageCooldownBike;
    Ref<Image> imageCooldownCompanion;
    Ref<Image> imageHpBike;
    Ref<Image> imageHpCompanion;
    /// The transport button's picture: a boat while the transport slot holds one, else a bike.
    Ref<Image> transportIcon;
    /// The movement stick.
    Ref<Object> jostick;
    /// The HUD's root, under which other areas put their windows.
    Ref<Object> canvas;
    Ref<CanvasGroup> canvasGroup;
    Ref<Object> button_vzaimodeistvie;
    Ref<Object> button_zabrat_postroiku;
    // The local player's profile: name, play time, registration date, level, clan and description.
    Ref<Label> name_text_profil;
    Ref<Label> time_game_text_profil;
    Ref<Label> data_registratino_text_profil;
    Ref<Label> lvl_text_profil;
    Ref<Label> clan_text_profil;
    Ref<Label> opisanie_text_profil;
    Ref<Object> panelActivMission;
    Ref<Object> ButtonMap;
    Ref<Object> ButtonJornal;
    Ref<Object> panelViborRegima;
    Ref<Object> panelSxvatca;
    Ref<Object> buttonViborRegima;
    Ref<Object> panelTesterIcon;
    Ref<Object> panelVersionServerIcon;
    Ref<Label> moderatorOnlineText;
    /// The picture of an empty item slot, for the item windows.
    Asset<Sprite> ui_mask;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Closes the administrator panel and the journal when the active scene changes.
    void CloseWindowsOfLeftScene();
    void TrySubscribeServerInformation();
    void HandleServerInformation(const std::string& info);
    void ConfigureBattleControlsForPlatform();
    void CountFrame();
    /// Keeps the tracked mission's part under the card out of its column's layout while it shows nothing, so that it
    /// leaves no gap above what stands below it.
    void FoldEmptyMissionPart();
    /// The active cards of the column under the character's that take room in it, or would but for giving way.
    std::vector<Object*> LeftColumnCards() const;
    bool GivesWay(const Object& card) const;
    void GiveWayInLeftColumn();
    void HideLine();
    void ShowLineText(const NoticeText& text);
    /// Notes a key, a click, a tap or typing in this frame; whether the player did any within `kAnswerWait`.
    bool PlayerJustActed();
    /// Writes the notices that show again, in the language just chosen.
    void RetellNotices();
    bool LineRoutineRuns() const;
    Routine HideAndFade();
    Routine HideAndFadeRead();
    Object* ModeSelectionPanel() const;
    void OpenMode(GameMode mode, void (ModesOutlet::*openWindow)());

    /// A card of the left column that gives way, with what its fade group held before.
    struct GivenWay {
        Ref<Object> card;
        CanvasGroup::State shown;
    };
    Ref<Object> _leftColumn;
    size_t _cardsGivingWay = 0;
    bool _leftColumnAsked = false;
    std::vector<GivenWay> _givenWay;

    Ref<Label> VsplivTextYved;
    Ref<Label> VsplivTextYved_1;
    Ref<Object> panel_yved;
    Ref<Label> text_yved;
    float displayTime = 2;
    float fadeDuration = 1;
    float displayTime_1 = 4;
    float fadeDuration_1 = 1;
    RoutineHandle notificationCoroutine_1;
    std::optional<NoticeText> _stickyNotice;
    /// What the notification line, the read line and the information panel show, to be made again.
    NoticeText _lineText;
    uint64_t _notificationsShown = 0;
    NoticeText _readLineText;
    NoticeText _panelText;
    /// When the player last pressed a key, clicked, tapped or typed, on the unscaled clock, and in which frame.
    double _actedAt = -1e9;
    int64_t _actedInFrame = -1;
    /// The last frame in which a window came in front of the lines: what the player did up to it opened the window.
    int64_t _windowOpenedInFrame = -1;
    /// The frames in which the two lines were given what they show.
    int64_t _lineShownInFrame = -1;
    int64_t _readLineShownInFrame = -1;
    bool _lineAnswers = true;
    bool _readLineAnswers = true;

    bool photoModeExitButtonListenerAdded = false;
    bool _photoMode = false;
    bool ResolveAdminPanel();
    std::string AdminNick() const;
    bool _adminInfiniteAmmo = false;
    bool _adminPanelResolved = false;
    std::optional<bool> _adminSpectateShown;
    Subscription _disconnectedSubscription;
    std::vector<Collider*> _tapHits;

    double _lastTransportButtonAt = -100;
    /// Whether the transport button shows a boat, once it has been drawn.
    std::optional<bool> _transportShowsBoat;
    void ShowTransportKind();
    AmmoHud _ammo;

    GameClock _clock;
    Ref<Label> text_teme;
    Ref<Label> text_day_night;
    /// The sun by day, the moon by night.
    Ref<Image> clockIcon;
    bool hasTimeOfDaySnapshot = false;
    bool timeOfDaySubscribed = false;
    bool timeOfDayLightInitialized = false;
    float targetLightIntensity = 0;
    std::string _lastLightScene;
    /// The global light that the clock last lit, and its own colour, which the night turns cooler.
    Ref<Light> _tintedLight;
    Color _dayLightColor = colors::kWhite;
    GameClock::Written _clockWritten;

    Ref<Label> fpsText;
    // The frame rate is told over a second.
    FrameRateMeter _frameRate{1};
    Ref<Label> _gameVersionText;
    Ref<Label> _serverVersionText;
    bool _versionLabelsResolved = false;
    std::optional<int32_t> _lastServerVersionShown;
    int32_t _globalOnline = 0;
    bool _hasGlobalOnline = false;
    std::optional<bool> _moderatorOnlineHidden;

    bool serverInformationSubscribed = false;
    bool battleControlsConfigured = false;
    Subscription _timeOfDaySubscription;
    Subscription _serverInformationSubscription;
};

}  // namespace cinder
