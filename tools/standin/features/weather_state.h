#pragma once

namespace cinder::standin {

/// The weather of the stand-in's world, which the game clock carries too.
struct Weather {
    bool raining = false;
    bool acidRain = false;
    bool sandstorm = false;
};

}  // namespace cinder::standin
