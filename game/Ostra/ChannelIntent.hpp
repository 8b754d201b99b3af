#pragma once

#include <nlohmann/json.hpp>

namespace Ostra {

// A consumer of one module's reports. Consume runs on the native side's calling
// thread with the report's method record.
class ChannelIntent {
public:
    virtual ~ChannelIntent() = default;
    virtual bool IsConsume(int moduleName) const = 0;
    virtual void Consume(const nlohmann::ordered_json& methodRecord) = 0;
};

}  // namespace Ostra
