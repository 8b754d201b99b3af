/*
 * Finds one font file and keeps it open through SDL_ttf, once for each pixel size and style asked
 * for. Get starts SDL_ttf and resolves the path only when a font is not yet in the map, and
 * Metrics builds on Get. The library owns the font pointers it hands out: they stay valid until
 * SetFontPath or the destructor closes them, so callers must neither close them nor keep them
 * across a change of path.
 */
#include "engine/render/Font.hpp"

#include <SDL2/SDL_ttf.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace Engine {

namespace {

constexpr int kMaxPixelSize = 512;

void EnsureTtf() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw FontNotFoundError(std::string("the font engine did not start: ") + TTF_GetError());
    }
}

// Checks only for a regular file. With the error_code, a filesystem error reads as false instead
// of throwing; whether the font really opens is found out in Get.
bool Readable(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Asks fontconfig for a font that covers Chinese; empty when fc-match is missing.
std::string AskFontconfig(const char* pattern) {
    // The pattern is placed between single quotes in a shell command, so it must not contain one
    // itself.
    const std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {};
    }
    std::string out;
    std::array<char, 512> buffer{};
    // fgets returns at most 511 characters at a time, so a longer path arrives in pieces that are
    // joined here.
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        out += buffer.data();
    }
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    return out;
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    CloseAll();
}

void FontLibrary::CloseAll() {
    // Fonts may not be closed once SDL_ttf has shut down, so in that case the pointers are just
    // dropped.
    if (TTF_WasInit() != 0) {
        for (auto& [key, font] : m_fonts) {
            TTF_CloseFont(font);
        }
    }
    m_fonts.clear();
    // The metrics were measured on the fonts just closed and would be wrong for another file.
    m_metrics.clear();
}

std::vector<std::string> FontLibrary::KnownFontPaths() {
    return {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
            "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc", "/usr/share/fonts/TTF/wqy-microhei.ttc"};
}

void FontLibrary::SetFontPath(std::string path) {
    CloseAll();
    m_path = std::move(path);
}

// The order is the path already set, MQ_FONT_FILE, the known paths, then fontconfig. A hit is
// stored and ends later searches; a failure stores nothing, so the next call searches again. A bad
// MQ_FONT_FILE is only noted for the message and the search goes on.
const std::string& FontLibrary::FontPath() {
    if (!m_path.empty()) {
        return m_path;
    }
    std::string searched;
    if (const char* env = std::getenv("MQ_FONT_FILE"); env != nullptr && *env != '\0') {
        if (Readable(env)) {
            m_path = env;
            return m_path;
        }
        searched += std::string(env) + " (MQ_FONT_FILE), ";
    }
    for (const auto& path : KnownFontPaths()) {
        if (Readable(path)) {
            m_path = path;
            return m_path;
        }
        searched += path + ", ";
    }
    for (const char* pattern : {"WenQuanYi Micro Hei", ":lang=zh-cn"}) {
        const std::string found = AskFontconfig(pattern);
        // fc-match always answers with its best guess; only a font that says it covers
        // Chinese is accepted for the second pattern, and the named family for the first.
        if (Readable(found) && (std::string(pattern)[0] == ':' || found.find("wqy") != std::string::npos)) {
            m_path = found;
            return m_path;
        }
        searched += std::string("fc-match '") + pattern + "'" + (found.empty() ? "" : " -> " + found) + ", ";
    }
    // Each entry in the list ends with a comma and a space, so the last two characters are cut.
    // The known paths have been added by now, so the list is not empty.
    throw FontNotFoundError("no CJK font found (searched " + searched.substr(0, searched.size() - 2) +
                            "); install the Debian package fonts-wqy-microhei");
}

_TTF_Font* FontLibrary::Get(int pixelSize, bool bold, bool italic) {
    if (pixelSize < 1 || pixelSize > kMaxPixelSize) {
        throw std::invalid_argument("font size " + std::to_string(pixelSize) + " is outside 1.." +
                                    std::to_string(kMaxPixelSize));
    }
    // The two low bits hold the style, so keys cannot clash: size 16 gives 64 plain, 65 bold, 66
    // italic and 67 for both.
    const int key = pixelSize * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        return it->second;
    }
    EnsureTtf();
    const std::string& path = FontPath();
    // Index 0 picks the first face, as a .ttc file can hold several.
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
    if (font == nullptr) {
        throw FontNotFoundError("cannot open font " + path + ": " + TTF_GetError());
    }
    TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_fonts.emplace(key, font);
    return font;
}

FontMetrics FontLibrary::Metrics(int pixelSize) {
    if (auto it = m_metrics.find(pixelSize); it != m_metrics.end()) {
        return it->second;
    }
    // Measured on the plain style, so bold and italic text of one size shares the same line
    // metrics.
    TTF_Font* font = Get(pixelSize, false, false);
    FontMetrics m{TTF_FontAscent(font), TTF_FontHeight(font), TTF_FontLineSkip(font)};
    m_metrics.emplace(pixelSize, m);
    return m;
}

}  // namespace Engine
