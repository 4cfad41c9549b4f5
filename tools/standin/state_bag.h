#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <typeindex>

#include "base/json.h"
#include "base/log.h"

namespace cinder::standin {

/// Holds one value of each type that is asked for, so that every feature can keep state of its own on a character, a
/// peer or the whole stand-in. A type with `Fields` and a `kSavedAs` name also survives a restart.
class StateBag {
public:
    template <class T>
    T& State() {
        Slot& slot = _slots[typeid(T)];
        if (!slot.value) slot = MakeSlot<T>();
        return *static_cast<T*>(slot.value.get());
    }

    /// Keeps what was loaded and has not been asked for since.
    Json SaveState() const {
        Json saved = _loaded;
        for (const auto& [type, slot] : _slots) {
            if (slot.save) slot.save(saved);
        }
        return saved;
    }
    void LoadState(Json saved) { _loaded = std::move(saved); }

private:
    struct Slot {
        std::shared_ptr<void> value;
        std::function<void(Json&)> save;
    };

    template <class T>
    Slot MakeSlot() const {
        const auto value = std::make_shared<T>();
        if constexpr (requires { T::kSavedAs; }) {
            if (const auto read = ReadJsonValue(_loaded[T::kSavedAs], *value); !read) {
                Log::Warning("[StandIn] The saved '{}' is out of date: {}", T::kSavedAs, read.error());
                *value = T();
            }
            return {value, [value](Json& saved) { saved.Set(T::kSavedAs, ToJsonValue(*value)); }};
        } else {
            return {value};
        }
    }

    Json _loaded = Json::Object();
    std::map<std::type_index, Slot> _slots;
};

}  // namespace cinder::standin
