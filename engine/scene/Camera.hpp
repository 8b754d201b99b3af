#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Engine {

// An orthographic camera looking down -z at the xy plane. It maps world space to
// screen pixels: the camera's world position is the screen centre and
// `orthographicSize` world units are half the screen height. Screen points have their
// origin at the bottom-left corner, x to the right and y up (the window layer flips
// its top-down mouse coordinates). The camera's rotation and scale are not used.
class Camera final : public Behaviour {
public:
    Camera();

    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    float depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    Color backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color c) { m_backgroundColor = c; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // World units per screen pixel.
    float unitsPerPixel() const;

    // z of the result is the distance along -z from the camera to the point.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the input is that distance; the result lies that far in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // The first enabled camera tagged "MainCamera" on an active object, else nullptr.
    static Camera* main();
    // Every enabled camera on an active object, in enabling order.
    static const std::vector<Camera*>& allCameras();

    // The size of the screen in pixels the cameras map to. The platform layer sets it
    // from the window (720 x 1280 until then); the scene graph does not ask the
    // platform itself.
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterSceneComponents(ComponentRegistry& registry);
    float m_orthographicSize = 640.0f;
    float m_depth = 0.0f;
    Color m_backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
};

void RegisterSceneComponents(ComponentRegistry& registry);

}  // namespace Engine
