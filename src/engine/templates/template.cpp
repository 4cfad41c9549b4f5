/*
 * Builds objects from XML documents by passing them through the Expander service and then a
 * TreeBuilder. A Template keeps its tree as a detached original that is cloned on request, while
 * scenes are built into a content object that the caller gives. Defining a scene only registers a
 * function, which reads and builds the document when it is called.
 */
#include "engine/templates/template.h"

#include <fmt/format.h>

#include "base/log.h"
#include "engine/assets/resources.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/data.h"
#include "engine/templates/expander.h"
#include "engine/templates/tree_builder.h"

namespace cinder {
namespace {

/// How many top objects a streamed scene builds in a frame.
constexpr size_t kTopObjectsPerFrame = 64;

/// A scene whose root says `streamed="true"` is built a few top objects a frame, so that its loading does not hold up
/// the screen; references between its top objects are not resolved.
Routine BuildAuthoredScene(std::string key, Object& content, float& progress) {
    XmlElement document = ReadDocument(key);
    const auto streamed = document.Take("streamed");
    if (!streamed || *streamed != "true") {
        BuildSceneContent(std::move(document), content);
        co_return;
    }
    if (document.name != "scene") document.Fail("a scene's root is <scene>");
    // A group leaves only its children behind when it is expanded, so attributes on the root would
    // be lost without notice.
    if (!document.attributes.empty()) document.Fail("a streamed scene's root has no attributes");
    document.name = "group";
    std::vector<XmlElement> tops = Service<Expander>().Expand(std::move(document));
    for (size_t index = 0; index < tops.size(); ++index) {
        // Each top object has a TreeBuilder of its own and joins the content only when it is
        // finished.
        auto top = Object::CreateDetached("");
        TreeBuilder().Build(std::move(tops[index]), *top);
        Object::Adopt(std::move(top), &content);
        progress = static_cast<float>(index + 1) / static_cast<float>(tops.size());
        // With 130 top objects this waits after the 64th and the 128th, and the last two follow in
        // the third frame.
        if ((index + 1) % kTopObjectsPerFrame == 0) co_await NextFrame();
    }
}

}  // namespace

Asset<Template> Template::FromEntry(Entry entry) {
    return std::make_shared<Template>(ParseDocument(entry), KeyName(entry.key));
}

Template::Template(XmlElement document, std::string_view name) : _root(Object::CreateDetached(std::string(name))) {
    // Kept for the error message, since the document is moved into the expander.
    const XmlElement start{.name = document.name, .place = document.place};
    auto roots = Service<Expander>().Expand(std::move(document));
    if (roots.size() != 1) start.Fail("a template is exactly one object");
    TreeBuilder().Build(std::move(roots.front()), *_root);
}

Object& Instantiate(std::string_view key, Object* parent) {
    const auto original = Resources::Probe<Template>(key);
    if (!original) throw MissingPart(fmt::format("There is no template '{}'", key));
    return original->Instantiate(parent);
}

void BuildSceneContent(XmlElement document, Object& content) {
    if (document.name != "scene" && document.name != "group") document.Fail("a scene's root is <scene>");
    document.Take("streamed");  // All at once here.
    // An object stays one element when expanded, where a group would dissolve into its children;
    // hence the single front(). Attributes of the root apply to `content` itself.
    document.name = "object";
    TreeBuilder().Build(std::move(Service<Expander>().Expand(std::move(document)).front()), content);
}

void DefineAuthoredScene(std::string name, int buildIndex) {
    const auto build = [key = "Scenes/" + name](Object& content, float& progress) {
        return BuildAuthoredScene(key, content, progress);
    };
    Scenes::Define({std::move(name), buildIndex, build});
}

int CheckAllTemplates() {
    int count = 0;
    for (const std::string& key : Resources::List(EntryKind::Xml, "")) {
        // Guarded key by key, so that one faulty document does not end the loop. The count goes up
        // only after a build has succeeded.
        Log::Guard(key, [&] {
            XmlElement document = ReadDocument(key);
            if (document.name == "scene") {
                document.Take("streamed");  // Built whole here, whether or not the game builds it a part a frame.
                BuildSceneContent(std::move(document), *Object::CreateDetached(key));
                ++count;
            } else if (Service<Expander>().MakesObject(document.name)) {
                // The clone puts the copying to the test as well, which Instantiate depends on.
                Template(std::move(document), KeyName(key)).Root().CloneDetached();
                ++count;
            }
        });
    }
    return count;
}

}  // namespace cinder
