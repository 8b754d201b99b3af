#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/TourAlbum.hpp"
#include "engine/core/Math.hpp"
#include "engine/task/Cancellation.hpp"
#include "engine/task/Task.hpp"

namespace Engine {
class Renderer;
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace MovieQuiz {

class AdOverlayView;
class ScriptedPlayer;

// What the tour may do to the local server it plays against.
struct TourServer {
    std::function<void()> stop;
    std::function<void()> start;             // again, on the same port
    std::function<void(int64_t)> moveClock;  // seconds onwards
};

struct TourOptions {
    std::filesystem::path dir;  // the pictures and index.html
    std::string screen;         // "720x1280", for the sheet's title
    std::shared_ptr<AdOverlayView> overlay;
    TourServer server;
};

// A page the tour could not reach: the run ends with its name.
class TourFailure : public std::runtime_error {
public:
    TourFailure(const std::string& page, const std::string& why)
        : std::runtime_error("cannot reach " + page + ": " + why) {}
};

// Walks a fresh install of the game through every page it has, as a player's taps and
// drags would, and saves one picture of each page (TourScript.cpp holds the route). The
// tour runs as a coroutine of the game's frame loop; the run loop calls the three frame
// hooks. Between its own steps it lets a scripted player play questions, and pictures
// the pages that come up while it does (the guides, result popups, badges) the first
// time each shows. Main thread.
class Tour {
public:
    // Real seconds a page may take to come up before the tour gives up on it.
    static constexpr double kPageSeconds = 25.0;
    // Real seconds the scripted player may go without finishing a question.
    static constexpr double kQuestionSeconds = 60.0;

    Tour(TourOptions options, std::ostream& console);
    ~Tour();
    Tour(const Tour&) = delete;
    Tour& operator=(const Tour&) = delete;

    void BeforeFrame();
    // True when the frame about to run is to be drawn: it becomes the picture that is
    // due (AfterFrame saves it). Called once a frame, before the frame runs.
    bool PicturesThisFrame() {
        m_picturesThisFrame = m_pending.has_value();
        return m_picturesThisFrame;
    }
    void AfterFrame(const Engine::Renderer& renderer);

    bool Finished() const { return m_finished; }
    bool Succeeded() const { return m_finished && m_failure.empty(); }
    const std::string& Failure() const { return m_failure; }

    // --- for the route ---
    // Saves the next drawn frame as the picture of `page`.
    Engine::Task<> Picture(std::string page);
    // Waits until `ready` holds (checked every frame), at most kPageSeconds of real time.
    Engine::Task<> Until(std::string page, std::function<bool()> ready, double seconds = kPageSeconds);
    // Waits `seconds` of game time (animations settle).
    Engine::Task<> Settle(double seconds);
    // Taps the middle of the object at `path` (from a root object) once it is shown at
    // full size and nothing lies over it, as a player would.
    Engine::Task<> Tap(std::string page, std::string path);
    Engine::Task<> Tap(std::string page, const Engine::SceneObject* object);
    // Drags across `rect` from one point to another, given as fractions of its width and
    // height from its bottom-left corner, over `seconds` of real frames.
    Engine::Task<> Drag(const Engine::RectTransform* rect, Engine::Vector2 from, Engine::Vector2 to,
                        int frames = 12);
    // Lets the scripted player play `questions` questions, answering right when `right`
    // says so for the shown question number. The watched pages are pictured on the way.
    Engine::Task<> Play(int32_t questions, std::function<bool(int32_t)> right);
    // A page pictured once, the first time `shown` gives it for a moment while the player
    // plays. Its picture is named by the page's object path, with the part of `key` after
    // a '#' (its state) when there is one.
    // `settle`: game seconds it shows before its picture (it has grown in, typed its text).
    void Watch(std::string key, std::function<const Engine::SceneObject*()> shown, double settle = 0.6);
    // The player also waits while `busy` holds (the screen is not ready to be looked at).
    void HoldPlayerWhile(std::function<bool()> busy) { m_playerBusy = std::move(busy); }
    bool Pictured(const std::string& key) const;
    // Fails the tour when a watched page never came up.
    void RequirePictured(const std::string& key, const std::string& why) const;

    TourServer& Server() { return m_options.server; }
    std::ostream& Console() { return m_console; }

private:
    struct Watched {
        std::string key;
        std::function<const Engine::SceneObject*()> shown;
        double settle = 0;
        std::optional<double> since;  // game time it has been showing from
        bool pictured = false;
    };
    Engine::Task<> Run();
    void StepPlayer();
    void Save(const Engine::Renderer& renderer);

    TourOptions m_options;
    std::ostream& m_console;
    TourAlbum m_album;
    std::optional<Engine::Task<>> m_route;
    Engine::CancellationTokenSource m_stop;  // cancelled when the tour goes
    bool m_started = false;
    bool m_finished = false;
    std::string m_failure;

    std::optional<std::string> m_pending;  // the page whose picture is due
    bool m_picturesThisFrame = false;
    std::string m_saveError;

    std::unique_ptr<ScriptedPlayer> m_player;
    std::ostringstream m_playerLog;
    std::vector<Watched> m_watched;
    std::function<bool()> m_playerBusy;
    std::optional<size_t> m_holding;  // the watched page being pictured (the player waits)
};

// The object and its parents up to their canvas at full size (popups grow their content
// in; the canvas's own scale maps the layout to the screen).
bool AtFullSize(const Engine::SceneObject* object);

// The route through the game (TourScript.cpp).
Engine::Task<> WalkEveryPage(Tour& tour);

}  // namespace MovieQuiz
