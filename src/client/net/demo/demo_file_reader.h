#pragma once

#include <filesystem>
#include <string_view>

#include "base/bytes.h"
#include "base/result.h"
#include "client/net/demo/demo_recording.h"

namespace cinder {

/// Reads a ".cbdemo" file: a single gzip part beginning "CBDEMO", or a bundle beginning "CBDPARTS" that joins parts
/// recorded one after another. A cut or damaged file plays as far as it can be read; the error is a text for the
/// player. Touches nothing but the file, so it may run on a background task.
class DemoFileReader {
public:
    static constexpr std::string_view BundleMagic = "CBDPARTS";
    static constexpr std::string_view kPartMagic = "CBDEMO";
    static constexpr std::string_view kExtension = ".cbdemo";

    static Result<DemoRecording> Read(const std::filesystem::path& path);

    /// The same for a file's bytes, without its path.
    static Result<DemoRecording> Parse(ByteView file);
};

}  // namespace cinder
