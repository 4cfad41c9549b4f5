/*
 * Turns a clip element into an AnimationClip. ReadClip settles the clip's own settings first, then
 * has a PartReader build one motion for each part element and stores a copy under each of its
 * names. A PartReader looks back into the unfinished clip for `like` and for whether it loops, so
 * settings must come before parts, and parts are read in document order. Each attribute with keys
 * becomes one curve for each channel it drives.
 */
#include "engine/animation/reading/clip_reader.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "base/color.h"
#include "base/text.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"

namespace cinder {
namespace {

/// The attributes whose keys are plain numbers. Where two set one channel, the later wins.
struct NumericAttribute {
    const char* name;
    PoseChannel channel;
};
// The order matters: "scale" comes before the single axes, so scale="2" with scaleX="3" gives 3
// across and 2 upwards.
constexpr std::array<NumericAttribute, 12> kNumericAttributes{{
    {"x", PoseChannel::X},
    {"y", PoseChannel::Y},
    {"z", PoseChannel::Z},
    {"angle", PoseChannel::Angle},
    {"scale", PoseChannel::ScaleX},
    {"scale", PoseChannel::ScaleY},
    {"scaleX", PoseChannel::ScaleX},
    {"scaleY", PoseChannel::ScaleY},
    {"alpha", PoseChannel::Alpha},
    {"order", PoseChannel::Order},
    {"visible", PoseChannel::Visible},
    {"frame", PoseChannel::Frame},
}};

// An absent attribute passes on the fallback: a part falls back to the clip's ease, and the clip
// to smooth.
Ease ReadEase(const AnimationElement& element, Ease fallback) {
    if (!element.Has("ease")) return fallback;
    if (element.Text("ease") == "smooth") return Ease::Smooth;
    if (element.Text("ease") == "linear") return Ease::Linear;
    if (element.Text("ease") == "step") return Ease::Step;
    element.Fail("'ease' is smooth, linear or step");
}

/// One sprite, or those of a sheet with "2" before "10".
std::vector<Asset<Sprite>> ReadFrames(const AnimationElement& element) {
    const std::string key = element.Key("sprite");
    // A key that names a sprite wins over a sheet of the same key.
    if (auto sprite = Resources::Probe<Sprite>(key)) return {std::move(sprite)};

    std::vector<std::string> keys = Resources::List<Sprite>(key);
    if (keys.empty()) element.Fail(fmt::format("there is no sprite or sheet '{}'", key));
    // Sorts by length first and by text second. This gives the order of the numbers as long as the
    // keys differ only in a number without leading zeros.
    std::ranges::sort(keys, {},
                      [](const std::string& frame) { return std::pair(frame.size(), std::string_view(frame)); });
    std::vector<Asset<Sprite>> frames;
    for (const std::string& frame : keys) frames.push_back(Resources::Load<Sprite>(frame));
    return frames;
}

// Builds the motion of one part element. It keeps references to the element and the clip, so both
// must outlive it, and Read moves the motion out, so an instance serves once.
class PartReader {
public:
    PartReader(const AnimationElement& element, const AnimationClip& clip, Ease ease, float pixelsPerUnit)
        : _element(element), _clip(clip), _ease(ReadEase(element, ease)), _pixelsPerUnit(pixelsPerUnit) {}

    PartMotion Read() && {
        _element.Allow("name like delay ease x y z angle scale scaleX scaleY color alpha order visible sprite frame",
                       "");
        // Comes first, so that whatever this element sets replaces what was copied. Sprites in
        // turn come before the numeric attributes, because "frame" is checked against the frames
        // and replaces the plain run through them.
        if (_element.Has("like")) CopyEarlierPart();
        // Adds to a copied delay: a model with 0.1 and a delay of 0.2 here give 0.3.
        _motion.delay += _element.Number("delay", 0);
        if (_element.Has("sprite")) ShowEveryFrame();
        if (_element.Has("color")) ReadColor();
        for (const auto& [name, channel] : kNumericAttributes) {
            if (_element.Has(name))
                Set(channel, ReadKeys(name, [&](std::string_view text) { return ValueOf(channel, text); }));
        }
        return std::move(_motion);
    }

private:
    void CopyEarlierPart() {
        const auto model = std::ranges::find(_clip.parts, _element.Text("like"), &PartMotion::name);
        if (model == _clip.parts.end()) _element.Fail("'like' must name an earlier part of this clip");
        // Copies frames and finished curves, so an `ease` on this element affects only the
        // channels it sets itself. The copied name is overwritten in ReadClip.
        _motion = *model;
    }

    void ShowEveryFrame() {
        _motion.frames = ReadFrames(_element);
        std::vector<Curve::Key> keys;
        // The keys have no times, so the curve spreads them over the clip; the values are indices
        // into `frames`.
        for (size_t frame = 0; frame < _motion.frames.size(); ++frame)
            keys.push_back({.value = static_cast<float>(frame)});
        Set(PoseChannel::Frame, std::move(keys));
    }

