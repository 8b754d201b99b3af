/*
 * Builds a new canvas object on each call for a UI layer. The layer's name ties the steps
 * together: it goes into the object's name, selects the sorting layer and is the entry looked up
 * in the engine's list.
 */
#include "game/OrlinFramework/UI/UIUtility.hpp"

#include <vector>

#include "engine/scene/Camera.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/SortingLayers.hpp"
#include "game/OrlinFramework/Settings/ProjectSettings.hpp"

namespace OrlinFramework::UI {

std::string UIUtility::CanvasName(E_UILayer layer) {
    return "Canvas_" + std::string(UILayerName(layer));
}

Engine::Canvas* UIUtility::CreateCanvas(E_UILayer layer) {
    // Comes first because the canvas refers to its sorting layer by name, so that name has to be
    // registered by then.
    EnsureSortingLayers();
    Engine::SceneObject* object =
        Engine::SceneObject::Create(CanvasName(layer), nullptr, Engine::TransformKind::Rect);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->renderMode = Engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Engine::Camera::main();
    canvas->sortingLayerName = std::string(UILayerName(layer));
    auto* scaler = object->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Settings::ProjectSettings::Instance().targetScreenSize;
    scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;
    object->AddComponent<Engine::GraphicRaycaster>();
    return canvas;
}

void UIUtility::EnsureSortingLayers() {
    // Works on a copy and appends to it, so layers already there keep their places and missing
    // ones follow them.
    std::vector<std::string> layers = Engine::SortingLayers::Layers();
    bool changed = false;
    for (E_UILayer layer : kAllUILayers) {
        const std::string name(UILayerName(layer));
        if (!Engine::SortingLayers::Exists(name)) {
            layers.push_back(name);
            changed = true;
        }
    }
    // When no name was missing the engine's list is not written at all, which makes repeated calls
    // cheap in effect.
    if (changed) {
        Engine::SortingLayers::SetLayers(std::move(layers));
    }
}

}  // namespace OrlinFramework::UI
