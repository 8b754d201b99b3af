/*
 * Turns template and scene JSON into trees of scene objects. A file is parsed and its header
 * checked, then a builder creates objects and components from the top down while queuing each
 * component with its JSON, and afterwards goes through the queue to fill in fields. The second
 * pass resolves object paths within the file and asks the asset resolver for other assets. A fault
 * found in either pass is thrown as an AssetFormatError with file and object path, and no partial
 * tree is returned. The queue points into the parsed JSON, which must therefore outlive its use.
 */
#include "engine/assets/ObjectFileReader.hpp"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/AssetFormatError.hpp"
#include "engine/json/BoundedJson.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/RectTransform.hpp"

namespace Engine {

namespace {

constexpr int kFormatVersion = 1;

// Keys such as "//note" carry remarks and are skipped wherever keys are checked.
bool IsComment(const std::string& key) {
    return key.starts_with("//");
}

// Builds the tree in one pass and binds the fields in a second one, so that a
// reference may point at an object further down the file.
class TreeBuilder final : public FieldReader {
public:
    // `scene` decides how object paths are read later: from the first root itself, or with a root
    // name in front.
    TreeBuilder(std::string file, AssetResolver& resolver, bool scene)
        : m_file(std::move(file)), m_resolver(resolver), m_scene(scene) {}

    std::unique_ptr<SceneObject> BuildRoot(const Json& json) {
        auto root = BuildObject(json, nullptr, "");
        // Roots are remembered as plain pointers, which stay valid because moving the unique_ptr
        // does not move the object; the caller must keep them alive until BindFields is done.
        m_roots.push_back(root.get());
        return root;
    }

    void BindFields() {
        for (const Pending& p : m_pending) {
            for (const auto& [key, value] : p.json->items()) {
                // These two were already used when the component was added.
                if (key == "type" || key == "enabled" || IsComment(key)) {
                    continue;
                }
                const FieldBinder* field = p.type->FindField(key);
                if (!field) {
                    Fail(p.objectPath, p.Describe() + ": no field '" + key + "'");
                }
                // Both kinds of exception lack the place in the file, so they are rethrown with
                // object path, component and field, for example "Panel/Title: component #2
                // 'Label': field 'size': ...".
                try {
                    field->Read(*p.component, value, *this);
                } catch (const FieldError& e) {
                    Fail(p.objectPath, p.Describe() + ": field '" + key + "': " + e.what());
                } catch (const Json::exception& e) {
                    Fail(p.objectPath, p.Describe() + ": field '" + key + "': " + e.what());
                }
            }
        }
    }

    // Called back by field readers during BindFields, when every object of the file exists. It
    // throws FieldError instead of returning null, and BindFields adds the place.
    SceneObject* ResolveObject(const std::string& path) override {
        SceneObject* found = nullptr;
        if (!m_scene) {
            found = m_roots.empty() ? nullptr : m_roots.front()->Find(path);
        } else {
            // Scene paths start with the name of a root object.
            const size_t slash = path.find('/');
            const std::string first = path.substr(0, slash);
            for (SceneObject* root : m_roots) {
                if (root->name() == first) {
                    // For "Canvas/Panel/Title" the slash is at 6, so the root "Canvas" is picked
                    // and asked for "Panel/Title"; a bare "Canvas" is the root itself. Of several
                    // roots with one name only the first is searched.
                    found = slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
                    break;
                }
            }
        }
        if (!found) {
            throw FieldError("no object at path '" + path + "' in this file");
        }
        return found;
    }

    std::shared_ptr<void> ResolveAsset(const std::string& address, std::type_index type) override {
        return m_resolver.Resolve(address, type);
    }

    [[noreturn]] void Fail(const std::string& objectPath, const std::string& problem) const {
        throw AssetFormatError(m_file, objectPath, problem);
    }

private:
    // A component waiting for its fields. The pointers are borrowed: the component belongs to the
    // tree and the JSON to the document held by ReadTemplate or ReadScene.
    struct Pending {
        Component* component;
        const ComponentType* type;
        const Json* json;
        std::string objectPath;
        size_t index;
        std::string Describe() const {
            // Counted from 1 for messages, so index 0 shows as #1.
            return "component #" + std::to_string(index + 1) + " '" + type->name() + "'";
        }
    };

