#pragma once

#include <nlohmann/json_fwd.hpp>

// Declares the JSON functions of a server record. Its .cpp lists the fields once with
// MQ_RECORD_JSON_DEFINE (game/Movie/Server/RecordJsonFields.hpp); keeping the
// definitions out of the headers keeps every page that includes a record cheap to build.
#define MQ_RECORD_JSON_DECLARE(Type)                                \
    void to_json(nlohmann::ordered_json& json, const Type& record); \
    void from_json(const nlohmann::ordered_json& json, Type& record);
