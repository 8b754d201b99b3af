#pragma once

// Forward declarations of the platform services, for headers that only pass them around.
namespace Engine {

class PlayerPrefs;
class PlayerPrefsStore;
class PlayerPrefsError;
class Application;
class Screen;
enum class RuntimePlatform : int;

class JavaValue;
class JavaObject;
class JavaInstance;
class JavaProxy;
class JavaClass;
class JavaHostClass;
class Java;
class JavaMethodTable;
class JavaException;

}  // namespace Engine
