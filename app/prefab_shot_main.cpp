// prefab-shot: renders one page template (or a scene, or a template over a scene)
// headless with the software renderer and writes the frame as PNG.
//
//   prefab-shot ADDRESS OUT.png [--size 720x1280] [--assets DIR] [--scene NAME] [--frames N]
//   prefab-shot - OUT.png --scene NAME
//
// ADDRESS is a template address ("Samples/PreviewSample.prefab", or a page path without
// extension, "Common/Prefab/UIToastPopup"); "-" renders the scene
// alone. A template without its own canvas is placed on a screen-space canvas scaled
// from 720 x 1280 (like the game's page layers); one with a canvas is placed at the
// root. The frames run on a manual clock at 60 fps (default 60 frames, so that create
// animations have finished) before the shot. Exit status: 0 shot written, 1 the
// template or scene could not be loaded, 2 bad arguments, 3 the PNG could not be written.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AddressLoader.hpp"
#include "engine/assets/AssetLoaders.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SoftwareRenderer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Display.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/SortingLayers.hpp"
#include "engine/ui/UiAssetLoaders.hpp"
#include "engine/ui/UiComponents.hpp"
#include "game/Movie/GameComponents.hpp"

namespace {

using namespace Engine;

struct Options {
    std::string address;
    std::string output;
    int width = 720;
    int height = 1280;
    std::string assets;
    std::string scene;
    int frames = 60;
};

int Usage(const std::string& problem) {
    std::fprintf(
        stderr,
        "prefab-shot: %s\n"
        "usage: prefab-shot ADDRESS OUT.png [--size WxH] [--assets DIR] [--scene NAME] [--frames N]\n"
        "       prefab-shot - OUT.png --scene NAME\n",
        problem.c_str());
    return 2;
}

std::optional<Options> Parse(int argc, char** argv, std::string& problem) {
    Options o;
#ifdef MQ_ASSETS_DIR
    o.assets = MQ_ASSETS_DIR;
#else
    o.assets = "assets";
#endif
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                problem = arg + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--size") {
            auto v = value();
            if (!v || std::sscanf(v->c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 1 ||
                o.height < 1 || o.width > 8192 || o.height > 8192) {
                problem = "--size takes WIDTHxHEIGHT, e.g. 720x1280";
                return std::nullopt;
            }
        } else if (arg == "--assets") {
            auto v = value();
            if (!v) {
                return std::nullopt;
            }
            o.assets = *v;
        } else if (arg == "--scene") {
            auto v = value();
            if (!v) {
                return std::nullopt;
            }
            o.scene = *v;
        } else if (arg == "--frames") {
            auto v = value();
            if (!v || std::sscanf(v->c_str(), "%d", &o.frames) != 1 || o.frames < 1) {
                problem = "--frames takes a positive number";
                return std::nullopt;
            }
        } else if (arg.starts_with("--")) {
            problem = "unknown option " + arg;
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        problem = "expected ADDRESS and OUT.png";
        return std::nullopt;
    }
    o.address = positional[0] == "-" ? "" : positional[0];
    o.output = positional[1];
    if (o.address.empty() && o.scene.empty()) {
        problem = "nothing to render: give a template address or --scene";
        return std::nullopt;
    }
    return o;
}

void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        FrameLoop::Instance().Step(1.0 / 60.0);
    }
}

// Runs frames until `done` or a frame limit; false when it never got done.
template <class Done>
bool RunUntil(Done&& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) {
        Step(1);
    }
    return done();
}

Transform* MakePageCanvas() {
    if (Camera::main() == nullptr) {
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->SetOrthographicSize(static_cast<float>(Camera::screenHeight()) / 2);
    }
    SceneObject* o = SceneObject::Create("Canvas_Preview", nullptr, TransformKind::Rect);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->worldCamera = Camera::main();
    canvas->sortingLayerName = SortingLayers::Layers().back();
    o->AddComponent<CanvasScaler>();
    o->AddComponent<GraphicRaycaster>();
    return o->transform();
}

int Run(const Options& o) {
    FrameLoop::Instance().SetClock(std::make_shared<ManualClock>());
    RegisterUiComponents(ComponentRegistry::Instance());
    Movie::RegisterGameComponents(ComponentRegistry::Instance());  // the game's pages in templates
    RegisterRenderAndUiAssetLoaders();                             // pictures, materials and clips
    // The game's page layers, lowest first (the game sets the same list at start).
    SortingLayers::SetLayers({"Default", "Bottom", "Normal", "Popup", "Top"});
    AssetPaths::SetRoot(o.assets);
    Display::SetRenderer(std::make_unique<SoftwareRenderer>(o.width, o.height));
    Display::SetClearColor({0.0f, 0.0f, 0.0f, 1.0f});

    if (!o.scene.empty()) {
        auto load = AddressLoader::LoadSceneAsync(o.scene);
        if (!RunUntil([&] { return load->isDone(); }) || !load->succeeded()) {
            std::fprintf(stderr, "prefab-shot: scene '%s' did not load: %s\n", o.scene.c_str(),
                         load->error().empty() ? "timed out" : load->error().c_str());
            return 1;
        }
    }
    if (!o.address.empty()) {
        // A page path without extension ("Common/Prefab/UIToastPopup") names its template.
        const std::string address =
            AssetPaths::ExtensionOf(o.address).empty() ? o.address + ".prefab" : o.address;
        auto loading = AddressLoader::LoadAssetAsync<Template>(address);
        if (!RunUntil([&] { return loading.IsCompleted(); }) || loading.IsFaulted() || !loading.Result()) {
            std::fprintf(stderr, "prefab-shot: template '%s' could not be loaded (see the log above)\n",
                         o.address.c_str());
            return 1;
        }
        const std::shared_ptr<Template> page = loading.Result();
        Transform* parent = page->GetComponent<Canvas>() != nullptr ? nullptr : MakePageCanvas();
        page->Instantiate(parent);
    }
    Step(o.frames);
    try {
        Display::renderer()->Screenshot(o.output);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "prefab-shot: %s\n", e.what());
        return 3;
    }
    std::printf("%s: %dx%d after %d frames\n", o.output.c_str(), o.width, o.height, o.frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Headless unless told otherwise: the software renderer needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string problem;
    const auto options = Parse(argc, argv, problem);
    if (!options) {
        return Usage(problem);
    }
    try {
        return Run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "prefab-shot: %s\n", e.what());
        return 1;
    }
}
