#include "game/Movie/Server/ServerResponse.hpp"

#include "game/Movie/Server/RecordJsonFields.hpp"
#include "game/OrlinFramework/JsonRecord.hpp"  // writes an empty optional as null

namespace Movie::Server {

MQ_RECORD_JSON_DEFINE(ServerResponseEncrypt, code, message, data)

}  // namespace Movie::Server
