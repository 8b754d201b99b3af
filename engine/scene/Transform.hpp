#pragma once

#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/scene/Affine2D.hpp"
#include "engine/scene/Component.hpp"

namespace Engine {

// Position, rotation and scale of a scene object relative to its parent. Rotation is
// about the z axis (degrees, counter-clockwise; x and y of the Euler angles are kept
// but do not act); z of positions is carried as a depth. World values are computed
// lazily and cached until something above or at this transform changes.
class Transform : public Component {
public:
    Transform();

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position);
    Vector3 localEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(Vector3 euler);
    float localRotationZ() const { return m_localEuler.z; }
    void SetLocalRotationZ(float degrees);
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    // World rotation about z: the sum of the local rotations up the chain.
    float rotationZ() const;
    void SetRotationZ(float degrees);
    Vector3 eulerAngles() const;
    // The product of the local scales up the chain (exact without rotated,
    // non-uniformly scaled parents, an estimate otherwise).
    Vector3 lossyScale() const;

    const Affine2D& localToWorldMatrix() const;
    Affine2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 localPoint) const {
        return localToWorldMatrix().TransformPoint(localPoint);
    }
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformVector(Vector3 localVector) const {
        return localToWorldMatrix().TransformVector(localVector);
    }
    Vector3 InverseTransformVector(Vector3 worldVector) const;

    // Set whenever the transform (or one above it) changes; code that caches world
    // values clears it after reading.
    bool hasChanged() const { return m_hasChanged; }
    void SetHasChanged(bool changed) { m_hasChanged = changed; }

    // Tree access in transform terms, forwarding to the scene object.
    Transform* parent() const;
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const;
    Transform* GetChild(size_t index) const;
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

    // Copies the local placement of another transform (Instantiate, asset readers).
    virtual void CopyFrom(const Transform& other);

protected:
    // Hooks for RectTransform, which derives its local position from anchors.
    virtual void OnLocalPositionWritten() {}
    virtual void OnParentChanged() {}
    void MarkWorldDirty();
    void StoreLocalPosition(Vector3 position);

private:
    friend class SceneObject;
    void EnsureWorld() const;

    Vector3 m_localPosition{0.0f, 0.0f, 0.0f};
    Vector3 m_localEuler{0.0f, 0.0f, 0.0f};
    Vector3 m_localScale{1.0f, 1.0f, 1.0f};
    mutable Affine2D m_world;
    mutable bool m_worldDirty = true;
    bool m_hasChanged = true;
};

}  // namespace Engine
