#pragma once

namespace Movie::Draw {

// Sends a scratch-card analytics event with the player's level record (name, cash,
// current question) to every platform.
void SendCardEvent(const char* key);

}  // namespace Movie::Draw
