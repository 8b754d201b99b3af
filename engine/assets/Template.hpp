#pragma once

#include <memory>
#include <string>

#include "engine/scene/SceneObject.hpp"

namespace Engine {

// A loaded page template: a detached object tree read from a .prefab file, never
// alive itself. Instantiate() makes live copies; GetComponent reads the template's
// settings without making one (a page's "cached" flag, say).
class Template {
public:
    Template(std::string address, std::unique_ptr<SceneObject> root);
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;
    ~Template();

    const std::string& address() const { return m_address; }
    // The root's name (the file name for files written by hand).
    const std::string& name() const { return m_root->name(); }
    SceneObject* Root() const { return m_root.get(); }

    template <class T>
    T* GetComponent() const {
        return m_root->GetComponent<T>();
    }

    // A live copy under `parent` (nullptr: a root of the active scene).
    SceneObject* Instantiate(Transform* parent = nullptr, bool worldPositionStays = false) const;

private:
    std::string m_address;
    std::unique_ptr<SceneObject> m_root;
};

}  // namespace Engine
