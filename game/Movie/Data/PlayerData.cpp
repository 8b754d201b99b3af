#include "game/Movie/Data/PlayerData.hpp"

#include "game/Movie/Server/UserInfo.hpp"

namespace Movie::Data {

void PlayerData::InitServerData(const Server::UserInfo& info) {
    AccountType = info.account_type;
    m_NickName.SetValue(info.nick_name);
    m_Avarta.SetValue(info.avatar);
    m_Cash.SetValue(info.cash);
    m_Coin.SetValue(info.coin);
    m_singleMode = false;
    m_GameStartTime.SetValue(info.first_login);
    if (!info.uid.empty()) {
        m_Name.SetValue(info.uid);  // a server without the field leaves the uid as it was
    }
}

}  // namespace Movie::Data
