#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "client/net/session_news.h"
#include "engine/assets/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"

namespace cinder {

/// Where a nearest search of a registry stops: strictly within its radius, or at the radius too.
enum class Reach { Within, UpTo };

/// Mirrors one kind of the server's world objects in the scene: a table from entity id to view, filled from full
/// snapshots, deltas, spawns and despawns, and emptied when the connection closes or the active scene changes.
///
/// A kind says only what is special about it, as the berry bushes do (`client/items/corpses`), in short:
///
///     class BerryBushClientRegistry final : public WorldRegistry<BushState, BushView> {
///         void Subscribe() override {
///             auto& server = *TcpGameClient::Instatnce;
///             Listen(server.OnBushFullSnapshot, [this](const auto& msg) { ReplaceAll(msg.items.value_or({})); });
///             Listen(server.OnBushDelta, [this](const auto& msg) { Merge(msg.items.value_or({})); });
///         }
///         int32_t IdOf(const BushState& state) const override { return state.id; }
///         std::string_view TemplateFor(const BushState&) const override { return "Prefabs/Объекты/Куст"; }
///         void Apply(BushView& view, const BushState& state, bool) override { view.Apply(state); }
///     };
///
/// A new view stands at its entry's `pos`, where the entry has one, under `viewsRoot`, and is told its id by its
/// `Init`, where the view has one. A view whose object was destroyed elsewhere counts as missing and is made again by
/// its next entry.
template <class State, std::derived_from<Component> View>
class WorldRegistry : public Component {
public:
    /// The live view of an id, or null.
    View* Find(int32_t id) const {
        const auto found = _views.find(id);
        return found == _views.end() ? nullptr : found->second.Get();
    }
    /// Entries may hold views that are gone; `ForEachView` skips them.
    const std::map<int32_t, Ref<View>>& Views() const { return _views; }
    template <class Visitor>
    void ForEachView(Visitor&& visit) const {
        for (const auto& [id, view] : Snapshot()) visit(id, *view);
    }
    /// The nearest live view strictly within `radius` of `position` that `takes` accepts; of equally near ones the
    /// first by id. With `Reach::UpTo` one at the radius counts too, and of equally near ones the last by id.
    template <class Filter>
    View* NearestWithin(Vec2 position, float radius, Filter takes, Reach reach = Reach::Within) const {
        View* nearest = nullptr;
        float best = radius * radius;
        for (const auto& [id, live] : _views) {
            View* view = live.Get();
            if (!view || !takes(*view)) continue;
            const float distance = LengthSquared(view->Owner().Position2D() - position);
            if (distance < best || (reach == Reach::UpTo && distance == best)) {
                best = distance;
                nearest = view;
            }
        }
        return nearest;
    }

    /// A full snapshot: views of ids that it does not list go, the others are made or updated in list order.
    void ReplaceAll(std::span<const State> states) {
        for (const int32_t id : Unlisted(states)) Despawn(id);
        Merge(states);
    }

    /// The ids of the table that a full snapshot of these states leaves out, and those whose view is gone.
    std::vector<int32_t> Unlisted(std::span<const State> states) const {
        std::set<int32_t> listed;
        for (const State& state : states) listed.insert(IdOf(state));
        std::vector<int32_t> leaving;
        for (const auto& [id, view] : _views) {
            if (!view || !listed.contains(id)) leaving.push_back(id);
        }
        return leaving;
    }

    /// A delta: each entry makes or updates its view, or removes it when the entry says the object is gone.
    void Merge(std::span<const State> states) {
        for (const State& state : states) {
            if (IsGone(state)) {
                Despawn(IdOf(state));
            } else {
                Spawn(state);
            }
        }
    }

    /// Makes or updates the view of one entry. Null when the kind has no template for it.
    View* Spawn(const State& state) {
        bool created = false;
        View* view = Upsert(state, created);
        if (view) Apply(*view, state, created);
        return view;
    }

    void Despawn(int32_t id) {
        const auto found = _views.find(id);
        if (found == _views.end()) return;
        const Ref<View> view = found->second;
        _views.erase(found);
        if (view) Discard(id, *view);
    }

