/*
 * Maps between world units and screen pixels and keeps the list of enabled cameras. The list and
 * the screen size are shared by all cameras; OnEnable and OnDisable maintain the list, and
 * SetScreenSize changes the mapping of every camera at once. Both conversions go through
 * unitsPerPixel.
 */
#include "engine/scene/Camera.hpp"

#include <algorithm>

#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"

namespace Engine {

namespace {
struct CameraState {
    std::vector<Camera*> enabled;
    int screenWidth = 720;
    int screenHeight = 1280;
};
CameraState& State() {
    static CameraState* state = new CameraState();  // outlives every camera
    return *state;
}
}  // namespace

Camera::Camera() {
    // Cameras override no per-frame hook, so they stay out of the per-frame lists.
    SetReceivesFrameCallbacks(false);
}

void Camera::OnEnable() {
    State().enabled.push_back(this);
}

void Camera::OnDisable() {
    std::erase(State().enabled, this);
}

int Camera::pixelWidth() const {
    return State().screenWidth;
}

int Camera::pixelHeight() const {
    return State().screenHeight;
}

float Camera::aspect() const {
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()) : 1.0f;
}

float Camera::unitsPerPixel() const {
    return pixelHeight() > 0 ? 2.0f * m_orthographicSize / static_cast<float>(pixelHeight()) : 1.0f;
}

// With the default 720x1280 screen and size 640, one pixel is one unit: a camera at (0, 0, 10)
// maps (100, 50, 0) to (460, 690, 10).
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = transform()->position();
    const float perPixel = unitsPerPixel();
    // A size of zero or less would give no usable scale, so x and y collapse to the screen centre.
    const float scale = perPixel > 0.0f ? 1.0f / perPixel : 0.0f;
    return {(world.x - eye.x) * scale + static_cast<float>(pixelWidth()) * 0.5f,
            (world.y - eye.y) * scale + static_cast<float>(pixelHeight()) * 0.5f, eye.z - world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = transform()->position();
    const float perPixel = unitsPerPixel();
    return {eye.x + (screen.x - static_cast<float>(pixelWidth()) * 0.5f) * perPixel,
            eye.y + (screen.y - static_cast<float>(pixelHeight()) * 0.5f) * perPixel, eye.z - screen.z};
}

Camera* Camera::main() {
    // With several matches, the camera enabled earliest wins.
    for (Camera* c : State().enabled) {
        if (c->CompareTag("MainCamera")) {
            return c;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return State().enabled;
}

void Camera::SetScreenSize(int width, int height) {
    // Negative sizes become 0, a height for which aspect and unitsPerPixel answer 1 instead of
    // dividing.
    State().screenWidth = std::max(0, width);
    State().screenHeight = std::max(0, height);
}

int Camera::screenWidth() {
    return State().screenWidth;
}

int Camera::screenHeight() {
    return State().screenHeight;
}

}  // namespace Engine
