// Every reply record reader of the client: the first byte picks a record, the rest is the
// decrypted data as JSON. A record either reads or fails with a JSON error (which the
// transport turns into an unreadable reply); what reads writes back into JSON that reads
// into the same record.

#include <cstdint>
#include <string_view>

#include "engine/json/BoundedJson.hpp"
#include "fuzz/FuzzCheck.hpp"
#include "game/Movie/Server/AccountRecords.hpp"
#include "game/Movie/Server/ActivityRecords.hpp"
#include "game/Movie/Server/ConfigRecords.hpp"
#include "game/Movie/Server/LotteryRecords.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/RankRecords.hpp"
#include "game/Movie/Server/ServerResponse.hpp"
#include "game/Movie/Server/UserInfo.hpp"
#include "game/Movie/Server/WithdrawRecords.hpp"

namespace {

using Json = nlohmann::ordered_json;
using namespace Movie::Server;

// Only the first read may fail: a JSON error there ends the run quietly. Once a record has been
// read, an error or a difference later in the round trip is a finding.
template <class Record>
void ReadRecord(const Json& json) {
    Record record;
    try {
        record = json.get<Record>();
    } catch (const nlohmann::json::exception&) {
        return;
    }
    // The record's own output is the baseline, not the input, so input content that Record does
    // not keep cannot cause a mismatch.
    const Json written = record;
    Record again;
    try {
        again = written.get<Record>();
    } catch (const nlohmann::json::exception&) {
        FUZZ_CHECK(false, "a record reads back what it wrote");
    }
    // Compares JSON, so Record needs no equality operator. An ordered_json object keeps insertion
    // order and compares by it, so the fields must also come out in the same order.
    FUZZ_CHECK(Json(again) == written, "a record written and read again writes the same JSON");
}

using Reader = void (*)(const Json&);
// The position in this table decides which input byte picks a record. With 39 entries, byte 40
// gives 40 % 39 = 1, the ServerTimeResponse reader. Adding, removing or moving an entry makes
// saved inputs exercise other records.
constexpr Reader kReaders[] = {
    ReadRecord<UserInfo>,
    ReadRecord<ServerTimeResponse>,
    ReadRecord<LoginResponse>,
    ReadRecord<SignResponse>,
    ReadRecord<BindResponse>,
    ReadRecord<EmptyResponse>,
    ReadRecord<RankInfo>,
    ReadRecord<RankMeInfo>,
    ReadRecord<RankTodayInfoResponse>,
    ReadRecord<RankPopupInfoResponse>,
    ReadRecord<RankWithDrawResponse>,
    ReadRecord<GameWithdrawConfig>,
    ReadRecord<GameAdConfig>,
    ReadRecord<GameConfigResponse>,
    ReadRecord<RewardConfig>,
    ReadRecord<RewardConfigsResponse>,
    ReadRecord<ServerResponseEncrypt>,
    ReadRecord<LotteryInfo>,
    ReadRecord<LotteryInfoResponse>,
    ReadRecord<LotteryWithdrawResponse>,
    ReadRecord<LotteryWithdrawInfoResponse>,
    ReadRecord<ScratchCardInfo>,
    ReadRecord<ScratchCardInfoResponse>,
    ReadRecord<ChallengeInfoResponse>,
    ReadRecord<ChallengeItemInfo>,
    ReadRecord<ChallengeListResponce>,
    ReadRecord<ChallengeDrawRewardResonance>,
    ReadRecord<ClockInInfoResponse>,
    ReadRecord<WithDrawItemInfo>,
    ReadRecord<WithdrawListResponse>,
    ReadRecord<WithdrawPostResponse>,
    ReadRecord<WithDrawInfoResponse>,
    ReadRecord<RedeemCashResponse>,
    ReadRecord<QuestionInfo>,
    ReadRecord<QuestionResponse>,
    ReadRecord<AnswerResultResponse>,
    ReadRecord<RewardSubmitResponse>,
    ReadRecord<RewardResponse>,
    ReadRecord<LimitResponse>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no selector byte, so data[0] must not be read.
    if (size == 0) {
        return 0;
    }
    const Reader read = kReaders[data[0] % std::size(kReaders)];
    Json json;
    try {
        // The selector byte is left out of the text, so a one-byte input hands the parser an empty
        // text.
        json = Engine::ParseJson<Json>(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    } catch (const nlohmann::json::exception&) {
        // Text that is not JSON never reaches a record reader, so it is no finding.
        return 0;
    }
    read(json);
    return 0;
}
