#include "server/src/storage/pg_connection.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "server/src/core/log.h"
#include "server/src/storage/pg_dialect.h"

namespace QuizServer {

namespace {

bool IsConnectionLoss(std::string_view state) {
    // 08: connection exception; 57P01-57P03: the server is shutting down or starting.
    return state.starts_with("08") || state == "57P01" || state == "57P02" || state == "57P03";
}

// Results of statements that return rows are read by column position.
class PgStatement final : public StatementCursor {
public:
    PgStatement(PgConnection& connection, const std::string& name, const std::string& sql, int parameters)
        : m_connection(connection),
          m_name(name),
          m_sql(sql),
          m_values(static_cast<std::size_t>(parameters)) {}

    void BindInt(int index, std::int64_t value) override { Slot(index) = std::to_string(value); }
    void BindReal(int index, double value) override {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", value);
        Slot(index) = text;
    }
    void BindText(int index, std::string_view value) override { Slot(index) = std::string(value); }
    void BindNull(int index) override { Slot(index).reset(); }

    bool Step() override {
        if (m_result == nullptr) {
            std::vector<const char*> values;
            values.reserve(m_values.size());
            for (const auto& v : m_values) {
                values.push_back(v ? v->c_str() : nullptr);
            }
            m_result =
                m_connection.ExecPrepared(m_name, m_sql, static_cast<int>(values.size()), values.data());
            m_rows = PQntuples(m_result);
        }
        return ++m_row < m_rows;
    }

    std::int64_t Int(int column) const override {
        const char* text = Value(column);
        std::int64_t value = 0;
        std::from_chars(text, text + std::char_traits<char>::length(text), value);
        return value;
    }
    double Real(int column) const override { return std::strtod(Value(column), nullptr); }
    std::string Text(int column) const override {
        return std::string(Value(column), static_cast<std::size_t>(PQgetlength(m_result, m_row, column)));
    }
    bool IsNull(int column) const override { return PQgetisnull(m_result, m_row, column) != 0; }

    void Release() noexcept override {
        PQclear(m_result);
        delete this;
    }

private:
    std::optional<std::string>& Slot(int index) {
        if (index < 1 || static_cast<std::size_t>(index) > m_values.size()) {
            throw StorageError("bind: parameter " + std::to_string(index) + " out of range");
        }
        return m_values[static_cast<std::size_t>(index - 1)];
    }
    const char* Value(int column) const {
        if (m_result == nullptr || m_row < 0 || m_row >= m_rows || column < 0 ||
            column >= PQnfields(m_result)) {
            throw StorageError("column " + std::to_string(column) + " read without a row");
        }
        return PQgetvalue(m_result, m_row, column);
    }

    PgConnection& m_connection;
    const std::string& m_name;
    const std::string& m_sql;
    std::vector<std::optional<std::string>> m_values;
    PGresult* m_result = nullptr;
    int m_row = -1;
    int m_rows = 0;
};

}  // namespace

PgConnection::PgConnection(const std::string& conninfo, const std::string& redacted) {
    // The caller's string comes last so that what it sets wins.
    // Notices ("already exists, skipping") are not worth a line on stderr.
    const char* keys[] = {"connect_timeout", "application_name", "client_encoding",
                          "options",         "dbname",           nullptr};
    const char* values[] = {"5",    "quiz-server", "UTF8", "-c client_min_messages=warning", conninfo.c_str(),
                            nullptr};
    m_conn = PQconnectdbParams(keys, values, 1);
    if (m_conn == nullptr || PQstatus(m_conn) != CONNECTION_OK) {
        std::string message = m_conn != nullptr ? PQerrorMessage(m_conn) : "out of memory";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
            message.pop_back();
        }
        PQfinish(m_conn);
        throw StorageUnavailable("cannot connect to " + redacted + ": " + message);
    }
    PQsetNoticeProcessor(
        m_conn,
        [](void*, const char* message) {
            std::string line = message;
            while (!line.empty() && line.back() == '\n') {
                line.pop_back();
            }
            LogWarning("database: " + line);
        },
        nullptr);
}

PgConnection::~PgConnection() {
    PQfinish(m_conn);
}

bool PgConnection::Lost() const {
    return PQstatus(m_conn) != CONNECTION_OK;
}

bool PgConnection::EndTransaction() noexcept {
    if (Lost()) {
        return false;
    }
    if (PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
        return true;
    }
    PGresult* result = PQexec(m_conn, "ROLLBACK");
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    return ok && PQtransactionStatus(m_conn) == PQTRANS_IDLE;
}

bool PgConnection::StillOpen() {
    return PQconsumeInput(m_conn) == 1 && !Lost();
}

PGresult* PgConnection::Check(PGresult* result, std::string_view what) {
    const ExecStatusType status = result != nullptr ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        const char* changed = PQcmdTuples(result);
        m_changes = changed[0] != '\0' ? std::atoi(changed) : 0;
        return result;
    }
    const char* stateText = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string state = stateText != nullptr ? stateText : "";
    std::string message = result != nullptr ? PQresultErrorMessage(result) : PQerrorMessage(m_conn);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    PQclear(result);
    message += " in: " + std::string(what);
    if (Lost() || IsConnectionLoss(state)) {
        throw StorageUnavailable("database connection lost: " + message);
    }
    if (state.starts_with("23")) {
        throw ConstraintError(message);
    }
    if (state == "40001" || state == "40P01") {
        throw SerializationConflict(message);
    }
    throw StorageError(message);
}

void PgConnection::Execute(const std::string& sql) {
    PQclear(Check(PQexec(m_conn, sql.c_str()), sql));
}

std::string PgConnection::ExecuteForTag(const std::string& sql) {
    PGresult* result = Check(PQexec(m_conn, sql.c_str()), sql);
    std::string tag = PQcmdStatus(result);
    PQclear(result);
    return tag;
}

Statement PgConnection::Prepare(std::string_view sql) {
    auto it = m_prepared.find(std::string(sql));
    if (it == m_prepared.end()) {
        Prepared prepared;
        prepared.name = "q" + std::to_string(m_prepared.size() + 1);
        const std::string text = PgDialect::NumberPlaceholders(sql, prepared.parameters);
        PQclear(
            Check(PQprepare(m_conn, prepared.name.c_str(), text.c_str(), prepared.parameters, nullptr), sql));
        it = m_prepared.emplace(std::string(sql), std::move(prepared)).first;
    }
    return Statement(new PgStatement(*this, it->second.name, it->first, it->second.parameters));
}

PGresult* PgConnection::ExecPrepared(const std::string& name, std::string_view sql, int count,
                                     const char* const* values) {
    return Check(PQexecPrepared(m_conn, name.c_str(), count, values, nullptr, nullptr, 0), sql);
}

}  // namespace QuizServer
