/*
 * Overrides the pose, height and visible pictures of a player's body in the late frame for as long
 * as his position tests as water. Init records the rest placements and sorts the pictures by the
 * bone that carries them; without it OnLateFrame does nothing. Each late frame then measures
 * speed, chooses between stroking and treading, and lets Pose rebuild the bones it moves from
 * their rest placements. Restore undoes this when the water ends or the component is disabled. A
 * service record shared by all swimmers names the local one and times the notices.
 */
#include "client/player/view/effects/player_swim_visual.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/view/arms/player_support_arm.h"
#include "client/player/view/figure/arm.h"
#include "client/player/view/figure/figure_parts.h"
#include "client/player/view/player_view.h"
#include "client/world/grids/client_grid_data.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/core/canvas.h"

namespace cinder {
namespace {

constexpr float kTau = 2 * kPi;
constexpr double kNoticeSeconds = 1.5;
/// The speed measured from frame to frame settles this fast.
constexpr float kSpeedSmoothing = 12;
/// Seconds a swimmer keeps stroking after slowing down.
constexpr float kStopHold = 0.15f;
/// Stroking, an arm is under water from this share of its stroke on.
constexpr float kUnderWater = 0.62f;

constexpr std::string_view kRipple = "Рябь (плавание)";
constexpr std::string_view kFire = "Огонь";
constexpr std::string_view kSeeThrough = "Спрайт для прозрачности";

/// Shared by every swimmer of the running game.
struct Swimmers {
    Ref<PlayerSwimVisual> _local;
    // Far enough below zero that a notice passes even when the clock has just started.
    double _lastNoticeTime = -100;
    Asset<Sprite> _rippleSprite;
};

/// A ring 40 by 12 pixels, filled faintly in its lower half.
Asset<Sprite> RippleSprite() {
    auto& sprite = Service<Swimmers>()._rippleSprite;
    if (sprite) return sprite;
    constexpr int kWidth = 40;
    constexpr int kHeight = 12;
    const auto texture = Texture::Paint("SwimRipple", kWidth, kHeight, [](int x, int y) {
        // Distance from the centre as a share of the ellipse's radii, so 1 is the rim. Pixel (39,
        // 5) gives about 0.98 and is opaque; (19, 5) gives about 0.09 and gets the faint fill,
        // while (19, 6) above it stays clear.
        const float d = Length(Vec2((x - 19.5f) / 20, (y - 5.5f) / 6));
        const uint8_t alpha = d > 0.72f && d <= 1 ? 255 : (d <= 0.72f && y < 5.5f ? 70 : 0);
        return Color32{255, 255, 255, alpha};
    });
    sprite = std::make_shared<Sprite>("SwimRipple", texture, Rect{0, 0, kWidth, kHeight},
                                      SpriteLayout{.pivot = Vec2(0.5f), .pixelsPerUnit = 40});
    return sprite;
}

bool Contains(const std::vector<Ref<SpriteRenderer>>& list, const SpriteRenderer* renderer) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Ref<SpriteRenderer>& item) { return item.Get() == renderer; });
}

}  // namespace

// Answers from the last late frame's test, so a step into the water shows here only after that
// frame.
bool PlayerSwimVisual::IsLocalSwimming() {
    const PlayerSwimVisual* local = Service<Swimmers>()._local.Get();
    return local && local->IsActiveAndEnabled() && local->_inWater;
}

void PlayerSwimVisual::Notify(std::string_view textKey) {
    auto& swimmers = Service<Swimmers>();
    const double now = Time::UnscaledNow();
    // One timer serves all texts: a different refusal within the interval is dropped too, not
    // queued.
    if (now - swimmers._lastNoticeTime < kNoticeSeconds) return;
    swimmers._lastNoticeTime = now;
    Service<NotificationOutlet>().Say(textKey);
}