    // Creates one object, applies its settings, then its components, then recurses into its
    // children, so a parent's components are queued before those of its children. Only a call
    // without a parent returns an object; for a child the result is null, as it was created under
    // the parent's transform.
    std::unique_ptr<SceneObject> BuildObject(const Json& json, SceneObject* parent,
                                             const std::string& parentPath) {
        if (!json.is_object()) {
            Fail(parentPath, "an object must be a JSON object, got " + std::string(json.type_name()));
        }
        const auto nameIt = json.find("name");
        if (nameIt == json.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
            // The object has no usable name yet, so the message points at its place under the
            // parent, such as "Panel/?".
            Fail(parentPath.empty() ? "(root)" : parentPath + "/?", "an object needs a non-empty \"name\"");
        }
        const std::string name = nameIt->get<std::string>();
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        for (const auto& [key, value] : json.items()) {
            static const char* const kKeys[] = {"name", "active",    "tag",        "layer",
                                                "rect", "transform", "components", "children"};
            bool known = IsComment(key);
            for (const char* k : kKeys) {
                known = known || key == k;
            }
            if (!known) {
                Fail(path, "unknown key '" + key + "'");
            }
        }
        if (json.contains("rect") && json.contains("transform")) {
            Fail(path, "an object has either \"rect\" or \"transform\", not both");
        }
        // Without either, an object under a rect transform is a rect transform too.
        const bool rect = json.contains("rect") ||
                          (!json.contains("transform") && parent && parent->rectTransform() != nullptr);
        // A root with neither key is plain, and so is an object with "transform" under a rect
        // parent.
        const TransformKind kind = rect ? TransformKind::Rect : TransformKind::Plain;

        std::unique_ptr<SceneObject> owned;
        SceneObject* object = nullptr;
        if (parent) {
            object = SceneObject::Create(name, parent->transform(), kind);
        } else {
            owned = SceneObject::CreateDetached(name, kind);
            object = owned.get();
        }
        if (auto it = json.find("active"); it != json.end()) {
            if (!it->is_boolean()) {
                Fail(path, "\"active\" must be true or false");
            }
            object->SetActive(it->get<bool>());
        }
        if (auto it = json.find("tag"); it != json.end()) {
            if (!it->is_string()) {
                Fail(path, "\"tag\" must be a string");
            }
            object->SetTag(it->get<std::string>());
        }
        if (auto it = json.find("layer"); it != json.end()) {
            // 2.0 is refused as well, since the parser stores it as a floating-point number.
            if (!it->is_number_integer()) {
                Fail(path, "\"layer\" must be a whole number");
            }
            object->SetLayer(it->get<int>());
        }
        if (auto it = json.find("rect"); it != json.end()) {
            ApplyRect(*object->rectTransform(), *it, path);
        } else if (auto t = json.find("transform"); t != json.end()) {
            ApplyTransform(*object->transform(), *t, path);
        }
        if (auto it = json.find("components"); it != json.end()) {
            if (!it->is_array()) {
                Fail(path, "\"components\" must be a list");
            }
            for (size_t i = 0; i < it->size(); ++i) {
                AddComponent(*object, (*it)[i], path, i);
            }
        }
        if (auto it = json.find("children"); it != json.end()) {
            if (!it->is_array()) {
                Fail(path, "\"children\" must be a list");
            }
            for (const auto& child : *it) {
                BuildObject(child, object, path);
            }
        }
        return owned;
    }

