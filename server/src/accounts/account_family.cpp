/*
 * Serves the server time, the login by device id and the user record. A login checks the device
 * id, then finds or creates the player and issues a session token in one write transaction; the
 * user record is later read for the player of that session. The handlers keep a reference to the
 * services, which must therefore outlive the registered endpoints.
 */
#include "server/src/accounts/account_family.h"

#include <algorithm>

#include "engine/crypto/md5.h"
#include "server/src/accounts/account_store.h"
#include "server/src/accounts/sessions.h"
#include "server/src/core/api_error.h"
#include "server/src/core/payload_fields.h"

namespace QuizServer {

namespace {

constexpr int kCodeLoginRefused = 1001;
constexpr std::size_t kMaxDeviceIdLength = 128;

// Negative, so that it never meets a player id's key.
std::int64_t DeviceKey(const std::string& deviceId) {
    // 15 hex digits are 60 bits, so the value fits a signed 64-bit integer. A hash part of 0 gives
    // -1 and the largest gives -2^60, so the key is below zero in every case. Two devices that
    // share a key only wait for each other, as the player is looked up by the full id.
    return -1 - static_cast<std::int64_t>(
                    std::stoull(Engine::Crypto::Md5Hex(deviceId).substr(0, 15), nullptr, 16));
}

bool IsAcceptableDeviceId(const std::string& id) {
    // The empty check is needed because all_of is true for an empty string. The range leaves
    // printable ASCII without the space; bytes from 0x80 up fail whether char is signed or not.
    // 128 characters pass, 129 don't.
    return !id.empty() && id.size() <= kMaxDeviceIdLength &&
           std::all_of(id.begin(), id.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

class AccountFamily final : public EndpointFamily {
public:
    std::string_view Name() const override { return "accounts"; }

    void AddMigrations(MigrationList& migrations) const override {
        AccountStore::AddMigrations(migrations);
        Sessions::AddMigrations(migrations);
        Ledger::AddMigrations(migrations);
    }

    void AddEndpoints(Services& services, EndpointRegistry& endpoints) override {
        endpoints.Add("/api/current_time", Access::ClockSync, [](const RequestContext& ctx) {
            return Reply::Ok({{"current_time", ctx.now}});
        });
        endpoints.Add("/api/user/login", Access::Public,
                      [&services](const RequestContext& ctx) { return Login(services, ctx); });
        endpoints.Add("/api/user/info", Access::Session,
                      [&services](const RequestContext& ctx) { return UserInfo(services, ctx); });
    }

private:
    static Reply Login(Services& services, const RequestContext& ctx) {
        const std::string deviceId = RequireString(ctx.payload, "device_id");
        if (!IsAcceptableDeviceId(deviceId)) {
            return Reply::Refuse(kCodeLoginRefused, "device id not accepted");
        }
        // Logins of one device run one after the other (a new device gets one player).
        const SerializedBy serialized(DeviceKey(deviceId));
        return services.database.Write([&](Transaction& tx) {
            // Checked before the lookup, so a blocked device neither creates a player nor gets a
            // token.
            if (AccountStore::IsDeviceBlocked(tx, deviceId)) {
                return Reply::Refuse(kCodeLoginRefused, "device is blocked");
            }
            const auto existing = AccountStore::FindByDevice(tx, deviceId);
            // The time of the login becomes first_login only for a new player; an existing one
            // keeps the stored value.
            const PlayerId player = existing ? existing->id : AccountStore::Create(tx, deviceId, ctx.now);
            return Reply::Ok({{"token", Sessions::Issue(tx, player, ctx.now)}});
        });
    }

    static Reply UserInfo(Services& services, const RequestContext& ctx) {
        // Optional: an empty value leaves the stored android_id as it is, so this call can't clear
        // it.
        const std::string androidId = OptionalString(ctx.payload, "android_id");
        // Held to the same rule as device_id: it is stored and shown to support tools.
        if (!androidId.empty() && !IsAcceptableDeviceId(androidId)) {
            throw ApiError(kCodeForbidden, "android_id not accepted");
        }
        const PlayerRecord player = services.database.Write([&](Transaction& tx) {
            if (!androidId.empty()) {
                AccountStore::SetAndroidId(tx, ctx.Player(), androidId);
            }
            // Relies on the session's player having a row; value() throws if there is none.
            return AccountStore::Find(tx, ctx.Player()).value();
        });
        // The level is worked out from the cash on each call, not read from the player's row. The
        // uid goes out as text: player 42 is sent as "42".
        return Reply::Ok({{"account_type", player.accountType},
                          {"nick_name", player.nickName},
                          {"avatar", player.avatar},
                          {"level", services.rewardTiers.ForCash(player.cash).level},
                          {"coin", player.coin},
                          {"cash", player.cash},
                          {"first_login", player.firstLogin},
                          {"uid", std::to_string(player.id)}});
    }
};

}  // namespace

std::unique_ptr<EndpointFamily> MakeAccountFamily() {
    return std::make_unique<AccountFamily>();
}

}  // namespace QuizServer
