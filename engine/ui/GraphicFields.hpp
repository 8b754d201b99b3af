#pragma once

#include "engine/scene/ComponentRegistry.hpp"

namespace Engine {

// Registers a data member of a graphic whose change must rebuild the graphic's mesh and
// layout when a file or an animation sets it (a colour, a sprite, a shape setting).
template <class C, class V, class Owner>
void GraphicField(ComponentTypeBuilder<C>& type, const char* name, V Owner::*member) {
    type.template Property<V>(
        name, [member](const C& c) { return c.*member; },
        [member](C& c, const V& v) {
            c.*member = v;
            c.SetAllDirty();
        });
}

}  // namespace Engine
