/*
 * Turns an object tree into indented JSON text. WriteTemplate and WriteScene each build one
 * TreeWriter that knows the roots, then wrap what WriteObject returns in a header with format and
 * version. WriteObject recurses through the children and hands itself to component fields as their
 * FieldWriter, so a field holding a reference can call back into PathOf or AddressOf. Many
 * settings are left out when they have their default value, so a reader has to supply the same
 * defaults.
 */
#include "engine/assets/ObjectFileWriter.hpp"

#include <nlohmann/json.hpp>

#include "engine/assets/AddressLoader.hpp"
#include "engine/assets/AssetFormatError.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/RectTransform.hpp"

namespace Engine {

namespace {

// The roots are known before the first object is written, so a reference may point to an object,
// or in a scene to another root, that comes later in the output.
class TreeWriter final : public FieldWriter {
public:
    TreeWriter(std::vector<const SceneObject*> roots, bool scene, ObjectFileWriter::AddressLookup addressOf)
        : m_roots(std::move(roots)), m_scene(scene), m_addressOf(std::move(addressOf)) {
        // Calling an empty std::function throws, so a lookup that was not given is replaced before
        // a field can ask for an address.
        if (!m_addressOf) {
            m_addressOf = [](const void* asset) { return AddressLoader::AddressOf(asset); };
        }
    }

    // For a title below a panel in the root "Canvas", a template gives "Panel/Title" and a scene
    // "Canvas/Panel/Title", because a scene has several roots to tell apart.
    std::string PathOf(const SceneObject* object) override {
        for (const SceneObject* root : m_roots) {
            if (object->IsChildOf(root)) {
                if (!m_scene) {
                    return object->PathFrom(root);
                }
                return object == root ? root->name() : root->name() + "/" + object->PathFrom(root);
            }
        }
        // WriteObject catches this and rethrows it with the component type and field that held the
        // reference.
        throw FieldError("object '" + object->name() + "' is outside the tree being written");
    }

    std::string AddressOf(const void* asset) override { return m_addressOf(asset); }

    // `parentPath` only serves error messages; it starts with the root's name even in a template,
    // unlike the paths PathOf gives to fields.
    Json WriteObject(const SceneObject* object, const std::string& parentPath) {
        const std::string path = parentPath.empty() ? object->name() : parentPath + "/" + object->name();
        Json json = Json::object();
        json["name"] = object->name();
        if (!object->activeSelf()) {
            json["active"] = false;
        }
        if (object->tag() != "Untagged") {
            json["tag"] = object->tag();
        }
        if (object->layer() != 0) {
            json["layer"] = object->layer();
        }
        if (const RectTransform* rt = object->rectTransform()) {
            Json rect = Json::object();
            Write(rect["anchorMin"], rt->anchorMin());
            Write(rect["anchorMax"], rt->anchorMax());
            Write(rect["pivot"], rt->pivot());
            Write(rect["anchoredPosition"], rt->anchoredPosition());
            Write(rect["sizeDelta"], rt->sizeDelta());
            // Of localPosition only z is written; anchoredPosition stands for the place in the
            // plane.
            if (rt->localPosition().z != 0.0f) {
                rect["z"] = rt->localPosition().z;
            }
            WriteRotationAndScale(rect, *rt);
            json["rect"] = std::move(rect);
        } else {
            const Transform* t = object->transform();
            Json transform = Json::object();
            Write(transform["position"], t->localPosition());
            WriteRotationAndScale(transform, *t);
            json["transform"] = std::move(transform);
        }
        Json components = Json::array();
        const ComponentRegistry& registry = ComponentRegistry::Instance();
        // Index 0 is left out; the transform has its own "rect" or "transform" entry above.
        for (size_t i = 1; i < object->componentCount(); ++i) {
            const Component* c = object->GetComponentAt(i);
            const ComponentType* type = registry.FindFor(*c);
            // An unregistered type stops the whole write, so a component is not dropped silently.
            if (!type) {
                throw AssetFormatError("(writing)", path,
                                       "component #" + std::to_string(i) + " of unregistered type " +
                                           registry.DescribeType(typeid(*c)) + " cannot be written");
            }
            Json entry = Json::object();
            entry["type"] = type->name();
            if (const auto* b = dynamic_cast<const Behaviour*>(c); b && !b->enabled()) {
                entry["enabled"] = false;
            }
            for (const auto& field : type->fields()) {
                try {
                    // Fields share the entry with "type" and "enabled", so a registered field must
                    // not use either name or it would overwrite that value.
                    field->Write(*c, entry[field->name()], *this);
                } catch (const FieldError& e) {
                    throw AssetFormatError(
                        "(writing)", path,
                        "'" + type->name() + "' field '" + field->name() + "': " + e.what());
                }
            }
            components.push_back(std::move(entry));
        }
        if (!components.empty()) {
            json["components"] = std::move(components);
        }
        if (object->childCount() > 0) {
            Json children = Json::array();
            for (size_t i = 0; i < object->childCount(); ++i) {
                children.push_back(WriteObject(object->GetChild(i), path));
            }
            json["children"] = std::move(children);
        }
        return json;
    }

private:
    template <class V>
    void Write(Json& out, const V& value) {
        FieldTraits<V>::Write(value, out, *this);
    }
    // Rotation takes the shortest form: (0, 0, 90) becomes the plain number 90, (0, 45, 0) the
    // full vector, and zero angles leave the key out. A reader must therefore accept both a number
    // and a vector.
    void WriteRotationAndScale(Json& out, const Transform& t) {
        const Vector3 euler = t.localEulerAngles();
        if (euler.x != 0.0f || euler.y != 0.0f) {
            Write(out["rotation"], euler);
        } else if (euler.z != 0.0f) {
            out["rotation"] = euler.z;
        }
        const Vector3 scale = t.localScale();
        if (!(scale == Vector3{1.0f, 1.0f, 1.0f})) {
            Write(out["scale"], scale);
        }
    }

    std::vector<const SceneObject*> m_roots;
    bool m_scene;
    ObjectFileWriter::AddressLookup m_addressOf;
};

}  // namespace

std::string ObjectFileWriter::WriteTemplate(const SceneObject* root, AddressLookup addressOf) {
    TreeWriter writer({root}, false, std::move(addressOf));
    Json file = Json::object();
    file["format"] = "template";
    file["version"] = 1;
    file["root"] = writer.WriteObject(root, "");
    return file.dump(2);
}

std::string ObjectFileWriter::WriteScene(const std::vector<SceneObject*>& roots, AddressLookup addressOf) {
    // The roots are copied through iterators because a vector of SceneObject* does not convert to
    // one of const SceneObject*.
    TreeWriter writer(std::vector<const SceneObject*>(roots.begin(), roots.end()), true,
                      std::move(addressOf));
    Json file = Json::object();
    file["format"] = "scene";
    file["version"] = 1;
    // Starting from an array makes a scene without roots write "objects" as [] rather than null;
    // unlike "components", the key is not left out when empty.
    Json objects = Json::array();
    for (const SceneObject* root : roots) {
        objects.push_back(writer.WriteObject(root, ""));
    }
    file["objects"] = std::move(objects);
    return file.dump(2);
}

}  // namespace Engine
