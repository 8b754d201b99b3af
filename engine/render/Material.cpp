/*
 * Keeps a material's properties in two lists, one of four-float values and one of textures, both
 * searched by integer id. Names become ids through a single table guarded by a mutex, and the
 * string overloads pass through it before reaching the id versions. Floats and colours are stored
 * as vectors, so each value write ends in SetVector. The setters raise a version number, which
 * DrawStamp combines with the object's identity and the state of its textures.
 */
#include "engine/render/Material.hpp"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.hpp"
#include "engine/render/ShaderRegistry.hpp"
#include "engine/render/Texture.hpp"

namespace Engine {

namespace {

struct PropertyIds {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
};

// The function-local static is built on first use, so names can be registered from initialisers
// that run before main, such as the two constants below.
PropertyIds& Ids() {
    static PropertyIds ids;
    return ids;
}

const int kMainTex = Material::PropertyToID("_MainTex");
const int kColor = Material::PropertyToID("_Color");

}  // namespace

// The candidate id is computed before the insertion and dropped when the name is already there, so
// ids start at 1 and 0 is never given out.
int Material::PropertyToID(std::string_view property) {
    auto& table = Ids();
    std::lock_guard lock(table.mutex);
    auto [it, added] = table.ids.emplace(std::string(property), static_cast<int>(table.ids.size()) + 1);
    return it->second;
}

Material::Identity::Identity() {
    static std::atomic<uint64_t> next{1};
    // Relaxed order is enough because only the uniqueness of the number matters.
    value = next.fetch_add(1, std::memory_order_relaxed);
}

Material::Material(std::string shaderName) : m_shaderName(std::move(shaderName)) {}

uint64_t Material::DrawStamp() const {
    auto mix = [](uint64_t h, uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return h * 0xFF51AFD7ED558CCDull;
    };
    uint64_t h = mix(m_identity.value, m_version);
    // An empty slot adds nothing here; clearing a texture still shows because SetTexture raised
    // the version.
    for (const TextureProperty& t : m_textures) {
        if (t.texture) {
            h = mix(mix(h, t.texture->Id()), t.texture->Version());
        }
    }
    return h;
}

void Material::SetShaderName(std::string shaderName) {
    m_shaderName = std::move(shaderName);
    ++m_version;
}

std::shared_ptr<const Shader> Material::shader() const {
    auto found = ShaderRegistry::Acquire(m_shaderName);
    if (found == nullptr) {
        static std::unordered_set<std::string> reported;
        if (reported.insert(m_shaderName).second) {
            Log::Error("material '" + name + "' uses shader '" + m_shaderName +
                       "', which is not registered; its draws are skipped");
        }
    }
    return found;
}

// The pointer goes into m_values and holds only until a value is added.
const Material::ValueProperty* Material::FindValue(int id) const {
    for (const auto& p : m_values) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

bool Material::HasProperty(std::string_view property) const {
    return HasProperty(PropertyToID(property));
}

bool Material::HasProperty(int id) const {
    if (FindValue(id) != nullptr) {
        return true;
    }
    for (const auto& t : m_textures) {
        if (t.id == id) {
            return true;
        }
    }
    return false;
}

float Material::GetFloat(int id) const {
    const ValueProperty* p = FindValue(id);
    return p != nullptr ? p->value.x : 0.0f;
}

// The other three components are cleared, so a vector stored under this id loses its y, z and w.
void Material::SetFloat(int id, float value) {
    SetVector(id, {value, 0, 0, 0});
}

ShaderVector Material::GetVector(int id) const {
    const ValueProperty* p = FindValue(id);
    return p != nullptr ? p->value : ShaderVector{};
}

void Material::SetVector(int id, ShaderVector value) {
    // The version rises even when the new value equals the old one.
    ++m_version;
    for (auto& p : m_values) {
        if (p.id == id) {
            p.value = value;
            return;
        }
    }
    m_values.push_back({id, value});
}

Color Material::GetColor(int id) const {
    const ValueProperty* p = FindValue(id);
    if (p != nullptr) {
        return {p->value.x, p->value.y, p->value.z, p->value.w};
    }
    return id == kColor ? Color::White() : Color::Clear();
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    for (const auto& t : m_textures) {
        if (t.id == id) {
            return t.texture;
        }
    }
    return nullptr;
}

// Setting null keeps the entry, so HasProperty still answers true while GetTexture gives null.
void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    ++m_version;
    for (auto& t : m_textures) {
        if (t.id == id) {
            t.texture = std::move(texture);
            return;
        }
    }
    m_textures.push_back({id, std::move(texture)});
}

std::shared_ptr<Texture> Material::mainTexture() const {
    return GetTexture(kMainTex);
}
void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    SetTexture(kMainTex, std::move(texture));
}
Color Material::color() const {
    return GetColor(kColor);
}
void Material::SetColor(Color value) {
    SetColor(kColor, value);
}

}  // namespace Engine
