/*
 * Shows or hides a view by switching its scene object on or off.
 */
#include "game/Movie/Game/Guide/View.hpp"

#include "engine/scene/SceneObject.hpp"

void View::Show() {
    sceneObject()->SetActive(true);
}

void View::Hide() {
    sceneObject()->SetActive(false);
}
