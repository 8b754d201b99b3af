#include "engine/assets/BuiltinLoaders.hpp"

#include "engine/assets/AssetLoaders.hpp"
#include "engine/assets/ObjectFileReader.hpp"
#include "engine/assets/Template.hpp"
#include "engine/assets/TextAsset.hpp"

namespace Engine {

void RegisterBuiltinLoaders() {
    AssetLoaders::Register<Template>({".prefab"}, [](const AssetSource& source) {
        return std::make_shared<Template>(
            source.address, ObjectFileReader::ReadTemplate(source.Text(), source.address, *source.resolver));
    });
    AssetLoaders::Register<TextAsset>({".json", ".txt", ".csv", ".bytes", ".xml"},
                                      [](const AssetSource& source) {
                                          auto text = std::make_shared<TextAsset>();
                                          text->name = source.Stem();
                                          text->text = std::string(source.Text());
                                          return text;
                                      });
}

}  // namespace Engine
