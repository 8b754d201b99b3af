#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace Engine {

struct Shader;
class Texture;

// Four floats: a shader vector property (rectangles, centres, sizes).
struct ShaderVector {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
    friend bool operator==(const ShaderVector&, const ShaderVector&) = default;
};

// A shader by name plus named properties (floats, vectors, colours, textures). Copying a
// material gives an independent copy of its properties that shares the textures (what a
// component does to animate its own instance). Property names map to ids once
// (PropertyToID), so shaders can read properties per run of pixels cheaply.
class Material {
public:
    explicit Material(std::string shaderName = "UI/Default");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    static int PropertyToID(std::string_view property);

    const std::string& shaderName() const { return m_shaderName; }
    void SetShaderName(std::string shaderName);
    // The registered shader, else nullptr (a draw with an unknown shader is skipped and
    // logged once per name).
    std::shared_ptr<const Shader> shader() const;

    bool HasProperty(std::string_view property) const;
    bool HasProperty(int id) const;

    float GetFloat(std::string_view property) const { return GetFloat(PropertyToID(property)); }
    float GetFloat(int id) const;
    void SetFloat(std::string_view property, float value) { SetFloat(PropertyToID(property), value); }
    void SetFloat(int id, float value);

    ShaderVector GetVector(std::string_view property) const { return GetVector(PropertyToID(property)); }
    ShaderVector GetVector(int id) const;
    void SetVector(std::string_view property, ShaderVector value) {
        SetVector(PropertyToID(property), value);
    }
    void SetVector(int id, ShaderVector value);

    // Colours are stored as vectors (r, g, b, a); "_Color" defaults to white.
    Color GetColor(std::string_view property) const { return GetColor(PropertyToID(property)); }
    Color GetColor(int id) const;
    void SetColor(std::string_view property, Color value) { SetColor(PropertyToID(property), value); }
    void SetColor(int id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }

    std::shared_ptr<Texture> GetTexture(std::string_view property) const {
        return GetTexture(PropertyToID(property));
    }
    std::shared_ptr<Texture> GetTexture(int id) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
        SetTexture(PropertyToID(property), std::move(texture));
    }
    void SetTexture(int id, std::shared_ptr<Texture> texture);

    // "_MainTex" and "_Color".
    std::shared_ptr<Texture> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);
    Color color() const;
    void SetColor(Color value);

    std::string name;

    // Grows on every change (caches of derived data compare it).
    uint64_t Version() const { return m_version; }
    // Changes whenever a draw with this material could look different: a property set,
    // a texture of it changed, or another material object (copies get their own). For
    // skipping frames that would draw what is already shown.
    uint64_t DrawStamp() const;

private:
    struct ValueProperty {
        int id;
        ShaderVector value;
    };
    struct TextureProperty {
        int id;
        std::shared_ptr<Texture> texture;
    };
    const ValueProperty* FindValue(int id) const;

    std::string m_shaderName;
    std::vector<ValueProperty> m_values;
    std::vector<TextureProperty> m_textures;
    uint64_t m_version = 1;
    // Unique per material object: a copy or an assignment takes a fresh one.
    struct Identity {
        Identity();
        Identity(const Identity&) : Identity() {}
        Identity& operator=(const Identity&) {
            value = Identity().value;
            return *this;
        }
        uint64_t value;
    };
    Identity m_identity;
};

}  // namespace Engine
