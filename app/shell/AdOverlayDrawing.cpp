// How the ad overlay looks: the drawing half of AdOverlayView.

#include <algorithm>
#include <cmath>

#include "app/shell/AdOverlayLayout.hpp"
#include "app/shell/AdOverlayView.hpp"
#include "app/shell/OverlayPainter.hpp"
#include "engine/render/RenderTarget.hpp"

namespace MovieQuiz {
namespace {

using Engine::Pixel;
using Engine::PixelRect;

// One palette for full-screen ads and panels. kChip backs the "广告" badge in both, so changing it
// alters both.
constexpr Pixel kBackdrop{18, 20, 30, 255};
constexpr Pixel kCard{250, 176, 52, 255};
constexpr Pixel kCardText{58, 32, 8, 255};
constexpr Pixel kChip{0, 0, 0, 150};
constexpr Pixel kChipText{255, 255, 255, 255};
constexpr Pixel kCloseButton{255, 255, 255, 235};
constexpr Pixel kCloseText{30, 30, 30, 255};
constexpr Pixel kTrack{120, 70, 20, 90};
constexpr Pixel kProgress{255, 255, 255, 230};
constexpr Pixel kPanel{255, 250, 240, 245};
constexpr Pixel kPanelEdge{250, 176, 52, 255};
constexpr Pixel kPanelText{60, 60, 60, 255};

// Names the kind under a full-screen ad's title, and stands in for the title of a panel that has
// none. The switch has no default, so compilers can warn about an unhandled kind; a value outside
// the enum gets the general "广告".
const char* KindLabel(DeviceHost::AdKind kind) {
    switch (kind) {
        case DeviceHost::AdKind::RewardedVideo:
            return "激励视频";
        case DeviceHost::AdKind::Interstitial:
            return "插屏广告";
        case DeviceHost::AdKind::OfferWall:
            return "积分墙";
        case DeviceHost::AdKind::Banner:
            return "横幅广告";
        case DeviceHost::AdKind::Native:
            return "原生广告";
        case DeviceHost::AdKind::Float:
            return "悬浮广告";
        case DeviceHost::AdKind::Button:
            return "按钮广告";
    }
    return "广告";
}

// Converts a text size to frame pixels: 28 units at scale 1.5 give 42. The floor of 1 keeps a tiny
// scale from rounding the size to zero.
int Px(float designUnits, float scale) {
    return std::max(1, static_cast<int>(std::lround(designUnits * scale)));
}

}  // namespace

// Describes the overlay as text that can be compared between frames. Each panel adds its key,
// kind, title and rectangle in map order, so the same panels give the same text; with nothing
// showing it is empty.
std::string AdOverlayView::DrawnState() const {
    std::string state;
    for (const auto& [key, panel] : m_panels) {
        const DeviceHost::AdRect& r = panel.panel.rect;
        state += key + '|' + std::to_string(static_cast<int>(panel.panel.kind)) + '|' + panel.panel.title +
                 '|' + std::to_string(r.left) + ',' + std::to_string(r.top) + ',' + std::to_string(r.right) +
                 ',' + std::to_string(r.bottom) + ';';
    }
    if (m_fullScreen) {
        // Once the countdown is over this part stays at "full|0.000000".
        state += "full|" + std::to_string(SecondsLeft());  // the countdown moves every frame
    }
    return state;
}

// Painted back to front: later panels cover earlier ones, and the full-screen ad covers them all.
// HitTest searches in the opposite order, so a change here needs the same change there.
void AdOverlayView::Draw(const Engine::RenderTarget& frame) const {
    for (const auto& [key, panel] : m_panels) {
        DrawPanel(frame, panel);
    }
    if (m_fullScreen) {
        DrawFullScreen(frame);
    }
}

// Needs m_fullScreen to be set, as Draw makes sure; it is read here without a test.
void AdOverlayView::DrawFullScreen(const Engine::RenderTarget& frame) const {
    const FullScreenAdLayout l = FullScreenAdLayout::For(frame.width, frame.height);
    const float s = l.scale;
    OverlayPainter::FillRect(frame, frame.Bounds(), kBackdrop);

    OverlayPainter::FillRoundedRect(frame, l.badge, static_cast<float>(l.badge.height) / 2, kChip);
    OverlayPainter::DrawText(frame, l.badge, "广告", Px(28, s), kChipText);

    // Read once, so that the button, the text and the progress bar agree within a frame.
    const double left = SecondsLeft();
    if (left > 0) {
        OverlayPainter::FillRoundedRect(frame, l.countdown, static_cast<float>(l.countdown.height) / 2,
                                        kChip);
        // Rounded up: 4.2 seconds left shows 5, and the last fraction shows 1, so the text never
        // says 0 while the ad cannot yet be closed.
        const std::string text = std::to_string(static_cast<int>(std::ceil(left))) + " 秒后可关闭";
        OverlayPainter::DrawText(frame, l.countdown, text, Px(28, s), kChipText);
    } else {
        OverlayPainter::FillRoundedRect(frame, l.closeButton, static_cast<float>(l.closeButton.height) / 2,
                                        kCloseButton);
        OverlayPainter::DrawText(frame, l.closeButton, "关闭", Px(30, s), kCloseText);
    }

    OverlayPainter::FillRoundedRect(frame, l.card, 28 * s, kCard);
    OverlayPainter::DrawText(frame, l.title, m_fullScreen->ad.title, Px(44, s), kCardText);
    OverlayPainter::DrawText(frame, l.kindLabel, KindLabel(m_fullScreen->ad.kind), Px(30, s), kCardText);

    OverlayPainter::FillRoundedRect(frame, l.progressTrack, static_cast<float>(l.progressTrack.height) / 2,
                                    kTrack);
    const double total = m_fullScreen->ad.countdownSeconds;
    // With 10 seconds in total and 4 left, 0.6 of the track is filled. A total of zero counts as
    // finished, which avoids dividing by it.
    const double done = total > 0 ? std::clamp(1.0 - left / total, 0.0, 1.0) : 1.0;
    PixelRect bar = l.progressTrack;
    bar.width = static_cast<int>(std::lround(bar.width * done));
    OverlayPainter::FillRoundedRect(frame, bar, static_cast<float>(bar.height) / 2, kProgress);
}

void AdOverlayView::DrawPanel(const Engine::RenderTarget& frame, const Panel& panel) const {
    const PixelRect rect = PanelRect(panel.panel.rect);
    // PanelRect turns a reversed rectangle into an empty one, so that is skipped here too.
    if (rect.Empty()) {
        return;
    }
    // One fortieth of the shorter side: a 600 x 100 panel gets an edge of 2 pixels, and a shorter
    // side under 40 still gets 1.
    const int edge = std::max(1, std::min(rect.width, rect.height) / 40);
    // The border is what remains of this fill after the smaller inner rectangle is painted over
    // it, so the order matters.
    OverlayPainter::FillRect(frame, rect, kPanelEdge);
    const PixelRect inner{rect.x + edge, rect.y + edge, rect.width - 2 * edge, rect.height - 2 * edge};
    OverlayPainter::FillRect(frame, inner, kPanel);
    // For the 600 x 100 panel the inner height is 96, so the text size is 24, the badge 72 x 28
    // and its text 18. The limits keep text between 10 and 40 on very flat or very tall panels.
    const int textSize = std::clamp(inner.height / 4, 10, 40);
    const PixelRect badge{inner.x + edge, inner.y + edge, textSize * 3, textSize + edge * 2};
    OverlayPainter::FillRect(frame, badge, kChip);
    OverlayPainter::DrawText(frame, badge, "广告", textSize * 3 / 4, kChipText);
    OverlayPainter::DrawText(frame, inner,
                             panel.panel.title.empty() ? KindLabel(panel.panel.kind) : panel.panel.title,
                             textSize, kPanelText);
}

}  // namespace MovieQuiz
