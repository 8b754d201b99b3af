/*
 * Keeps a flat list of classes with their direct bases and answers derivation questions by walking
 * those bases recursively. Add enforces the order that the walk relies on.
 */
#include "game/OrlinFramework/ClassRegistry.hpp"

#include <algorithm>
#include <stdexcept>

namespace OrlinFramework {

ClassRegistry& ClassRegistry::Instance() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::Add(std::type_index type, std::string name, std::vector<std::type_index> bases) {
    // Both checks come before the push, so a refused class leaves the list unchanged.
    if (Contains(type)) {
        throw std::logic_error("Class " + name + " is already registered");
    }
    for (const std::type_index& base : bases) {
        if (!Contains(base)) {
            throw std::logic_error("Class " + name + " is registered before one of its bases");
        }
    }
    m_entries.push_back(Entry{type, std::move(name), std::move(bases)});
}

bool ClassRegistry::Contains(std::type_index type) const {
    return Find(type) != nullptr;
}

// The pointer is good only until the next Add, which may reallocate the vector.
const ClassRegistry::Entry* ClassRegistry::Find(std::type_index type) const {
    auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.type == type; });
    return it == m_entries.end() ? nullptr : &*it;
}

bool ClassRegistry::Derives(const Entry& entry, std::type_index base) const {
    // Bases are entered first, so this walk always ends.
    return std::any_of(entry.bases.begin(), entry.bases.end(), [&](std::type_index direct) {
        // Find cannot return null here, because Add refuses unknown bases. With B derived from A
        // and C from B, asking C about A goes through B and succeeds.
        return direct == base || Derives(*Find(direct), base);
    });
}

std::vector<std::string> ClassRegistry::DerivedNames(std::type_index base) const {
    std::vector<std::string> names;
    for (const Entry& entry : m_entries) {
        if (Derives(entry, base)) {
            names.push_back(entry.name);
        }
    }
    return names;
}

}  // namespace OrlinFramework
