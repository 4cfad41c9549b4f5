#pragma once

#include <filesystem>
#include <string_view>

#include "base/bytes.h"
#include "base/result.h"
#include "client/net/demo/demo_recording.h"
#include "client/outlets/notice_text.h"

namespace cinder {

/// Reads a ".cbdemo" file: a single gzip part beginning "CBDEMO", or a bundle beginning "CBDPARTS" that joins parts
/// recorded one after another. A cut or damaged file plays as far as it can be read; the error is a text for the
/// player, in the language of the moment it is shown. Touches nothing but the file, so it may run on a background task.
class DemoFileReader {
public:
    using Outcome = Result<DemoRecording, NoticeText>;

    static constexpr std::string_view BundleMagic = "CBDPARTS";
    static constexpr std::string_view kPartMagic = "CBDEMO";
    static constexpr std::string_view kExtension = ".cbdemo";
    /// What all the parts of one file may unpack to together, far beyond any session's recording: a file that unpacks
    /// to more, as a small one of repeated bytes can, cannot be read.
    static constexpr size_t kMaxUnpackedBytes = 256 * 1024 * 1024;

    static Outcome Read(const std::filesystem::path& path);

    /// The same for a file's bytes, without its path.
    static Outcome Parse(ByteView file);
};

}  // namespace cinder
