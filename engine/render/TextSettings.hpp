#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Pixel.hpp"

namespace Engine {

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode : uint8_t { Wrap, Overflow };
enum class VerticalWrapMode : uint8_t { Truncate, Overflow };
enum class FontStyle : uint8_t { Normal, Bold, Italic, BoldAndItalic };

// Everything that decides how a text looks; equal settings give equal pixels, which is
// what the text cache relies on.
struct TextSettings {
    std::string text;
    bool richText = true;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Pixel color{50, 50, 50, 255};  // untagged runs; rich-text colours override it
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    // The text's rectangle in layout units and the screen pixels per unit it is drawn at.
    float width = 100;
    float height = 30;
    float pixelsPerUnit = 1;

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

size_t HashTextSettings(const TextSettings& s);

}  // namespace Engine
