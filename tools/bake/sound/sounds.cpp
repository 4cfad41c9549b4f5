/*
 * Bakes a recipe or a finished recording into a single pack entry, keyed by the source's path and
 * holding Opus bytes. Both ways meet in EntriesOf once they have a Recording.
 */
#include "tools/bake/sound/sounds.h"

#include "tools/bake/sound/score_reader.h"
#include "tools/bake/sound/sound_file.h"

namespace cinder::bake {
namespace {

std::vector<Entry> EntriesOf(const Source& source, const Recording& recording) {
    return {{EntryKind::Sound, source.KeyFromPath(), source.path, EncodeOpus(recording)}};
}

}  // namespace

Recording PerformRecipe(const Source& source) {
    Recording recording = Perform(ReadScore(source));
    if (recording.Loudest() == 0) throw BakeError({source.path}, "the recipe makes no sound");
    return recording;
}

std::vector<Entry> BakeSoundRecipe(const Source& source) {
    return EntriesOf(source, PerformRecipe(source));
}

std::vector<Entry> BakeSoundFile(const Source& source) {
    const auto recording = DecodeSoundFile(source.bytes);
    // The decoder knows only the bytes, so the path is added to its message here.
    if (!recording) throw BakeError({source.path}, recording.error());
    return EntriesOf(source, *recording);
}

}  // namespace cinder::bake
