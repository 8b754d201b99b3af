#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/task/fwd.hpp"

struct mpv_event;

namespace Engine {

class MpvSession;
class Texture2D;

// Plays one clip at a time from an absolute path, a file:// URL, an https:// URL or
// an http:// URL on a loopback host (other URLs fail to open, like web requests).
// Open() answers later, in a frame, through OnOpened(true/false): true once the clip
// is loaded, false when it cannot be (missing file, HTTP error, refused connection,
// bad data) or when the attempt is closed or replaced first. With pixels, the newest
// picture is drawn into texture() (RGBA8, for the renderer); headless players decode
// the same clip but draw and play nothing. At the end a clip holds its last picture
// and stops playing. Not movable: the frame loop drives it through a hook, so it must
// not be destroyed from inside its own handlers. Main thread only.
class VideoPlayer {
public:
    enum class State : uint8_t { Closed, Opening, Opened, Failed };

    struct Options {
        bool headless = false;  // decode only: no pixels, no sound
        bool audio = true;      // sound of pixel players
    };

    // Players made without options are headless when this is set (headless app runs).
    static void SetHeadlessDefault(bool headless);
    static bool HeadlessDefault();

    VideoPlayer();
    explicit VideoPlayer(const Options& options);
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Replaces whatever is open; an earlier attempt still opening reports false.
    void Open(const std::string& pathOrUrl, bool autoPlay);
    // The same as Open, answered by the task: true when this attempt opened. A player
    // destroyed first answers false.
    Task<bool> OpenAsync(const std::string& pathOrUrl, bool autoPlay);
    Connection OnOpened(std::function<void(bool opened)> handler);
    // Clips opened from now on come from outside (a server's reply): only http(s) to one
    // of WebRequest::AllowedRemoteHosts(), never a path or file://, as for web requests
    // from such a source. Any other URL fails to open (false, error() says why).
    void SetFromRemoteSource(bool remote) { m_remoteSourced = remote; }
    bool isFromRemoteSource() const { return m_remoteSourced; }
    // The clip reached its end (not raised for looping clips).
    Connection OnFinished(std::function<void()> handler);

    // Starts or resumes; a clip that has ended starts again from the beginning.
    void Play();
    void Pause();
    void Close();
    void SetLooping(bool looping);
    void SetVolume(float volume);  // 0..1
    // The size pictures are drawn at (pixel players); 0 x 0, the default, is the clip's
    // own size. A display that shows the picture at a fixed size on screen asks for that
    // size, so the picture is scaled once per picture here rather than in every frame.
    void SetPictureSize(int width, int height);

    State state() const { return m_state; }
    bool isOpened() const { return m_state == State::Opened; }
    bool isPlaying() const { return m_state == State::Opened && !m_paused && !m_ended; }
    bool isHeadless() const { return m_headless; }
    const std::string& url() const { return m_url; }
    const std::string& error() const { return m_error; }
    double duration() const { return m_duration; }
    double position() const { return m_position; }
    // The newest picture of a pixel player; null until the first one of a clip.
    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    // Counts the pictures drawn since the player was made.
    uint64_t frameCount() const { return m_frameCount; }
    // The clip's own picture size; 0 until known.
    int videoWidth() const { return m_videoWidth; }
    int videoHeight() const { return m_videoHeight; }

private:
    void Pump();
    void Handle(const mpv_event& event);
    void HandleProperty(uint64_t id, const void* data, int format);
    void Resolve(bool opened, const std::string& error);
    // Reports the outcome of one attempt to the handlers and to its task.
    void Answer(uint64_t serial, bool opened);
    // Ends the attempt still opening (if any) as not opened; reported in the next frame.
    void AbandonOpening(State next, const std::string& error);

    std::unique_ptr<MpvSession> m_session;
    FrameLoop::HookId m_hook = 0;
    bool m_headless = false;
    bool m_remoteSourced = false;

    State m_state = State::Closed;
    std::string m_url;
    std::string m_error;
    uint64_t m_openSerial = 0;   // the latest Open(), mpv's reply id
    int64_t m_openEntry = -1;    // mpv's playlist entry of the latest Open, once known
    int64_t m_loadedEntry = -1;  // the last entry mpv reported loaded
    int64_t m_failedEntry = -1;  // the last entry mpv reported failed, with its error
    std::string m_failedError;
    int64_t m_startedEntry = -1;
    std::vector<uint64_t> m_deferredFailures;  // attempts owed a "not opened" answer
    std::vector<std::pair<uint64_t, std::function<void(bool)>>> m_waiters;

    bool m_paused = true;
    bool m_ended = false;
    bool m_looping = false;
    double m_duration = 0;
    double m_position = 0;
    int m_videoWidth = 0;
    int m_videoHeight = 0;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    std::shared_ptr<Texture2D> m_texture;
    std::shared_ptr<Texture2D> m_discarded;  // pictures drawn after Close
    uint64_t m_frameCount = 0;

    Event<bool> m_opened;
    Event<> m_finished;
};

}  // namespace Engine
