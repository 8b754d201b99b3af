#pragma once

#include <string>

#include "engine/render/PixelRect.hpp"
#include "engine/render/RenderTarget.hpp"
#include "engine/render/TextSettings.hpp"

// Drawing straight into a finished frame, for what the app shows over the game. Every
// draw blends with straight alpha and stays inside the target's clip.
namespace MovieQuiz::OverlayPainter {

void FillRect(const Engine::RenderTarget& target, const Engine::PixelRect& rect, Engine::Pixel color);
// A rectangle with rounded corners (anti-aliased edges).
void FillRoundedRect(const Engine::RenderTarget& target, const Engine::PixelRect& rect, float radius,
                     Engine::Pixel color);
// One line (or a few wrapped lines) of text in the rectangle, aligned as asked. Without
// a usable font nothing is drawn and the first failure is logged.
void DrawText(const Engine::RenderTarget& target, const Engine::PixelRect& rect, const std::string& text,
              int pixelSize, Engine::Pixel color,
              Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);

}  // namespace MovieQuiz::OverlayPainter
