/*
 * Checks which servers an https request accepts. A table of cases starts a loopback TLS server
 * with a fixture certificate, names the test CA on the request, in the process-wide setting, in
 * both or in neither, and expects either the full body or a connection error without a body.
 * Because the default CA is shared by the process, it is set for each case and reset afterwards.
 */
#include <gtest/gtest.h>

#include "engine/platform/WebRequest.hpp"
#include "tests/engine/platform/WebRequestTestSupport.hpp"

namespace {

using Engine::WebRequest;
using WebRequestTesting::Fixture;
using WebRequestTesting::LoopbackServer;
using WebRequestTesting::RunFramesUntil;

struct TlsCase {
    const char* what;
    const char* serverCert;  // tests/fixtures/tls/<name>.pem
    // Goes into the URL and is therefore the name the certificate is checked against; the server
    // itself listens on 127.0.0.1.
    const char* host;
    bool requestCa;  // the request names the test CA itself
    bool defaultCa;  // the process-wide CA setting names the test CA
    bool accepted;
};

class WebRequestTlsTest : public ::testing::TestWithParam<TlsCase> {
protected:
    // Runs even after a failed assertion, so the CA of one case cannot leak into later tests.
    void TearDown() override { WebRequest::SetDefaultCaFile(""); }
};

TEST_P(WebRequestTlsTest, ServerIsAcceptedOnlyWhenItsCertificateVerifies) {
    const TlsCase& c = GetParam();
    LoopbackServer server(c.serverCert);
    server.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello over tls", "text/plain");
    });
    server.Start();
    WebRequest::SetDefaultCaFile(c.defaultCa ? Fixture("tls/ca.pem") : "");

    WebRequest request = WebRequest::Get(server.Url("https", c.host, "/hello"));
    if (c.requestCa) {
        request.SetCaFile(Fixture("tls/ca.pem"));
    }
    request.SetTimeout(5);
    request.Send();
    RunFramesUntil([&] { return request.isDone(); });
    ASSERT_TRUE(request.isDone());
    if (c.accepted) {
        EXPECT_EQ(request.result(), WebRequest::Result::Success) << request.error();
        EXPECT_EQ(request.text(), "hello over tls");
    } else {
        // A failed verification ends the connection before any HTTP exchange, so it is reported as
        // a connection error and not as an HTTP status.
        EXPECT_EQ(request.result(), WebRequest::Result::ConnectionError);
        EXPECT_TRUE(request.isNetworkError());
        EXPECT_FALSE(request.error().empty());
        EXPECT_TRUE(request.text().empty()) << "no body may be read from an unverified server";
    }
}

// The last row trusts the CA in both ways, which leaves the host mismatch as the reason for
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Certificates, WebRequestTlsTest,
    ::testing::Values(TlsCase{"unknown CA", "loopback", "127.0.0.1", false, false, false},
                      TlsCase{"CA named by the request", "loopback", "127.0.0.1", true, false, true},
                      TlsCase{"CA from the process setting", "loopback", "localhost", false, true, true},
                      TlsCase{"certificate for another host", "wrong-host", "127.0.0.1", true, true, false}),
    [](const ::testing::TestParamInfo<TlsCase>& param) {
        // GoogleTest accepts letters, digits and underscores in these names and needs them to be
        // unique: "unknown CA" becomes "unknown_CA".
        std::string name = param.param.what;
        for (char& ch : name) {
            // The cast matters because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST(WebRequestTls, MissingCaFileIsAClearNetworkError) {
    WebRequest request = WebRequest::Get("https://127.0.0.1:1/");
    // The setter is not expected to throw for a missing file; the problem surfaces as the error of
    // the finished request.
    request.SetCaFile("/nonexistent/ca.pem");
    request.Send();
    RunFramesUntil([&] { return request.isDone(); });
    EXPECT_TRUE(request.isNetworkError());
    EXPECT_FALSE(request.error().empty());
}

}  // namespace
