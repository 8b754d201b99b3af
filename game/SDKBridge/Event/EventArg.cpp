/*
 * Turns an event argument into JSON text by visiting the variant it holds, with one Writer
 * overload for each kind of value.
 */
#include "game/SDKBridge/Event/EventArg.hpp"

#include <nlohmann/json.hpp>

#include "game/Ostra/MethodRecord.hpp"
#include "game/Ostra/StatsController.hpp"

namespace SDKBridge::Event {

std::string EventArg::ToJson() const {
    struct Writer {
        std::string operator()(std::monostate) const { return std::string(); }
        std::string operator()(float value) const { return Ostra::ChannelText::Decimal(value); }
        std::string operator()(int value) const { return std::to_string(value); }
        std::string operator()(double value) const { return Ostra::ChannelText::Decimal(value); }
        std::string operator()(const std::string& label) const {
            // Dumping through the JSON library adds the quotes and escapes special characters, so
            // the label a"b becomes "a\"b".
            return nlohmann::ordered_json(label).dump();
        }
        std::string operator()(const EventMap& map) const {
            return Ostra::StatsController::Dict2JsonObject(map).dump();
        }
        // This text was built when the argument was made, so later changes to the record do not
        // show.
        std::string operator()(const Record& record) const { return record.json; }
    };
    return std::visit(Writer{}, m_value);
}

}  // namespace SDKBridge::Event
