#pragma once

#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/Tavi/Sdk/ILogOutput.hpp"

namespace Tavi::Sdk {

// Captures the engine's log messages from every thread and passes errors and
// exceptions to its outputs: the log file (FileLogOutput) and the event trackers
// (NativeCrossLogOutput). Outputs close when the app quits or the component goes.
class TaviLog final : public Engine::Behaviour {
public:
    using LogLevel = TaviLogLevel;

    // Messages below this level pass by (MAX until the component starts, then ERROR).
    LogLevel fileLogLevel() const;
    static LogLevel LevelOf(Engine::LogType type);

    // Replaces the outputs (tests); main thread.
    void SetOutputs(std::vector<std::shared_ptr<ILogOutput>> outputs);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Shared with the log handlers, which may still run on another thread while the
    // component goes.
    struct Capture;
    void CloseOutputs();

    std::shared_ptr<Capture> m_capture;
    std::vector<Engine::ScopedConnection> m_connections;
};

}  // namespace Tavi::Sdk
