#include "server/src/accounts/account_family.h"
#include "server/src/config/game_config_family.h"
#include "server/src/endpoint_family.h"
#include "server/src/quiz/quiz_family.h"
#include "server/src/rewards/reward_family.h"

// The economy families: withdrawals, wheel, scratch cards, challenges, clock-in,
// leaderboard, WeChat binding.
#include "server/src/economy/economy_families.h"

namespace QuizServer {

EndpointFamilies AllFamilies() {
    EndpointFamilies families;
    families.push_back(MakeAccountFamily());
    families.push_back(MakeQuizFamily());
    families.push_back(MakeRewardFamily());
    families.push_back(MakeGameConfigFamily());
    Economy::AddEconomyFamilies(families);
    return families;
}

}  // namespace QuizServer