    // Creates the component and settles "enabled" right away; the other fields wait, as they may
    // name objects that do not exist yet.
    void AddComponent(SceneObject& object, const Json& json, const std::string& path, size_t index) {
        const std::string where = "component #" + std::to_string(index + 1);
        if (!json.is_object()) {
            Fail(path, where + ": must be a JSON object");
        }
        const auto typeIt = json.find("type");
        if (typeIt == json.end() || !typeIt->is_string()) {
            Fail(path, where + ": needs a \"type\"");
        }
        const std::string typeName = typeIt->get<std::string>();
        const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
        if (!type) {
            Fail(path, where + ": unknown component type '" + typeName + "'");
        }
        if (type->isAbstract()) {
            Fail(path, where + ": component type '" + typeName + "' is abstract");
        }
        Component* component = object.AddComponentByFactory(type->factory());
        if (!component) {
            Fail(path, where + ": component type '" + typeName + "' could not be added");
        }
        if (auto it = json.find("enabled"); it != json.end()) {
            // Only a Behaviour can take this setting, so the key is refused on other components
            // even when its value is true.
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (!behaviour) {
                Fail(path, where + " '" + typeName + "': cannot be disabled");
            }
            if (!it->is_boolean()) {
                Fail(path, where + " '" + typeName + "': \"enabled\" must be true or false");
            }
            behaviour->SetEnabled(it->get<bool>());
        }
        // `json` is an element of the parsed document, not a temporary, so its address can be
        // kept.
        m_pending.push_back({component, type, &json, path, index});
    }

    // Reads one value through FieldTraits, with this builder as the reader, and turns a FieldError
    // into a file error that names the key.
    template <class V>
    V Read(const Json& json, const std::string& path, const char* key) {
        V value{};
        try {
            FieldTraits<V>::Read(json, value, *this);
        } catch (const FieldError& e) {
            Fail(path, std::string(key) + ": " + e.what());
        }
        return value;
    }

    void ApplyRotationAndScale(Transform& t, const Json& json, const std::string& path) {
        if (auto it = json.find("rotation"); it != json.end()) {
            // A single number turns about z only; anything else must read as a Vector3 of Euler
            // angles.
            if (it->is_number()) {
                t.SetLocalRotationZ(it->get<float>());
            } else {
                t.SetLocalEulerAngles(Read<Vector3>(*it, path, "rotation"));
            }
        }
        // Three forms: 2 gives (2, 2, 2), [2, 3] gives (2, 3, 1), and a Vector3 sets each axis.
        // The two-number form puts z at 1, so depth is not scaled.
        if (auto it = json.find("scale"); it != json.end()) {
            if (it->is_number()) {
                const float s = it->get<float>();
                t.SetLocalScale({s, s, s});
            } else if (it->is_array() && it->size() == 2) {
                const Vector2 s = Read<Vector2>(*it, path, "scale");
                t.SetLocalScale({s.x, s.y, 1.0f});
            } else {
                t.SetLocalScale(Read<Vector3>(*it, path, "scale"));
            }
        }
    }

    // Refuses unknown keys, so a typo like "anchorMn" fails the load rather than leaving a default
    // in place.
    void CheckKeys(const Json& json, const std::string& path, const char* section,
                   std::initializer_list<const char*> keys) {
        if (!json.is_object()) {
            Fail(path, std::string("\"") + section + "\" must be a JSON object");
        }
        for (const auto& [key, value] : json.items()) {
            bool known = IsComment(key);
            for (const char* k : keys) {
                known = known || key == k;
            }
            if (!known) {
                Fail(path, std::string(section) + ": unknown key '" + key + "'");
            }
        }
    }

