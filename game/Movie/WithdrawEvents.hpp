#pragma once

namespace Movie {

// Sends an analytics event with the level record (player name, cash, question number) to
// every platform: the withdraw page, its chance entries and the wheel report this way.
void SendWithdrawLevelEvent(const char* key);

}  // namespace Movie
