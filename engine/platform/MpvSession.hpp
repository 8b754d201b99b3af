#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct mpv_handle;
struct mpv_render_context;
struct mpv_event;

namespace Engine {

class Texture2D;

// One libmpv instance. With pixels it renders through the software render API
// (vo=libmpv) into a texture; headless it keeps demuxing and decoding but draws
// and plays nothing (vo=null, ao=null). Every call returns at once: commands and
// property writes are asynchronous, events are read without waiting. Main thread only.
class MpvSession {
public:
    struct Options {
        bool pixels = true;
        bool audio = true;
        std::string caFile;  // CA bundle for https clips; empty = the system's
    };

    // Throws std::runtime_error when libmpv cannot be created.
    explicit MpvSession(const Options& options);
    ~MpvSession();
    MpvSession(const MpvSession&) = delete;
    MpvSession& operator=(const MpvSession&) = delete;

    void Command(std::vector<std::string> args, uint64_t replyId = 0);
    void SetFlag(const char* name, bool value);
    void SetDouble(const char* name, double value);
    void SetString(const char* name, const std::string& value);
    void ObserveFlag(const char* name, uint64_t id);
    void ObserveDouble(const char* name, uint64_t id);
    void ObserveInt(const char* name, uint64_t id);

    // The next pending event, or nullptr when there is none.
    mpv_event* PollEvent();

    // Draws mpv's new picture, if it has one, into `target` (created or resized to
    // width x height); true if it drew. Must be called every frame: mpv's video output
    // waits for its pictures to be taken. A picture that comes before its size is
    // held back briefly (the size is on its way), then discarded.
    bool RenderIfDue(std::shared_ptr<Texture2D>& target, int width, int height);

private:
    // Stops playback, keeps taking pictures until the core is idle (so freeing the
    // render context does not wait on them), frees the render context, and leaves the
    // core's shutdown (tens of ms) to a background thread.
    void Teardown();

    mpv_handle* m_mpv = nullptr;
    mpv_render_context* m_render = nullptr;
    std::atomic<bool> m_updated{false};  // set by mpv threads when a picture is ready
    // Renders the pending picture into the scratch buffer at the given size.
    bool RenderPending(int width, int height);

    std::vector<uint8_t> m_scratch;
    size_t m_stride = 0;
    std::chrono::steady_clock::time_point m_heldSince{};  // a picture waits for its size
};

}  // namespace Engine