// The bones' placements at this call become the rest pose that every later stroke and Restore
// start from, so the rig must not be in a passing pose here.
void PlayerSwimVisual::Init(PlayerView& view) {
    _view = view;
    _root = view.image_player;
    if (_root) _rigOk = CaptureRig();
    if (view.uiCanvas) {
        _ui = view.uiCanvas->Owner();
        _uiHome = _ui->LocalPosition();
    }
}

bool PlayerSwimVisual::CaptureRig() {
    if (!CaptureBones()) return false;
    for (SpriteRenderer* renderer : _root->FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
        const std::optional<Carrier> carrier = CarrierOf(renderer->Owner());
        if (!carrier) continue;
        _managed.emplace_back(*renderer);
        // Pictures under a weapon, or under no known bone, are managed but stand in no shown list,
        // so Pose hides them for the whole swim.
        if (!carrier->weapon && carrier->bone) FileWithBone(*renderer, *carrier->bone);
    }
    return true;
}

bool PlayerSwimVisual::CaptureBones() {
    Object& body = *_root;
    const auto capture = [&](Part& part, std::string_view name) {
        Object* bone = Bones::Find(body, name);
        if (!bone) return false;
        part = {.t = *bone, .rest = Placement::Of(*bone), .inBody = Vec2(body.WorldToLocal(bone->Position()))};
        return true;
    };
    const std::pair<Part*, std::string_view> wanted[] = {
        {&_head, Bones::kHead},
        {&_torso, Bones::NameOf(BodyPart::Torso)},
        {&_lSh, Bones::NameOf(BodyPart::LeftUpperArm)},
        {&_lFa, Bones::NameOf(BodyPart::LeftForearm)},
        {&_lHand, Bones::kLeftHand},
        {&_rSh, Bones::NameOf(BodyPart::RightUpperArm)},
        {&_rFa, Bones::NameOf(BodyPart::RightForearm)},
        {&_rHand, Bones::kRightHand},
    };
    bool found = true;
    // The capture stands before the && so that the search goes on after a missing bone and fills
    // every part it can.
    for (const auto& [part, name] : wanted) found = capture(*part, name) && found;
    return found;
}

// The first bone met on the way up is the nearest and is kept, but the climb goes on to the root,
// since a weapon or an excluded object may sit higher up and still decide the outcome.
std::optional<PlayerSwimVisual::Carrier> PlayerSwimVisual::CarrierOf(const Object& picture) const {
    // Each picture goes with the nearest bone that carries it: the weapon and a hat hang from theirs.
    const Part* const bones[] = {&_head, &_torso, &_lSh, &_lFa, &_lHand, &_rSh, &_rFa, &_rHand};
    Carrier carrier;
    for (const Object* at = &picture; at && at != _root.Get(); at = at->Parent()) {
        if (at->Name() == kFire || at->Name() == kSeeThrough) return std::nullopt;
        if (at->Name() == Bones::kWeapon) carrier.weapon = true;
        for (const Part* candidate : bones) {
            if (!carrier.bone && candidate->t.Get() == at) carrier.bone = candidate;
        }
    }
    return carrier;
}

// While still, only what the head, forearms and hands carry is shown; the torso and upper arms
// count as under water. While moving, every filed picture is shown, apart from an arm that Stroke
// hides.
void PlayerSwimVisual::FileWithBone(SpriteRenderer& renderer, const Part& bone) {
    _showMoving.emplace_back(renderer);
    if (&bone == &_head) {
        _showIdle.emplace_back(renderer);
    } else if (&bone != &_torso) {
        const bool left = &bone == &_lSh || &bone == &_lFa || &bone == &_lHand;
        (left ? _armL : _armR).emplace_back(renderer);
        if (&bone != &_lSh && &bone != &_rSh) _showIdle.emplace_back(renderer);
    }
}

bool PlayerSwimVisual::IsOnWater() const {
    // A downed player lies in the water as on land, whatever health his plate shows: the lying pose has no water line.
    if (_view->IsRiding() || !_view->IsBodyHome() || _view->IsKnownDead() || _view->IsDowned()) return false;
    ClientGridData::EnsureLoadedActiveScene();
    return ClientGridData::IsWaterWorld(Owner().Position2D());
}

