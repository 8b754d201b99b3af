/*
 * Bundles the player's current name, cash and stored question number into one analytics event; the
 * values are read at the moment of the call, so callers update them first.
 */
#include "game/Movie/Draw/CardEvents.hpp"

#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Util/EventAnalysisUtil.hpp"

namespace Movie::Draw {

void SendCardEvent(const char* key) {
    Data::PlayerData& player = Data::PlayerData::Instance();
    Util::EventAnalysisUtil::TraceVEvent(
        key,
        Util::Uid_Cash_LevelArgs(player.Name().Value(), player.Cash().Value(),
                                 LocalStorage::ScbQuestionId().Value()),
        SDKBridge::Event::EventPlatform::All);
}

}  // namespace Movie::Draw
