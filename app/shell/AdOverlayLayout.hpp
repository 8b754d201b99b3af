#pragma once

#include "device/AdTypes.hpp"
#include "engine/render/PixelRect.hpp"

namespace MovieQuiz {

// Where the parts of a full-screen ad sit in a frame of the given size. The sizes are
// those of the game's 720 x 1280 design, scaled to the frame's smaller ratio.
struct FullScreenAdLayout {
    Engine::PixelRect badge;        // "广告" in the top-left corner
    Engine::PixelRect countdown;    // seconds left, top right; the close button takes its place
    Engine::PixelRect closeButton;  // top right, once the countdown is over
    Engine::PixelRect card;         // the advert itself: a tap on it is a click on the ad
    Engine::PixelRect title;
    Engine::PixelRect kindLabel;
    Engine::PixelRect progressTrack;  // how much of the countdown has passed
    float scale = 1;                  // frame pixels per design unit

    static FullScreenAdLayout For(int frameWidth, int frameHeight);
};

// A banner, native, floating or button ad at its rectangle (left, right, top, bottom in
// screen pixels from the top-left, as the game gives it).
Engine::PixelRect PanelRect(const DeviceHost::AdRect& rect);

}  // namespace MovieQuiz