// The height in the body's space that should meet the water: just above the lower edge of the
// torso when moving, or of the head when still. With the origin at 0.5, a lower edge of -0.2 and a
// scale of 1, moving gives 0.34. Without a sprite the bone's origin stands in for the edge.
float PlayerSwimVisual::WaterLine(bool moving) const {
    const Part& part = moving ? _torso : _head;
    const auto* renderer = part.t ? part.t->Get<SpriteRenderer>() : nullptr;
    const float bottom = renderer && renderer->GetSprite() ? renderer->LocalBounds().min.y * part.rest.scale.y : 0;
    return part.inBody.y + bottom + (moving ? 0.04f : 0.05f);
}

float PlayerSwimVisual::RestTurn(const Part& part) {
    return TurnOf(part.rest.rotation);
}

void PlayerSwimVisual::OnLateFrame() {
    if (!_view) return;
    auto& swimmers = Service<Swimmers>();
    if (_view->IsLocal())
        swimmers._local = *this;
    else if (swimmers._local.Get() == this)
        swimmers._local = nullptr;

    // The floor keeps the division below finite when no time has passed.
    const float dt = std::max(Time::Delta(), 0.0001f);
    const Vec2 position = Owner().Position2D();
    // The exponential makes the smoothing independent of frame rate; at 60 frames a second about
    // 18% of the gap closes each frame. It runs on land too, so a player who runs into the water
    // strokes at once.
    if (_lastPos)
        _speed += (Distance(position, *_lastPos) / dt - _speed) * Clamp01(1 - std::exp(-kSpeedSmoothing * dt));
    _lastPos = position;

    _inWater = IsOnWater();
    if (!_inWater || !_rigOk) {
        if (_applied) Restore();
        return;
    }
    // Two thresholds keep the pose from flickering: stroking starts above 0.45 and ends only after
    // more than 0.15 seconds below 0.15. A frame at a speed in between starts that wait afresh.
    if (!_moving && _speed > MoveEnterSpeed) {
        _moving = true;
        _movingHold = 0;
    } else if (_moving && _speed < MoveExitSpeed) {
        _movingHold += dt;
        if (_movingHold > kStopHold) _moving = false;
    } else {
        _movingHold = 0;
    }
    Pose(dt);
}

