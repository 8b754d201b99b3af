#include "device/DeviceProfile.hpp"
#include "engine/json/BoundedJson.hpp"

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <system_error>

namespace DeviceHost {
namespace {

using Json = nlohmann::ordered_json;

// Walks one JSON object of the profile: typed reads with defaults, and an error for
// any key nobody read (a misspelt key must not be silently ignored).
class Reader {
public:
    Reader(const Json& object, std::string path, const std::string& source)
        : m_object(object), m_path(std::move(path)), m_source(source) {
        if (!m_object.is_object()) {
            Fail("", "must be an object");
        }
    }

    bool Has(const char* key) const { return m_object.contains(key); }

    std::string String(const char* key, const std::string& fallback) {
        const Json* v = Take(key);
        if (!v) {
            return fallback;
        }
        if (!v->is_string()) {
            Fail(key, "must be a string");
        }
        return v->get<std::string>();
    }
    double Number(const char* key, double fallback, double min, double max) {
        const Json* v = Take(key);
        if (!v) {
            return fallback;
        }
        if (!v->is_number() || v->get<double>() < min || v->get<double>() > max) {
            Fail(key, "must be a number from " + Text(min) + " to " + Text(max));
        }
        return v->get<double>();
    }
    int Int(const char* key, int fallback) {
        const Json* v = Take(key);
        if (!v) {
            return fallback;
        }
        if (!v->is_number_integer() || v->get<int64_t>() < INT32_MIN || v->get<int64_t>() > INT32_MAX) {
            Fail(key, "must be a whole number");
        }
        return v->get<int>();
    }
    bool Bool(const char* key, bool fallback) {
        const Json* v = Take(key);
        if (!v) {
            return fallback;
        }
        if (!v->is_boolean()) {
            Fail(key, "must be true or false");
        }
        return v->get<bool>();
    }
    std::map<std::string, std::string> StringMap(const char* key) {
        std::map<std::string, std::string> result;
        const Json* v = Take(key);
        if (!v) {
            return result;
        }
        if (!v->is_object()) {
            Fail(key, "must be an object of strings");
        }
        for (const auto& [k, value] : v->items()) {
            if (!value.is_string()) {
                Fail(std::string(key) + "." + k, "must be a string");
            }
            result[k] = value.get<std::string>();
        }
        return result;
    }
    template <class E>
    E Choice(const char* key, E fallback, const std::map<std::string, E>& choices) {
        const Json* v = Take(key);
        if (!v) {
            return fallback;
        }
        if (v->is_string()) {
            auto it = choices.find(v->get<std::string>());
            if (it != choices.end()) {
                return it->second;
            }
        }
        std::string names;
        for (const auto& [name, value] : choices) {
            names += (names.empty() ? "\"" : ", \"") + name + "\"";
        }
        Fail(key, "must be one of " + names);
    }
    // A nested object (an empty one when absent).
    Reader Object(const char* key) {
        const Json* v = Take(key);
        static const Json empty = Json::object();
        return Reader(v ? *v : empty, Path(key), m_source);
    }
    const Json* Raw(const char* key) { return Take(key); }
    const Json& Self() const { return m_object; }

    void Done() const {
        for (const auto& [key, value] : m_object.items()) {
            if (!m_read.count(key)) {
                Fail(key, "is not a key of the device profile");
            }
        }
    }
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const {
        std::string where = key.empty() ? m_path : Path(key);
        throw DeviceProfileError(m_source + ": " + (where.empty() ? "the profile" : where) + " " + problem);
    }
    std::string Path(const std::string& key) const { return m_path.empty() ? key : m_path + "." + key; }

private:
    const Json* Take(const char* key) {
        auto it = m_object.find(key);
        if (it == m_object.end()) {
            return nullptr;
        }
        m_read.insert(key);
        return &*it;
    }
    static std::string Text(double v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }

