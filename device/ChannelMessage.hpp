#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace DeviceHost {

using Json = nlohmann::ordered_json;

// The channel's module numbers.
enum ChannelModuleNumber : int { kModuleAds = 0, kModuleStats = 1, kModuleAuth = 2, kModuleCommon = 3 };

// One call of the game to the native side, taken from its envelope
// {"module_name": n, "module_call_method_data": {"method_name": ..., "method_params0": ...}}.
// Malformed envelopes and arguments of the wrong type throw the
// IllegalArgumentException the game's exception guard logs.
struct ChannelCall {
    int module = -1;
    std::string method;
    std::vector<Json> params;  // method_params0, 1, ... up to the first missing index

    static ChannelCall Parse(const std::string& envelope);

    size_t Count() const { return params.size(); }
    const Json& Value(size_t index) const;
    const std::string& String(size_t index) const;
    int32_t Int(size_t index) const;
    int64_t Long(size_t index) const;
    double Number(size_t index) const;
    [[noreturn]] void Fail(const std::string& problem) const;
};

// The envelope of a report to the game.
std::string BuildReport(int module, const std::string& method, const std::vector<Json>& params);

// How modules hand a report to the game's channel listener (on the calling thread).
using ReportSink =
    std::function<void(int module, const std::string& method, const std::vector<Json>& params)>;

}  // namespace DeviceHost
