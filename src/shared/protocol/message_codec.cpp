/*
 * Holds the parts of the codec that belong to no record family: payloads of one text, and the
 * warning about numbers that are not finite.
 */
#include "shared/protocol/message_codec.h"

#include <mutex>
#include <set>

#include "base/log.h"
#include "shared/protocol/codec_error.h"
#include "shared/protocol/wire/reader.h"
#include "shared/protocol/wire/writer.h"

namespace cinder {

void NoteNonFinite(MessageId id) {
    static std::mutex mutex;
    static std::set<MessageId> noted;
    {
        // Makes the check and the insertion one step across threads; the lock is released before
        // logging.
        const std::scoped_lock lock(mutex);
        if (!noted.insert(id).second) return;
    }
    Log::Warning("[Protocol] {} carried a number that is not finite; the records that hold one are dropped",
                 ToString(id));
}

}  // namespace cinder

namespace cinder::MessageCodec {

Payload PackInfo(std::string_view text) {
    return PacketBinary::Pack(text);
}

std::string UnpackInfo(PayloadView payload) {
    return PacketBinary::Reader(payload).ReadString();
}

}  // namespace cinder::MessageCodec
