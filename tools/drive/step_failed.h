#pragma once

#include <stdexcept>

namespace cinder::drive {

/// The scripted player could not do what was asked, or did not find what was expected.
class StepFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cinder::drive
