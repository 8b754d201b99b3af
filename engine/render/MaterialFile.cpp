/*
 * Turns the JSON text of a material into a Material, refusing unknown root keys and values of the
 * wrong type. The root keys are checked first, then each section is read and written through the
 * material's setters. The checks here report through Fail, which throws, so the caller gets a
 * finished material or an exception.
 */
#include "engine/render/MaterialFile.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/json/BoundedJson.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RichText.hpp"
#include "engine/render/Texture.hpp"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(const std::string& address, const std::string& what) {
    throw std::runtime_error("material '" + address + "': " + what);
}

// A string that does not parse falls through to the last Fail, as does any other type or length.
// Bytes are divided by 255, so 51 becomes 0.2; list numbers are taken as they stand, without
// clamping.
Color ReadColor(const Json& v, const std::string& address, const std::string& key) {
    if (v.is_string()) {
        if (const auto p = ParseColorValue(v.get<std::string>())) {
            return {p->r / 255.0f, p->g / 255.0f, p->b / 255.0f, p->a / 255.0f};
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so three numbers give an opaque colour.
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                Fail(address, "colour '" + key + "' needs numbers");
            }
            c[i] = v[i].get<float>();
        }
        return {c[0], c[1], c[2], c[3]};
    }
    Fail(address, "colour '" + key + "' must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got " + v.dump());
}

ShaderVector ReadVector(const Json& v, const std::string& address, const std::string& key) {
    if (!v.is_array() || v.empty() || v.size() > 4) {
        Fail(address, "vector '" + key + "' must be a list of 1 to 4 numbers, got " + v.dump());
    }
    // Components not listed stay 0: [3, 4] gives (3, 4, 0, 0).
    float c[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            Fail(address, "vector '" + key + "' needs numbers");
        }
        c[i] = v[i].get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

// Returns null for an absent section, which the caller skips. The pointer goes into root and is
// valid only while root lives unchanged.
const Json* Section(const Json& root, const char* key, const std::string& address) {
    if (!root.contains(key)) {
        return nullptr;
    }
    const Json& s = root.at(key);
    if (!s.is_object()) {
        Fail(address, std::string("'") + key + "' must be an object of properties");
    }
    return &s;
}

}  // namespace

std::shared_ptr<Material> ReadMaterialFile(std::string_view text, const std::string& address,
                                           const AssetLoaderSpec::Resolve& resolve) {
    Json root;
    try {
        root = Engine::ParseJson<Json>(text, true);
    } catch (const Json::exception& e) {
        Fail(address, std::string("not JSON: ") + e.what());
    }
    if (!root.is_object() || !root.contains("shader") || !root.at("shader").is_string()) {
        Fail(address, "needs a \"shader\" name");
    }
    static const char* const kKeys[] = {"shader", "name", "floats", "vectors", "colors", "textures"};
    for (const auto& [key, value] : root.items()) {
        // Keys starting with two slashes serve as comments; any other unlisted key fails, so a
        // misspelt section is not silently dropped.
        bool known = key.starts_with("//");
        for (const char* k : kKeys) {
            known = known || key == k;
        }
        if (!known) {
            Fail(address, "unknown key '" + key + "'");
        }
    }
    auto material = std::make_shared<Material>(root.at("shader").get<std::string>());
    material->name = root.value("name", address);
    // Floats, vectors and colours share one list in the material, so a name used in several
    // sections keeps the value written last: colours win over vectors, vectors over floats.
    if (const Json* floats = Section(root, "floats", address)) {
        for (const auto& [key, v] : floats->items()) {
            if (!v.is_number()) {
                Fail(address, "float '" + key + "' must be a number");
            }
            material->SetFloat(key, v.get<float>());
        }
    }
    if (const Json* vectors = Section(root, "vectors", address)) {
        for (const auto& [key, v] : vectors->items()) {
            material->SetVector(key, ReadVector(v, address, key));
        }
    }
    if (const Json* colors = Section(root, "colors", address)) {
        for (const auto& [key, v] : colors->items()) {
            material->SetColor(key, ReadColor(v, address, key));
        }
    }
    if (const Json* textures = Section(root, "textures", address)) {
        for (const auto& [key, v] : textures->items()) {
            if (!v.is_string()) {
                Fail(address, "texture '" + key + "' must be an address");
            }
            // The cast from void is unchecked, so for this type id the resolver must return a
            // pointer converted from Texture itself, not from a derived class. A null result still
            // creates the property, with no texture.
            std::shared_ptr<void> t = resolve ? resolve(v.get<std::string>(), typeid(Texture)) : nullptr;
            material->SetTexture(key, std::static_pointer_cast<Texture>(t));
        }
    }
    return material;
}

}  // namespace Engine
