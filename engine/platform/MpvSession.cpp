#include "engine/platform/MpvSession.hpp"

#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/platform/MpvLibrary.hpp"
#include "engine/render/Texture2D.hpp"

namespace Engine {
namespace {

constexpr size_t kStrideAlign = 64;
constexpr int kDiscardSize = 16;
constexpr int kMaxSize = 16384;  // the largest texture
constexpr auto kMaxHoldBack = std::chrono::milliseconds(100);
constexpr uint64_t kIdleObserver = ~uint64_t{0};
constexpr auto kTeardownLimit = std::chrono::seconds(2);

void SetOption(mpv_handle* mpv, const char* name, const char* value) {
    if (Mpv().setOptionString(mpv, name, value) < 0) {
        Log::Warning(std::string("libmpv ignored the option ") + name + "=" + value);
    }
}

// Destroys mpv cores off the main thread, one after another. Joined at exit, so no
// core outlives the process's static destructors.
class MpvReaper {
public:
    static MpvReaper& Instance() {
        static MpvReaper reaper;
        return reaper;
    }
    void Destroy(mpv_handle* mpv) {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(mpv);
        }
        m_wake.notify_one();
    }
    ~MpvReaper() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    MpvReaper() : m_thread([this] { Run(); }) {}
    void Run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty()) {
                return;
            }
            mpv_handle* mpv = m_queue.front();
            m_queue.pop_front();
            lock.unlock();
            Mpv().terminateDestroy(mpv);
            lock.lock();
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<mpv_handle*> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace

MpvSession::MpvSession(const Options& options) {
    // Made before any session finishes construction, so it is destroyed after them all.
    MpvReaper::Instance();
    // libmpv refuses to run under a numeric locale other than "C".
    std::setlocale(LC_NUMERIC, "C");
    m_mpv = Mpv().create();
    if (!m_mpv) {
        throw std::runtime_error("libmpv could not be created");
    }
    SetOption(m_mpv, "config", "no");  // never read a user's mpv configuration
    SetOption(m_mpv, "load-scripts", "no");
    SetOption(m_mpv, "ytdl", "no");
    SetOption(m_mpv, "osc", "no");
    // mpv's built-in Lua scripts (console, stats, auto profiles) draw on-screen text we never
    // show; each player would start a script VM that loads every system font through libass
    // and keeps part of it past the player's end.
    SetOption(m_mpv, "load-osd-console", "no");
    SetOption(m_mpv, "load-stats-overlay", "no");
    SetOption(m_mpv, "load-auto-profiles", "no");
    SetOption(m_mpv, "terminal", "no");
    SetOption(m_mpv, "input-default-bindings", "no");
    SetOption(m_mpv, "input-vo-keyboard", "no");
    SetOption(m_mpv, "idle", "yes");
    SetOption(m_mpv, "keep-open", "yes");  // hold the last picture at the end instead of unloading
    SetOption(m_mpv, "hwdec", "no");
    // Clips are small: the decoder's default of a thread per core (each with a copy of
    // the codec state) costs megabytes per clip and buys nothing.
    SetOption(m_mpv, "vd-lavc-threads", "2");
    SetOption(m_mpv, "network-timeout", "10");
    SetOption(m_mpv, "tls-verify", "yes");
    // FIXME: the clip URL is checked before mpv sees it, but an https server that
    // redirects is followed by ffmpeg's own HTTP code, which may go to plain http; this
    // ffmpeg has no option to refuse that.
    if (!options.caFile.empty()) {
        SetOption(m_mpv, "tls-ca-file", options.caFile.c_str());
    }
    SetOption(m_mpv, "vo", options.pixels ? "libmpv" : "null");
    if (!options.pixels || !options.audio) {
        SetOption(m_mpv, "ao", "null");
    }
    if (Mpv().initialize(m_mpv) < 0) {
        Mpv().terminateDestroy(m_mpv);
        throw std::runtime_error("libmpv could not be initialised");
    }
    Mpv().requestLogMessages(m_mpv, "error");
    if (options.pixels) {
        char api[] = MPV_RENDER_API_TYPE_SW;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, api}, {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (Mpv().renderContextCreate(&m_render, m_mpv, params) < 0) {
            Mpv().terminateDestroy(m_mpv);
            throw std::runtime_error("libmpv software rendering is unavailable");
        }
        Mpv().renderContextSetUpdateCallback(
            m_render, [](void* flag) { static_cast<std::atomic<bool>*>(flag)->store(true); }, &m_updated);
    }
}

MpvSession::~MpvSession() {
    Teardown();
}

void MpvSession::Command(std::vector<std::string> args, uint64_t replyId) {
    std::vector<const char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    argv.push_back(nullptr);
    if (const int rc = Mpv().commandAsync(m_mpv, replyId, argv.data()); rc < 0) {
        Log::Warning("libmpv refused " + args.front() + ": " + Mpv().errorString(rc));
    }
}

void MpvSession::SetFlag(const char* name, bool value) {
    int flag = value ? 1 : 0;
    Mpv().setPropertyAsync(m_mpv, 0, name, MPV_FORMAT_FLAG, &flag);
}

void MpvSession::SetDouble(const char* name, double value) {
    Mpv().setPropertyAsync(m_mpv, 0, name, MPV_FORMAT_DOUBLE, &value);
}

void MpvSession::SetString(const char* name, const std::string& value) {
    const char* text = value.c_str();
    Mpv().setPropertyAsync(m_mpv, 0, name, MPV_FORMAT_STRING, &text);
}

void MpvSession::ObserveFlag(const char* name, uint64_t id) {
    Mpv().observeProperty(m_mpv, id, name, MPV_FORMAT_FLAG);
}

void MpvSession::ObserveDouble(const char* name, uint64_t id) {
    Mpv().observeProperty(m_mpv, id, name, MPV_FORMAT_DOUBLE);
}

void MpvSession::ObserveInt(const char* name, uint64_t id) {
    Mpv().observeProperty(m_mpv, id, name, MPV_FORMAT_INT64);
}

mpv_event* MpvSession::PollEvent() {
    mpv_event* event = Mpv().waitEvent(m_mpv, 0);
    if (event->event_id == MPV_EVENT_LOG_MESSAGE) {
        const auto* msg = static_cast<const mpv_event_log_message*>(event->data);
        std::string text = std::string("libmpv ") + msg->prefix + ": " + msg->text;
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        Log::Warning(text);
    }
    return event->event_id == MPV_EVENT_NONE ? nullptr : event;
}

bool MpvSession::RenderPending(int width, int height) {
    m_updated.store(false);
    if ((Mpv().renderContextUpdate(m_render) & MPV_RENDER_UPDATE_FRAME) == 0) {
        return false;
    }
    int size[2] = {width, height};
    m_stride = (static_cast<size_t>(width) * 4 + kStrideAlign - 1) / kStrideAlign * kStrideAlign;
    m_scratch.resize(m_stride * static_cast<size_t>(height));
    char format[] = "rgb0";
    mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                 {MPV_RENDER_PARAM_SW_FORMAT, format},
                                 {MPV_RENDER_PARAM_SW_STRIDE, &m_stride},
                                 {MPV_RENDER_PARAM_SW_POINTER, m_scratch.data()},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    return Mpv().renderContextRender(m_render, params) >= 0;
}

bool MpvSession::RenderIfDue(std::shared_ptr<Texture2D>& target, int width, int height) {
    if (!m_render || !m_updated.load()) {
        return false;
    }
    const bool sized = width > 0 && height > 0 && width <= kMaxSize && height <= kMaxSize;
    if (!sized) {
        const auto now = std::chrono::steady_clock::now();
        if (m_heldSince == std::chrono::steady_clock::time_point{}) {
            m_heldSince = now;
        }
        if (now - m_heldSince < kMaxHoldBack) {
            return false;
        }
        m_heldSince = {};
        RenderPending(kDiscardSize, kDiscardSize);
        return false;
    }
    m_heldSince = {};
    if (!RenderPending(width, height)) {
        return false;
    }
    if (!target) {
        target = std::make_shared<Texture2D>(width, height);
        target->name = "video";
    } else if (target->width() != width || target->height() != height) {
        target->Reinitialize(width, height);
    }
    Pixel* out = target->MutableData();
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = m_scratch.data() + m_stride * static_cast<size_t>(y);
        Pixel* row = out + static_cast<size_t>(width) * static_cast<size_t>(y);
        for (int x = 0; x < width; ++x, src += 4) {
            row[x] = Pixel{src[0], src[1], src[2], 255};  // "rgb0" leaves the fourth byte undefined
        }
    }
    target->MarkChanged();
    return true;
}

void MpvSession::Teardown() {
    if (m_render) {
        // Observed, not read: a blocking read could wait on a core that waits for a picture.
        Mpv().observeProperty(m_mpv, kIdleObserver, "idle-active", MPV_FORMAT_FLAG);
        const char* stop[] = {"stop", nullptr};
        Mpv().commandAsync(m_mpv, 0, stop);
        bool idle = false;
        const auto deadline = std::chrono::steady_clock::now() + kTeardownLimit;
        while (!idle && std::chrono::steady_clock::now() < deadline) {
            while (mpv_event* event = PollEvent()) {
                if (event->event_id == MPV_EVENT_PROPERTY_CHANGE && event->reply_userdata == kIdleObserver) {
                    const auto* p = static_cast<const mpv_event_property*>(event->data);
                    idle = p->format == MPV_FORMAT_FLAG && *static_cast<const int*>(p->data) != 0;
                }
            }
            if (m_updated.load()) {
                RenderPending(kDiscardSize, kDiscardSize);
            }
            if (!idle) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        Mpv().renderContextFree(m_render);
        m_render = nullptr;
    }
    MpvReaper::Instance().Destroy(m_mpv);
    m_mpv = nullptr;
}

}  // namespace Engine
