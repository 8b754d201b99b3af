#include "engine/ui/VideoDisplay.hpp"

#include "engine/platform/VideoPlayer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/RectTransform.hpp"

namespace Engine {

VideoDisplay::VideoDisplay() {
    // A display without a picture must not swallow taps meant for what lies below it.
    m_raycastTarget = false;
}

VideoDisplay::~VideoDisplay() = default;

void VideoDisplay::Awake() {
    Graphic::Awake();
    VideoPlayer::Options options;
    options.headless = VideoPlayer::HeadlessDefault();
    options.audio = audio;
    m_player = std::make_unique<VideoPlayer>(options);
    m_player->SetLooping(loop);
}

void VideoDisplay::OnEnable() {
    Graphic::OnEnable();
    if (autoOpen && m_player && !url.empty()) {
        m_player->Open(url, autoPlay);
    }
}

void VideoDisplay::OnDestroy() {
    // Closing here rather than in the destructor: the player's frame hook must go while
    // the frame loop is certainly still there.
    m_player.reset();
    Graphic::OnDestroy();
}

void VideoDisplay::LateUpdate() {
    const Texture* picture = m_player ? m_player->texture().get() : nullptr;
    const int width = picture != nullptr ? picture->width() : 0;
    const int height = picture != nullptr ? picture->height() : 0;
    if (picture != m_shownTexture || width != m_shownWidth || height != m_shownHeight) {
        m_shownTexture = picture;
        m_shownWidth = width;
        m_shownHeight = height;
        SetVerticesDirty();
        if (SceneObject* cover = poster.Get()) {
            cover->SetActive(picture == nullptr);
        }
    }
}

std::shared_ptr<Texture> VideoDisplay::mainTexture() const {
    if (!m_player) {
        return nullptr;
    }
    return m_player->texture();
}

Rect VideoDisplay::PictureRect() const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return {};
    }
    const Rect r = rt->rect();
    const Texture* picture = m_player ? m_player->texture().get() : nullptr;
    if (picture == nullptr || picture->width() <= 0 || picture->height() <= 0 || r.width <= 0 ||
        r.height <= 0) {
        return r;
    }
    const float clipAspect = static_cast<float>(picture->width()) / static_cast<float>(picture->height());
    const float rectAspect = r.width / r.height;
    Rect fitted = r;
    if (clipAspect > rectAspect) {
        fitted.height = r.width / clipAspect;
        fitted.y = r.y + (r.height - fitted.height) * 0.5f;
    } else {
        fitted.width = r.height * clipAspect;
        fitted.x = r.x + (r.width - fitted.width) * 0.5f;
    }
    return fitted;
}

void VideoDisplay::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    // Nothing to draw until a picture arrives (always so for a decode-only player).
    if (m_player == nullptr || !m_player->texture()) {
        return;
    }
    AddRectQuad(vh, PictureRect(), VertexColor(), {0, 0}, {1, 1});
}

}  // namespace Engine