    const Json& m_object;
    std::string m_path;
    const std::string& m_source;
    std::set<std::string> m_read;
};

const std::map<std::string, AdKind>& KindNames() {
    static const std::map<std::string, AdKind> names = {
        {"banner", AdKind::Banner},
        {"interstitial", AdKind::Interstitial},
        {"rewarded_video", AdKind::RewardedVideo},
        {"native", AdKind::Native},
        {"float", AdKind::Float},
        {"button", AdKind::Button},
        {"offerwall", AdKind::OfferWall},
    };
    return names;
}

const std::map<std::string, RewardTiming>& RewardNames() {
    static const std::map<std::string, RewardTiming> names = {
        {"before_close", RewardTiming::BeforeClose},
        {"after_close", RewardTiming::AfterClose},
        {"never", RewardTiming::Never},
    };
    return names;
}

const std::map<std::string, AuthOutcome>& OutcomeNames() {
    static const std::map<std::string, AuthOutcome> names = {
        {"success", AuthOutcome::Success},
        {"refuse", AuthOutcome::Refuse},
        {"error", AuthOutcome::Error},
        {"silent", AuthOutcome::Silent},
    };
    return names;
}

template <class E>
std::string NameOf(const std::map<std::string, E>& names, E value) {
    for (const auto& [name, v] : names) {
        if (v == value) {
            return name;
        }
    }
    return "";
}

constexpr double kMaxSeconds = 3600;

AdTiming ReadTiming(Reader r, AdTiming t) {
    t.loadDelay = r.Number("load_delay", t.loadDelay, 0, kMaxSeconds);
    t.fillRate = r.Number("fill_rate", t.fillRate, 0, 1);
    t.errorCode = r.Int("error_code", t.errorCode);
    t.errorMessage = r.String("error_message", t.errorMessage);
    t.showDelay = r.Number("show_delay", t.showDelay, 0, kMaxSeconds);
    t.duration = r.Number("duration", t.duration, 0, kMaxSeconds);
    t.closeDelay = r.Number("close_delay", t.closeDelay, 0, kMaxSeconds);
    t.reward = r.Choice("reward", t.reward, RewardNames());
    t.rewardDelay = r.Number("reward_delay", t.rewardDelay, 0, kMaxSeconds);
    t.title = r.String("title", t.title);
    r.Done();
    return t;
}

Json TimingToJson(const AdTiming& t) {
    return Json{{"load_delay", t.loadDelay},     {"fill_rate", t.fillRate},
                {"error_code", t.errorCode},     {"error_message", t.errorMessage},
                {"show_delay", t.showDelay},     {"duration", t.duration},
                {"close_delay", t.closeDelay},   {"reward", NameOf(RewardNames(), t.reward)},
                {"reward_delay", t.rewardDelay}, {"title", t.title}};
}

std::string RandomText(size_t length, const std::string& alphabet) {
    std::random_device device;
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        text += alphabet[pick(device)];
    }
    return text;
}

bool IsOpenIdChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

std::map<AdKind, AdTiming> DefaultKinds() {
    std::map<AdKind, AdTiming> kinds;
    for (const auto& [name, kind] : KindNames()) {
        AdTiming t;
        t.title = "Sample " + name + " ad";
        kinds[kind] = t;
    }
    kinds[AdKind::Interstitial].duration = 5;
    kinds[AdKind::OfferWall].duration = 10;
    for (AdKind k : {AdKind::Banner, AdKind::Native, AdKind::Float, AdKind::Button}) {
        kinds[k].duration = 0;  // stays until the game removes it
    }
    return kinds;
}

}  // namespace

AdTiming AdsProfile::For(AdKind kind, const std::string& placement) const {
    auto base = kinds.find(kind);
    AdTiming timing = base == kinds.end() ? AdTiming{} : base->second;
    auto overrides = placements.find(placement);
    if (overrides == placements.end()) {
        return timing;
    }
    // Validated when the profile was read, so this cannot fail.
    std::string source = "placement " + placement;
    return ReadTiming(Reader(overrides->second, "", source), timing);
}

