#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"
#include "tools/bake/sound/samples.h"

namespace cinder::bake {

/// Decodes a mono or stereo WAV, FLAC or Ogg file of any sample rate.
Result<Recording> DecodeSoundFile(std::string_view bytes);

/// Writes 16-bit samples. Throws `std::runtime_error`.
void WriteWav(const Recording& recording, const std::filesystem::path& path);

/// Encodes a recording as packs store sound: Ogg Opus, of exactly the same duration.
std::string EncodeOpus(const Recording& recording);

}  // namespace cinder::bake
