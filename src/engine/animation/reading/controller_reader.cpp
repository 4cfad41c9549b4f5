/*
 * Turns the XML of a controller into an AnimationController. A reader serves one document and
 * builds the result in its member, in a fixed order: parameters, then bones, then layers.
 * Conditions and state attributes look up parameters by name, and clips are added to the part
 * table that already holds the bones, so the order matters. States refer to each other by index
 * within their layer. The code after each Fail relies on it not returning.
 */
#include <algorithm>

#include <fmt/format.h>

#include "base/text.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/reading/animation_element.h"
#include "engine/animation/reading/clip_reader.h"
#include "engine/assets/resources.h"

namespace cinder {
namespace {

constexpr float kDefaultFade = 0.12f;
// What ReadState handles itself. The list goes along to the clip reader, because a state may have
// its only clip written out inside it.
constexpr char kStateAttributes[] = "name when from then finish fade speed";

// Gives the index of the first state of this name. It also fits layer.states, since ReadLayer adds
// one state per element in the same order. The asker is the element that is blamed.
size_t StateNamed(std::string_view name, const std::vector<AnimationElement>& states, const AnimationElement& asker) {
    const auto found =
        std::ranges::find(states, name, [](const AnimationElement& state) { return state.Text("name"); });
    if (found == states.end()) asker.Fail(fmt::format("this layer has no state '{}'", name));
    return found - states.begin();
}

// Good for one use: Read can only be called on an rvalue and moves the controller out.
class ControllerReader {
public:
    AnimationController Read(const AnimationElement& root) && {
        root.ExpectTag("controller");
        root.Allow("key bools ints floats pixelsPerUnit", "bone layer");
        // Must be known before bones and clips are read, as both need the scale.
        _pixelsPerUnit = root.PositiveNumber("pixelsPerUnit", 1);
        ReadParameters(root, "bools", AnimationParameter::Kind::Bool);
        ReadParameters(root, "ints", AnimationParameter::Kind::Int);
        ReadParameters(root, "floats", AnimationParameter::Kind::Float);
        ReadBones(root, std::nullopt);
        for (const AnimationElement& layer : root.Children("layer")) _controller.layers.push_back(ReadLayer(layer));
        return std::move(_controller);
    }

private:
    // Each word is a name with an optional start value: "speed=1.5" starts at 1.5, plain "speed"
    // at 0. Bools are given as numbers too.
    void ReadParameters(const AnimationElement& root, const char* attribute, AnimationParameter::Kind kind) {
        for (const std::string& word : root.Words(attribute)) {
            const auto pieces = Split(word, '=', {.limit = 2});
            _controller.parameters.push_back(
                {pieces.front(), kind, pieces.size() == 2 ? root.ToNumber(pieces.back()) : 0});
        }
    }

    void ReadBones(const AnimationElement& parent, std::optional<size_t> carrier) {
        for (const AnimationElement& bone : parent.Children("bone")) {
            bone.Allow("name pivot", "bone");
            const std::string name(bone.Text("name"));
            // All bones share one table, so a name must be unique in the whole tree and not just
            // among siblings.
            if (name.empty() || _controller.parts.Find(name)) bone.Fail("a bone needs a name of its own");
            const auto words = bone.Words("pivot");
            if (!words.empty() && words.size() != 2) bone.Fail("'pivot' is two numbers");
            const Vec2 pivot = words.empty() ? Vec2() : Vec2(bone.ToNumber(words[0]), bone.ToNumber(words[1]));
            // A bone is added before its children, which need its index as their carrier. A pivot
            // of "8 4" at 16 pixels per unit becomes (0.5, 0.25).
            ReadBones(bone, _controller.parts.AddBone(name, carrier, pivot / _pixelsPerUnit));
        }
    }

    AnimationLayer ReadLayer(const AnimationElement& element) {
        element.Allow("name fade", "state");
        AnimationLayer layer;
        const std::vector<AnimationElement> states = element.Children("state");
        for (const AnimationElement& state : states) {
            // A state's own fade wins over that of the layer, which wins over kDefaultFade. All
            // the elements go along so that a state can name a later one.
            layer.states.push_back(ReadState(state, states, element.Number("fade", kDefaultFade)));
        }
        return layer;
    }

    AnimationState ReadState(const AnimationElement& element, const std::vector<AnimationElement>& layer, float fade) {
        auto when = AnimationCondition::Parse(element.Text("when"), _controller.parameters);
        if (!when) element.Fail(when.error());
        AnimationState state{.name = std::string(element.Text("name")),
                             .motions = ReadMotions(element),
                             .blendParameter = ParameterIn(element, "blend"),
                             .speedParameter = ParameterIn(element, "speed"),
                             .when = *std::move(when),
                             .finishes = element.Flag("finish", element.Has("from")),
                             .fade = element.Number("fade", fade)};
        for (const std::string& name : element.Names("from")) state.from.push_back(StateNamed(name, layer, element));
        if (element.Has("then")) state.then = StateNamed(element.Text("then"), layer, element);
        return state;
    }

    std::vector<AnimationState::Motion> ReadMotions(const AnimationElement& state) {
        // Without a blend the state itself is the clip's element, and its one motion sits at 0.
        if (!state.Has("blend")) return {{0, ReadClipOf(state, kStateAttributes)}};

        state.Allow(std::string(kStateAttributes) + " blend", "motion");
        std::vector<AnimationState::Motion> motions;
        for (const AnimationElement& motion : state.Children("motion")) {
            const float at = motion.Number("at", 0);
            // Positions must rise strictly: 0, 0.5, 0.5 fails at the third. A missing one counts
            // as 0, so two motions without it fail as well.
            if (!motions.empty() && at <= motions.back().at) motion.Fail("'at' must rise from motion to motion");
            motions.push_back({at, ReadClipOf(motion, "at")});
        }
        if (motions.empty()) state.Fail("a blend needs motions");
        return motions;
    }

    /// The clip that the element names, or else the one written out inside it.
    PartTable::Clip ReadClipOf(const AnimationElement& element, const std::string& ownAttributes) {
        if (!element.Has("clip")) return _controller.parts.AddClip(ReadClip(element, _pixelsPerUnit, ownAttributes));

        // An element that names a clip may not also hold parts of one, hence the empty list of
        // children.
        element.Allow(ownAttributes + " clip", "");
        auto clip = Resources::Probe<AnimationClip>(element.Key("clip"));
        if (!clip) element.Fail(fmt::format("there is no clip '{}'", element.Key("clip")));
        return _controller.parts.AddClip(std::move(clip));
    }

    // A missing attribute gives nothing, but a name that matches no parameter is an error.
    std::optional<size_t> ParameterIn(const AnimationElement& element, const char* attribute) const {
        if (!element.Has(attribute)) return std::nullopt;
        const auto parameter = FindParameter(_controller.parameters, element.Text(attribute));
        if (!parameter) element.Fail(fmt::format("there is no parameter '{}'", element.Text(attribute)));
        return parameter;
    }

    AnimationController _controller;
    float _pixelsPerUnit = 1;
};

}  // namespace

Asset<AnimationController> AnimationController::FromEntry(Entry entry) {
    const XmlElement document = XmlElement::Parse(entry.bytes, entry.origin);
    return std::make_shared<AnimationController>(ControllerReader().Read({document, entry.key}));
}

}  // namespace cinder
