#pragma once

#include <any>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace SDKBridge::Event {

// A parameter record of an event: its public fields as a compact JSON object.
class IEventRecord {
public:
    virtual ~IEventRecord() = default;
    virtual std::string ToJson() const = 0;
};

// A string-to-object map handed to the back ends unchanged (same shape as the SDK
// channel's field map: entries in order; values bool, ints, float, double, string).
using EventMap = std::vector<std::pair<std::string, std::any>>;

// What may go with an event: nothing, a number, a label, a ready map, or a record
// (kept as its JSON text, taken when the argument is made).
class EventArg {
public:
    struct Record {
        std::string json;
    };
    using Value = std::variant<std::monostate, float, int, double, std::string, EventMap, Record>;

    EventArg() = default;
    EventArg(float value) : m_value(value) {}                                   // NOLINT: implicit on purpose
    EventArg(int value) : m_value(value) {}                                     // NOLINT
    EventArg(double value) : m_value(value) {}                                  // NOLINT
    EventArg(std::string label) : m_value(std::move(label)) {}                  // NOLINT
    EventArg(const char* label) : m_value(std::string(label)) {}                // NOLINT
    EventArg(EventMap map) : m_value(std::move(map)) {}                         // NOLINT
    EventArg(const IEventRecord& record) : m_value(Record{record.ToJson()}) {}  // NOLINT

    bool IsAbsent() const { return std::holds_alternative<std::monostate>(m_value); }
    const Value& value() const { return m_value; }
    template <class T>
    const T* As() const {
        return std::get_if<T>(&m_value);
    }

    // The argument as JSON text: "" when absent, a record's own JSON, otherwise the
    // value written as JSON (a label quoted, a map as an object).
    std::string ToJson() const;

private:
    Value m_value;
};

}  // namespace SDKBridge::Event
