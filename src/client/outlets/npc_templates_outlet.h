#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/scene/routines/routine.h"

namespace cinder {

class Template;

/// What lower code asks of the creature templates that load at run time. The defaults are a game without any.
struct NpcTemplatesOutlet {
    virtual ~NpcTemplatesOutlet() = default;

    /// Makes a location's templates ready, showing its progress on the loading panel. False when they cannot be had.
    virtual RoutineOf<bool> EnsureForScene(int32_t /*idScene*/) { co_return true; }
    virtual std::shared_ptr<Template> Load(std::string_view /*path*/) { return nullptr; }
};

}  // namespace cinder
