#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/xml.h"
#include "engine/assets/asset.h"
#include "engine/scene/object.h"

namespace cinder {

/// An authored tree of objects, from which copies are made. See docs/templates.md for the format.
class Template {
public:
    static constexpr EntryKind kKind = EntryKind::Xml;
    static Asset<Template> FromEntry(Entry entry);

    /// Throws `XmlError`. A root without a name is called `name`.
    Template(XmlElement document, std::string_view name);
    /// The same from text.
    explicit Template(std::string_view document) : Template(XmlElement::Parse(document, "text"), "") {}

    /// The original, whose components can be read but never wake.
    const Object& Root() const { return *_root; }
    const std::string& Name() const { return _root->Name(); }

    /// A live copy under `parent`, or at the top of the active scene.
    Object& Instantiate(Object* parent = nullptr) const { return _root->Clone(parent); }
    Object& Instantiate(Vec3 position, Quat rotation = {}, Object* parent = nullptr) const {
        return _root->Clone(position, rotation, parent);
    }

private:
    std::unique_ptr<Object> _root;
};

/// A live copy of the template resource `key`. Throws `MissingPart` when there is none.
Object& Instantiate(std::string_view key, Object* parent = nullptr);

/// Builds the children of a `<scene>` or `<group>` element as children of `content`. Throws `XmlError`.
void BuildSceneContent(XmlElement document, Object& content);

/// Defines the scene that the resource "Scenes/<name>" describes.
void DefineAuthoredScene(std::string name, int buildIndex);

/// Builds every template and scene among the resources, and logs an error for each fault. Returns how many it built.
int CheckAllTemplates();

}  // namespace cinder