    void ReadColor() {
        // Parses the same attribute once for each component, because each channel has its own
        // curve. A colour that is not opaque is refused, as alpha has an attribute of its own.
        for (const auto& [channel, component] : {std::pair(PoseChannel::Red, &Color::r),
                                                 {PoseChannel::Green, &Color::g},
                                                 {PoseChannel::Blue, &Color::b}}) {
            Set(channel, ReadKeys("color", [&](std::string_view text) {
                    const auto color = Color::Parse(text);
                    if (!color || color->a != 1)
                        _element.Fail(fmt::format("'{}' is not a colour such as #F80 or #FF8800", text));
                    return *color.*component;
                }));
        }
    }

    float ValueOf(PoseChannel channel, std::string_view text) const {
        const float value = _element.ToNumber(text);
        // With 4 frames, 3 passes and 3.5 does not, as 4.5 is above 4. Without any frames even 0
        // fails, so "frame" needs a sprite here or from the copied part.
        if (channel == PoseChannel::Frame && (value < 0 || value + 1 > static_cast<float>(_motion.frames.size()))) {
            _element.Fail(fmt::format("there is no frame {}; they count from 0", text));
        }
        // Only X and Y are lengths in pixels: 32 at 16 pixels per unit becomes 2. Z stays as
        // written.
        return channel == PoseChannel::X || channel == PoseChannel::Y ? value / _pixelsPerUnit : value;
    }

    /// Reads words of the form "value" or "time:value".
    std::vector<Curve::Key> ReadKeys(const char* attribute, const auto& valueOf) const {
        std::vector<Curve::Key> keys;
        // Below 0, so that a first key at time 0 still counts as rising.
        float latest = -1;
        for (const std::string& word : _element.Words(attribute)) {
            const auto pieces = Split(word, ':', {.limit = 2});
            const auto time = pieces.size() == 2 ? std::optional(_element.ToNumber(pieces.front())) : std::nullopt;
            // Nothing may follow a key at 1, not even one without a time, since no room is left
            // for it.
            if (latest == 1 || (time && (*time < 0 || *time <= latest || *time > 1))) {
                _element.Fail(fmt::format("the times of '{}' must rise from 0 to 1", attribute));
            }
            // A key without a time leaves the bound as it is, but a first one takes up 0: "5 0:3"
            // fails, while "5 0.5:3" passes.
            latest = time.value_or(std::max(latest, 0.0f));
            keys.push_back({time, valueOf(pieces.back())});
        }
        if (keys.empty()) _element.Fail(fmt::format("'{}' has no keys", attribute));
        return keys;
    }

    void Set(PoseChannel channel, std::vector<Curve::Key> keys) {
        // Keeps one track for each channel. PartTable::Clip::BlendInto adds up the tracks it
        // finds, so a second one for X would count on top of the first.
        std::erase_if(_motion.tracks, [&](const PartMotion::Track& track) { return track.channel == channel; });
        // Channels from Order on hold whole numbers or switches, for which values between two keys
        // mean nothing, so they step whatever the ease.
        _motion.tracks.push_back(
            {channel, Curve(std::move(keys), channel < PoseChannel::Order ? _ease : Ease::Step, _clip.loops)});
    }

    const AnimationElement& _element;
    const AnimationClip& _clip;
    Ease _ease;
    float _pixelsPerUnit;
    PartMotion _motion;
};

}  // namespace

Asset<AnimationClip> ReadClip(const AnimationElement& element, float pixelsPerUnit,
                              const std::string& otherAttributes) {
    // `otherAttributes` lists, with spaces between, what the caller allows on the element beyond
    // the clip's own settings.
    element.Allow("length loop ease pixelsPerUnit " + otherAttributes, "part");
    auto clip = std::make_shared<AnimationClip>();
    clip->length = element.PositiveNumber("length", clip->length);
    // Must be set before the parts are read, because each curve is built with it.
    clip->loops = element.Flag("loop", clip->loops);
    const Ease ease = ReadEase(element, Ease::Smooth);
    pixelsPerUnit = element.PositiveNumber("pixelsPerUnit", pixelsPerUnit);

    for (const AnimationElement& part : element.Children("part")) {
        // Read before its names are added, so `like` cannot refer to the part itself.
        PartMotion motion = PartReader(part, *clip, ease, pixelsPerUnit).Read();
        if (part.Names("name").empty()) part.Fail("a part needs a name");
        for (const std::string& name : part.Names("name")) {
            // Also catches a name repeated within one element, as each is stored before the next
            // is checked.
            if (std::ranges::count(clip->parts, name, &PartMotion::name) > 0)
                part.Fail(fmt::format("'{}' is in this clip twice", name));
            motion.name = name;
            clip->parts.push_back(motion);
        }
    }
    return clip;
}

Asset<AnimationClip> AnimationClip::FromEntry(Entry entry) {
    const XmlElement document = XmlElement::Parse(entry.bytes, entry.origin);
    const AnimationElement root(document, entry.key);
    root.ExpectTag("clip");
    // At 1 pixel per unit, X and Y are taken as written unless the document sets its own scale.
    return ReadClip(root, /*pixelsPerUnit=*/1, "key");
}

}  // namespace cinder
