/*
 * Shows a CPU-drawn frame in an SDL window and turns SDL input into frame coordinates. BeginFrame
 * hands out a target over m_pixels, the caller draws, and EndFrame uploads the pixels to a
 * streaming texture and presents it. EndUnchangedFrame skips the upload and re-presents the
 * texture only if PollEvents noted that the window needs it. Presenting, read-back and pointer
 * mapping share viewport(), so a click lands on the pixel shown under it. m_texture, m_pixels and
 * m_target must agree in size, so ResizeFrame replaces them together.
 */
#include "engine/render/WindowRenderer.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <stdexcept>

namespace Engine {

WindowRenderer::WindowRenderer(const Options& options) {
    if (options.frameWidth < 1 || options.frameHeight < 1) {
        throw std::invalid_argument("frame size must be positive");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    const int ww = options.windowWidth > 0 ? options.windowWidth : options.frameWidth;
    const int wh = options.windowHeight > 0 ? options.windowHeight : options.frameHeight;
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_window == nullptr) {
        // The message is copied before the clean-up calls, which may change SDL's error text.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: " + error);
    }
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated, vsynced renderer the window falls back to SDL's software one, which
    // is created without the vsync flag.
    if (m_renderer == nullptr) {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (m_renderer != nullptr) {
        // SDL reads this hint when a texture is created, so it has to be set first; it also covers
        // the textures ResizeFrame makes later.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                      options.frameWidth, options.frameHeight);
    }
    // The destructor does not run when a constructor throws, so whatever was already created is
    // released by hand.
    if (m_renderer == nullptr || m_texture == nullptr) {
        const std::string error = SDL_GetError();
        if (m_renderer != nullptr) {
            SDL_DestroyRenderer(m_renderer);
        }
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot draw into the window: " + error);
    }
    m_pixels.assign(static_cast<size_t>(options.frameWidth) * static_cast<size_t>(options.frameHeight),
                    Pixel{});
    // The target points into m_pixels without owning it, so it is built only after the vector has
    // its final size.
    m_target = RenderTarget(m_pixels.data(), options.frameWidth, options.frameHeight);
}

WindowRenderer::~WindowRenderer() {
    // Released in reverse order of creation: the texture belongs to the renderer, and the renderer
    // to the window.
    SDL_DestroyTexture(m_texture);
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

RenderTarget* WindowRenderer::BeginFrame() {
    // A clip left over from the previous frame is undone here; the pixels themselves are kept.
    m_target.clip = m_target.Bounds();
    return &m_target;
}

void WindowRenderer::OutputSize(int& width, int& height) const {
    width = 0;
    height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
}

void WindowRenderer::ResizeFrame(int width, int height) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("frame size must be positive");
    }
    if (width == m_target.width && height == m_target.height) {
        return;
    }
    // The new texture is created before the old one is destroyed, so a failure here throws with
    // the current frame still usable.
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) {
        throw std::runtime_error(std::string("cannot resize the frame: ") + SDL_GetError());
    }
    SDL_DestroyTexture(m_texture);
    m_texture = texture;
    m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Pixel{});
    // assign may have moved the pixel storage, so the target is rebuilt. Its pixel pointer from
    // before a resize must not be used afterwards.
    m_target = RenderTarget(m_pixels.data(), width, height);
    m_holdsFrame = false;
}

WindowRenderer::Viewport WindowRenderer::viewport() const {
    int ow = 0;
    int oh = 0;
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    // The smaller ratio makes the whole frame fit. A 720x1280 frame in a 1000x720 output gets
    // min(1.39, 0.5625), so it is drawn 405x720 at x = 297, y = 0, with bars left and right.
    const double scale =
        std::min(static_cast<double>(ow) / m_target.width, static_cast<double>(oh) / m_target.height);
    Viewport v;
    // Adding 0.5 rounds to the nearest pixel. The minimum of 1 also keeps MapToFrame from dividing
    // by zero when the output has no area.
    v.w = std::max(1, static_cast<int>(m_target.width * scale + 0.5));
    v.h = std::max(1, static_cast<int>(m_target.height * scale + 0.5));
    v.x = (ow - v.w) / 2;
    v.y = (oh - v.h) / 2;
    return v;
}

