#pragma once

#include <string_view>

#include "base/ref.h"
#include "base/signal.h"

namespace cinder::standin {

class Peer;

/// Whether the character has been through the new-player tutorial, or declined it, on any device.
struct Taught {
    static constexpr std::string_view kSavedAs = "taught";

    bool done = false;

    static void Fields(auto& field, auto& self) { field("done", self.done); }
};

/// The stand-in's news of the tutorial, for the features that wait until a newcomer is through it.
struct Tutorials {
    /// A player who is signed in has just been through the tutorial, or declined it.
    Signal<Ref<Peer>> ended;
};

}  // namespace cinder::standin
