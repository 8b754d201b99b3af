#include "engine/ui/VideoDisplay.hpp"

#include <cmath>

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
    // The clip's own shape: the picture may be drawn at a size rounded to whole pixels.
    const bool known = m_player->videoWidth() > 0 && m_player->videoHeight() > 0;
    const float clipAspect =
        known ? static_cast<float>(m_player->videoWidth()) / static_cast<float>(m_player->videoHeight())
              : static_cast<float>(picture->width()) / static_cast<float>(picture->height());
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

void VideoDisplay::BuildDrawMesh(const DrawInfo& info, Mesh& out) {
    Graphic::BuildDrawMesh(info, out);
    const std::shared_ptr<Texture2D> picture = m_player ? m_player->texture() : nullptr;
    if (!picture) {
        return;
    }
    const Rect fitted = PictureRect();
    const int width =
        static_cast<int>(std::lround(fitted.width * std::hypot(info.localToFrame.a, info.localToFrame.b)));
    const int height =
        static_cast<int>(std::lround(fitted.height * std::hypot(info.localToFrame.c, info.localToFrame.d)));
    m_player->SetPictureSize(width, height);
    // At its on-screen size a picture needs no filtering: each pixel is one texel.
    picture->filterMode =
        picture->width() == width && picture->height() == height ? FilterMode::Point : FilterMode::Bilinear;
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
