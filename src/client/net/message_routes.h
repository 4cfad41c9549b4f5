#pragma once

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/ref.h"
#include "shared/protocol/message_codec.h"

namespace cinder {

/// Where the server's messages go that are not events of `TcpGameClient`. Owners add routes while installing:
///
///     auto& routes = Service<MessageRoutes>();
///     routes.To(AmmoBoxUI::Instance, &AmmoBoxUI::OnAmmoBoxOpened);
///     routes.To<ModeratorOnlineMsg>(MenuGameOnline::Instance, [](auto& hud, auto& online) {
///         hud.SetGlobalOnline(online.count);
///     });
///     routes.Add<ReputationUpdateMessage>(&ReputationClient::OnUpdate);
///
/// The routes of one id run in the order of their adding, and before its event. A message without any is dropped.
class MessageRoutes {
public:
    using RawHandler = std::function<void(PayloadView)>;

    /// To a handler that is always there.
    template <Message Record, class Handler>
    void Add(Handler handler, MessageId id = Record::kId) {
        AddRaw(id, Decoding<Record>(std::move(handler)));
    }

    /// To a singleton, while it exists: `handler(target, record)`. `instance` must be its static handle.
    template <Message Record, class Target, class Handler>
    void To(const Ref<Target>& instance, Handler handler, MessageId id = Record::kId) {
        const auto deliver = [&instance, handler](const Record& record) {
            if (instance) std::invoke(handler, *instance, record);
        };
        _routes[id].push_back({Decoding<Record>(deliver), [&instance] { return static_cast<bool>(instance); }});
    }
    template <class Target, Message Record>
    void To(const Ref<Target>& instance, void (Target::*method)(const Record&)) {
        To<Record>(instance, method, Record::kId);
    }

    /// To a singleton as `To` does, but the payload is not even decoded while it is missing: for a reply that only that
    /// window reads.
    template <class Target, Message Record>
    void ToIfPresent(const Ref<Target>& instance, void (Target::*method)(const Record&)) {
        const auto deliver = [&instance, method](PayloadView payload) {
            if (instance) std::invoke(method, *instance, MessageCodec::Unpack<Record>(payload));
        };
        _routes[Record::kId].push_back({deliver, [&instance] { return static_cast<bool>(instance); }});
    }

    /// To a handler that gets the message only when no other route of its id has a target.
    template <Message Record, class Handler>
    void AddFallback(Handler handler) {
        AddRaw(Record::kId, [this, deliver = Decoding<Record>(std::move(handler))](PayloadView payload) {
            if (!HasTarget(Record::kId)) deliver(payload);
        });
    }

    /// For a payload that has no record, or that is not always worth decoding.
    void AddRaw(MessageId id, RawHandler handler);

    /// Whether a singleton that this id is routed `To` exists now.
    bool HasTarget(MessageId id) const;
    /// Passes on what a decoder or a handler throws.
    void Deliver(MessageId id, PayloadView payload) const;

private:
    struct Route {
        RawHandler deliver;
        std::function<bool()> hasTarget;
    };

    template <Message Record, class Handler>
    static RawHandler Decoding(Handler handler) {
        return [handler = std::move(handler)](PayloadView payload) { handler(MessageCodec::Unpack<Record>(payload)); };
    }

    std::unordered_map<MessageId, std::vector<Route>> _routes;
};

}  // namespace cinder
