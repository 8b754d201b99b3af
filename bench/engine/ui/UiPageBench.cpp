// One frame of a busy page: 200 objects (bars, cards with rounded gradient shapes,
// circles, rings, buttons), 40 Chinese texts, 10 tweens running, a vertical layout group;
// headless (update, tweens and layout only) and drawn at 720 x 1280 in software.
// Counters report the share of text draws served from the text cache.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/core/Clock.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/ShaderRegistry.hpp"
#include "engine/render/SoftwareRenderer.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Display.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Text.hpp"

namespace {

using namespace Engine;

// Builds one fixed page of scene objects and times how long the engine takes to step it, then
// measures plain SDL blits, changing text and a shader pass with read-back for comparison. Page
// puts the process-wide frame loop, scene, tween and display state in place and lets it settle;
// its destructor clears scene, tweens and renderer, so one Page must be gone before the next is
// made. The two page benchmarks share that content and differ in the renderer they pass in. Code
// ahead of a state loop is untimed, but Google Benchmark may call a function several times, so
// setup has to be repeatable.
constexpr int kCards = 10;

// The object is made with TransformKind::Rect because position and size go through rectTransform()
// straight away. Callers get a plain pointer and must not delete it; the scene reset in ~Page ends
// its life.
RectTransform* Rect(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, parent, TransformKind::Rect);
    o->rectTransform()->SetAnchoredPosition(pos);
    o->rectTransform()->SetSizeDelta(size);
    return o->rectTransform();
}

// Returns the Image so that callers can go on to set a gradient or outline, or hang children on
// its transform. The radius is passed on for every kind; plain rectangles and circles give 0.
Image* Shape(const char* name, Transform* parent, Vector2 pos, Vector2 size, Color c, ShapeKind kind,
             float radius) {
    RectTransform* rt = Rect(name, parent, pos, size);
    auto* image = rt->sceneObject()->AddComponent<Image>();
    image->SetColor(c);
    image->SetShape(kind);
    image->SetCornerRadius(radius);
    return image;
}

// White and middle-left are only starting values: titles and subtitles are recoloured afterwards,
// and the button caption is centred by its caller.
Text* Label(const char* name, Transform* parent, Vector2 pos, Vector2 size, const std::string& s,
            int fontSize) {
    RectTransform* rt = Rect(name, parent, pos, size);
    auto* text = rt->sceneObject()->AddComponent<Text>();
    text->SetText(s);
    text->SetFontSize(fontSize);
    text->SetColor(Color::White());
    text->SetAlignment(TextAnchor::MiddleLeft);
    return text;
}

// Counts the object itself plus its whole subtree, so a leaf gives 1. The pointer must not be
// null. The deepest path here is canvas, list, card, button, caption: five calls.
int CountObjects(const SceneObject* o) {
    int n = 1;
    for (size_t i = 0; i < o->childCount(); ++i) {
        n += CountObjects(o->GetChild(i));
    }
    return n;
}

struct Page {
    SceneObject* canvasObject = nullptr;
    int objects = 0;
    int texts = 0;