void WindowRenderer::EndFrame() {
    // The last argument is the row length in bytes, at four bytes per RGBA pixel.
    SDL_UpdateTexture(m_texture, nullptr, m_pixels.data(), m_target.width * 4);
    m_holdsFrame = true;
    Present();
}

void WindowRenderer::EndUnchangedFrame() {
    if (m_needsPresent) {
        Present();  // the texture still holds the frame
    }
}

void WindowRenderer::Present() {
    m_needsPresent = false;
    // Repeated presents of an unchanged frame are counted too.
    ++m_presented;
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    // The clear paints the bars, as the copy below covers only the viewport.
    SDL_RenderClear(m_renderer);
    const Viewport v = viewport();
    const SDL_Rect dst{v.x, v.y, v.w, v.h};
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &dst);
    SDL_RenderPresent(m_renderer);
}

void WindowRenderer::MapToFrame(int windowX, int windowY, float& x, float& y) const {
    int ww = 0;
    int wh = 0;
    int ow = 0;
    int oh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    // Window points to output pixels (they differ on high-density displays).
    const float ox =
        ww > 0 ? static_cast<float>(windowX) * static_cast<float>(ow) / static_cast<float>(ww) : 0.0f;
    const float oy =
        wh > 0 ? static_cast<float>(windowY) * static_cast<float>(oh) / static_cast<float>(wh) : 0.0f;
    const Viewport v = viewport();
    // Removes the bar offset, then the scale. In the 1000x720 example above, output x = 500 gives
    // (500 - 297) * 720 / 405, about 361. Positions over the bars are not clamped, so they come
    // out negative or beyond the frame size.
    x = (ox - static_cast<float>(v.x)) * static_cast<float>(m_target.width) / static_cast<float>(v.w);
    y = (oy - static_cast<float>(v.y)) * static_cast<float>(m_target.height) / static_cast<float>(v.h);
}

// Drains the SDL queue and returns the translated events in arrival order. Quit and repaint
// requests are also remembered in members, so they outlast the returned list.
std::vector<WindowEvent> WindowRenderer::PollEvents() {
    std::vector<WindowEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        WindowEvent out;
        switch (e.type) {
            case SDL_QUIT:
                m_quit = true;
                out.kind = WindowEvent::Kind::Quit;
                events.push_back(out);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    out.kind = WindowEvent::Kind::Resized;
                    events.push_back(out);
                }
                // What the window showed may be gone: the next frame presents even if
                // nothing in it changed.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    m_needsPresent = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                out.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::PointerDown
                                                         : WindowEvent::Kind::PointerUp;
                // Left is 0, right is 1, and the middle and extra buttons share 2.
                out.button =
                    e.button.button == SDL_BUTTON_LEFT ? 0 : (e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
                MapToFrame(e.button.x, e.button.y, out.x, out.y);
                events.push_back(out);
                break;
            case SDL_MOUSEMOTION:
                out.kind = WindowEvent::Kind::PointerMove;
                MapToFrame(e.motion.x, e.motion.y, out.x, out.y);
                events.push_back(out);
                break;
            default:
                break;
        }
    }
    return events;
}

// Draws from m_texture rather than m_pixels, so changes made to the frame since the last upload do
// not appear. The result has the size of the output, bars included; either size pointer may be
// null.
std::vector<Pixel> WindowRenderer::ReadPresented(int* outWidth, int* outHeight) const {
    int ow = 0;
    int oh = 0;
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    std::vector<Pixel> pixels(static_cast<size_t>(ow) * static_cast<size_t>(oh));
    // Re-draw the last frame (presenting may have flipped buffers) and read it back.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    const Viewport v = viewport();
    const SDL_Rect dst{v.x, v.y, v.w, v.h};
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &dst);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), ow * 4) != 0) {
        throw std::runtime_error(std::string("cannot read the window back: ") + SDL_GetError());
    }
    if (outWidth != nullptr) {
        *outWidth = ow;
    }
    if (outHeight != nullptr) {
        *outHeight = oh;
    }
    return pixels;
}

}  // namespace Engine
