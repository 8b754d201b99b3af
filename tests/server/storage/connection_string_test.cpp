#include "server/src/storage/connection_string.h"

#include <gtest/gtest.h>

using QuizServer::RedactConnectionString;

TEST(ConnectionString, NeverShowsThePassword) {
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        {"postgresql://quiz:s3cret@db.local:5432/quiz", "postgresql://quiz:***@db.local:5432/quiz"},
        {"postgres://quiz:p%40ss@db/quiz?sslmode=require", "postgres://quiz:***@db/quiz?sslmode=require"},
        {"postgresql://quiz@db/quiz?sslmode=require&password=s3cret",
         "postgresql://quiz@db/quiz?sslmode=require&password=***"},
        {"postgresql://db/quiz?password=s3cret&user=quiz", "postgresql://db/quiz?password=***&user=quiz"},
        {"postgresql://quiz@db/quiz", "postgresql://quiz@db/quiz"},
        {"host=db user=quiz password=s3cret dbname=quiz", "host=db user=quiz password=*** dbname=quiz"},
        {"host=db password = 'with \\' quote' dbname=quiz", "host=db password = *** dbname=quiz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RedactConnectionString(c.given), c.shown) << c.given;
    }
}
