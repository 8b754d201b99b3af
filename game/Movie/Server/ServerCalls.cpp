/*
 * Turns a stored exception into text by rethrowing it, since an exception_ptr gives no direct
 * access to what().
 */
#include "game/Movie/Server/ServerCalls.hpp"

namespace Movie::Server::ServerCalls {

std::string ErrorText(const std::exception_ptr& error) {
    if (!error) {
        return "no error";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace Movie::Server::ServerCalls
