#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "engine/assets/asset.h"

namespace cinder {

class Animator;
class Button;
class Image;
class Joystick;
class Label;
class MapTestWalk;
class Object;
class Sprite;

/// The HUD of a walk with a copy of a character: the play canvas made in the online HUD's look, with its sticks, fire,
/// reload and weapon-swap buttons, ammunition, health and experience read-outs, the inventory and journal windows and
/// the dialogue and interaction buttons. The copy is made inert under the editor's inactive holder, stripped of every
/// behaviour but the toolkit's, and its buttons are bound again to the walk by the method names that their stored
/// click listeners carry. It also owns the play windows and the per-frame read-outs.
class PlayHud {
public:
    /// The template of the play canvas.
    static constexpr std::string_view TemplateKey = "UI/Native/MapPlayCanvas";
    /// The template that the next build makes; another one only where a test shows what a template without the
    /// required parts gives.
    static inline std::string_view templateKey = TemplateKey;
    static constexpr std::string_view CanvasName = "CanvasOnline (локальная игра)";
    /// The walking speed that the inventory's header shows.
    static constexpr float WalkSpeed = 5;

    explicit PlayHud(MapTestWalk& walk);

    /// Builds the play HUD; false, with none, when the template or one of its required parts is missing.
    bool BuildOnlinePlayCanvas();
    /// Whether the inventory window or the journal is shown.
    bool PlayWindowOpen() const;
    void UpdatePlayCanvas();
    void TogglePlayInventory();
    void OpenPlayJournal(bool exit);
    /// Closes both windows and lets go of the sticks and the fire button; whether a window was open.
    bool ClosePlayWindows();
    /// Shows the sticks or the keyboard's strip, the reload and swap buttons that the hands allow, and on the fire
    /// button the held weapon's picture with "Fire" for a gun or "Strike" for a blade or bare hands, as online.
    void ApplyPlayControlVisibility();
    /// The ammunition, health and experience read-outs of the HUD and of the inventory.
    void RefreshPlayStatus();
    void ShowPlayInventory();
    /// Lets go of every stick and the fire button, and stands the figure still, before a window opens over the walk.
    void StopWalkingForWindow();
    /// Forgets the references into a HUD that is going.
    void Forget();

    static void SetPlayText(Label* text, std::string_view value);
    static void SetPlayActive(Object* object, bool active);
    /// Replaces what the button does by `action` alone.
    static void SetPlayClick(Button* button, std::function<void()> action);
    /// Turns an online context button into one of the walk's; none without a root.
    Button* PlayInteractionButton(Object* root, std::function<void()> action);
    /// Removes every behaviour but the toolkit's, the sticks', the layout's, the theme's and the window chrome's.
    static void StripOnlineCanvasScripts(Object& root);
    /// Hides every button that got no play action, with its HUD element when that lost all of its buttons.
    static void HideUnavailablePlayButtons(const std::vector<Ref<Button>>& buttons, const std::set<Button*>& local);

    Joystick* MoveStick() const { return _playMove.Get(); }
    /// The fire button is held.
    bool FireHeld() const;
    Joystick* AimStick() const { return _playAim.Get(); }

private:
    friend class PlayInventory;

    void Bind(std::string_view method, const std::function<void()>& action);
    void BindButton(Button* button, std::function<void()> action);
    void ToggleGearPanel();
    /// The walk's fire flag and the simulation's, which fires while it is held.
    static void SetFireHeld(MapTestWalk& walk, bool held);

    MapTestWalk& _walk;

    Ref<Object> _playHud;
    Ref<Joystick> _playMove;
    Ref<Joystick> _playAim;
    Ref<Animator> _playInventoryAnimator;
    Ref<Animator> _playProfileAnimator;
    Ref<Label> _playAmmo;
    Ref<Label> _playAmmoPc;
    Ref<Image> _playAmmoBar;
    Ref<Image> _playAmmoBarPc;
    /// The two read-outs of the ammunition, the touch one and the keyboard's strip, each with a picture of cartridges
    /// for a gun and of a blade for anything else.
    Ref<Object> _playAmmoRoot;
    Ref<Object> _playAmmoRootPc;
    Ref<Object> _playAmmoCartridges;
    Ref<Object> _playAmmoCartridgesPc;
    Ref<Object> _playAmmoBlade;
    Ref<Object> _playAmmoBladePc;
    Ref<Label> _playFps;
    Ref<Label> _playCoords;
    Ref<Object> _playInventory;
    Ref<Object> _playGear;
    Ref<Object> _playStats;
    Ref<Label> _playHp;
    Ref<Image> _playHpBar;
    /// The same on the HUD itself.
    Ref<Label> _hudHp;
    Ref<Image> _hudHpBar;
    Ref<Label> _playXp;
    Ref<Label> _playItemName;
    Ref<Label> _playItemDescription;
    Ref<Object> _playItemDescriptionObject;
    Ref<Image> _playItemIcon;
    Ref<Object> _playItemCard;
    Ref<Object> _playEmptyCard;
    Ref<Object> _playUse;
    Ref<Object> _playEquip;
    Ref<Object> _playUnequip;
    Ref<Object> _playDrop;
    Ref<Object> _playReload;
    Ref<Object> _playJournal;
    Ref<Object> _playProfile;
    Ref<Object> _playExit;
    /// The journal's tabs, marked as its pages show.
    Ref<Button> _profileTab;
    Ref<Button> _exitTab;
    Ref<Object> _reloadButton;
    Ref<Object> _swapButton;
    /// The fire button's picture and caption, which show what the hands hold, and the picture of bare hands.
    Ref<Image> _fireIcon;
    Ref<Label> _fireLabel;
    Asset<Sprite> _bareHandsIcon;

    /// Only while the HUD is built: the buttons under each stored listener's method name, and those that got a play
    /// action.
    std::map<std::string, std::vector<Ref<Button>>, std::less<>> _methods;
    std::set<Button*> _local;
    /// The HUD's controls, which give way to an open window as the online HUD's do.
    Ref<Object> _playHudControls;
    /// The frames and their time counted towards the next frame-rate read-out.
    int _fpsFrames = 0;
    float _fpsElapsed = 0;
};

}  // namespace cinder
