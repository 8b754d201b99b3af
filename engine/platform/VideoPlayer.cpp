/*
 * Drives an mpv session and turns its asynchronous events into the states of one clip. Calls such
 * as Open and Play only send commands; results arrive when the frame hook runs Pump, which answers
 * postponed failures, drains the events through Handle and then renders a due picture. The open
 * serial ties a command reply to its Open, and mpv's playlist entry id ties file events to that
 * same clip. Resolve settles an opening once, and Answer tells the OnOpened handlers and the
 * OpenAsync waiters.
 */
#include "engine/platform/VideoPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/platform/MpvLibrary.hpp"
#include "engine/platform/MpvSession.hpp"
#include "engine/platform/WebRequest.hpp"
#include "engine/platform/WebRequestUrlPolicy.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/task/Task.hpp"
#include "engine/task/TaskCompletionSource.hpp"

namespace Engine {
namespace {

// Read when a player is default-constructed, so a change does not affect players that already
// exist.
bool g_headlessDefault = false;

// Registered with each observed property and returned by mpv as reply_userdata, by which
// HandleProperty tells them apart.
enum PropertyId : uint64_t { kPause = 1, kEofReached, kDuration, kTimePos, kWidth, kHeight };

// What mpv may open: absolute paths and the URLs a web request may open.
bool CheckSource(const std::string& pathOrUrl, bool remoteSourced, std::string& source, std::string& error) {
    // With remoteSourced set, a path such as /clips/a.mp4 is not taken as a local file but has to
    // pass the URL checks below like any other text.
    if (!remoteSourced && !pathOrUrl.empty() && pathOrUrl.front() == '/') {
        source = pathOrUrl;
        return true;
    }
    WebRequestUrlCheck check = CheckWebRequestUrl(pathOrUrl);
    if (remoteSourced) {
        check = CheckRemoteSourcedUrl(std::move(check), WebRequest::AllowedRemoteHosts());
    }
    if (!check.allowed) {
        error = pathOrUrl.empty() ? "No clip given" : "Cannot open " + pathOrUrl + ": " + check.error;
        return false;
    }
    source = check.url;
    return true;
}

// Finds the playlist entry id in the reply to loadfile. The -1 for a missing id equals the unknown
// value of m_openEntry, which is why callers test for >= 0 before comparing.
int64_t EntryIdOf(const mpv_node& result) {
    if (result.format != MPV_FORMAT_NODE_MAP) {
        return -1;
    }
    for (int i = 0; i < result.u.list->num; ++i) {
        if (std::string(result.u.list->keys[i]) == "playlist_entry_id" &&
            result.u.list->values[i].format == MPV_FORMAT_INT64) {
            return result.u.list->values[i].u.int64;
        }
    }
    return -1;
}

}  // namespace

void VideoPlayer::SetHeadlessDefault(bool headless) {
    g_headlessDefault = headless;
}

bool VideoPlayer::HeadlessDefault() {
    return g_headlessDefault;
}

VideoPlayer::VideoPlayer() : VideoPlayer(Options{g_headlessDefault, true}) {}

VideoPlayer::VideoPlayer(const Options& options) : m_headless(options.headless) {
    MpvSession::Options session;
    session.pixels = !options.headless;
    session.audio = options.audio && !options.headless;
    session.caFile = WebRequest::DefaultCaFile();
    m_session = std::make_unique<MpvSession>(session);
    m_session->ObserveFlag("pause", kPause);
    m_session->ObserveFlag("eof-reached", kEofReached);
    m_session->ObserveDouble("duration", kDuration);
    m_session->ObserveDouble("time-pos", kTimePos);
    // Observed, never read synchronously: a read can wait on a core that waits for us.
    m_session->ObserveInt("dwidth", kWidth);
    m_session->ObserveInt("dheight", kHeight);
    m_hook = FrameLoop::Instance().AddHook(FramePhase::FrameUpdate, -90, [this] { Pump(); });
}

VideoPlayer::~VideoPlayer() {
    // The hook captures this, so it goes first and Pump can no longer run. The waiters are
    // answered last, with false, so that no OpenAsync task stays pending.
    FrameLoop::Instance().RemoveHook(m_hook);
    m_session.reset();
    for (auto& [serial, waiter] : std::exchange(m_waiters, {})) {
        waiter(false);
    }
}

void VideoPlayer::Open(const std::string& pathOrUrl, bool autoPlay) {
    // Must come before the serial is raised: if opening 4 is still pending, 4 is queued as failed
    // and the new clip becomes 5.
    AbandonOpening(State::Closed, "Replaced by another clip before it opened");
    ++m_openSerial;
    m_url = pathOrUrl;
    m_error.clear();
    m_openEntry = -1;
    m_paused = !autoPlay;
    m_ended = false;
    m_duration = 0;
    m_position = 0;
    m_texture.reset();

    std::string source;
    std::string error;
    if (!CheckSource(pathOrUrl, m_remoteSourced, source, error)) {
        m_state = State::Failed;
        m_error = error;
        // Postponed to the next Pump because OpenAsync adds its waiter only after Open returns; an
        // answer given here would miss it.
        m_deferredFailures.push_back(m_openSerial);
        m_session->Command({"stop"});
        return;
    }
    m_state = State::Opening;
    // Pause and looping are sent before loadfile, so they already hold when the new clip starts.
    m_session->SetFlag("pause", !autoPlay);
    m_session->SetString("loop-file", m_looping ? "inf" : "no");
    m_session->Command({"loadfile", source, "replace"}, m_openSerial);
}

Task<bool> VideoPlayer::OpenAsync(const std::string& pathOrUrl, bool autoPlay) {
    TaskCompletionSource<bool> answer;
    Open(pathOrUrl, autoPlay);
    // Added after Open, which assigns the serial. No outcome can be missed, since both success and
    // failure are delivered from Pump.
    m_waiters.emplace_back(m_openSerial, [answer](bool opened) mutable { answer.TrySetResult(opened); });
    return answer.GetTask();
}

Connection VideoPlayer::OnOpened(std::function<void(bool)> handler) {
    return m_opened.Connect(std::move(handler));
}

Connection VideoPlayer::OnFinished(std::function<void()> handler) {
    return m_finished.Connect(std::move(handler));
}

void VideoPlayer::Play() {
    m_paused = false;
    m_session->SetFlag("pause", false);
    // A finished clip starts again from 0. Clearing m_ended also lets the next end of the clip
    // emit OnFinished.
    if (m_ended) {
        m_ended = false;
        m_session->Command({"seek", "0", "absolute"});
    }
}

void VideoPlayer::Pause() {
    m_paused = true;
    m_session->SetFlag("pause", true);
}

void VideoPlayer::Close() {
    // Has to precede the change of state, because it acts only while the state is Opening.
    AbandonOpening(State::Closed, "Closed before it opened");
    m_state = State::Closed;
    m_openEntry = -1;
    m_ended = false;
    m_position = 0;
    m_texture.reset();
    m_session->Command({"stop"});
}

void VideoPlayer::SetLooping(bool looping) {
    // Kept as well as sent: Open applies it to each new clip, and HandleProperty reads it to
    // decide whether reaching the end counts.
    m_looping = looping;
    m_session->SetString("loop-file", looping ? "inf" : "no");
}

void VideoPlayer::SetVolume(float volume) {
    // 0.25 becomes 25 and 1.5 becomes 100, while NaN and both infinities mean silence.
    const float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    m_session->SetDouble("volume", static_cast<double>(level) * 100.0);
}

void VideoPlayer::SetPictureSize(int width, int height) {
    // One unusable side clears both: 640 x 0 is stored as 0 x 0, and Pump then renders at the
    // video's own size.
    const bool valid = width > 0 && height > 0;
    m_pictureWidth = valid ? width : 0;
    m_pictureHeight = valid ? height : 0;
}

void VideoPlayer::AbandonOpening(State next, const std::string& error) {
    if (m_state == State::Opening) {
        m_state = next;
        m_error = error;
        // Queued so that handlers run from Pump and not in the middle of Open or Close.
        m_deferredFailures.push_back(m_openSerial);
    }
}

void VideoPlayer::Resolve(bool opened, const std::string& error) {
    if (m_state != State::Opening) {
        return;
    }
    m_state = opened ? State::Opened : State::Failed;
    m_error = error;
    if (!opened) {
        Log::Warning("Video " + m_url + " did not open: " + error);
    }
    // Comes last, since a handler may call Open or Close and should find the state already
    // settled.
    Answer(m_openSerial, opened);
}

void VideoPlayer::Answer(uint64_t serial, bool opened) {
    m_opened.Emit(opened);
    std::vector<std::function<void(bool)>> due;
    // Matching waiters are moved out before any of them runs, because one may call OpenAsync and
    // so add to m_waiters. Waiters of other serials stay.
    std::erase_if(m_waiters, [&](auto& waiter) {
        if (waiter.first != serial) {
            return false;
        }
        due.push_back(std::move(waiter.second));
        return true;
    });
    for (auto& waiter : due) {
        waiter(opened);
    }
}

void VideoPlayer::Pump() {
    // The list is taken whole, so a failure queued by a handler waits for the next Pump and cannot
    // disturb this loop.
    for (uint64_t serial : std::exchange(m_deferredFailures, {})) {
        Answer(serial, false);
    }
    while (mpv_event* event = m_session->PollEvent()) {
        Handle(*event);
    }
    // The requested size applies only once the video's width is known; until then the video's own,
    // still unknown, size is passed on.
    const bool sized = m_pictureWidth > 0 && m_pictureHeight > 0 && m_videoWidth > 0;
    // A picture still due after Close is drawn (mpv needs it) but not shown: a closed
    // player has none.
    std::shared_ptr<Texture2D>& into = m_state == State::Closed ? m_discarded : m_texture;
    if (m_session->RenderIfDue(into, sized ? m_pictureWidth : m_videoWidth,
                               sized ? m_pictureHeight : m_videoHeight) &&
        m_state != State::Closed) {
        ++m_frameCount;
    }
}

void VideoPlayer::Handle(const mpv_event& event) {
    switch (event.event_id) {
        case MPV_EVENT_COMMAND_REPLY: {
            if (event.reply_userdata != m_openSerial || m_state != State::Opening) {
                break;  // an older Open, or one already given up
            }
            if (event.error < 0) {
                Resolve(false, Mpv().errorString(event.error));
                break;
            }
            m_openEntry = EntryIdOf(static_cast<const mpv_event_command*>(event.data)->result);
            // mpv may already have reported on the entry before its id reached us.
            if (m_openEntry >= 0 && m_openEntry == m_loadedEntry) {
                Resolve(true, "");
            } else if (m_openEntry >= 0 && m_openEntry == m_failedEntry) {
                Resolve(false, m_failedError);
            }
            break;
        }
        case MPV_EVENT_START_FILE:
            m_startedEntry = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
            break;
        case MPV_EVENT_FILE_LOADED:
            // This event brings no entry id, so the one from the last START_FILE is used. It is
            // kept even when m_openEntry is still -1: if entry 7 loads before the command reply,
            // the reply carrying 7 finds the match and resolves.
            m_loadedEntry = m_startedEntry;
            if (m_openEntry >= 0 && m_loadedEntry == m_openEntry) {
                Resolve(true, "");
            }
            break;
        case MPV_EVENT_END_FILE: {
            const auto* end = static_cast<const mpv_event_end_file*>(event.data);
            // Other reasons, such as a stop or a replaced clip, are not failures. The normal end
            // is noticed through eof-reached.
            if (end->reason != MPV_END_FILE_REASON_ERROR) {
                break;
            }
            // Recorded before the comparison, so that a command reply arriving later can still
            // find that its entry failed.
            m_failedEntry = end->playlist_entry_id;
            m_failedError = Mpv().errorString(end->error);
            if (m_openEntry < 0 || end->playlist_entry_id != m_openEntry) {
                break;
            }
            if (m_state == State::Opening) {
                Resolve(false, m_failedError);
            } else if (m_state == State::Opened) {
                // Broke while playing (e.g. the connection dropped).
                m_state = State::Failed;
                m_error = m_failedError;
                Log::Warning("Video " + m_url + " stopped: " + m_error);
            }
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto* property = static_cast<const mpv_event_property*>(event.data);
            HandleProperty(event.reply_userdata, property->data, property->format);
            break;
        }
        default:
            break;
    }
}

void VideoPlayer::HandleProperty(uint64_t id, const void* data, int format) {
    // A property without a value counts as 0, as does one in an unexpected format, so data is only
    // cast to the type that format names.
    const bool present = format != MPV_FORMAT_NONE && data != nullptr;
    const int flag = present && format == MPV_FORMAT_FLAG ? *static_cast<const int*>(data) : 0;
    const double number = present && format == MPV_FORMAT_DOUBLE ? *static_cast<const double*>(data) : 0.0;
    const int64_t integer = present && format == MPV_FORMAT_INT64 ? *static_cast<const int64_t*>(data) : 0;
    switch (id) {
        case kPause:
            m_paused = flag != 0;
            break;
        case kEofReached:
            // m_ended makes a repeated report emit only once. It is set before Emit because a
            // handler may call Play, which rewinds only when m_ended is set.
            if (flag != 0 && m_state == State::Opened && !m_ended && !m_looping) {
                m_ended = true;
                m_finished.Emit();
            } else if (flag == 0) {
                m_ended = false;
            }
            break;
        case kDuration:
            m_duration = number;
            break;
        case kTimePos:
            m_position = number;
            break;
        case kWidth:
            m_videoWidth = static_cast<int>(integer);
            break;
        case kHeight:
            m_videoHeight = static_cast<int>(integer);
            break;
        default:
            break;
    }
}

}  // namespace Engine
