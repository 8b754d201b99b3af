/*
 * Follows asset bundles from a loopback server into the cache and back out. The first asynchronous
 * load downloads the bundle, stores it under its hashed name and lists it in the catalogue; later
 * loads read the stored file. The tests tell the two apart by the server's request counts and by
 * the files on the disk. Refused URLs, failed requests and bytes that are no bundle all end in a
 * null result, an error in the log and an empty cache.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetBundle.hpp"
#include "engine/assets/TextAsset.hpp"
#include "engine/platform/WebRequest.hpp"
#include "game/OrlinFramework/Res/NetResTools.hpp"
#include "game/OrlinFramework/Settings/ProjectSettings.hpp"
#include "tests/game/OrlinFramework/Res/NetResTestSupport.hpp"

namespace {

using Engine::AssetBundle;
using Engine::LogType;
using Engine::TextAsset;
using NetResTesting::AsBytes;
using NetResTesting::CatalogueOf;
using NetResTesting::CatalogueText;
using NetResTesting::FilesUnder;
using OrlinFramework::Res::NetCacheFileName;
using OrlinFramework::Res::NetResTools;

using BundleTask = Engine::Task<std::shared_ptr<AssetBundle>>;

class NetResBundleTest : public ::testing::Test {
protected:
    NetResBundleTest() {
        // Downloads are limited to listed hosts, and the loopback server has to be on the list
        // before a test asks it for anything.
        Engine::WebRequest::SetAllowedRemoteHosts({"127.0.0.1"});  // as from the game server's host
        server.SetBundle("/bundles/cards.bundle",
                         Engine::EncodeAssetBundle({{"Cards/rules.txt", AsBytes("规则")}}));
        // Served with status 200 like a real bundle, so that it is the content, not the request,
        // that fails.
        server.SetBundle("/bundles/page.bundle", AsBytes("<html>not a bundle</html>"));
    }
    // Runs frames until the task ends, then gives its bundle, or null if the task failed. EXPECT
    // is used because a gtest ASSERT cannot stand in a function that returns a value.
    std::shared_ptr<AssetBundle> Await(BundleTask& task) {
        EXPECT_TRUE(world.Await(task));
        return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
    }
    // Gives a different text for a missing bundle and for a bundle without the asset, so a failed
    // comparison says which of the two happened.
    static std::string RulesOf(const std::shared_ptr<AssetBundle>& bundle) {
        if (!bundle) {
            return "(no bundle)";
        }
        auto rules = bundle->LoadAsset<TextAsset>("Cards/rules.txt");
        return rules ? rules->text : "(no rules)";
    }

    TestSupport::TestWorld world;
    NetResTesting::CacheTestServer server;
};

TEST_F(NetResBundleTest, AnUncachedBundleIsDownloadedAndCachedThenReadFromItsFile) {
    const std::string url = server.Url("/bundles/cards.bundle");
    EXPECT_EQ(NetResTools::LoadAssetBundle(url), nullptr);  // not cached: no request either
    EXPECT_EQ(server.Requests("/bundles/cards.bundle"), 0);

    BundleTask first = NetResTools::LoadAssetBundleAsync(url);
    EXPECT_EQ(RulesOf(Await(first)), "规则");
    EXPECT_EQ(FilesUnder(NetResTools::CacheRootPath()),
              (std::set<std::string>{"catlog.json", "AssetBundle/" + NetCacheFileName(url)}));
    EXPECT_EQ(NetCacheFileName(url).substr(32), ".bundle");
    EXPECT_EQ(CatalogueText(), CatalogueOf({NetCacheFileName(url)}));

    EXPECT_EQ(RulesOf(NetResTools::LoadAssetBundle(url)), "规则");
    BundleTask again = NetResTools::LoadAssetBundleAsync(url);
    EXPECT_FALSE(again.IsCompleted());  // the file is read in a later frame
    EXPECT_EQ(RulesOf(Await(again)), "规则");
    // Four loads lie behind this count: the synchronous one before the download asked nothing, the
    // first asynchronous one made the single request, and the last two read the file.
    EXPECT_EQ(server.Requests("/bundles/cards.bundle"), 1);
}

TEST_F(NetResBundleTest, ADownloadReportsItsProgressAndCachesOnlyWhenAsked) {
    const std::string url = server.Url("/bundles/cards.bundle");
    std::vector<float> progress;
    // The last argument decides about caching; with false the bundle is still delivered, but no
    // file or catalogue entry is left.
    BundleTask download = NetResTools::DownloadAssetBundle(
        url, [&](float p) { progress.push_back(p); }, false);
    EXPECT_EQ(RulesOf(Await(download)), "规则");
    ASSERT_GE(progress.size(), 2u);  // at least one frame of waiting and the final report
    // Reports may repeat a value but not fall back; together with the two checks below this keeps
    // them between 0 and 1.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GE(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_FALSE(NetResTools::CheckHasCache(url));
    EXPECT_TRUE(FilesUnder(NetResTools::CacheRootPath()).empty());

    // An empty callback is allowed: the download runs without reporting.
    BundleTask withoutCallback = NetResTools::DownloadAssetBundle(url, {}, true);
    EXPECT_NE(Await(withoutCallback), nullptr);
    EXPECT_TRUE(NetResTools::CheckHasCache(url));
}

TEST_F(NetResBundleTest, BytesThatAreNoBundleOrAFailedRequestCacheNothing) {
    const std::string page = server.Url("/bundles/page.bundle");
    const std::string missing = server.Url("/bundles/missing.bundle");
    BundleTask notABundle = NetResTools::LoadAssetBundleAsync(page);
    EXPECT_EQ(Await(notABundle), nullptr);
    // The message names the URL, which is what tells a bad file from a failed request in the log.
    EXPECT_TRUE(world.LoggedContaining(LogType::Error, "Asset bundle '" + page + "' cannot be read"));
    BundleTask notFound = NetResTools::LoadAssetBundleAsync(missing);
    EXPECT_EQ(Await(notFound), nullptr);
    EXPECT_TRUE(world.LoggedContaining(LogType::Error, "Get HttpError"));
    EXPECT_TRUE(world.LoggedContaining(LogType::Error, "url = " + missing));
    EXPECT_FALSE(NetResTools::CheckHasCache(page));
    EXPECT_FALSE(NetResTools::CheckHasCache(missing));
    EXPECT_TRUE(FilesUnder(NetResTools::CacheRootPath()).empty());
}

TEST_F(NetResBundleTest, ABundleUrlFromTheServerMustBeHttpToAnAllowedHostAndWithinTheCap) {
    // A file URL is refused for its scheme, before the question of what the file contains comes
    // up.
    const std::string local = "file://" + std::string(MQ_SOURCE_DIR) + "/tests/fixtures/media/pattern.png";
    for (const std::string& url : {local, std::string("https://elsewhere.example/cards.bundle")}) {
        BundleTask refused = NetResTools::DownloadAssetBundle(url, {}, true);
        EXPECT_EQ(Await(refused), nullptr) << url;
    }
    EXPECT_TRUE(world.LoggedContaining(LogType::Error, "must be http(s), not file://"));
    EXPECT_TRUE(world.LoggedContaining(LogType::Error, "not allowed: elsewhere.example"));

    const std::string url = server.Url("/bundles/cards.bundle");
    // A cap of 16 bytes is smaller than the encoded bundle, so the same URL that loads in the
    // other tests fails here.
    OrlinFramework::Settings::ProjectSettings::Instance().netResMaxDownloadBytes = 16;
    BundleTask tooLarge = NetResTools::DownloadAssetBundle(url, {}, true);
    EXPECT_EQ(Await(tooLarge), nullptr);
    // Drops the changed settings object, so the tiny cap does not reach later loads. It comes
    // after the wait because the download has to run under the cap.
    OrlinFramework::Settings::ProjectSettings::Unload();
    EXPECT_TRUE(world.LoggedContaining(LogType::Error, "Response larger than 16 bytes url = " + url));
    EXPECT_TRUE(FilesUnder(NetResTools::CacheBundleDirectoryPath()).empty());
    EXPECT_FALSE(NetResTools::CheckHasCache(url));
}

}  // namespace
