/*
 * Computes the rectangles that both drawing and hit testing use, so a tap meets what was painted
 * as long as both pass the same frame size.
 */
#include "app/shell/AdOverlayLayout.hpp"

#include <algorithm>
#include <cmath>

namespace MovieQuiz {

FullScreenAdLayout FullScreenAdLayout::For(int frameWidth, int frameHeight) {
    FullScreenAdLayout l;
    // A 1080 x 1920 frame gives 1.5, and 1080 x 1280 gives 1. The floor keeps the scale positive
    // for an empty frame.
    l.scale = std::max(
        0.05f, std::min(static_cast<float>(frameWidth) / 720.0f, static_cast<float>(frameHeight) / 1280.0f));
    auto u = [&l](float designUnits) { return static_cast<int>(std::lround(designUnits * l.scale)); };
    const int margin = u(28);
    l.badge = {margin, margin, u(96), u(52)};
    l.countdown = {frameWidth - margin - u(220), margin, u(220), u(64)};
    l.closeButton = {frameWidth - margin - u(150), margin, u(150), u(64)};
    // At 720 x 1280 the card is 620 x 520 at (50, 380).
    const int cardWidth = std::min(frameWidth - 2 * margin, u(620));
    const int cardHeight = u(520);
    l.card = {(frameWidth - cardWidth) / 2, (frameHeight - cardHeight) / 2, cardWidth, cardHeight};
    const int inset = u(36);
    l.title = {l.card.x + inset, l.card.y + u(120), l.card.width - 2 * inset, u(160)};
    l.kindLabel = {l.card.x + inset, l.card.y + u(300), l.card.width - 2 * inset, u(60)};
    l.progressTrack = {l.card.x + inset, l.card.yMax() - inset - u(16), l.card.width - 2 * inset, u(16)};
    return l;
}

Engine::PixelRect PanelRect(const DeviceHost::AdRect& rect) {
    // Reversed edges give a size of zero, never a negative one.
    return {rect.left, rect.top, std::max(0, rect.right - rect.left), std::max(0, rect.bottom - rect.top)};
}

}  // namespace MovieQuiz
