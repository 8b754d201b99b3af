#include "server/src/accounts/account_family.h"
#include "server/src/config/game_config_family.h"
#include "server/src/endpoint_family.h"
#include "server/src/quiz/quiz_family.h"
#include "server/src/rewards/reward_family.h"

// The economy families (withdrawals, wheel, scratch cards, challenges, clock-in,
// leaderboard, WeChat binding) live in server/src/economy/ and join the list through
// this header once it exists.
#if __has_include("server/src/economy/economy_families.h")
#include "server/src/economy/economy_families.h"
#define QUIZ_SERVER_HAS_ECONOMY 1
#endif

namespace QuizServer {

EndpointFamilies AllFamilies() {
    EndpointFamilies families;
    families.push_back(MakeAccountFamily());
    families.push_back(MakeQuizFamily());
    families.push_back(MakeRewardFamily());
    families.push_back(MakeGameConfigFamily());
#ifdef QUIZ_SERVER_HAS_ECONOMY
    Economy::AddEconomyFamilies(families);
#endif
    return families;
}

}  // namespace QuizServer
