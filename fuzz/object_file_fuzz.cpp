// The template and scene readers: the first byte picks which (even: template, odd: scene),
// the rest is the file. Any text either reads into a detached tree or is refused with an
// AssetFormatError naming the file. Components are the engine's and the game's, as in the
// program; assets a file refers to are all missing, which the reader must take too.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetFormatError.hpp"
#include "engine/assets/AssetResolver.hpp"
#include "engine/assets/ObjectFileReader.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/UiComponents.hpp"
#include "fuzz/FuzzCheck.hpp"
#include "game/Movie/GameComponents.hpp"

namespace {

class NothingResolves final : public Engine::AssetResolver {
public:
    std::shared_ptr<void> Resolve(const std::string&, std::type_index) override { return nullptr; }
};

void RegisterOnce() {
    static const bool registered = [] {
        Engine::Log::SetConsoleEnabled(false);
        Engine::RegisterUiComponents(Engine::ComponentRegistry::Instance());
        Movie::RegisterGameComponents(Engine::ComponentRegistry::Instance());
        return true;
    }();
    (void)registered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    RegisterOnce();
    NothingResolves resolver;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (data[0] % 2 == 0) {
            const auto root = Engine::ObjectFileReader::ReadTemplate(text, "Fuzz/Page.prefab", resolver);
            FUZZ_CHECK(root != nullptr && root->IsDetached(), "a template reads into a detached tree");
        } else {
            const Engine::SceneContent scene =
                Engine::ObjectFileReader::ReadScene(text, "Fuzz.scene", resolver);
            for (const auto& root : scene.roots) {
                FUZZ_CHECK(root != nullptr && root->IsDetached(), "a scene reads into detached trees");
            }
        }
    } catch (const Engine::AssetFormatError& e) {
        FUZZ_CHECK(std::string_view(e.what()).find("Fuzz") != std::string_view::npos,
                   "an asset format error names the file");
    }
    return 0;
}
