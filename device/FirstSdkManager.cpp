#include "device/FirstSdkManager.hpp"

#include "device/DeviceHost.hpp"
#include "device/StatsModule.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/BoundedJson.hpp"
#include "engine/platform/Screen.hpp"

namespace DeviceHost {
namespace {

using Engine::JavaArg;
using Engine::JavaArgs;
using Engine::JavaValue;

constexpr int kBannerHeight = 100;  // pixels at the bottom of the screen

// The JSON text the adapter sends, as a JSON value when it parses, else as text.
Json JsonOrText(const std::string& text) {
    Json value = Engine::ParseJsonOrDiscard<Json>(text);
    return value.is_discarded() ? Json(text) : value;
}

AdRect NativeRect(const std::string& attributes) {
    Json a = Engine::ParseJsonOrDiscard<Json>(attributes);
    if (!a.is_object()) {
        throw Engine::JavaException(Engine::JavaException::kIllegalArgument,
                                    "showNativeAd: the attributes are not a JSON object");
    }
    auto number = [&](const char* key) {
        auto it = a.find(key);
        return it != a.end() && it->is_number_integer() ? it->get<int>() : 0;
    };
    int left = number("upperLeftCornerX");
    int top = number("upperLeftCornerY");
    return AdRect{left, left + number("widthPixel"), top, top + number("heightPixel")};
}

}  // namespace

std::shared_ptr<FirstSdkManager> FirstSdkManager::Shared() {
    static auto* manager = new std::shared_ptr<FirstSdkManager>(std::make_shared<FirstSdkManager>());
    return *manager;
}

const char* FirstSdkManager::TypeName(AdKind kind) {
    switch (kind) {
        case AdKind::RewardedVideo:
            return "rewarded";
        case AdKind::Interstitial:
            return "inter";
        case AdKind::Banner:
            return "banner";
        case AdKind::OfferWall:
            return "offerwall";
        case AdKind::Native:
            return "native";
        default:
            return "unknown";
    }
}

void FirstSdkManager::ReportAd(Host& host, const AdEvent& e) {
    const ListenerSlot& listener = Shared()->m_adListener;
    if (e.action == AdAction::Error) {
        listener.Call("error", {TypeName(e.kind), e.placement, e.errorCode, e.errorMessage});
        return;
    }
    if (e.action == AdAction::Closed && e.kind == AdKind::OfferWall) {
        host.sdkCredits += host.Profile().offerwallCredit;  // credited when the wall closes
    }
    listener.Call(AdActionName(e.action), {TypeName(e.kind), e.placement});
}

FirstSdkManager::FirstSdkManager() : JavaInstance(kClassName) {
    auto host = [](const char* method) { return Require(method); };

    Method("setAdListener", [this, host](const JavaArgs& a) {
        m_adListener.Set(JavaArg<Engine::JavaObject>(a, 0, "setAdListener"), "setAdListener");
        auto h = host("setAdListener");
        double wait = std::max(0.0, h->Profile().ads.initDelay);
        h->GetScheduler().After(wait, "sdk-init", [this] { m_adListener.Call("initSuccessful", {}); });
        return JavaValue();
    });
    Method("setMessageCallBackListener", [this](const JavaArgs& a) {
        m_messageListener.Set(JavaArg<Engine::JavaObject>(a, 0, "setMessageCallBackListener"),
                              "setMessageCallBackListener");
        return JavaValue();
    });
    Method("isAdsReady",
           [host](const JavaArgs&) { return JavaValue(host("isAdsReady")->SdkAds().IsInitialized()); });

    const struct {
        const char* ready;
        const char* load;
        const char* show;
        AdKind kind;
    } fullScreen[] = {
        {"isRewardedVideoReady", "loadRewardVideo", "showRewardedVideo", AdKind::RewardedVideo},
        {"isInterstitialReady", "loadInterstitial", "showInterstitial", AdKind::Interstitial},
        {"isOfferWallReady", "loadOfferWall", "showOfferWall", AdKind::OfferWall},
    };
    for (const auto& f : fullScreen) {
        AdKind kind = f.kind;
        std::string ready = f.ready, load = f.load, show = f.show;
        Method(ready, [host, kind, ready](const JavaArgs& a) {
            return JavaValue(
                host(ready.c_str())->SdkAds().IsReady(kind, JavaArg<std::string>(a, 0, ready), ""));
        });
        Method(load, [host, kind, load](const JavaArgs& a) {
            host(load.c_str())->SdkAds().Load(kind, JavaArg<std::string>(a, 0, load), "");
            return JavaValue();
        });
        Method(show, [host, kind, show](const JavaArgs& a) {
            host(show.c_str())->SdkAds().Show(kind, JavaArg<std::string>(a, 0, show), "");
            return JavaValue();
        });
    }
    Method("showBanner", [host](const JavaArgs& a) {
        int w = Engine::Screen::width(), h = Engine::Screen::height();
        host("showBanner")
            ->SdkAds()
            .Show(AdKind::Banner, JavaArg<std::string>(a, 0, "showBanner"), "",
                  AdRect{0, w, h - kBannerHeight, h});
        return JavaValue();
    });
    Method("removeBanner", [host](const JavaArgs& a) {
        host("removeBanner")->SdkAds().Remove(AdKind::Banner, JavaArg<std::string>(a, 0, "removeBanner"), "");
        return JavaValue();
    });
    Method("showNativeAd", [host](const JavaArgs& a) {
        AdRect rect = NativeRect(JavaArg<std::string>(a, 1, "showNativeAd"));
        host("showNativeAd")
            ->SdkAds()
            .Show(AdKind::Native, JavaArg<std::string>(a, 0, "showNativeAd"), "", rect, true);
        return JavaValue();
    });
    Method("removeNativeAd", [host](const JavaArgs& a) {
        host("removeNativeAd")
            ->SdkAds()
            .Remove(AdKind::Native, JavaArg<std::string>(a, 0, "removeNativeAd"), "");
        return JavaValue();
    });
    Method("getCreditedValue", [host](const JavaArgs& a) {
        JavaArg<std::string>(a, 0, "getCreditedValue");
        return JavaValue(host("getCreditedValue")->sdkCredits.exchange(0));  // credits are paid out once
    });
    Method("setUserId", [host](const JavaArgs& a) {
        host("setUserId")->SetSdkUserId(JavaArg<std::string>(a, 0, "setUserId"));
        return JavaValue();
    });

    // Event tracking: every event is a line of analytics.jsonl.
    Method("isEventTrackerReady", [](const JavaArgs&) { return JavaValue(true); });
    for (const char* name : {"logAppsFlyerEvent", "logFireBaseEvent"}) {
        std::string method = name;
        Method(method, [host, method](const JavaArgs& a) {
            const std::string& event = JavaArg<std::string>(a, 0, method);
            Json data = JsonOrText(JavaArg<std::string>(a, 1, method));
            StatsModule::Record(host(method.c_str())->Analytics(), method, event, Json::array({data}));
            return JavaValue();
        });
    }
    Method("logGameAnalyticEvent", [host](const JavaArgs& a) {
        const std::string& event = JavaArg<std::string>(a, 0, "logGameAnalyticEvent");
        double value = JavaArg<double>(a, 1, "logGameAnalyticEvent");
        StatsModule::Record(host("logGameAnalyticEvent")->Analytics(), "logGameAnalyticEvent", event,
                            Json::array({value}));
        return JavaValue();
    });
    Method("logGameAnalyticGameProgress", [host](const JavaArgs& a) {
        const char* m = "logGameAnalyticGameProgress";
        int state = JavaArg<int32_t>(a, 0, m);
        Json parameters = Json::array({state, JavaArg<std::string>(a, 1, m), JavaArg<std::string>(a, 2, m),
                                       JavaArg<std::string>(a, 3, m), JavaArg<int32_t>(a, 4, m)});
        const char* names[] = {"", "start", "complete", "fail"};
        std::string name = state >= 1 && state <= 3 ? names[state] : std::to_string(state);
        StatsModule::Record(host(m)->Analytics(), m, name, std::move(parameters));
        return JavaValue();
    });
    Method("logGameAnalyticCustomDimension", [host](const JavaArgs& a) {
        const char* m = "logGameAnalyticCustomDimension";
        int index = JavaArg<int32_t>(a, 0, m);
        StatsModule::Record(host(m)->Analytics(), m, "custom_dimension_" + std::to_string(index),
                            Json::array({JavaArg<std::string>(a, 1, m)}));
        return JavaValue();
    });

    Method("isRemoteConfigReady", [](const JavaArgs&) { return JavaValue(true); });
    Method("getRemoteConfig", [host](const JavaArgs& a) {
        const auto& config = host("getRemoteConfig")->Profile().remoteConfig;
        auto it = config.find(JavaArg<std::string>(a, 0, "getRemoteConfig"));
        return JavaValue(it == config.end() ? std::string() : it->second);
    });

    // Support.
    const struct {
        const char* method;
        std::string DeviceProfile::*field;
    } texts[] = {
        {"getChannel", &DeviceProfile::channel},
        {"getCountryCode", &DeviceProfile::countryCode},
        {"getSystemVersion", &DeviceProfile::systemVersion},
        {"getDeviceId", &DeviceProfile::deviceId},
        {"getAppVersionName", &DeviceProfile::appVersion},
        {"getDeepLinkUrlScheme", &DeviceProfile::deepLinkUrlScheme},
    };
    for (const auto& t : texts) {
        const char* method = t.method;
        auto field = t.field;
        Method(method,
               [host, method, field](const JavaArgs&) { return JavaValue(host(method)->Profile().*field); });
    }
    Method("facebookLogin", [this, host](const JavaArgs&) {
        auto h = host("facebookLogin");
        const FacebookProfile& fb = h->Profile().facebook;
        if (fb.outcome == AuthOutcome::Silent) {
            return JavaValue();
        }
        std::string result = "{}";
        int code = 0;
        std::string message;
        if (fb.outcome == AuthOutcome::Success) {
            result =
                Json{{"uid", fb.uid}, {"name", fb.name}, {"email", fb.email}, {"picUrl", fb.picUrl}}.dump();
        } else {
            code = fb.outcome == AuthOutcome::Refuse ? 1 : -1;
            message = fb.errorMessage;
        }
        h->GetScheduler().After(fb.delay, "sdk-login", [this, result, code, message] {
            m_messageListener.Call("onResult", {"facebookLogin", result, code, message});
        });
        return JavaValue();
    });
    Method("facebookLogout", [](const JavaArgs&) { return JavaValue(); });
    Method("rateUs", [](const JavaArgs&) {
        Engine::Log::Info("device host: rateUs (a phone would open the store page)");
        return JavaValue();
    });
}

std::shared_ptr<Engine::JavaHostClass> FirstSdkManager::MakeClass() {
    class Statics final : public Engine::JavaHostClass {
    public:
        Statics() : JavaHostClass(kClassName) {
            Method("getInstance", [](const JavaArgs&) { return JavaValue(Shared()); });
        }
    };
    return std::make_shared<Statics>();
}

}  // namespace DeviceHost
