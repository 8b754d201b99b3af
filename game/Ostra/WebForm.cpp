#include "game/Ostra/WebForm.hpp"

#include <stdexcept>

#include "engine/crypto/random.h"

namespace Ostra {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

void AppendEscaped(std::string& out, const std::string& text) {
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
}

void RequireHeaderSafe(const std::string& value, const char* what) {
    if (value.find_first_of("\r\n\"") != std::string::npos) {
        throw std::invalid_argument(std::string("a multipart ") + what +
                                    " may not contain line breaks or quotes");
    }
}

std::string RandomBoundary() {
    static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string boundary;
    for (uint8_t byte : Engine::Crypto::RandomBytes(40)) {
        boundary += kAlphabet[byte % (sizeof kAlphabet - 1)];
    }
    return boundary;
}

}  // namespace

std::string WebForm::Encode() const {
    std::string out;
    for (const auto& [name, value] : m_fields) {
        if (!out.empty()) {
            out += '&';
        }
        AppendEscaped(out, name);
        out += '=';
        AppendEscaped(out, value);
    }
    return out;
}

MultipartBody MultipartBody::Encode(const std::vector<MultipartSection>& sections, std::string boundary) {
    if (boundary.empty()) {
        boundary = RandomBoundary();
    }
    if (boundary.size() > 70) {
        throw std::invalid_argument("a multipart boundary has at most 70 characters");
    }
    RequireHeaderSafe(boundary, "boundary");
    const std::string delimiter = "--" + boundary;
    std::string body;
    for (const MultipartSection& section : sections) {
        RequireHeaderSafe(section.name, "section name");
        RequireHeaderSafe(section.fileName, "file name");
        RequireHeaderSafe(section.contentType, "content type");
        if (section.data.find(delimiter) != std::string::npos) {
            throw std::invalid_argument("a multipart section contains the boundary");
        }
        body += delimiter + "\r\nContent-Disposition: form-data; name=\"" + section.name + "\"";
        if (!section.fileName.empty()) {
            body += "; filename=\"" + section.fileName + "\"";
        }
        body += "\r\n";
        if (!section.contentType.empty()) {
            body += "Content-Type: " + section.contentType + "\r\n";
        }
        body += "\r\n" + section.data + "\r\n";
    }
    body += delimiter + "--\r\n";
    return {std::move(body), "multipart/form-data; boundary=" + boundary};
}

}  // namespace Ostra
