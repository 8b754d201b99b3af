#include "game/Movie/Redeem/RedeemComponents.hpp"

#include "game/Movie/Redeem/RedeemController.hpp"

namespace Movie::Redeem {

void RegisterRedeemComponents(Engine::ComponentRegistry& registry) {
    registry.Register<RedeemController>("Movie.Redeem.RedeemController");
}

}  // namespace Movie::Redeem
