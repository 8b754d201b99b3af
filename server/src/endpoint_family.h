#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "server/src/http/endpoint_registry.h"
#include "server/src/services.h"
#include "server/src/storage/migrations.h"

namespace QuizServer {

// One group of endpoints with its tables (accounts, quiz, rewards, ...). The server asks
// every family for its schema steps before it opens the database, then for its endpoints.
// A family may keep loaded data (a question bank, tables) as members: it lives as long as
// the server.
class EndpointFamily {
public:
    virtual ~EndpointFamily() = default;
    virtual std::string_view Name() const = 0;
    // Schema steps, appended in the family's own order; ids start with the family name.
    virtual void AddMigrations(MigrationList& migrations) const { (void)migrations; }
    // Registers endpoints (and reward sources). Throw to stop the server from starting
    // (e.g. a data file is missing or malformed).
    virtual void AddEndpoints(Services& services, EndpointRegistry& endpoints) = 0;
};

using EndpointFamilies = std::vector<std::unique_ptr<EndpointFamily>>;

// Every family of the server, in a fixed order (the order of their schema steps).
EndpointFamilies AllFamilies();

}  // namespace QuizServer
