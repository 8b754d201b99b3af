/*
 * Follows pictures from a URL to a texture, with and without the disk cache. A cached load streams
 * into a .part file, renames it to the hashed name in Textures and lists that name in catlog.json;
 * from then on the catalogue decides that the copy on the disk is used. The tests observe this
 * from outside, through the request counts of a loopback server, the exact set of files and the
 * logged errors. The allowed hosts, the project settings and the data path are shared by the
 * process, so hosts are set before a load and the other two are put back after a change.
 */
#include "game/OrlinFramework/Res/NetResTools.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Application.hpp"
#include "engine/platform/WebRequest.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/OrlinFramework/Settings/ProjectSettings.hpp"
#include "server/src/http/server.h"
#include "tests/game/Movie/Server/ServerClientTestSupport.hpp"
#include "tests/game/OrlinFramework/Res/NetResTestSupport.hpp"

namespace {

using Engine::LogType;
using NetResTesting::CatalogueOf;
using NetResTesting::CatalogueText;
using NetResTesting::FilesUnder;
using OrlinFramework::Res::NetCacheFileName;
using OrlinFramework::Res::NetResTools;

using TextureTask = Engine::Task<std::shared_ptr<Engine::Texture2D>>;

class NetResToolsTest : public ::testing::Test {
protected:
    // The pictures come from a loopback server, as from the game server's own host.
    void SetUp() override { Engine::WebRequest::SetAllowedRemoteHosts({"127.0.0.1"}); }
    // Runs one load to its end and gives the texture, or null if the load failed. Tests that look
    // at a load while it is under way, or run two at once, call LoadTexture themselves.
    std::shared_ptr<Engine::Texture2D> Load(const std::string& url, bool cache) {
        TextureTask load = NetResTools::LoadTexture(url, cache);
        EXPECT_TRUE(world.Await(load));
        return load.IsCompletedSuccessfully() ? load.Result() : nullptr;
    }
    static std::filesystem::path Root() { return NetResTools::CacheRootPath(); }