    void ApplyRect(RectTransform& rt, const Json& json, const std::string& path) {
        CheckKeys(json, path, "rect",
                  {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "offsetMin",
                   "offsetMax", "z", "rotation", "scale"});
        // Anchors and pivot first: the other values are measured against them.
        if (auto it = json.find("anchorMin"); it != json.end()) {
            rt.SetAnchorMin(Read<Vector2>(*it, path, "anchorMin"));
        }
        if (auto it = json.find("anchorMax"); it != json.end()) {
            rt.SetAnchorMax(Read<Vector2>(*it, path, "anchorMax"));
        }
        if (auto it = json.find("pivot"); it != json.end()) {
            rt.SetPivot(Read<Vector2>(*it, path, "pivot"));
        }
        if (auto it = json.find("sizeDelta"); it != json.end()) {
            rt.SetSizeDelta(Read<Vector2>(*it, path, "sizeDelta"));
        }
        if (auto it = json.find("anchoredPosition"); it != json.end()) {
            rt.SetAnchoredPosition(Read<Vector2>(*it, path, "anchoredPosition"));
        }
        // The offsets come after size and position, so where a file gives both, the offsets are
        // applied on top.
        if (auto it = json.find("offsetMin"); it != json.end()) {
            rt.SetOffsetMin(Read<Vector2>(*it, path, "offsetMin"));
        }
        if (auto it = json.find("offsetMax"); it != json.end()) {
            rt.SetOffsetMax(Read<Vector2>(*it, path, "offsetMax"));
        }
        if (auto it = json.find("z"); it != json.end()) {
            // x and y are read back after the settings above and written unchanged; only z is
            // replaced.
            Vector3 p = rt.localPosition();
            p.z = Read<float>(*it, path, "z");
            rt.SetLocalPosition(p);
        }
        ApplyRotationAndScale(rt, json, path);
    }

    void ApplyTransform(Transform& t, const Json& json, const std::string& path) {
        CheckKeys(json, path, "transform", {"position", "rotation", "scale"});
        if (auto it = json.find("position"); it != json.end()) {
            t.SetLocalPosition(Read<Vector3>(*it, path, "position"));
        }
        ApplyRotationAndScale(t, json, path);
    }

    std::string m_file;
    AssetResolver& m_resolver;
    bool m_scene;
    std::vector<SceneObject*> m_roots;
    std::vector<Pending> m_pending;
};

// Parses the text and checks the optional header. A missing "format" or "version" is accepted, but
// one that is there must match, so "version": 2 is refused. The object path in these errors is
// empty because the fault concerns the whole file.
Json Parse(std::string_view text, const std::string& file, const char* expectedFormat) {
    Json json;
    try {
        json = Engine::ParseJson<Json>(text, /*ignoreComments=*/true);
    } catch (const Json::parse_error& e) {
        throw AssetFormatError(file, "", std::string("not valid JSON: ") + e.what());
    }
    if (!json.is_object()) {
        throw AssetFormatError(file, "", "the file must hold a JSON object");
    }
    if (auto it = json.find("format"); it != json.end() && *it != expectedFormat) {
        throw AssetFormatError(file, "",
                               std::string("expected format \"") + expectedFormat + "\", got " + it->dump());
    }
    if (auto it = json.find("version"); it != json.end() && *it != kFormatVersion) {
        throw AssetFormatError(file, "", "unsupported version " + it->dump());
    }
    return json;
}

}  // namespace

std::unique_ptr<SceneObject> ObjectFileReader::ReadTemplate(std::string_view text, const std::string& file,
                                                            AssetResolver& resolver) {
    // Kept in a local for the whole function, since the builder's queue points into it until
    // BindFields has run.
    const Json json = Parse(text, file, "template");
    const auto root = json.find("root");
    if (root == json.end()) {
        throw AssetFormatError(file, "", "a template needs a \"root\" object");
    }
    TreeBuilder builder(file, resolver, false);
    std::unique_ptr<SceneObject> tree = builder.BuildRoot(*root);
    builder.BindFields();
    return tree;
}

SceneContent ObjectFileReader::ReadScene(std::string_view text, const std::string& file,
                                         AssetResolver& resolver) {
    const Json json = Parse(text, file, "scene");
    const auto objects = json.find("objects");
    if (objects == json.end() || !objects->is_array()) {
        throw AssetFormatError(file, "", "a scene needs an \"objects\" list");
    }
    TreeBuilder builder(file, resolver, true);
    SceneContent content;
    content.path = file;
    for (const auto& object : *objects) {
        // The content owns the roots from here on, while the builder keeps its plain pointers for
        // path lookups.
        content.roots.push_back(builder.BuildRoot(object));
    }
    // Runs once after the last root, so an object in the first root may refer to one in the last.
    builder.BindFields();
    return content;
}

}  // namespace Engine