void PlayerSwimVisual::Pose(float seconds) {
    const Vec3& home = _view->BodyHomeLocalPos();
    const float waterLine = WaterLine(_moving);
    // Solves home.y + sink + waterLine = WaterLineY. With home.y 0.2 and a water line of 0.5 the
    // sink is -0.4, and 0.2 - 0.4 + 0.5 is 0.3 again.
    const float targetSink = WaterLineY - home.y - waterLine;
    // On entry the body takes its depth at once; later changes, as between stroking and treading,
    // ease towards the target.
    if (!_applied) {
        _applied = true;
        _sink = targetSink;
        _phase = 0;
    }
    _phase += seconds * (_moving ? StrokeHz : TreadHz);
    // Taking off a whole number of cycles keeps the float precise without a jump in the sines or
    // in Repeat.
    if (_phase > 1000) _phase -= 1000;
    _sink += (targetSink - _sink) * Clamp01(1 - std::exp(-SinkLerp * seconds));

    const float bob = BobAmp * std::sin(2 * kTau * _phase);
    _root->SetLocalPosition(home + Vec3(0, _sink + bob, 0));
    // The canvas follows the sink but not the bob, so it doesn't shake with the body.
    if (_ui) _ui->SetLocalPosition(_uiHome + Vec3(0, _sink, 0));

    const auto& shown = _moving ? _showMoving : _showIdle;
    // Has to run before Stroke, which hides an arm for part of its cycle; run afterwards, this
    // loop would show that arm again.
    for (const Ref<SpriteRenderer>& renderer : _managed) {
        if (renderer) renderer->SetForcedHidden(!Contains(shown, renderer.Get()));
    }

    const float wave = std::sin(kTau * _phase);
    if (_moving) {
        // The torso turns before the arms are placed, because ShoulderOf reads it as it stands.
        _torso.rest.ApplyTo(*_torso.t);
        _torso.t->SetLocalRotation(_torso.rest.rotation * RotationZ(4 * wave));
        _head.rest.ApplyTo(*_head.t);
        _head.t->SetLocalPosition(_head.rest.position + Vec3(0, 0.015f * std::sin(2 * kTau * _phase), 0));
        _head.t->SetLocalRotation(_head.rest.rotation * RotationZ(2 * wave));
        Stroke(_lSh, _lFa, _lHand, Repeat(_phase, 1), 1, _armL);
        // Half a cycle behind the left arm and mirrored by the side of -1, so the arms alternate.
        Stroke(_rSh, _rFa, _rHand, Repeat(_phase + 0.5f, 1), -1, _armR);
    } else {
        _head.rest.ApplyTo(*_head.t);
        _head.t->SetLocalRotation(_head.rest.rotation * RotationZ(3 * wave));
        // Swings 22 degrees either way: the left forearm moves between 73 and 117 degrees from
        // rest, the right between -117 and -73.
        const float swing = 22 * wave;
        Tread(_lSh, _lFa, _lHand, 0.15f, swing + 95);
        Tread(_rSh, _rFa, _rHand, -0.15f, swing - 95);
    }
    ShowRipple(waterLine);
}

void PlayerSwimVisual::Stroke(const Part& upper, const Part& fore, const Part& hand, float phase, float side,
                              const std::vector<Ref<SpriteRenderer>>& arm) {
    if (phase >= kUnderWater) {
        for (const Ref<SpriteRenderer>& renderer : arm) {
            if (renderer) renderer->SetForcedHidden(true);
        }
        return;
    }
    // Stretches the visible share to 0..1, then eases the shoulder while the elbow bends and
    // straightens. At phase 0.31 q is 0.5, a is 0.5 and b is 1, so the left shoulder turns 135
    // degrees and the elbow bends 35.
    const float q = phase / kUnderWater;
    const float a = Clamp01(q * q * (3 - 2 * q));
    const float b = std::sin(kPi * q);
    const float shoulderTurn = (140 * a + 65) * side;
    const float bend = 35 * b * side;
    // Our bones are held by their middles, so the arm turns about its shoulder and elbow, not about each bone's own
    // origin, which would part it from the body.
    const Vec2 shoulder = ShoulderOf(upper);
    const float upperTurn = RestTurn(upper) + shoulderTurn;
    const Vec2 elbow = shoulder + Rotated(Vec2(0, -PlayerSupportArm::UpperLength), upperTurn);
    const Vec2 wrist = elbow + Rotated(Vec2(0, -PlayerSupportArm::ForearmLength), upperTurn + bend);
    PoseArm(upper, fore, hand, shoulder, elbow, wrist);
}

void PlayerSwimVisual::Tread(const Part& upper, const Part& fore, const Part& hand, float x, float turn) {
    // The elbow stands at a point of the body, wherever the hidden upper arm is, and the forearm hangs from it.
    const Vec2 elbow(x, WaterLine(false) + 0.03f);
    const Vec2 wrist = elbow + Rotated(Vec2(0, -PlayerSupportArm::ForearmLength), RestTurn(fore) + turn);
    PoseArm(upper, fore, hand, ShoulderOf(upper), elbow, wrist);
}

// Tells the arms apart by address, so it needs the member part itself; a copy of the left one
// would get the other shoulder.
Vec2 PlayerSwimVisual::ShoulderOf(const Part& upper) const {
    const Vec3 inTorso = &upper == &_lSh ? PlayerSupportArm::MainShoulderInTorso : PlayerSupportArm::ShoulderInTorso;
    return InParent(*_torso.t, Vec2(inTorso));
}