    TestSupport::TestWorld world;
};

// Builds its own world instead of using the fixture, because the game server is an option given to
// the world's constructor. For the same reason it has to allow the loopback host itself.
TEST(NetResToolsGameServerTest, APictureIsDownloadedOnceThenReadFromTheDiskWithoutARequest) {
    TestSupport::TestWorldOptions options;
    options.server = true;
    TestSupport::TestWorld world(options);
    Engine::WebRequest::SetAllowedRemoteHosts({"127.0.0.1"});  // what the game's settings allow
    const std::string url = world.ServerBaseUrl() + "/static/avatars/a01.png";
    TextureTask first = NetResTools::LoadTexture(url, true);
    ASSERT_TRUE(world.Await(first));
    ASSERT_NE(first.Result(), nullptr);

    EXPECT_EQ(NetResTools::CacheRootPath(), world.DataDir().string() + "/NetResources");
    const std::string name = NetCacheFileName(url);
    // 32 hexadecimal digits of the MD5 hash and the four characters of ".png".
    EXPECT_EQ(name.size(), 32u + 4u);
    EXPECT_EQ(name.substr(32), ".png");
    EXPECT_EQ(FilesUnder(NetResTools::CacheRootPath()),
              (std::set<std::string>{"catlog.json", "Textures/" + name}));
    // The cache holds the bytes as the server sent them, not a picture encoded again from the
    // decoded texture.
    EXPECT_EQ(WebRequestTesting::ReadFile(NetResTools::CacheTextureDirectoryPath() + "/" + name),
              NetResTesting::AvatarPng());
    EXPECT_EQ(CatalogueText(), CatalogueOf({name}));
    EXPECT_TRUE(NetResTools::CheckHasCache(url));

    // With the server gone, only the copy on the disk can answer.
    Engine::WebRequest::CloseIdleConnections();
    world.Server()->Stop();
    TextureTask second = NetResTools::LoadTexture(url, true);
    ASSERT_TRUE(world.Await(second));
    ASSERT_NE(second.Result(), nullptr);
    // Compares pixels, not pointers: the second load decodes the stored file into a texture of its
    // own.
    EXPECT_EQ(second.Result()->GetPixels32(), first.Result()->GetPixels32());
    EXPECT_TRUE(world.Logged(LogType::Error).empty());
}

// A picture URL in a server reply may not read a local file or reach another host.
TEST_F(NetResToolsTest, APictureUrlFromTheServerMustBeHttpToAnAllowedHost) {
    const std::string local = std::string(MQ_SOURCE_DIR) + "/tests/fixtures/media/pattern.png";
    for (const std::string& url : {"file://" + local, std::string("http://localhost:1/a.png"),
                                   std::string("https://elsewhere.example/a.png")}) {
        EXPECT_EQ(Load(url, false), nullptr) << url;
    }
    EXPECT_TRUE(world.LoggedContaining(LogType::Error, "must be http(s), not file://"));
    EXPECT_TRUE(world.LoggedContaining(LogType::Error, "not allowed: localhost"));
    EXPECT_TRUE(world.LoggedContaining(LogType::Error, "not allowed: elsewhere.example"));
}

// The settings may name more hosts (a picture server beside the game server); the game
// server's own host stays allowed, and every other host stays refused.
TEST_F(NetResToolsTest, TheSettingsExtraAllowedHostsAreAllowedBesideTheServersOwn) {
    NetResTesting::CacheTestServer server;
    const std::string onLocalhost = server.Url("/pics/c.png").replace(7, 9, "localhost");
    // Guards the fixed positions above: if the server's URL had another form, the test would stop
    // here instead of failing in a puzzling way later.
    ASSERT_EQ(onLocalhost.rfind("http://localhost:", 0), 0u) << onLocalhost;

    Movie::Server::ServerSettings settings = ServerClientTesting::VectorSettings("http://127.0.0.1:9/prod");
    // Setting the server settings replaces the list of allowed hosts with one derived from them;
    // here that is just the host of the server's URL.
    Movie::Server::ServerManager::SetSettings(settings);
    EXPECT_EQ(Load(onLocalhost, false), nullptr);
    EXPECT_TRUE(world.LoggedContaining(LogType::Error, "not allowed: localhost"));

    settings.extra_allowed_hosts = "pictures.example.invalid, localhost";
    Movie::Server::ServerManager::SetSettings(settings);
    // The server's own host comes first, then the extra ones in their order, with the blank after
    // the comma removed.
    EXPECT_EQ(Engine::WebRequest::AllowedRemoteHosts(),
              (std::vector<std::string>{"127.0.0.1", "pictures.example.invalid", "localhost"}));
    EXPECT_NE(Load(onLocalhost, false), nullptr);
    EXPECT_NE(Load(server.Url("/pics/c.png"), false), nullptr);
    EXPECT_EQ(Load("https://elsewhere.example/a.png", false), nullptr);
}

TEST_F(NetResToolsTest, WithoutCachingEveryLoadDownloadsAndNothingIsWritten) {
    NetResTesting::CacheTestServer server;
    const std::string url = server.Url("/pics/c.png");
    EXPECT_NE(Load(url, false), nullptr);
    EXPECT_NE(Load(url, false), nullptr);
    EXPECT_EQ(server.Requests("/pics/c.png"), 2);
    // Not even the folder is made, so an uncached load leaves no trace on the disk.
    EXPECT_FALSE(std::filesystem::exists(Root()));
}

TEST_F(NetResToolsTest, AFailedOrCutOffDownloadCachesNothingAndIsLogged) {
    NetResTesting::CacheTestServer server;
    // A port on which nothing listens, so the connection itself fails and there is no reply at
    // all.
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(WebRequestTesting::ClosedLoopbackPort()) + "/pics/c.png";
    struct Case {
        std::string url;
        std::string error;  // a part of the logged error text
    };
    // Four different failures: an error status, a connection that ends after half of the announced
    // bytes, a complete reply with status 200 whose text is no picture, and no connection. The
    // third is sent as image/png, so the content type alone cannot be what decides.
    const Case cases[] = {
        {server.Url("/missing/c.png"), "404"},
        {server.Url("/cut/c.png"), "Get HttpError"},
        {server.Url("/broken/c.png"), "Get HttpError"},
        {refused, "Get HttpError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Load(c.url, true), nullptr);
        EXPECT_TRUE(world.LoggedContaining(LogType::Error, "Get HttpError"));
        EXPECT_TRUE(world.LoggedContaining(LogType::Error, c.error));
        EXPECT_TRUE(world.LoggedContaining(LogType::Error, "url = " + c.url));
        EXPECT_FALSE(NetResTools::CheckHasCache(c.url));
    }
    // Nothing but an empty catalogue folder: no picture, no temporary file, no catalogue.
    EXPECT_TRUE(FilesUnder(Root()).empty());
    // The failure is not remembered: the next load asks again.
    EXPECT_EQ(Load(server.Url("/cut/c.png"), true), nullptr);
    // One request from the loop and one from the load just above.
    EXPECT_EQ(server.Requests("/cut/c.png"), 2);
}

TEST_F(NetResToolsTest, ADownloadStreamsToATemporaryFileAndIsRenamedIntoPlaceWhenComplete) {
    NetResTesting::CacheTestServer server;
    // What a crash in the middle of an earlier download left behind.
    std::filesystem::create_directories(NetResTools::CacheTextureDirectoryPath());
    // The leftover has to be gone by the time the new download is on the disk: the condition below
    // accepts exactly one file, and that one must carry the new name.
    std::ofstream(NetResTools::CacheTextureDirectoryPath() + "/old.png.41-1.part") << "half a picture";

    const std::string url = server.Url("/held/c.png");
    const std::string name = NetCacheFileName(url);
    TextureTask load = NetResTools::LoadTexture(url, true);
    // True once the sole file is the temporary one of this URL and holds exactly the half that the
    // server has sent. The size of the set is tested first, since begin() of an empty set must not
    // be dereferenced.
    const auto downloading = [&] {
        const auto files = FilesUnder(Root());
        return files.size() == 1 && files.begin()->rfind("Textures/" + name + ".", 0) == 0 &&
               files.begin()->ends_with(".part") &&
               std::filesystem::file_size(Root() / *files.begin()) == server.picture().size() / 2;
    };
    ASSERT_TRUE(world.RunUntil(downloading)) << "half the picture in one temporary file";
    // The half file is not delivered: the server holds back the rest until Release(), so the load
    // cannot be complete yet.
    EXPECT_FALSE(load.IsCompleted());

    // Has to come before the wait, because the server's handler blocks until it is released.
    server.Release();
    ASSERT_TRUE(world.Await(load));
    EXPECT_NE(load.Result(), nullptr);
    // The temporary name is gone and the final one is there, next to the catalogue that now lists
    // it.
    EXPECT_EQ(FilesUnder(Root()), (std::set<std::string>{"catlog.json", "Textures/" + name}));
    EXPECT_EQ(WebRequestTesting::ReadFile(NetResTools::CacheTextureDirectoryPath() + "/" + name),
              server.picture());
    EXPECT_EQ(CatalogueText(), CatalogueOf({name}));
}

TEST_F(NetResToolsTest, ADownloadPastTheSizeCapFailsClearlyAndLeavesNoFile) {
    NetResTesting::CacheTestServer server;
    // Smaller than the avatar picture, so both the cached and the uncached load run into the cap.
    OrlinFramework::Settings::ProjectSettings::Instance().netResMaxDownloadBytes = 100;
    const std::string url = server.Url("/pics/c.png");
    EXPECT_EQ(Load(url, true), nullptr);
    EXPECT_EQ(Load(url, false), nullptr);
    // Drops the changed settings; the last load of this test relies on the default cap being back.
    OrlinFramework::Settings::ProjectSettings::Unload();
    EXPECT_TRUE(
        world.LoggedContaining(LogType::Error, "Get HttpError Response larger than 100 bytes url = " + url));
    EXPECT_FALSE(NetResTools::CheckHasCache(url));
    EXPECT_TRUE(FilesUnder(NetResTools::CacheTextureDirectoryPath()).empty());
    EXPECT_NE(Load(url, true), nullptr) << "the default cap takes the picture";
}

TEST_F(NetResToolsTest, UrlsWithDotSegmentsAndOddCharactersStayInsideTheCacheFolder) {
    NetResTesting::CacheTestServer server;
    // Dots, slashes and backslashes, plain and percent-encoded, in the path and in the query. The
    // hash covers the whole URL, and what follows the last dot is kept only if it is plain:
    // "x.png?v=../../../../../evil.png" ends in ".png", while "photo.p%00ng" gets the hash alone.
    const std::vector<std::string> urls = {
        server.Url("/pics/c.png"),
        server.Url("/pics/a/b/../c.png"),
        server.Url("/pics/x.png?v=../../../../../evil.png"),
        server.Url("/pics/..%2F..%2F..%2Fescape"),
        server.Url("/pics/%2e%2e%2f%2e%2e%2fescape.png"),
        server.Url("/pics/a.b/..%5C..%5Cescape"),
        server.Url("/pics/photo.p%00ng"),
    };
    std::set<std::string> expected = {"catlog.json"};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        EXPECT_NE(Load(url, true), nullptr);
        expected.insert("Textures/" + NetCacheFileName(url));
    }
    // Eight files in all: the catalogue and one picture for each of the seven URLs, directly in
    // Textures.
    EXPECT_EQ(FilesUnder(Root()), expected);
    // Everything else the world wrote is the store and the logs, none of it from a URL.
    for (const std::string& file : FilesUnder(world.DataDir().parent_path())) {
        EXPECT_EQ(file.find("escape"), std::string::npos) << file;
        EXPECT_EQ(file.find("evil"), std::string::npos) << file;
    }
    // Each is read back from its own file.
    for (const std::string& url : urls) {
        EXPECT_NE(Load(url, true), nullptr);
    }
    // The plain URL was loaded in both rounds but requested once, so the second round came from
    // the disk.
    EXPECT_EQ(server.Requests("/pics/c.png"), 1);
}

// The folder name holds characters that have a meaning in a URL. Left unescaped in a file URL, #
// and ? would end the path early and %20 would be read as a blank, so the stored copy would not be
// found.
TEST_F(NetResToolsTest, ADataFolderWithSpacesHashAndQuestionMarkStillServesItsCopies) {
    NetResTesting::CacheTestServer server;
    Engine::Application::SetPersistentDataPath((world.DataDir() / "odd #1 ?%20 dir").string());
    const std::string url = server.Url("/pics/c.png");
    ASSERT_NE(Load(url, true), nullptr);
    ASSERT_NE(Load(url, true), nullptr);
    // Two loads, one request: the second found its copy under the odd path.
    EXPECT_EQ(server.Requests("/pics/c.png"), 1);
    EXPECT_TRUE(std::filesystem::exists(world.DataDir() / "odd #1 ?%20 dir/NetResources/catlog.json"));
    // The data path is shared by the process, so the world's own folder is set again.
    Engine::Application::SetPersistentDataPath(world.DataDir().string());
}

TEST_F(NetResToolsTest, TheCatalogueOfAnEarlierRunIsReadAndExtended) {
    NetResTesting::CacheTestServer server;
    const std::string earlier = server.Url("/pics/earlier.png");
    const std::string gone = server.Url("/pics/gone.png");
    const std::string later = server.Url("/pics/later.png");
    std::filesystem::create_directories(NetResTools::CacheTextureDirectoryPath());
    std::ofstream(NetResTools::CacheTextureDirectoryPath() + "/" + NetCacheFileName(earlier),
                  std::ios::binary)
        << server.picture();
    // Lists two names although only the first has a file, so the test can tell being listed from
    // being present.
    std::ofstream(NetResTools::CatlogPath())
        << CatalogueOf({NetCacheFileName(earlier), NetCacheFileName(gone)});

    EXPECT_TRUE(NetResTools::CheckHasCache(earlier));
    EXPECT_NE(Load(earlier, true), nullptr);
    // A listed file that has gone fails (logged) and is not fetched again.
    EXPECT_EQ(Load(gone, true), nullptr);
    EXPECT_TRUE(world.LoggedContaining(LogType::Error, "Get HttpError"));
    EXPECT_NE(Load(later, true), nullptr);
    // Neither listed picture was requested, not even the one whose file is gone; only the URL that
    // was not in the catalogue reached the server.
    EXPECT_EQ(server.Requests("/pics/earlier.png"), 0);
    EXPECT_EQ(server.Requests("/pics/gone.png"), 0);
    EXPECT_EQ(server.Requests("/pics/later.png"), 1);
    // The new name is appended and the old ones keep their place, including the one without a
    // file.
    EXPECT_EQ(CatalogueText(),
              CatalogueOf({NetCacheFileName(earlier), NetCacheFileName(gone), NetCacheFileName(later)}));
}

TEST_F(NetResToolsTest, AnUnreadableCatalogueIsLoggedAndReplacedByTheNextSave) {
    NetResTesting::CacheTestServer server;
    std::filesystem::create_directories(Root());
    // The text lacks its closing brace, so it is not valid JSON, as if writing it had been cut
    // short.
    std::ofstream(NetResTools::CatlogPath()) << R"({"files": ["a.png", 3])";
    const std::string url = server.Url("/pics/c.png");
    EXPECT_FALSE(NetResTools::CheckHasCache(url));
    EXPECT_TRUE(world.LoggedContaining(LogType::Error, "catalogue"));
    ASSERT_NE(Load(url, true), nullptr);
    // Nothing is rescued from the broken text: "a.png" is not in the new catalogue, which starts
    // afresh with the picture just loaded.
    EXPECT_EQ(CatalogueText(), CatalogueOf({NetCacheFileName(url)}));
}

TEST_F(NetResToolsTest, OverlappingLoadsOfOneUrlBothDownloadAndLeaveOneWholeCopy) {
    NetResTesting::CacheTestServer server;
    const std::string url = server.Url("/pics/c.png");
    // Both loads start before a frame has run, so neither finds a cached copy and each makes its
    // own request. They end up with the same final name, and the file there must still be one
    // whole picture.
    TextureTask a = NetResTools::LoadTexture(url, true);
    TextureTask b = NetResTools::LoadTexture(url, true);
    ASSERT_TRUE(world.RunUntil([&] { return a.IsCompleted() && b.IsCompleted(); }));
    EXPECT_NE(a.Result(), nullptr);
    EXPECT_NE(b.Result(), nullptr);
    EXPECT_EQ(server.Requests("/pics/c.png"), 2);
    EXPECT_EQ(
        WebRequestTesting::ReadFile(NetResTools::CacheTextureDirectoryPath() + "/" + NetCacheFileName(url)),
        server.picture());
    EXPECT_NE(Load(url, true), nullptr);
    // Still 2: the third load was served by the copy that the overlapping ones left.
    EXPECT_EQ(server.Requests("/pics/c.png"), 2);
}

}  // namespace
