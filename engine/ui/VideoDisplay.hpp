#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Rect.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace Engine {

class VideoPlayer;

// Shows the clip of its own video player in the rect, fitted at the clip's aspect ratio
// (letterboxed, centred); until the first picture, and in headless runs where the player
// only decodes, it draws nothing, so what lies below shows. `poster`, when set, is what
// shows instead of a picture: it is switched off while there is one (so that it is not
// drawn under it every frame) and on again without. With
// `autoOpen` set the display opens `url` as it is enabled (`autoPlay` decides whether it
// starts); code that drives the player itself leaves it off. The player lives and dies
// with the component. Main thread only.
class VideoDisplay final : public Graphic {
public:
    VideoDisplay();
    ~VideoDisplay() override;

    // The clip player; made in Awake (nullptr before).
    VideoPlayer* player() const { return m_player.get(); }
    // Where the picture is drawn inside the rect (local space): the rect shrunk to the
    // clip's aspect ratio, or the whole rect before the first picture.
    Rect PictureRect() const;

    std::shared_ptr<Texture> mainTexture() const override;
    // Also asks the player for pictures of the size the rect has on screen, so that a
    // frame copies the picture instead of scaling it.
    void BuildDrawMesh(const DrawInfo& info, Mesh& out) override;

    // Template fields.
    std::string url;
    bool autoOpen = false;
    bool autoPlay = true;
    bool loop = false;
    bool audio = true;
    Ref<SceneObject> poster;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::unique_ptr<VideoPlayer> m_player;
    // What the mesh was built for: a new texture or size rebuilds it.
    const Texture* m_shownTexture = nullptr;
    int m_shownWidth = 0;
    int m_shownHeight = 0;
};

}  // namespace Engine
