/*
 * Builds, inverts and combines 2D affine transforms, with z carried along as a plain sum that
 * rotation and scale leave alone.
 */
#include "engine/scene/Affine2D.hpp"

#include <cmath>
#include <numbers>

namespace Engine {

Affine2D Affine2D::FromTRS(Vector3 position, float rotationDegrees, Vector2 scale) {
    Affine2D m;
    float cs = 1.0f;
    float sn = 0.0f;
    if (rotationDegrees != 0.0f) {
        const double radians = static_cast<double>(rotationDegrees) * std::numbers::pi / 180.0;
        cs = static_cast<float>(std::cos(radians));
        sn = static_cast<float>(std::sin(radians));
    }
    // The columns are the rotated, scaled axes: 90 degrees with scale (2, 3) sends (1, 0) to about
    // (0, 2) and (0, 1) to about (-3, 0).
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    m.tz = position.z;
    return m;
}

bool Affine2D::IsInvertible() const {
    const float det = Determinant();
    // The limit applies to the area factor, not to one axis: a uniform scale of 1e-5 gives 1e-10
    // and passes, 1e-7 gives 1e-14 and does not.
    return std::isfinite(det) && std::fabs(det) > 1e-12f;
}

Affine2D Affine2D::Inverse() const {
    if (!IsInvertible()) {
        return Identity();
    }
    const float inv = 1.0f / Determinant();
    Affine2D r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The translation is negated and passed through the inverted axes, so r.a to r.d must be set
    // first.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

Affine2D Affine2D::operator*(const Affine2D& r) const {
    Affine2D m;
    m.a = a * r.a + c * r.b;
    m.b = b * r.a + d * r.b;
    m.c = a * r.c + c * r.d;
    m.d = b * r.c + d * r.d;
    m.tx = a * r.tx + c * r.ty + tx;
    m.ty = b * r.tx + d * r.ty + ty;
    m.tz = tz + r.tz;
    return m;
}

}  // namespace Engine