    // Old scenes and tweens are cleared before anything new is created, and the renderer is
    // installed before the camera and canvas exist. With the manual clock, animation advances by
    // the step given to the frame loop and not by wall time.
    explicit Page(std::unique_ptr<Renderer> renderer) {
        FrameLoop::Instance().SetClock(std::make_shared<ManualClock>());
        SceneManager::ResetForTests();
        Tween::ResetForTests();
        Display::SetRenderer(std::move(renderer));
        // Tag and Camera component are both set before Camera::main() is read for the canvas
        // below. The camera is a root of its own, so it is not part of the object count.
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->SetBackgroundColor({0.1f, 0.1f, 0.15f, 1});
        canvasObject = SceneObject::Create("Canvas", nullptr, TransformKind::Rect);
        auto* canvas = canvasObject->AddComponent<Canvas>();
        canvas->worldCamera = Camera::main();
        canvasObject->AddComponent<CanvasScaler>();
        canvasObject->AddComponent<GraphicRaycaster>();
        Transform* root = canvasObject->transform();

        Image* background =
            Shape("Background", root, {0, 0}, {720, 1280}, Color::White(), ShapeKind::None, 0);
        background->SetGradient({0.95f, 0.35f, 0.3f, 1}, {0.98f, 0.75f, 0.4f, 1});
        Image* topBar =
            Shape("TopBar", root, {0, 580}, {700, 100}, {0, 0, 0, 0.3f}, ShapeKind::RoundedRectangle, 30);
        Shape("CashIcon", topBar->transform(), {-300, 0}, {60, 60}, {1, 0.8f, 0, 1}, ShapeKind::Circle, 0);
        Shape("CoinIcon", topBar->transform(), {0, 0}, {60, 60}, {1, 0.6f, 0, 1}, ShapeKind::Circle, 0);
        Image* bottomBar =
            Shape("BottomBar", root, {0, -600}, {720, 80}, {1, 1, 1, 0.9f}, ShapeKind::None, 0);
        // Tab centres land at x = -240, 0 and 240.
        for (int t = 0; t < 3; ++t) {
            Shape("Tab", bottomBar->transform(), {-240.0f + 240.0f * static_cast<float>(t), 0}, {50, 50},
                  {0.9f, 0.3f, 0.2f, 1}, ShapeKind::RoundedRectangle, 12);
        }

        RectTransform* list = Rect("List", root, {0, -40}, {680, 1080});
        auto* group = list->sceneObject()->AddComponent<VerticalLayoutGroup>();
        // Ten cards of 100 with nine gaps of 8 take 1072 of the list's 1080. Height control stays
        // off so that card heights are left to this code, which the first card's tween depends on.
        group->spacing = 8;
        group->childForceExpandHeight = false;
        group->childControlHeight = false;
        std::vector<RectTransform*> tweened;
        // Each turn adds 19 objects: the card, eight parts (the button's caption among them) and
        // ten stars.
        for (int c = 0; c < kCards; ++c) {
            Image* card =
                Shape("Card", list, {0, 0}, {680, 100}, Color::White(), ShapeKind::RoundedRectangle, 24);
            card->SetGradient({1, 1, 1, 1}, {0.92f, 0.92f, 0.95f, 1});
            Transform* ct = card->transform();
            Shape("Avatar", ct, {-280, 0}, {80, 80}, {0.3f, 0.6f, 1, 1}, ShapeKind::Circle, 0);
            // Shares the avatar's centre: 88 against 80 leaves 4 on each side, the same as the
            // outline width.
            Shape("Ring", ct, {-280, 0}, {88, 88}, {1, 1, 1, 1}, ShapeKind::Circle, 0)->SetOutlineWidth(4);
            auto* title =
                Label("Title", ct, {-60, 20}, {300, 40}, "第" + std::to_string(c + 1) + "关 挑战答题", 28);
            title->SetColor({0.2f, 0.2f, 0.2f, 1});
            // This string and the button caption are the same on all cards, while titles and
            // badges carry the card number, so the 40 texts hold 22 different strings.
            auto* sub =
                Label("Sub", ct, {-60, -22}, {300, 36}, "答对<color=#FF5500>5</color>题可领取红包", 22);
            sub->SetColor({0.4f, 0.4f, 0.4f, 1});
            // A radius of 32 is half the height of 64, which makes the ends full half circles.
            Image* btn = Shape("Button", ct, {230, 0}, {160, 64}, {1, 0.45f, 0.2f, 1},
                               ShapeKind::RoundedRectangle, 32);
            btn->sceneObject()->AddComponent<Button>();
            Label("Label", btn->transform(), {0, 0}, {140, 50}, "领取", 28)
                ->SetAlignment(TextAnchor::MiddleCenter);
            Label("Badge", ct, {300, 36}, {40, 30}, std::to_string(c).insert(0, 1, '+'), 18);
            Shape("Dot", ct, {320, 40}, {16, 16}, {1, 0, 0, 1}, ShapeKind::Circle, 0);
            for (int k = 0; k < 10; ++k) {
                Shape("Star", ct, {100.0f + 18.0f * static_cast<float>(k), -30}, {14, 14}, {1, 0.8f, 0, 1},
                      ShapeKind::Circle, 0);
            }
            tweened.push_back(btn->rectTransform());
            // Kept by hand: it has to match the number of Label calls in this loop body.
            texts += 4;
        }
        // 10 tweens: four buttons pulse, five slide a little, and the first card grows and
        // shrinks, so the list's layout is rebuilt every frame.
        for (int i = 0; i < kCards; ++i) {
            RectTransform* rt = tweened[static_cast<size_t>(i)];
            if (i == 0) {
                // The list holds buttons, so the card is reached as the button's parent. The
                // lambdas keep raw pointers and the loops are endless, hence the link to the
                // destroy token of the object each tween drives.
                RectTransform* card = rt->sceneObject()->parent()->rectTransform();
                Tween::To([card] { return card->sizeDelta(); }, [card](Vector2 v) { card->SetSizeDelta(v); },
                          Vector2{680, 130}, 0.7)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetLink(card->DestroyToken());
            } else if (i % 2 == 0) {
                Tween::To([rt] { return rt->localScale(); }, [rt](Vector3 v) { rt->SetLocalScale(v); },
                          Vector3{1.08f, 1.08f, 1}, 0.6)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetLink(rt->DestroyToken());
            } else {
                // The end point is worked out once, here: a button at x = 230 swings between 230
                // and 218.
                Tween::To([rt] { return rt->anchoredPosition(); },
                          [rt](Vector2 v) { rt->SetAnchoredPosition(v); },
                          rt->anchoredPosition() + Vector2{-12, 0}, 0.8)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetLink(rt->DestroyToken());
            }
        }
        // Ten fixed objects, canvas included, plus 10 x 19 from the cards give 200.
        objects = CountObjects(canvasObject);
        for (int i = 0; i < 30; ++i) {  // settle: Start, layout, caches warm
            FrameLoop::Instance().Step(1.0 / 60.0);
        }
        // Drops the lookups of the settling frames, so the cache figures cover measured frames
        // only.
        TextRasterizer::Instance().ResetStats();
    }
    // Tweens go first because their lambdas point into scene objects, then the scene, and the
    // renderer last.
    ~Page() {
        Tween::ResetForTests();
        SceneManager::ResetForTests();
        Display::ReleaseRenderer();
    }
};

