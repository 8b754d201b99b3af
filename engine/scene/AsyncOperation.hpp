#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/task/Task.hpp"
#include "engine/task/TaskCompletionSource.hpp"

namespace Engine {

// The progress of a scene load or unload. A load reads its file in a later frame,
// then holds at progress 0.9 while allowSceneActivation is false; once allowed it
// activates (Awake/OnEnable of the new objects, sceneLoaded) and is done. Completion
// is never synchronous with the request. Main thread only.
class AsyncOperation {
public:
    AsyncOperation();
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation() const { return m_allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowSceneActivation = allow; }
    int priority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }

    // Empty on success; else why the operation failed (it is then done).
    const std::string& error() const { return m_error; }
    bool succeeded() const { return m_done && m_error.empty(); }
    // The scene that was loaded or unloaded.
    Scene scene() const { return m_scene; }

    // Raised once, when the operation is done (also when it failed).
    Event<AsyncOperation&>& completed() { return m_completed; }
    // Calls `handler` when done, or at once if it already is.
    void OnCompleted(std::function<void(AsyncOperation&)> handler);
    // Ends when the operation is done; fails with std::runtime_error(error()) when the
    // operation failed.
    Task<> Completion() const;

    // For the scene manager.
    void SetProgress(float progress) { m_progress = progress; }
    void Finish(Scene scene, std::string error);

private:
    float m_progress = 0.0f;
    bool m_done = false;
    bool m_allowSceneActivation = true;
    int m_priority = 0;
    std::string m_error;
    Scene m_scene;
    Event<AsyncOperation&> m_completed;
    TaskCompletionSource<void> m_completion;
};

}  // namespace Engine
