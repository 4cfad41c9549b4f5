#pragma once

#include <cstdint>

namespace cinder::standin {

class StandIn;

/// The weather of the stand-in's world, which the game clock carries too.
struct Weather {
    bool raining = false;
    bool acidRain = false;
    bool sandstorm = false;

    bool operator==(const Weather&) const = default;
};

/// Sets the game clock of the whole world to this hour of the day, and tells every player the time.
void SetGameHour(StandIn& server, double hour);
/// Moves the world's weather on to the part of its round that has this weather, and tells every player what changed.
/// A weather that the round never has changes nothing.
void SetWeather(StandIn& server, const Weather& weather);
/// What falls of the world's weather in one scene: each location has only the kinds of weather that it can have.
Weather WeatherIn(const Weather& world, int32_t scene);

}  // namespace cinder::standin
