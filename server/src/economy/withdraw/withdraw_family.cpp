/*
 * Lists the withdraw items, pays them out and exchanges coins for cash. The item table is read
 * once, when the endpoints are added, and the list and withdraw handlers share it from then on. A
 * withdrawal loads the player's state, lets CheckItemWithdrawal judge it, and hands a record to
 * PayOut, all in one write unit. The coin exchange does not touch the items; it makes two ledger
 * changes in a unit of its own.
 */
#include "server/src/economy/withdraw/withdraw_family.h"

#include <optional>
#include <string>

#include "server/src/core/api_error.h"
#include "server/src/core/payload_fields.h"
#include "server/src/economy/economy_codes.h"
#include "server/src/economy/money.h"
#include "server/src/economy/withdraw/payout.h"
#include "server/src/economy/withdraw/withdraw_items.h"
#include "server/src/economy/withdraw/withdraw_state.h"

namespace QuizServer {

namespace {

// Counted in bytes, as std::string::size does.
constexpr std::size_t kMaxAndroidIdLength = 128;

nlohmann::ordered_json ItemRecord(const WithdrawItemKind& item) {
    return {{"sku_id", item.sku_id},
            {"type", item.type},
            {"price", item.price},
            {"price_text", YuanShort(item.price)},
            {"describe", std::string(item.describe)}};
}

// The items still offered to the player, in list order.
nlohmann::ordered_json OfferedItems(const WithdrawItemTable& table, const WithdrawPlayerState& state) {
    // Starting from an explicit array makes a player with nothing left to withdraw get an empty
    // list instead of null.
    auto items = nlohmann::ordered_json::array();
    for (const auto& item : table.Items()) {
        if (IsItemOffered(state, item)) {
            items.push_back(ItemRecord(item));
        }
    }
    return items;
}

class WithdrawFamily final : public EndpointFamily {
public:
    std::string_view Name() const override { return "withdraw"; }

    void AddMigrations(MigrationList& migrations) const override {
        WithdrawalStore::AddMigrations(migrations);
    }

    void AddEndpoints(Services& services, EndpointRegistry& endpoints) override {
        // Must stay ahead of the registrations: the handlers dereference m_items without a test. A
        // missing or malformed file throws here, before a request is served.
        m_items.emplace(WithdrawItemTable::Load(services.resourceDir / "withdraw_items.json"));
        endpoints.Add("/api/withdraw/list_v3", Access::Session, [this, &services](const RequestContext& ctx) {
            const auto items = services.database.Read([&](Transaction& tx) {
                // IsItemOffered reads only withdrawn_skus of the state, so the other fields can
                // keep their defaults.
                WithdrawPlayerState state;
                state.withdrawn_skus = WithdrawalStore::ItemsTaken(tx, ctx.Player());
                return OfferedItems(*m_items, state);
            });
            return Reply::Ok({{"items", items}});
        });
        endpoints.Add("/api/withdraw_v3", Access::Session,
                      [this, &services](const RequestContext& ctx) { return Withdraw(services, ctx); });
        endpoints.Add("/api/withdraw/redeem_cash", Access::Session,
                      [&services](const RequestContext& ctx) { return RedeemCoins(services, ctx); });
    }

private:
    Reply Withdraw(Services& services, const RequestContext& ctx) const {
        // The payload is checked before the write unit opens, so a malformed request starts no
        // transaction.
        const int skuId = RequireInt(ctx.payload, "sku_id");
        const std::string androidId = OptionalString(ctx.payload, "android_id");
        if (androidId.size() > kMaxAndroidIdLength) {
            throw ApiError(kCodeForbidden, "android_id is too long");
        }
        return services.database.Write([&](Transaction& tx) {
            Withdrawer w = LoadWithdrawer(tx, services.timeZone, ctx.Player(), ctx.now);
            // Adds the item-related progress to the Withdrawer loaded just above, so the two calls
            // cannot be swapped.
            LoadItemProgress(tx, services.timeZone, ctx.Player(), ctx.now, w);
            if (const int code = CheckItemWithdrawal(w.state, *m_items, skuId, androidId); code != 0) {
                return Reply::Refuse(code, WithdrawRefusalText(code));
            }
            // Find cannot return null here, because CheckItemWithdrawal refuses an unknown sku.
            const WithdrawItemKind item = *m_items->Find(skuId);
            WithdrawalRecord record{
                ctx.Player(), WithdrawalKind::Item, skuId, item.price, w.openid, androidId, w.day,
                ctx.now,      std::nullopt};
            // Ladder items get a once key, such as "item:12" for sku 12, which makes PayOut refuse
            // a repeat. Regular items keep an empty key and can be withdrawn again.
            if (IsOncePerPlayer(item)) {
                record.once_key = "item:" + std::to_string(skuId);
            }
            // A used once key gives kUnknownItem, the same code CheckItemWithdrawal returns for a
            // ladder item already taken.
            const Balances after = PayOut(tx, record, "withdraw.item", EconomyCode::kUnknownItem);
            // The state was loaded before the payout, so the sku is added by hand; otherwise the
            // returned list would still offer a ladder item just taken.
            w.state.withdrawn_skus.insert(skuId);
            return Reply::Ok({{"cash", after.cash}, {"items", OfferedItems(*m_items, w.state)}});
        });
    }

    static Reply RedeemCoins(Services& services, const RequestContext& ctx) {
        return services.database.Write([&](Transaction& tx) {
            const Balances before = Ledger::Read(tx, ctx.Player());
            // Integer division drops the remainder: 2750 coins make 2 fen, 2000 coins are debited
            // and 750 stay with the player.
            const std::int64_t fen = before.coin / kCoinsPerFen;
            if (fen == 0) {
                return Reply::Refuse(EconomyCode::kNotEnoughCoins, "fewer than 1000 coins");
            }
            // Both changes share one unit, so coins are not lost without their cash. The reply
            // uses the balances of the second change, which reflect both.
            Ledger::Change(tx, ctx.Player(), Currency::Coin, -fen * kCoinsPerFen, "exchange.coins", ctx.now);
            const Balances after =
                Ledger::Change(tx, ctx.Player(), Currency::Cash, fen, "exchange.cash", ctx.now);
            return Reply::Ok({{"cash", after.cash}, {"coin", after.coin}, {"redeem_cash", fen}});
        });
    }

    std::optional<WithdrawItemTable> m_items;  // read when the endpoints are added
};

}  // namespace

std::unique_ptr<EndpointFamily> MakeWithdrawFamily() {
    return std::make_unique<WithdrawFamily>();
}

}  // namespace QuizServer
