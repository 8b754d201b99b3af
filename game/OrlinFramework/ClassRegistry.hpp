#pragma once

#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace OrlinFramework {

// The program's class list, for the few questions that need to know which classes
// exist (Utility::GetSubClassName). C++ has no such list, so classes are entered
// here with their direct bases; a base must be entered before the classes that
// derive from it, so that derivation is known through every level.
class ClassRegistry {
public:
    static ClassRegistry& Instance();

    // Enters T under `name` with its direct bases. Entering a class twice, or before
    // one of its bases, throws std::logic_error.
    template <class T, class... DirectBases>
    void Register(std::string name) {
        static_assert((std::is_base_of_v<DirectBases, T> && ...), "every listed base must be a base of T");
        Add(typeid(T), std::move(name), {std::type_index(typeid(DirectBases))...});
    }

    bool Contains(std::type_index type) const;
    // The names of the entered classes that derive, directly or indirectly, from
    // `base`, in the order they were entered. `base` itself is not listed.
    std::vector<std::string> DerivedNames(std::type_index base) const;

private:
    struct Entry {
        std::type_index type;
        std::string name;
        std::vector<std::type_index> bases;
    };
    void Add(std::type_index type, std::string name, std::vector<std::type_index> bases);
    const Entry* Find(std::type_index type) const;
    bool Derives(const Entry& entry, std::type_index base) const;

    std::vector<Entry> m_entries;
};

}  // namespace OrlinFramework
