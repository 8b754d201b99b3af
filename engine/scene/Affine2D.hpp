#pragma once

#include "engine/core/Math.hpp"

namespace Engine {

// A 2D affine transform with a z offset carried along: rotation and scale act in the
// xy plane (the UI and the 2D world need nothing else), z is added as a depth.
//   | a c tx |
//   | b d ty |   applied to (x, y, 1); z' = z + tz
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f, tz = 0.0f;

    static Affine2D Identity() { return {}; }
    // Translation * rotation (degrees, counter-clockwise) * scale.
    static Affine2D FromTRS(Vector3 position, float rotationDegrees, Vector2 scale);

    Vector3 TransformPoint(Vector3 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz};
    }
    Vector3 TransformVector(Vector3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, v.z}; }
    float Determinant() const { return a * d - b * c; }
    bool IsInvertible() const;
    // The inverse; the identity when the matrix cannot be inverted (zero scale).
    Affine2D Inverse() const;

    // (this * rhs): applies rhs first, then this.
    Affine2D operator*(const Affine2D& rhs) const;
};

}  // namespace Engine
