/*
 * Pins down the file name a downloaded URL gets in the cache, and the file URL made from a path on
 * the disk. Both turn outside text into something harmless to a path or URL parser.
 */
#include "game/OrlinFramework/Res/NetCacheFileName.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "game/OrlinFramework/Utility.hpp"

namespace {

using OrlinFramework::Utility;
using OrlinFramework::Res::FileUrlOfPath;
using OrlinFramework::Res::NetCacheFileName;

TEST(NetCacheFileNameTest, TheNameIsTheUrlsMd5AndOnlyAPlainExtension) {
    EXPECT_EQ(NetCacheFileName("https://cdn.example.com/a/c.png"), "cd4a93cbd6333492a0367dd00140375b.png");
    struct Case {
        const char* url;
        const char* extension;  // "" = the hash alone
    };
    // What follows the last dot counts as an extension if it is 1 to 16 ASCII letters or digits.
    // "f.tar.gz" therefore gives ".gz", while "x.png?v=2" gives nothing because "png?v=2" contains
    // other characters.
    const Case cases[] = {
        {"https://cdn.example.com/a/c.png", ".png"},
        {"https://h/f.tar.gz", ".gz"},
        {"https://h/F.JPEG", ".JPEG"},
        {"https://h/海报.png", ".png"},
        {"https://cdn.example.com/a/c", ""},  // after the host's last dot: "com/a/c"
        {"https://h/x.png?v=2", ""},
        {"https://h/a.b/../../../x", ""},
        {"https://h/f.", ""},
        {"https://h/f.abcdefghijklmnopq", ""},  // 17 characters
        {"https://h/f.%2e%2e%2fx", ""},
        {"https://h/f.p\\ng", ""},
        {"https://h/f.png#..", ""},
        {"nodot", ""},
    };
    const std::regex safe("[0-9a-f]{32}(\\.[A-Za-z0-9]{1,16})?");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const std::string name = NetCacheFileName(c.url);
        EXPECT_EQ(name, Utility::GetMd5Hash(c.url) + c.extension);
        EXPECT_TRUE(std::regex_match(name, safe)) << name;
    }
}

TEST(NetCacheFileNameTest, FileUrlsEscapeEverythingThatIsNotPlainPathText) {
    EXPECT_EQ(FileUrlOfPath("/data/NetResources/Textures/ab.png"),
              "file:///data/NetResources/Textures/ab.png");
    // A literal % becomes %25, so "d%e" turns into "d%25e" and decodes back to the same name; 文 is
    // escaped as its three UTF-8 bytes.
    EXPECT_EQ(FileUrlOfPath("/tmp/a b#c?d%e/文"), "file:///tmp/a%20b%23c%3Fd%25e/%E6%96%87");
}

}  // namespace
