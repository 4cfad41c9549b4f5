/*
 * Records what the server sends to one player and hands the result out in chunks. A start request
 * puts a recording in the shared map and opens its writer; Follow then hooks the player's tap, at
 * once if he is online or from the login handler later, so that outgoing packets reach the writer.
 * A tick closes the keyframe and ends recordings whose time is up, and a stop request ends one
 * early. Both ways go through Finish, which keeps the bytes and drops the writer, after which
 * nothing more can be written.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/format.h"
#include "base/text.h"
#include "shared/protocol/messages/session/administration.h"
#include "shared/protocol/messages/session/handshake.h"
#include "tools/standin/demo_writer.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

/// Any other action only lists.
constexpr uint8_t kStart = 1;
constexpr uint8_t kStop = 2;
constexpr size_t kChunkSize = 16 * 1024;
/// What the server sends in this time after a player enters counts as the state to rebuild from.
constexpr Seconds kKeyframeLength{2};
constexpr auto kMoscow = std::chrono::hours(3);

/// A session being recorded, or one that has been.
struct Recording {
    std::string nick;
    std::string path;
    DateTime startedUtc;
    DateTime modifiedUtc;
    // Both are on the clock of server.Now(), not wall time; packet times and the end of the
    // recording are reckoned from them.
    Seconds startedAt{};
    Seconds endsAt{};
    // Holds a value only while the recording runs, which is what IsRecording() tests.
    std::optional<DemoWriter> writer;
    // Set while a keyframe is open, and emptied by Tick when it closes it.
    std::optional<Seconds> keyframeEndsAt;
    bool hasKeyframe = false;
    // Empty while the recording still waits for its player to enter.
    Ref<Peer> peer;
    // Filled by Finish; until then the bytes are to be had from the writer.
    Bytes file;

    bool IsRecording() const { return writer.has_value(); }
    // Milliseconds since the start: begun at 10 s, a packet at 12.5 s gets 2500.
    int32_t TimeAt(Seconds now) const {
        return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now - startedAt).count());
    }
};

/// The recordings of this run of the stand-in, which they do not outlast.
struct Demos {
    // Taps hold references to these recordings, which stay valid as others are added because a
    // std::map does not move its elements. Erasing an entry whose tap is still set would leave
    // that tap dangling.
    std::map<std::string, Recording> byPath;
};

std::string MoscowText(DateTime utc) {
    return (utc + kMoscow).ToString("dd.MM.yyyy HH:mm:ss");
}

DateTime UtcNow(const StandIn& server) {
    return DateTime(server.UtcNow());
}

/// Moscow time at the end of the recording's minutes.
DateTime EndsAt(const StandIn& server, const Recording& recording) {
    // The end is known only on the server's own clock, so the time left is added to the present
    // wall time.
    return UtcNow(server).AddSeconds((recording.endsAt - server.Now()).count()) + kMoscow;
}

void Finish(StandIn& server, Recording& recording) {
    if (recording.peer) recording.peer->tap = nullptr;
    // The bytes must be taken before the reset below destroys the writer.
    recording.file = recording.writer->Part();
    recording.writer.reset();
    recording.modifiedUtc = UtcNow(server);
}

/// Follows `peer` from now on. A session that is under way starts again from a full state: the player is moved into
/// its own location, and the client asks for everything anew.
void Follow(StandIn& server, Recording& recording, Peer& peer, bool alreadyInWorld) {
    const Seconds now = server.Now();
    recording.peer = peer;
    recording.hasKeyframe = true;
    recording.keyframeEndsAt = now + kKeyframeLength;
    recording.writer->KeyframeStart(recording.TimeAt(now), SceneSeen(peer.character->scene));
    // The tap is not set yet, so this packet is written by hand, inside the keyframe just begun.
    recording.writer->Packet(recording.TimeAt(now), LoginOk::kId,
                             MessageCodec::Pack(LoginOk{.MyConnectionId = peer.Id(),
                                                        .IdScene = SceneSeen(peer.character->scene),
                                                        .ServerVersion = StandIn::kVersion,
                                                        .UdpToken = peer.udpToken}));
    peer.tap = [&server, &recording](MessageId id, PayloadView payload) {
        if (recording.IsRecording()) recording.writer->Packet(recording.TimeAt(server.Now()), id, payload);
    };
    // The tap has to be in place by now, or what the move sends would be lost to the keyframe.
    if (alreadyInWorld) server.MoveTo(peer, peer.character->scene, peer.character->position);
}

// Finished recordings do not match, so the same nick can be recorded again. The nick is compared
// without regard to case.
Recording* RecordingOf(Demos& demos, std::string_view nick) {
    for (auto& [path, recording] : demos.byPath)
        if (recording.IsRecording() && EqualsIgnoreCase(recording.nick, nick)) return &recording;
    return nullptr;
}

AdminDemoListResponseMsg ListOf(const StandIn& server, Demos& demos, std::string message) {
    AdminDemoListResponseMsg list{.message = std::move(message), .folder = "demos"};
    for (auto& [path, recording] : demos.byPath) {
        if (recording.IsRecording())
            list.targets.push_back(
                {.nick = recording.nick, .info = Format("до {0} МСК", EndsAt(server, recording).ToString("HH:mm"))});
        // A running recording has no finished file yet, so its size is taken from what the writer
        // holds at this moment.
        const Bytes file = recording.IsRecording() ? recording.writer->Part() : recording.file;
        list.files.push_back(
            {.path = path,
             .nick = recording.nick,
             .size = static_cast<int64_t>(file.size()),
             .startedMsk = MoscowText(recording.startedUtc),
             .modifiedMsk = MoscowText(recording.IsRecording() ? UtcNow(server) : recording.modifiedUtc),
             .recording = recording.IsRecording()});
    }
    std::ranges::reverse(list.files);  // Newest first.
    return list;
}

std::string Start(StandIn& server, Demos& demos, std::string nick, int32_t minutes) {
    if (IsBlank(nick)) return "Впишите ник.";
    if (RecordingOf(demos, nick)) return Format("{0} уже записывается.", nick);
    const DateTime started = UtcNow(server);
    // The name carries UTC while the list shows Moscow time: 21:30 UTC appears there as 00:30 of
    // the next day.
    std::string path = Format("{0}/{1}.cbdemo", nick, started.ToString("yyyyMMdd-HHmmss"));
    Recording& recording = demos.byPath[path];
    // The minutes run from the request, even if the player enters later or not at all. Zero or a
    // negative number counts as one minute.
    recording = {.nick = nick,
                 .path = path,
                 .startedUtc = started,
                 .modifiedUtc = started,
                 .startedAt = server.Now(),
                 .endsAt = server.Now() + std::chrono::minutes(std::max(1, minutes))};
    // Must come before Follow, which writes through the writer straight away.
    recording.writer.emplace(DemoHeader{.nick = nick, .startedUtc = started.ToString("o")});
    if (Peer* peer = server.FindPlayer(nick)) {
        Follow(server, recording, *peer, true);
        return Format("Запись {0} началась.", nick);
    }
    return Format("Запись {0} начнётся, когда игрок войдёт.", nick);
}

void Tick(StandIn& server, Demos& demos) {
    for (auto& [path, recording] : demos.byPath) {
        if (!recording.IsRecording()) continue;
        if (recording.keyframeEndsAt && server.Now() >= *recording.keyframeEndsAt) {
            recording.writer->KeyframeEnd(recording.TimeAt(server.Now()));
            recording.keyframeEndsAt.reset();
        }
        if (server.Now() >= recording.endsAt) {
            // The note goes in before Finish, which drops the writer.
            recording.writer->Note(recording.TimeAt(server.Now()), "Время записи истекло.");
            Finish(server, recording);
        }
    }
}

}  // namespace

void InstallDemos(StandIn& server) {
    // Everyone may watch here, so that a person can try it.
    server.OnLoggedIn.Subscribe([&server](const Ref<Peer>& peer) {
        peer->Send(DemoViewerAccessMsg{.canView = true});
        Demos& demos = server.State<Demos>();
        // Takes up a recording that was started before its player came; one that already has a
        // peer is left alone.
        if (Recording* recording = RecordingOf(demos, peer->character->name); recording && !recording->peer)
            Follow(server, *recording, *peer, false);
    });
    server.On<AdminDemoRequestMsg>([&server](Peer& peer, const AdminDemoRequestMsg& request) {
        Demos& demos = server.State<Demos>();
        std::string message;
        if (request.action == kStart) {
            message = Start(server, demos, Trim(request.nick), request.minutes);
        } else if (request.action == kStop) {
            if (Recording* recording = RecordingOf(demos, request.nick)) {
                recording->writer->Note(recording->TimeAt(server.Now()), "Запись остановлена администратором.");
                Finish(server, *recording);
                message = Format("Запись {0} остановлена.", recording->nick);
            }
        }
        // Every request is answered with the list, and the message stays empty where neither
        // branch set one.
        peer.Send(ListOf(server, demos, std::move(message)));
    });
    server.On<AdminDemoChunkRequestMsg>([&server](Peer& peer, const AdminDemoChunkRequestMsg& request) {
        Demos& demos = server.State<Demos>();
        AdminDemoChunkMsg chunk{.path = request.path, .offset = request.offset};
        const auto found = demos.byPath.find(request.path);
        if (found == demos.byPath.end()) {
            chunk.error = "Нет такой записи.";
            return peer.Send(chunk);
        }
        const Bytes file = found->second.IsRecording() ? found->second.writer->Part() : found->second.file;
        chunk.totalSize = static_cast<int64_t>(file.size());
        // Checked before the cast and the subtraction below, which would wrap around for an offset
        // outside the file. An offset equal to the size passes and gives an empty chunk.
        if (request.offset < 0 || request.offset > chunk.totalSize) {
            chunk.error = "Неверное смещение.";
            return peer.Send(chunk);
        }
        const auto from = static_cast<size_t>(request.offset);
        // A file of 40000 bytes goes out as 16384, 16384 and, from offset 32768, the last 7232.
        const size_t count = std::min(kChunkSize, file.size() - from);
        chunk.data.assign(file.begin() + static_cast<ptrdiff_t>(from),
                          file.begin() + static_cast<ptrdiff_t>(from + count));
        peer.Send(chunk);
    });
    server.Every(Seconds(0.1), [&server] { Tick(server, server.State<Demos>()); });
}

}  // namespace cinder::standin
