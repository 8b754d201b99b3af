#include "engine/scene/Transform.hpp"

#include "engine/scene/SceneObject.hpp"

namespace Engine {

Transform::Transform() {
    SetReceivesFrameCallbacks(false);
}

void Transform::SetLocalPosition(Vector3 position) {
    StoreLocalPosition(position);
    OnLocalPositionWritten();
}

void Transform::StoreLocalPosition(Vector3 position) {
    m_localPosition = position;
    MarkWorldDirty();
}

void Transform::SetLocalEulerAngles(Vector3 euler) {
    m_localEuler = euler;
    MarkWorldDirty();
}

void Transform::SetLocalRotationZ(float degrees) {
    m_localEuler.z = degrees;
    MarkWorldDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    m_localScale = scale;
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    m_hasChanged = true;
    if (m_worldDirty) {
        return;  // a dirty transform's whole subtree is dirty already
    }
    m_worldDirty = true;
    if (SceneObject* object = sceneObject()) {
        for (auto& child : object->m_children) {
            child->m_transform->MarkWorldDirty();
        }
    }
}

void Transform::EnsureWorld() const {
    if (!m_worldDirty) {
        return;
    }
    const Affine2D local =
        Affine2D::FromTRS(m_localPosition, m_localEuler.z, {m_localScale.x, m_localScale.y});
    const Transform* p = parent();
    m_world = p ? p->localToWorldMatrix() * local : local;
    m_worldDirty = false;
}

const Affine2D& Transform::localToWorldMatrix() const {
    EnsureWorld();
    return m_world;
}

Vector3 Transform::position() const {
    const Affine2D& m = localToWorldMatrix();
    return {m.tx, m.ty, m.tz};
}

void Transform::SetPosition(Vector3 worldPosition) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

float Transform::rotationZ() const {
    float sum = 0.0f;
    for (const Transform* t = this; t; t = t->parent()) {
        sum += t->m_localEuler.z;
    }
    return sum;
}

void Transform::SetRotationZ(float degrees) {
    const Transform* p = parent();
    SetLocalRotationZ(p ? degrees - p->rotationZ() : degrees);
}

Vector3 Transform::eulerAngles() const {
    Vector3 sum{0.0f, 0.0f, 0.0f};
    for (const Transform* t = this; t; t = t->parent()) {
        sum.x += t->m_localEuler.x;
        sum.y += t->m_localEuler.y;
        sum.z += t->m_localEuler.z;
    }
    return sum;
}

Vector3 Transform::lossyScale() const {
    Vector3 s{1.0f, 1.0f, 1.0f};
    for (const Transform* t = this; t; t = t->parent()) {
        s.x *= t->m_localScale.x;
        s.y *= t->m_localScale.y;
        s.z *= t->m_localScale.z;
    }
    return s;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    return localToWorldMatrix().Inverse().TransformPoint(worldPoint);
}

Vector3 Transform::InverseTransformVector(Vector3 worldVector) const {
    return localToWorldMatrix().Inverse().TransformVector(worldVector);
}

Transform* Transform::parent() const {
    const SceneObject* p = sceneObject() ? sceneObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    return sceneObject()->SetParent(newParent ? newParent->sceneObject() : nullptr, worldPositionStays);
}

size_t Transform::childCount() const {
    return sceneObject()->childCount();
}

Transform* Transform::GetChild(size_t index) const {
    SceneObject* child = sceneObject()->GetChild(index);
    return child ? child->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = sceneObject()->Find(path);
    return found ? found->transform() : nullptr;
}

Transform* Transform::root() const {
    return sceneObject()->root()->transform();
}

int Transform::GetSiblingIndex() const {
    return sceneObject()->GetSiblingIndex();
}

void Transform::SetSiblingIndex(int index) {
    sceneObject()->SetSiblingIndex(index);
}

void Transform::SetAsFirstSibling() {
    sceneObject()->SetAsFirstSibling();
}

void Transform::SetAsLastSibling() {
    sceneObject()->SetAsLastSibling();
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    return ancestor && sceneObject()->IsChildOf(ancestor->sceneObject());
}

void Transform::CopyFrom(const Transform& other) {
    m_localEuler = other.m_localEuler;
    m_localScale = other.m_localScale;
    SetLocalPosition(other.m_localPosition);
    MarkWorldDirty();
}

}  // namespace Engine
