/*
 * Registers the loaders for templates, text and sounds; each turns an AssetSource into one shared
 * object, and a broken template or sound is reported by throwing.
 */
#include "engine/assets/BuiltinLoaders.hpp"

#include <stdexcept>
#include <string>

#include "engine/assets/AssetLoaders.hpp"
#include "engine/assets/ObjectFileReader.hpp"
#include "engine/assets/Template.hpp"
#include "engine/assets/TextAsset.hpp"
#include "engine/platform/AudioClip.hpp"

namespace Engine {

namespace {
// Sounds are decoded when loaded; a file the decoder refuses is a broken asset.
void RegisterAudioLoaders() {
    AssetLoaders::Register<AudioClip>({".wav", ".mp3", ".ogg"}, [](const AssetSource& source) {
        std::string error;
        std::shared_ptr<AudioClip> clip = AudioClip::LoadFromMemory(source.bytes, source.Stem(), &error);
        if (!clip) {
            // LoadAssetFile catches this and logs it with the address, so the decoder's reason
            // reaches the log.
            throw std::runtime_error(source.address + ": " + error);
        }
        return clip;
    });
}
}  // namespace

void RegisterBuiltinLoaders() {
    AssetLoaders::Register<Template>({".prefab"}, [](const AssetSource& source) {
        // The resolver is dereferenced here, so a source for a template must carry one. Assets the
        // template refers to are loaded through it before this call returns.
        return std::make_shared<Template>(
            source.address, ObjectFileReader::ReadTemplate(source.Text(), source.address, *source.resolver));
    });
    AssetLoaders::Register<TextAsset>({".json", ".txt", ".csv", ".bytes", ".xml"},
                                      [](const AssetSource& source) {
                                          auto text = std::make_shared<TextAsset>();
                                          text->name = source.Stem();
                                          // Copies the bytes unchanged, since the view ends with
                                          // the source.
                                          text->text = std::string(source.Text());
                                          return text;
                                      });
    RegisterAudioLoaders();
}

}  // namespace Engine
