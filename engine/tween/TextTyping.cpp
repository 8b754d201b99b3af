/*
 * Cuts rich text down to its first visible characters for a typing effect. CountVisibleCharacters
 * and TypedPrefix walk the string in the same way: ReadTag is tried at each position, a tag is
 * stepped over whole, and otherwise CodePointLength gives the step for one character. The two
 * walks have to agree, because TypedPrefix compares its limit with the count to decide whether the
 * text is already complete.
 */
#include "engine/tween/TextTyping.hpp"

#include <string_view>
#include <vector>

namespace Engine {
namespace {

struct Tag {
    size_t length = 0;  // 0: not a tag
    bool closing = false;
    std::string_view name;
};

bool IsKnownTag(std::string_view name) {
    return name == "b" || name == "i" || name == "color" || name == "size";
}

Tag ReadTag(const std::string& text, size_t at) {
    if (text[at] != '<') {
        return {};
    }
    const size_t end = text.find('>', at);
    if (end == std::string::npos) {
        return {};
    }
    // The body and the tag name are views into the string, so it must outlive the Tag and stay
    // unchanged meanwhile.
    std::string_view body(text.data() + at + 1, end - at - 1);
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        tag.name = body;
    } else {
        tag.name = body.substr(0, body.find('='));
        if (tag.name.size() == body.size() && tag.name != "b" && tag.name != "i") {
            return {};  // <color> and <size> need a value
        }
    }
    // A second '<' in the body means the '>' found belongs to a later tag; the first '<' is then
    // plain text and the later tag is read when the walk reaches it.
    if (!IsKnownTag(tag.name) || body.find('<') != std::string_view::npos) {
        return {};
    }
    tag.length = end - at + 1;
    return tag;
}

size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    return 1;  // a stray byte counts as one character rather than swallowing text
}

}  // namespace

size_t CountVisibleCharacters(const std::string& richText) {
    size_t count = 0;
    size_t i = 0;
    while (i < richText.size()) {
        const Tag tag = ReadTag(richText, i);
        if (tag.length > 0) {
            i += tag.length;
            continue;
        }
        i += CodePointLength(static_cast<unsigned char>(richText[i]));
        ++count;
    }
    return count;
}

std::string TypedPrefix(const std::string& richText, size_t visible) {
    if (visible >= CountVisibleCharacters(richText)) {
        return richText;
    }
    std::string out;
    std::vector<std::string_view> open;
    size_t shown = 0;
    size_t i = 0;
    // Stops right after the last wanted character. Bold "Hi" cut at 1 copies the opening tag and
    // H, and the loop below adds the closing tag.
    while (i < richText.size() && shown < visible) {
        const Tag tag = ReadTag(richText, i);
        if (tag.length > 0) {
            out.append(richText, i, tag.length);
            if (!tag.closing) {
                open.push_back(tag.name);
            } else if (!open.empty() && open.back() == tag.name) {
                open.pop_back();
            }
            i += tag.length;
            continue;
        }
        const size_t length = CodePointLength(static_cast<unsigned char>(richText[i]));
        out.append(richText, i, length);
        i += length;
        ++shown;
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        out += "</";
        out += *it;
        out += '>';
    }
    return out;
}

}  // namespace Engine
