// A hostile game server: the whole client, entered into its location, receives messages of any kind, with whatever
// values the bytes give them, in any order. Each message is "<2 bytes kind><2 bytes length><payload>". A kind below
// 0x8000 picks a record, and the payload is read as it and packed again, so that the values reach the handlers; one
// that does not decode as its kind is skipped. A kind with the high bit set sends the payload as it stands under that
// record's id, so that the decoders and what follows their failures are met too. An order to go on at another server
// is kept to this machine's stand-in, whatever host it names. A fresh corpus begins with what the stand-in sends on an
// arrival in the camp, and with each kind's empty record.
//
// A message that holds the client's memory, its inbox or its log past their bounds, or that leaves a number that is
// not finite in the placement of anything in the scenes, is a finding.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "tests/fuzz/support/any_message.h"
#include "tests/fuzz/support/seed_corpus.h"
#include "tests/fuzz/world/fuzz_world.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;
using namespace fuzz_world;

/// A raw payload under the record's id, as it stands.
constexpr size_t kRaw = 0x8000;

/// One unit of this target's format, holding one message.
Bytes Unit(size_t kind, PayloadView payload) {
    Bytes unit = {static_cast<uint8_t>(kind), static_cast<uint8_t>(kind >> 8), static_cast<uint8_t>(payload.size()),
                  static_cast<uint8_t>(payload.size() >> 8)};
    unit.insert(unit.end(), payload.begin(), payload.end());
    return unit;
}

/// The first message of each kind that the stand-in sends while the player arrives in the camp and stands there, and
/// the empty record of every kind it did not send.
std::vector<Bytes> Seeds() {
    World& world = TheWorld();
    standin::Peer& client = world.Session().Server().Client();
    std::map<size_t, Bytes> heard;
    client.tap = [&](MessageId id, PayloadView payload) {
        const std::optional<size_t> kind = KindOf(id);
        if (kind && payload.size() <= UINT16_MAX && !heard.contains(*kind)) heard.emplace(*kind, Unit(*kind, payload));
    };
    world.Session().Server().MoveTo(client, kCamp);
    world.Session().RunFor(3s);
    client.tap = nullptr;
    world.Ensure();

    std::vector<Bytes> seeds;
    const std::vector<Bytes> empty = EmptyRecords();
    for (size_t kind = 0; kind < empty.size(); ++kind) {
        const auto found = heard.find(kind);
        seeds.push_back(found != heard.end() ? found->second : Unit(kind, empty[kind]));
    }
    return seeds;
}

void Fuzz(PayloadView bytes) {
    World& world = TheWorld();
    static const size_t residentAtStart = ResidentBytes();
    standin::Peer& client = world.Session().Server().Client();
    while (bytes.size() >= 4) {
        const size_t kind = bytes[0] | bytes[1] << 8;
        const size_t length = std::min<size_t>(bytes[2] | bytes[3] << 8, bytes.size() - 4);
        const PayloadView payload = bytes.subspan(4, length);
        bytes = bytes.subspan(4 + length);
        auto message = kind & kRaw ? RawMessage(kind & ~kRaw, payload) : AnyMessage(kind, payload);
        if (!message) continue;
        if (message->id == InterServerTransferMsg::kId) {
            try {
                message->payload = OnThisMachine(message->payload, world.Session().Server());
            } catch (const CodecError&) {
                continue;  // An order that cannot be read could name any host.
            }
        }
        client.Send(message->id, message->payload);
    }
    world.Session().RunFrames(3);
    CheckBounds(residentAtStart);
    world.Ensure();
    // The stand-in keeps what the client sent for tests to read; here nobody reads it.
    world.Session().Server().ForgetReceived();
}

}  // namespace
}  // namespace cinder

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Room for a few messages of some size, raw ones among them, from the first mutation on: at a few inputs a second,
    // a length that grew by itself would stay near the seeds' for the whole run.
    cinder::DefaultFlag(argc, argv, "-max_len=8192");
    cinder::DefaultFlag(argc, argv, "-len_control=0");
    cinder::SeedEmptyCorpus(*argc, *argv, cinder::Seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cinder::Fuzz({data, size});
    return 0;
}
