#include "device/AdsModule.hpp"

#include "engine/platform/Application.hpp"
#include "engine/platform/Screen.hpp"

namespace DeviceHost {
namespace {
AdRect RectParams(const ChannelCall& c, size_t first) {
    return AdRect{c.Int(first), c.Int(first + 1), c.Int(first + 2), c.Int(first + 3)};
}
}  // namespace

AdsModule::AdsModule(std::shared_ptr<AdSimulator> ads) : m_ads(std::move(ads)) {
    AdSimulator& a = *m_ads;
    On("isInitSuccessful", [&a](const ChannelCall&) { return BoolText(a.IsInitialized()); });

    const struct {
        const char* ready;
        const char* load;
        const char* show;
        AdKind kind;
    } fullScreen[] = {
        {"isRewardedVideoReady", "loadRewardedVideo", "showRewardedVideo", AdKind::RewardedVideo},
        {"isInterstitialReady", "loadInterstitial", "showInterstitial", AdKind::Interstitial},
    };
    for (const auto& f : fullScreen) {
        AdKind kind = f.kind;
        On(f.ready, [&a, kind](const ChannelCall& c) { return BoolText(a.IsReady(kind, c.String(0), "")); });
        On(f.load, [&a, kind](const ChannelCall& c) {
            a.Load(kind, c.String(0), "");
            return std::string();
        });
        On(f.show, [&a, kind](const ChannelCall& c) {
            a.Show(kind, c.String(0), "");
            return std::string();
        });
    }

    On("showBanner", [&a](const ChannelCall& c) {
        std::optional<AdRect> rect;
        if (c.Count() == 2) {  // a bottom banner of that height across the screen
            int height = c.Int(1);
            rect = AdRect{0, Engine::Screen::width(), Engine::Screen::height() - height,
                          Engine::Screen::height()};
        } else if (c.Count() >= 5) {
            rect = RectParams(c, 1);
        }
        a.Show(AdKind::Banner, c.String(0), "", rect);
        return std::string();
    });
    On("removeBanner", [&a](const ChannelCall& c) {
        a.Remove(AdKind::Banner, c.String(0), "");
        return std::string();
    });

    On("isNativeReady",
       [&a](const ChannelCall& c) { return BoolText(a.IsReady(AdKind::Native, c.String(0), c.String(1))); });
    On("loadNative", [&a](const ChannelCall& c) {
        a.Load(AdKind::Native, c.String(0), c.String(1), RectParams(c, 2));
        return std::string();
    });
    On("showNative", [&a](const ChannelCall& c) {
        a.Show(AdKind::Native, c.String(0), c.String(1));
        return std::string();
    });
    On("removeNative", [&a](const ChannelCall& c) {
        a.Remove(AdKind::Native, c.String(0), c.String(1));
        return std::string();
    });
    // Sent by no operation of the game, but part of the library's method table.
    On("setNativeRect", [&a](const ChannelCall& c) {
        a.SetRect(AdKind::Native, c.String(0), c.String(1), RectParams(c, 2));
        return std::string();
    });
    On("setNativeVisible", [&a](const ChannelCall& c) {
        const Json& v = c.Value(2);
        if (!v.is_boolean() && !(v.is_string() && (v == "true" || v == "false"))) {
            c.Fail("method_params2 must be true or false");
        }
        a.SetVisible(AdKind::Native, c.String(0), c.String(1), v.is_boolean() ? v.get<bool>() : v == "true");
        return std::string();
    });

    for (auto [show, remove, kind] : {std::tuple{"showFloat", "removeFloat", AdKind::Float},
                                      std::tuple{"showButton", "removeButton", AdKind::Button}}) {
        AdKind k = kind;
        On(show, [&a, k](const ChannelCall& c) {
            a.Show(k, c.String(0), c.String(1), RectParams(c, 2));
            return std::string();
        });
        On(remove, [&a, k](const ChannelCall& c) {
            a.Remove(k, c.String(0), c.String(1));
            return std::string();
        });
    }

    // The library opens the portal in its web view; here the system browser stands in.
    On("showH5Ad", [](const ChannelCall& c) {
        if (!Engine::Application::OpenURL(c.String(0))) {
            c.Fail("refused to open \"" + c.String(0).substr(0, 200) + "\"");
        }
        return std::string();
    });
}

int AdsModule::ChannelType(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return 0;
        case AdKind::Interstitial:
            return 1;
        case AdKind::RewardedVideo:
            return 2;
        case AdKind::Native:
            return 4;
        case AdKind::Float:
            return 5;
        case AdKind::Button:
        case AdKind::OfferWall:
            return 6;
    }
    return 6;
}

void AdsModule::Report(const AdEvent& e, const ReportSink& sink) {
    std::vector<Json> params{ChannelType(e.kind), e.placement, e.id};
    if (e.action == AdAction::Error) {
        params.push_back(e.errorCode);
        params.push_back(e.errorMessage);
        sink(kModuleAds, "error", params);
        return;
    }
    // The library's report names; "rewared" is its spelling of the reward report.
    const char* method = e.action == AdAction::Rewarded ? "rewared" : AdActionName(e.action);
    sink(kModuleAds, method, params);
}

}  // namespace DeviceHost
