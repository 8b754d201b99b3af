/*
 * Binds a WeChat identity to a player in two requests. Sign stores a fresh nonce for the player
 * and sends it out in the text to be signed; Bind takes the answered code, uses up that nonce and
 * then checks the binding from both sides before it writes the profile. The nonce row is the link
 * between the requests, so a Bind without an earlier Sign by the same player is refused.
 */
#include "server/src/economy/wechat/wechat_family.h"

#include <optional>

#include "engine/crypto/bytes.h"
#include "engine/crypto/random.h"
#include "server/src/accounts/account_store.h"
#include "server/src/core/api_error.h"
#include "server/src/core/payload_fields.h"
#include "server/src/economy/economy_codes.h"
#include "server/src/economy/wechat/wechat_auth_code.h"
#include "server/src/economy/wechat/wechat_profile.h"
#include "server/src/economy/wechat/wechat_store.h"

namespace QuizServer {

namespace {

// Hex takes two digits per byte, so 16 random bytes make the 32 characters the parser demands.
constexpr std::size_t kNonceBytes = kWeChatNonceLength / 2;

class WeChatFamily final : public EndpointFamily {
public:
    std::string_view Name() const override { return "wechat"; }

    void AddMigrations(MigrationList& migrations) const override { WeChatStore::AddMigrations(migrations); }

    void AddEndpoints(Services& services, EndpointRegistry& endpoints) override {
        // The avatar folder is read once, here; without pictures this throws before either
        // endpoint is added. Bind dereferences m_profiles unchecked and relies on this having run.
        m_profiles.emplace(WeChatProfiles::FromAvatarDir(services.resourceDir / "static" / "avatars"));
        endpoints.Add("/api/user/wechat/sign", Access::Session,
                      [&services](const RequestContext& ctx) { return Sign(services, ctx); });
        endpoints.Add("/api/user/wechat/bind", Access::Session,
                      [this, &services](const RequestContext& ctx) { return Bind(services, ctx); });
    }

private:
    static Reply Sign(Services& services, const RequestContext& ctx) {
        const std::string nonce = Engine::Crypto::HexEncode(Engine::Crypto::RandomBytes(kNonceBytes));
        services.database.Write([&](Transaction& tx) {
            // The last argument is the cutoff for clearing the player's old nonces, the same 600
            // seconds that Bind allows.
            WeChatStore::AddNonce(tx, ctx.Player(), nonce, ctx.now, ctx.now - kWeChatNonceLifetime);
        });
        return Reply::Ok({{"sign", WeChatSignText(nonce, ctx.now)}});
    }

    Reply Bind(Services& services, const RequestContext& ctx) const {
        const auto code = ParseWeChatAuthCode(RequireString(ctx.payload, "auth_code"));
        if (!code) {
            return Reply::Refuse(EconomyCode::kAuthCodeInvalid, "authorisation code not recognised");
        }
        // Both values follow from the openid alone, so they are ready before the transaction
        // opens.
        const std::string nickName = WeChatProfiles::NickName(code->openid);
        const std::string avatar = services.StaticUrl(m_profiles->AvatarPath(code->openid));
        // A refusal after the nonce check still commits: an answered code is used up.
        return services.database.Write([&](Transaction& tx) {
            // This comes first, so a code with no usable nonce learns nothing about existing
            // bindings. The nonce must belong to the calling player, and checking it also marks it
            // used.
            if (!WeChatStore::UseNonce(tx, ctx.Player(), code->nonce, ctx.now - kWeChatNonceLifetime)) {
                return Reply::Refuse(EconomyCode::kAuthCodeInvalid,
                                     "authorisation code unknown, used or expired");
            }
            const auto owner = WeChatStore::PlayerOfOpenId(tx, code->openid);
            // An openid already bound to this same player passes here and below, skips the insert
            // and only has its profile written again.
            if (owner && *owner != ctx.Player()) {
                return Reply::Refuse(EconomyCode::kWeChatBoundElsewhere,
                                     "WeChat account bound to another player");
            }
            const auto bound = WeChatStore::OpenIdOfPlayer(tx, ctx.Player());
            // A player keeps the first account bound: another openid is refused, not swapped in.
            if (bound && *bound != code->openid) {
                return Reply::Refuse(EconomyCode::kPlayerBoundToOther,
                                     "player bound to another WeChat account");
            }
            if (!bound) {
                try {
                    WeChatStore::Bind(tx, ctx.Player(), code->openid, ctx.now);
                } catch (const ConstraintError&) {
                    // Another player's binding of the same account committed meanwhile
                    // (another process): the same answer, and nothing of this unit kept.
                    throw ApiError(EconomyCode::kWeChatBoundElsewhere,
                                   "WeChat account bound to another player");
                }
            }
            AccountStore::SetProfile(tx, ctx.Player(), kAccountTypeWeChat, nickName, avatar);
            return Reply::Ok({{"nick_name", nickName}, {"avatar", avatar}});
        });
    }

    // Empty until AddEndpoints fills it. The bind handler captures `this`, so the family must live
    // as long as its endpoints can be called.
    std::optional<WeChatProfiles> m_profiles;
};

}  // namespace

std::unique_ptr<EndpointFamily> MakeWeChatFamily() {
    return std::make_unique<WeChatFamily>();
}

}  // namespace QuizServer
