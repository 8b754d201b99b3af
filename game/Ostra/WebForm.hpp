#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Ostra {

// A form body: fields in the order added, written as
// application/x-www-form-urlencoded (RFC 3986 unreserved characters kept, a blank as
// "+", every other byte as %XX).
class WebForm {
public:
    using Field = std::pair<std::string, std::string>;

    WebForm() = default;
    explicit WebForm(std::vector<Field> fields) : m_fields(std::move(fields)) {}

    void AddField(std::string name, std::string value) {
        m_fields.emplace_back(std::move(name), std::move(value));
    }
    const std::vector<Field>& fields() const { return m_fields; }

    std::string Encode() const;
    static constexpr const char* kContentType = "application/x-www-form-urlencoded";

private:
    std::vector<Field> m_fields;
};

// One section of a multipart/form-data body.
struct MultipartSection {
    std::string name;
    std::string data;
    std::string fileName;     // empty: a plain field
    std::string contentType;  // empty: none stated
};

// A multipart/form-data body and its Content-Type header value.
struct MultipartBody {
    std::string body;
    std::string contentType;

    // An empty boundary draws a random one. Names, file names, content types and the
    // boundary may not carry line breaks or quotes, and no section may contain the
    // boundary line: each of these throws std::invalid_argument (it would forge parts).
    static MultipartBody Encode(const std::vector<MultipartSection>& sections, std::string boundary = {});
};

}  // namespace Ostra
