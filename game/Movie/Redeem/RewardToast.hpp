#pragma once

#include <cstdint>

#include "game/Movie/Redeem/RewardType.hpp"

namespace Movie::Redeem {

// The reward toast after a collected reward: "Redeem/Prefab/UIRVToastPopup" opened with
// [amount, type] and closed 1.5 s later (started, not awaited; a toast that cannot open
// is a warning).
// FIXME: this is what UIRVToastPopup::Show of the round popups does; call it once that
// page is in the code base, and drop this copy.
void ShowRewardToast(int32_t amount, RewardType type);

}  // namespace Movie::Redeem
