#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/Shader.hpp"

namespace Engine {

// Shaders by name. The engine registers its built-in shaders ("UI/Default", and
// "Hidden/BlitCopy" for plain copies); the game registers its own (mask hole, scratch,
// shine, clip) at start. Registering a name again replaces the shader. Main thread only.
class ShaderRegistry {
public:
    static constexpr const char* kDefaultUI = "UI/Default";
    static constexpr const char* kBlitCopy = "Hidden/BlitCopy";

    static void Register(const std::string& name, FragmentFunction fragment,
                         BlendMode blend = BlendMode::Alpha);
    static void Register(Shader shader);
    static bool Has(const std::string& name);
    // The shader of that name, else nullptr; valid until that name is registered again.
    static const Shader* Find(const std::string& name);
    // The shader of that name, kept alive for the caller even if it is replaced meanwhile.
    static std::shared_ptr<const Shader> Acquire(const std::string& name);
    // The shader of that name; throws std::out_of_range naming it when missing.
    static const Shader& Get(const std::string& name);
    static void Unregister(const std::string& name);
};

}  // namespace Engine