DeviceProfile DeviceProfile::Defaults() {
    DeviceProfile p;
    p.androidId = RandomText(16, "0123456789abcdef");
    p.deviceId = RandomText(32, "0123456789abcdef");
    p.wechat.openid = "o";
    p.wechat.openid += RandomText(27, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_");
    p.ads.kinds = DefaultKinds();
    return p;
}

DeviceProfile DeviceProfile::Parse(const std::string& text, const std::string& source) {
    Json json;
    try {
        json = Engine::ParseJson<Json>(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw DeviceProfileError(source + ": not valid JSON: " + e.what());
    }
    DeviceProfile p = Defaults();
    Reader r(json, "", source);
    p.androidId = r.String("android_id", p.androidId);
    p.deviceId = r.String("device_id", p.deviceId);
    p.channel = r.String("channel", p.channel);
    p.countryCode = r.String("country_code", p.countryCode);
    p.systemVersion = r.String("system_version", p.systemVersion);
    p.appVersion = r.String("app_version", p.appVersion);
    p.deepLinkUrlScheme = r.String("deep_link_url_scheme", p.deepLinkUrlScheme);
    p.payPlatform = r.Int("pay_platform", p.payPlatform);
    {
        Reader apps = r.Object("installed_apps");
        p.alipayInstalled = apps.Bool("alipay", p.alipayInstalled);
        p.wechatInstalled = apps.Bool("wechat", p.wechatInstalled);
        apps.Done();
    }
    p.userGroup = r.String("user_group", p.userGroup);
    p.remoteConfig = r.StringMap("remote_config");
    p.variables = r.StringMap("variables");
    p.environment = r.StringMap("environment");
    if (const Json* pushes = r.Raw("push_messages")) {
        if (!pushes->is_array()) {
            r.Fail("push_messages", "must be an array");
        }
        for (size_t i = 0; i < pushes->size(); ++i) {
            Reader m((*pushes)[i], "push_messages[" + std::to_string(i) + "]", source);
            PushMessage push;
            push.delay = m.Number("delay", 0, 0, kMaxSeconds);
            push.title = m.String("title", "");
            push.content = m.String("content", "");
            m.Done();
            p.pushMessages.push_back(push);
        }
    }
    {
        Reader ads = r.Object("ads");
        p.ads.initDelay = ads.Number("init_delay", p.ads.initDelay, 0, kMaxSeconds);
        p.ads.seed = static_cast<uint32_t>(ads.Number("seed", p.ads.seed, 0, 4294967295.0));
        Reader kinds = ads.Object("kinds");
        for (const auto& [name, kind] : KindNames()) {
            if (kinds.Has(name.c_str())) {
                p.ads.kinds[kind] = ReadTiming(kinds.Object(name.c_str()), p.ads.kinds[kind]);
            }
        }
        kinds.Done();
        Reader placements = ads.Object("placements");
        for (const auto& [name, overrides] : placements.Self().items()) {
            ReadTiming(placements.Object(name.c_str()), AdTiming{});  // validates
            p.ads.placements[name] = overrides;
        }
        ads.Done();
    }
    {
        Reader auth = r.Object("auth");
        p.authDelay = auth.Number("delay", p.authDelay, 0, kMaxSeconds);
        Reader wx = auth.Object("wechat");
        p.wechat.outcome = wx.Choice("outcome", p.wechat.outcome, OutcomeNames());
        p.wechat.openid = wx.String("openid", p.wechat.openid);
        if (p.wechat.openid.empty() || p.wechat.openid.size() > 64 ||
            !std::all_of(p.wechat.openid.begin(), p.wechat.openid.end(), IsOpenIdChar)) {
            wx.Fail("openid", "must be 1 to 64 letters, digits or \"_\"");
        }
        p.wechat.delay = wx.Number("delay", p.wechat.delay, 0, kMaxSeconds);
        p.wechat.errorMessage = wx.String("error_message", p.wechat.errorMessage);
        p.wechat.errorStatus = wx.Int("error_status", p.wechat.errorStatus);
        p.wechat.report =
            wx.Choice<std::string>("report", p.wechat.report,
                                   {{"authWeChatResult", "authWeChatResult"}, {"authResult", "authResult"}});
        wx.Done();
        auth.Done();
    }
    {
        Reader fb = r.Object("facebook");
        p.facebook.outcome = fb.Choice("outcome", p.facebook.outcome, OutcomeNames());
        p.facebook.delay = fb.Number("delay", p.facebook.delay, 0, kMaxSeconds);
        p.facebook.uid = fb.String("uid", p.facebook.uid);
        p.facebook.name = fb.String("name", p.facebook.name);
        p.facebook.email = fb.String("email", p.facebook.email);
        p.facebook.picUrl = fb.String("pic_url", p.facebook.picUrl);
        p.facebook.errorMessage = fb.String("error_message", p.facebook.errorMessage);
        fb.Done();
    }
    p.offerwallCredit = r.Int("offerwall_credit", p.offerwallCredit);
    r.Done();
    return p;
}

DeviceProfile DeviceProfile::Load(const std::filesystem::path& dataDir, bool writeDefaults) {
    std::filesystem::path path = dataDir / kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        DeviceProfile p = Defaults();
        if (writeDefaults) {
            std::filesystem::create_directories(dataDir, ec);
            std::filesystem::path temp = path;
            temp += ".tmp";
            {
                std::ofstream out(temp, std::ios::trunc);
                out << p.ToJson().dump(2) << '\n';
                if (!out) {
                    throw DeviceProfileError(path.string() + ": cannot write the default profile");
                }
            }
            std::filesystem::rename(temp, path, ec);
            if (ec) {
                throw DeviceProfileError(path.string() +
                                         ": cannot write the default profile: " + ec.message());
            }
        }
        return p;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        throw DeviceProfileError(path.string() + ": cannot be read");
    }
    return Parse(text.str(), path.string());
}

nlohmann::ordered_json DeviceProfile::ToJson() const {
    Json kinds = Json::object();
    for (const auto& [name, kind] : KindNames()) {
        auto it = ads.kinds.find(kind);
        kinds[name] = TimingToJson(it == ads.kinds.end() ? AdTiming{} : it->second);
    }
    Json placements = Json::object();
    for (const auto& [name, overrides] : ads.placements) {
        placements[name] = overrides;
    }
    Json pushes = Json::array();
    for (const PushMessage& m : pushMessages) {
        pushes.push_back(Json{{"delay", m.delay}, {"title", m.title}, {"content", m.content}});
    }
    return Json{
        {"android_id", androidId},
        {"device_id", deviceId},
        {"channel", channel},
        {"country_code", countryCode},
        {"system_version", systemVersion},
        {"app_version", appVersion},
        {"deep_link_url_scheme", deepLinkUrlScheme},
        {"pay_platform", payPlatform},
        {"installed_apps", {{"alipay", alipayInstalled}, {"wechat", wechatInstalled}}},
        {"user_group", userGroup},
        {"remote_config", remoteConfig},
        {"variables", variables},
        {"environment", environment},
        {"push_messages", pushes},
        {"ads",
         {{"init_delay", ads.initDelay}, {"seed", ads.seed}, {"kinds", kinds}, {"placements", placements}}},
        {"auth",
         {{"delay", authDelay},
          {"wechat",
           {{"outcome", NameOf(OutcomeNames(), wechat.outcome)},
            {"openid", wechat.openid},
            {"delay", wechat.delay},
            {"error_message", wechat.errorMessage},
            {"error_status", wechat.errorStatus},
            {"report", wechat.report}}}}},
        {"facebook",
         {{"outcome", NameOf(OutcomeNames(), facebook.outcome)},
          {"delay", facebook.delay},
          {"uid", facebook.uid},
          {"name", facebook.name},
          {"email", facebook.email},
          {"pic_url", facebook.picUrl},
          {"error_message", facebook.errorMessage}}},
        {"offerwall_credit", offerwallCredit},
    };
}

}  // namespace DeviceHost