// Reads process-wide statistics, so call it after the timed loop and before another Page resets
// them. With 39 hits and 1 miss the rate is 0.975; with no lookups it is 0 instead of a division
// by zero.
void ReportTextCache(benchmark::State& state, const Page& page) {
    const TextCacheStats s = TextRasterizer::Instance().Stats();
    const double lookups = static_cast<double>(s.hits + s.misses);
    state.counters["objects"] = page.objects;
    state.counters["texts"] = page.texts;
    state.counters["text_hit_rate"] = lookups > 0 ? static_cast<double>(s.hits) / lookups : 0.0;
    state.counters["text_misses"] = static_cast<double>(s.misses);
    state.counters["glyphs_rasterised"] = static_cast<double>(s.glyphsRasterized);
}

void BM_PageFrameHeadless(benchmark::State& state) {
    Page page(std::make_unique<NullRenderer>(720, 1280));
    for (auto _ : state) {
        FrameLoop::Instance().Step(1.0 / 60.0);
    }
    state.counters["objects"] = page.objects;
    state.counters["texts"] = page.texts;
}
BENCHMARK(BM_PageFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_PageFrameSoftware720x1280(benchmark::State& state) {
    Page page(std::make_unique<SoftwareRenderer>(720, 1280));
    // Has to follow the Page constructor, whose settling frames also draw.
    Graphics::ResetCounters();
    for (auto _ : state) {
        FrameLoop::Instance().Step(1.0 / 60.0);
    }
    ReportTextCache(state, page);
    // The variable's value is used as the output path. This comes after the loop, so saving costs
    // no measured time.
    if (const char* shot = std::getenv("MQ_BENCH_SCREENSHOT")) {
        Display::renderer()->Screenshot(shot);
    }
    const Graphics::Counters c = Graphics::GetCounters();
    // kAvgIterations divides the total by the iteration count, which keeps runs of different
    // length comparable.
    state.counters["fragments_per_frame"] =
        benchmark::Counter(static_cast<double>(c.fragments), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PageFrameSoftware720x1280)->Unit(benchmark::kMillisecond);

// The reference the design's floors were measured with: SDL's own blitter drawing 60
// blended rectangles and 30 pre-rendered Chinese texts into a 720 x 1280 surface. Compare
// the page frame with it as a ratio in the same run (the machines are shared).
void BM_SdlReferenceFrame(benchmark::State& state) {
    if (TTF_WasInit() == 0) {
        TTF_Init();
    }
    TTF_Font* font = TTF_OpenFont(FontLibrary::Instance().FontPath().c_str(), 28);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    std::vector<SDL_Surface*> rects;
    for (int i = 0; i < 60; ++i) {
        // Sizes spread over 100 to 599 by 60 to 359 but are the same in every run; i = 20 gives
        // 340 x 220.
        SDL_Surface* r = SDL_CreateRGBSurfaceWithFormat(0, 100 + (i * 37) % 500, 60 + (i * 53) % 300, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(r, nullptr, SDL_MapRGBA(r->format, 200, 100, 50, 180));
        SDL_SetSurfaceBlendMode(r, SDL_BLENDMODE_BLEND);
        rects.push_back(r);
    }
    std::vector<SDL_Surface*> texts;
    for (int i = 0; i < 30; ++i) {
        texts.push_back(
            TTF_RenderUTF8_Blended(font, "第1关 挑战答题 领取红包", SDL_Color{255, 255, 255, 255}));
    }
    for (auto _ : state) {
        // An opaque fill wipes the previous iteration, so blending starts from the same pixels
        // each time. It is part of the measured frame.
        SDL_FillRect(frame, nullptr, 0xff202020);
        for (int i = 0; i < 60; ++i) {
            // SDL takes only x and y from this rectangle and writes the clipped area back into it,
            // so each blit gets a fresh one.
            SDL_Rect d{(i * 71) % 600, (i * 97) % 1100, 0, 0};
            SDL_BlitSurface(rects[static_cast<size_t>(i)], nullptr, frame, &d);
        }
        for (int i = 0; i < 30; ++i) {
            SDL_Rect d{(i * 31) % 300, (i * 41) % 1200, 0, 0};
            SDL_BlitSurface(texts[static_cast<size_t>(i)], nullptr, frame, &d);
        }
        benchmark::DoNotOptimize(frame->pixels);
    }
    for (SDL_Surface* r : rects) {
        SDL_FreeSurface(r);
    }
    for (SDL_Surface* t : texts) {
        SDL_FreeSurface(t);
    }
    SDL_FreeSurface(frame);
    TTF_CloseFont(font);
}
BENCHMARK(BM_SdlReferenceFrame)->Unit(benchmark::kMillisecond);

// A countdown that changes every frame: the cost of a cache miss with warm glyphs.
void BM_ChangingTextRasterise(benchmark::State& state) {
    TextSettings s;
    s.fontSize = 32;
    s.width = 300;
    s.height = 50;
    s.color = {255, 255, 255, 255};
    int tick = 0;
    for (auto _ : state) {
        // Both numbers stay within 10 to 59, so the text keeps its length. Tick 0 ends in 10:10,
        // tick 49 in 59:10, tick 50 in 10:11; the strings repeat after 2500 ticks.
        s.text = "刷新时间00:" + std::to_string(10 + tick % 50) + ":" + std::to_string(10 + (tick / 50) % 50);
        ++tick;
        benchmark::DoNotOptimize(TextRasterizer::Rasterize(s));
    }
}
BENCHMARK(BM_ChangingTextRasterise)->Unit(benchmark::kMicrosecond);

// A scratch-style stroke pass into a 600 x 400 render texture, then the read-back of
// its mean through a mip chain.
void BM_StrokePassAndMipReadback(benchmark::State& state) {
    const int center = Material::PropertyToID("_Center");
    ShaderRegistry::Register(
        "Bench/Stroke",
        [center](const FragmentSpan& span, Pixel* out) {
            const ShaderVector c = span.material->GetVector(center);
            // Coordinates are stepped per pixel from the span's start. The limit 0.01 is a radius
            // of 0.1 squared, in UV units, so on 600 x 400 the spot is an ellipse with half axes
            // of 60 and 40 pixels.
            for (int i = 0; i < span.count; ++i) {
                const float du = span.u + span.du * static_cast<float>(i) - c.x;
                const float dv = span.v + span.dv * static_cast<float>(i) - c.y;
                out[i] = {0, 0, 0, static_cast<uint8_t>(du * du + dv * dv < 0.01f ? 255 : 0)};
            }
        },
        BlendMode::Additive);
    RenderTexture rt(600, 400);
    // Looks the shader up by name, so the registration above has to come first.
    Material mat("Bench/Stroke");
    Texture2D copy(600, 400, true);
    float x = 0;
    for (auto _ : state) {
        // The centre moves right by 0.01 per iteration and returns to 0 once past 1. Nothing
        // clears the target in between, so strokes land on top of earlier ones.
        x = x > 1 ? 0 : x + 0.01f;
        mat.SetVector(center, {x, 0.5f, 0, 0});
        Graphics::Blit(nullptr, rt, &mat, 0);
        copy.ReadPixels(rt, {0, 0, 600, 400}, 0, 0);
        // Rebuilds the smaller levels from the pixels just read; without it the last level,
        // sampled next, would not reflect this stroke.
        copy.Apply(true);
        benchmark::DoNotOptimize(copy.GetPixel(0, 0, copy.mipmapCount() - 1));
    }
    ShaderRegistry::Unregister("Bench/Stroke");
}
BENCHMARK(BM_StrokePassAndMipReadback)->Unit(benchmark::kMillisecond);

}  // namespace
