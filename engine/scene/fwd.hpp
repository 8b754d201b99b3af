#pragma once

// Forward declarations of the scene graph, for headers that only pass pointers around.
namespace Engine {

class Object;
class SceneObject;
class Component;
class Behaviour;
class Transform;
class RectTransform;
class Camera;
class Scene;
class SceneManager;
class AsyncOperation;
class ComponentRegistry;
class ComponentType;
class FieldBinder;
class FieldReader;
class FieldWriter;
class FieldCopier;
struct Rect;
struct Affine2D;
template <class T>
class Ref;

enum class TransformKind : unsigned char { Plain, Rect };
enum class LoadSceneMode : unsigned char { Single, Additive };

}  // namespace Engine
