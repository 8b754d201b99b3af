/*
 * Keeps one process-wide map from shader name to an immutable, shared Shader. The map is built on
 * first use and filled with the built-in shaders, so each call here already sees them and a later
 * Register can replace one. Find and Get hand out shaders owned by the map, while Acquire shares
 * ownership and so outlives a replacement or Unregister.
 */
#include "engine/render/ShaderRegistry.hpp"

#include <stdexcept>

#include "engine/render/BuiltinShaders.hpp"

namespace Engine {

namespace {

std::map<std::string, std::shared_ptr<const Shader>, std::less<>>& Shaders() {
    // The map is not deleted, so it can still be used while other statics are destroyed at exit.
    static auto* shaders = [] {
        auto* map = new std::map<std::string, std::shared_ptr<const Shader>, std::less<>>();
        for (Shader& s : BuiltinShaders()) {
            const std::string name = s.name;
            (*map)[name] = std::make_shared<const Shader>(std::move(s));
        }
        return map;
    }();
    return *shaders;
}

}  // namespace

void ShaderRegistry::Register(const std::string& name, FragmentFunction fragment, BlendMode blend) {
    Register(Shader{name, {ShaderPass{std::move(fragment), blend}}});
}

void ShaderRegistry::Register(Shader shader) {
    // The checks come before the map is touched, so a rejected shader leaves an earlier one of
    // that name in place.
    if (shader.name.empty() || shader.passes.empty()) {
        throw std::invalid_argument("a shader needs a name and at least one pass");
    }
    for (const auto& pass : shader.passes) {
        if (!pass.fragment) {
            throw std::invalid_argument("shader '" + shader.name +
                                        "' has a pass without a fragment function");
        }
    }
    // Copied out first: an assignment evaluates its right side before Shaders()[name], and by then
    // shader has been moved from.
    const std::string name = shader.name;
    Shaders()[name] = std::make_shared<const Shader>(std::move(shader));
}

bool ShaderRegistry::Has(const std::string& name) {
    return Shaders().contains(name);
}

const Shader* ShaderRegistry::Find(const std::string& name) {
    auto& shaders = Shaders();
    auto it = shaders.find(name);
    return it == shaders.end() ? nullptr : it->second.get();
}

std::shared_ptr<const Shader> ShaderRegistry::Acquire(const std::string& name) {
    auto& shaders = Shaders();
    auto it = shaders.find(name);
    return it == shaders.end() ? nullptr : it->second;
}

const Shader& ShaderRegistry::Get(const std::string& name) {
    const Shader* s = Find(name);
    if (s == nullptr) {
        throw std::out_of_range("shader '" + name + "' is not registered");
    }
    return *s;
}

void ShaderRegistry::Unregister(const std::string& name) {
    Shaders().erase(name);
}

}  // namespace Engine
