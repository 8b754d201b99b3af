#include "device/ChannelMessage.hpp"

#include <limits>

#include "engine/json/BoundedJson.hpp"
#include "engine/platform/JavaException.hpp"

namespace DeviceHost {
namespace {
[[noreturn]] void Malformed(const std::string& problem) {
    throw Engine::JavaException(Engine::JavaException::kIllegalArgument, "onHostCall: " + problem);
}
}  // namespace

ChannelCall ChannelCall::Parse(const std::string& envelope) {
    Json json;
    try {
        json = Engine::ParseJson<Json>(envelope);
    } catch (const nlohmann::json::parse_error& e) {
        Malformed(std::string("not JSON: ") + e.what());
    }
    if (!json.is_object() || !json.contains("module_name") || !json["module_name"].is_number_integer()) {
        Malformed("\"module_name\" must be a whole number");
    }
    auto data = json.find("module_call_method_data");
    if (data == json.end() || !data->is_object()) {
        Malformed("\"module_call_method_data\" must be an object");
    }
    auto name = data->find("method_name");
    if (name == data->end() || !name->is_string()) {
        Malformed("\"method_name\" must be a string");
    }
    ChannelCall call;
    call.module = json["module_name"].get<int>();
    call.method = name->get<std::string>();
    for (size_t i = 0;; ++i) {
        auto param = data->find("method_params" + std::to_string(i));
        if (param == data->end()) {
            break;
        }
        call.params.push_back(*param);
    }
    return call;
}

void ChannelCall::Fail(const std::string& problem) const {
    throw Engine::JavaException(Engine::JavaException::kIllegalArgument,
                                "module " + std::to_string(module) + " " + method + ": " + problem);
}

const Json& ChannelCall::Value(size_t index) const {
    if (index >= params.size()) {
        Fail("needs method_params" + std::to_string(index));
    }
    return params[index];
}

const std::string& ChannelCall::String(size_t index) const {
    const Json& v = Value(index);
    if (!v.is_string()) {
        Fail("method_params" + std::to_string(index) + " must be a string");
    }
    return v.get_ref<const std::string&>();
}

int64_t ChannelCall::Long(size_t index) const {
    const Json& v = Value(index);
    if (!v.is_number_integer()) {
        Fail("method_params" + std::to_string(index) + " must be a whole number");
    }
    return v.get<int64_t>();
}

int32_t ChannelCall::Int(size_t index) const {
    int64_t v = Long(index);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        Fail("method_params" + std::to_string(index) + " is out of the int range");
    }
    return static_cast<int32_t>(v);
}

double ChannelCall::Number(size_t index) const {
    const Json& v = Value(index);
    if (!v.is_number()) {
        Fail("method_params" + std::to_string(index) + " must be a number");
    }
    return v.get<double>();
}

std::string BuildReport(int module, const std::string& method, const std::vector<Json>& params) {
    Json data = Json::object();
    data["method_name"] = method;
    for (size_t i = 0; i < params.size(); ++i) {
        data["method_params" + std::to_string(i)] = params[i];
    }
    Json envelope = Json::object();
    envelope["module_name"] = module;
    envelope["module_call_method_data"] = std::move(data);
    return envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace DeviceHost