    /// Destroys every view.
    void Clear() {
        for (const auto& [id, view] : Snapshot()) Discard(id, *view);
        _views.clear();
    }

    /// The parent of new views; none puts them at the top of the active scene.
    Ref<Object> viewsRoot;

protected:
    virtual int32_t IdOf(const State& state) const = 0;
    /// The resource key of the template of this entry's view; empty for none.
    virtual std::string_view TemplateFor(const State& state) const = 0;
    virtual void Apply(View& view, const State& state, bool created) = 0;
    /// Whether a delta entry says that the object has left.
    virtual bool IsGone(const State& /*state*/) const { return false; }
    /// Where a new view appears, before it wakes: by default at the entry's `pos` on the ground, else at the origin.
    virtual Vec3 PlaceFor(const State& state) const {
        if constexpr (requires { Vec3(state.pos, 0); }) {
            return Vec3(state.pos, 0);
        } else {
            return {};
        }
    }
    /// The parent of a new view; by default `viewsRoot`.
    virtual Object* ParentFor(const State& /*state*/) const { return viewsRoot.Get(); }
    /// Just before a view's object is destroyed.
    virtual void OnRemoving(int32_t /*id*/, View& /*view*/) {}
    /// Whether the kind empties the table itself; otherwise a close of the connection or a change of the active scene
    /// does.
    virtual bool EmptiesItself() const { return false; }
    /// The template of an entry's view; by default the resource that `TemplateFor` names.
    virtual Asset<Template> ResolveTemplate(const State& state) { return LoadTemplate(TemplateFor(state)); }
    /// A new view, awake and filed, before its first `Apply`; by default its `Init` is told its id.
    virtual void OnCreated(View& view, const State& state) {
        if constexpr (requires { view.Init(IdOf(state)); }) view.Init(IdOf(state));
    }
    /// The kind's own subscriptions, made with `Listen` so that they end on disable.
    virtual void Subscribe() {}

    /// The view of an id, made from its template when there is none. `created` tells which.
    View* Upsert(const State& state, bool& created) {
        created = false;
        const int32_t id = IdOf(state);
        if (const auto found = _views.find(id); found != _views.end()) {
            if (View* live = found->second.Get()) return live;
            _views.erase(found);
        }
        const Asset<Template> source = ResolveTemplate(state);
        if (!source || !source->Root().template Get<View>()) return nullptr;
        Object& object = source->Instantiate(PlaceFor(state), Quat(1, 0, 0, 0), ParentFor(state));
        View& view = object.Require<View>();
        _views[id] = Ref<View>(&view);
        created = true;
        OnCreated(view, state);
        return &view;
    }

    /// Templates by key, misses included, so that each key is looked for once.
    Asset<Template> LoadTemplate(std::string_view key) {
        if (key.empty()) return nullptr;
        const auto found = _templates.find(key);
        if (found != _templates.end()) return found->second;
        Asset<Template> loaded = Resources::Probe<Template>(key);
        _templates.emplace(std::string(key), loaded);
        return loaded;
    }

private:
    void OnEnable() final {
        Listen(Service<SessionNews>().OnClosing, [this] {
            if (!EmptiesItself()) Clear();
        });
        Listen(Scenes::OnActiveChanged(), [this](const Ref<Scene>&, const Ref<Scene>&) {
            if (!EmptiesItself()) Clear();
        });
        Subscribe();
    }

    void Discard(int32_t id, View& view) {
        OnRemoving(id, view);
        view.Owner().Destroy();
    }

    /// The live entries, so that a visitor may change the table.
    std::vector<std::pair<int32_t, View*>> Snapshot() const {
        std::vector<std::pair<int32_t, View*>> live;
        for (const auto& [id, view] : _views) {
            if (View* target = view.Get()) live.emplace_back(id, target);
        }
        return live;
    }

    std::map<int32_t, Ref<View>> _views;
    std::map<std::string, Asset<Template>, std::less<>> _templates;
};

}  // namespace cinder
