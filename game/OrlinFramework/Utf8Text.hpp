#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace OrlinFramework {

// UTF-8 text as the game reads it from outside (decoded Base64, custom alphabets).
// An ill-formed sequence becomes one U+FFFD per maximal invalid subpart, the usual
// rule of UTF-8 decoders, so that the text stays valid wherever it goes next.
std::string ToValidUtf8(std::string_view bytes);

// The characters (code points) of the text, each as its UTF-8 bytes, ill-formed
// sequences replaced as above.
std::vector<std::string> SplitCharacters(std::string_view text);

}  // namespace OrlinFramework
