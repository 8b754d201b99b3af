#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct _TTF_Font;

namespace Engine {

// Raised when no usable CJK font is installed; the message lists every place searched.
class FontNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Vertical metrics of the font at one pixel size.
struct FontMetrics {
    int ascent = 0;    // baseline below the line top
    int height = 0;    // line box height
    int lineSkip = 0;  // distance between baselines at line spacing 1
};

// The system's CJK font, opened once per pixel size and style. Text is drawn with the
// font of fonts-wqy-microhei, found by known path or fontconfig; it is never shipped
// with the project. Main thread only.
class FontLibrary {
public:
    static FontLibrary& Instance();

    // The font file in use; finds it on first call. Throws FontNotFoundError.
    const std::string& FontPath();
    // Uses this file instead of searching (tests, settings). An unreadable file gives
    // FontNotFoundError on the next use.
    void SetFontPath(std::string path);
    // Where the search looks, in order (for error messages and docs).
    static std::vector<std::string> KnownFontPaths();

    // The opened font at a pixel size with bold/italic; throws FontNotFoundError.
    _TTF_Font* Get(int pixelSize, bool bold, bool italic);
    FontMetrics Metrics(int pixelSize);

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

private:
    FontLibrary() = default;
    void CloseAll();

    std::string m_path;
    std::map<int, _TTF_Font*> m_fonts;  // key: pixelSize * 4 + style bits
    std::map<int, FontMetrics> m_metrics;
};

}  // namespace Engine
