/*
 * Builds the economy endpoint families and appends them to the caller's list, leaving entries
 * already there in place.
 */
#include "server/src/economy/economy_families.h"

#include "server/src/economy/challenge/challenge_family.h"
#include "server/src/economy/clockin/clock_in_family.h"
#include "server/src/economy/economy_random.h"
#include "server/src/economy/rank/rank_family.h"
#include "server/src/economy/scratch/scratch_card_family.h"
#include "server/src/economy/wechat/wechat_family.h"
#include "server/src/economy/wheel/wheel_family.h"
#include "server/src/economy/withdraw/withdraw_family.h"

namespace QuizServer::Economy {

void AddEconomyFamilies(EndpointFamilies& families) {
    // The wheel and the scratch cards draw from this one generator. Its Uniform takes a lock, so
    // draws from several request threads do not disturb the engine's state.
    const auto random = std::make_shared<SeededEconomyRandom>();
    families.push_back(MakeWeChatFamily());
    families.push_back(MakeWithdrawFamily());
    families.push_back(MakeWheelFamily(random));
    families.push_back(MakeScratchCardFamily(random));
    families.push_back(MakeChallengeFamily());
    families.push_back(MakeClockInFamily());
    families.push_back(MakeRankFamily());
}

}  // namespace QuizServer::Economy
