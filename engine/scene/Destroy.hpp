#pragma once

#include "engine/scene/fwd.hpp"

namespace Engine {

// Destroys an object (with its subtree) or a component at the end of the current
// frame. From the call on it gets no Update or LateUpdate; OnDisable and OnDestroy
// run at the end of the frame, then it is freed and every Ref to it reads empty.
// Destroying a transform alone is refused (it goes with its object).
void Destroy(SceneObject* object);
void Destroy(Component* component);

// The same, at once. For tests and tools; inside a running teardown (an OnDestroy
// destroying more) it is queued behind the current one instead.
void DestroyImmediate(SceneObject* object);
void DestroyImmediate(Component* component);

// Keeps the object's root alive across single-mode scene loads by moving it to the
// keep-alive scene.
void DontDestroyOnLoad(SceneObject* object);

}  // namespace Engine
