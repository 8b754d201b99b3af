#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

// The envelope vectors computed by an independent implementation, kept beside the tests.
inline const nlohmann::ordered_json& EnvelopeVectors() {
    static const nlohmann::ordered_json vectors = [] {
        const std::string path = std::string(MQ_SOURCE_DIR) + "/tests/engine/crypto/data/envelope.json";
        std::ifstream in(path);
        if (!in) {
            throw std::runtime_error("cannot open " + path);
        }
        return nlohmann::ordered_json::parse(in);
    }();
    return vectors;
}