void PlayerSwimVisual::PoseArm(const Part& upper, const Part& fore, const Part& hand, Vec2 shoulder, Vec2 elbow,
                               Vec2 wrist) {
    // Clears what the animator wrote this frame before the joints are laid. The hand comes last,
    // as it needs the turn that placing the forearm returns.
    for (const Part* part : {&upper, &fore, &hand}) part->rest.ApplyTo(*part->t);
    const Quat foreTurn = PlayerSupportArm::PlaceArm(*upper.t, *fore.t, shoulder, elbow, wrist);
    const auto* palm = hand.t->Get<SpriteRenderer>();
    const Vec2 centre = PlayerSupportArm::PalmCenter(palm ? palm->GetSprite().get() : nullptr);
    PlayerSupportArm::PlacePalm(*hand.t, centre, foreTurn, wrist);
}

void PlayerSwimVisual::ShowRipple(float waterLine) {
    // Made on first use, after the rig was captured, so the ripple isn't among the managed
    // pictures and never raises its own sorting order.
    if (!_ripple) {
        Object& ripple = Object::Create(std::string(kRipple), _root.Get());
        _ripple = ripple.Add<SpriteRenderer>();
        _ripple->SetSprite(RippleSprite());
    }
    int highest = 0;
    bool any = false;
    for (const Ref<SpriteRenderer>& renderer : _managed) {
        if (!renderer) continue;
        // The first order found replaces the initial 0, so negative orders work: -5 and -2 put the
        // ripple at -1.
        highest = any ? std::max(highest, renderer->SortingOrder()) : renderer->SortingOrder();
        any = true;
    }
    if (const auto* head = _head.t->Get<SpriteRenderer>()) _ripple->SetSortingLayerId(head->SortingLayerId());
    _ripple->SetSortingOrder(any ? highest + 1 : 1);
    _ripple->SetEnabled(true);
    _ripple->SetForcedHidden(false);
    Object& object = _ripple->Owner();
    object.SetLocalPosition(Vec3(0, waterLine, 0));
    object.SetLocalRotation(Quat());
    const float s = std::sin(kTau * _phase);
    object.SetLocalScale(_moving ? Vec3(1 + 0.08f * s, 1, 1) : Vec3(0.78f + 0.05f * s, 1, 1));
    _ripple->SetColor(Color{0.85f, 0.95f, 1, _moving ? 0.75f : 0.6f + 0.1f * s});
}

// Leaves the sink and phase as they are, since Pose sets both anew once _applied is false.
// OnDisable calls this even if nothing was posed, hence the checks on each reference.
void PlayerSwimVisual::Restore() {
    _applied = false;
    _moving = false;
    for (const Ref<SpriteRenderer>& renderer : _managed) {
        if (renderer) renderer->SetForcedHidden(false);
    }
    if (_rigOk) {
        for (const Part* part : {&_head, &_torso, &_lSh, &_lFa, &_lHand, &_rSh, &_rFa, &_rHand}) {
            if (part->t) part->rest.ApplyTo(*part->t);
        }
        // A body that is away from home keeps its position, which this component doesn't govern
        // then.
        if (_root && _view && _view->IsBodyHome()) _root->SetLocalPosition(_view->BodyHomeLocalPos());
    }
    if (_ui) _ui->SetLocalPosition(_uiHome);
    if (_ripple) _ripple->SetEnabled(false);
}

void PlayerSwimVisual::OnDisable() {
    Restore();
    _inWater = false;
    auto& swimmers = Service<Swimmers>();
    if (swimmers._local.Get() == this) swimmers._local = nullptr;
}

void PlayerSwimVisual::OnDestroy() {
    auto& swimmers = Service<Swimmers>();
    if (swimmers._local.Get() == this) swimmers._local = nullptr;
}

}  // namespace cinder
