/*
 * Sends requests through OstraWebRequest to a local server and checks what it tells the native
 * helper: a failed request produces one addApiError call, a successful one none. The task
 * completes with the request even after an HTTP error, so callers have to look at the request's
 * own error state. Frames must be run by hand for a task to finish. The file also covers the
 * wrapper around no request and the exact bytes of form and multipart bodies.
 */
#include <gtest/gtest.h>

#include "engine/platform/WebRequest.hpp"
#include "game/Ostra/OstraWebRequest.hpp"
#include "tests/engine/platform/WebRequestTestSupport.hpp"
#include "tests/game/LogCapture.hpp"
#include "tests/game/Ostra/ChannelTestHost.hpp"

namespace {

using ChannelTesting::ChannelTest;
using ChannelTesting::Json;
using Ostra::OstraWebRequest;
using WebRequestTesting::LoopbackServer;

class OstraWebRequestTest : public ChannelTest {
protected:
    void SetUp() override {
        // Comes first because it resets the channel and registers the helper class, which the
        // component created at the end connects to.
        ChannelTest::SetUp();
        server.server().Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        server.server().Post("/ok", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        server.Start();
        CreateSdk();
    }

    // Sends and runs frames until the task ends; the request the task completed with.
    static Engine::WebRequest* SendAndWait(OstraWebRequest& request) {
        Engine::Task<Engine::WebRequest*> task = request.SendWebRequest();
        // The request makes progress only while frames run, so simply blocking on the task would
        // never finish.
        WebRequestTesting::RunFramesUntil([&] { return task.IsCompleted(); });
        // An ASSERT cannot be used here, because it returns without a value and this function has
        // to return one. The next line therefore checks again and gives null for a failed task,
        // whose Result would throw.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
    }

    LoopbackServer server;
};

TEST_F(OstraWebRequestTest, AnHttp500IsReportedOnceAndTheTaskStillCompletesWithTheRequest) {
    GameTesting::LogCapture log;
    OstraWebRequest request =
        OstraWebRequest::Post(server.HttpUrl("/fail"), R"({"t":1})", "application/json");
    Engine::WebRequest* done = SendAndWait(request);
    // The task hands back the wrapper's own request and not a copy, so the pointer is good only
    // while the wrapper lives.
    ASSERT_EQ(done, request.webRequest());
    EXPECT_TRUE(request.isHttpError());
    EXPECT_EQ(request.responseCode(), 500);
    const auto reports = helper->RequestsOf("addApiError");
    ASSERT_EQ(reports.size(), 1u);
    const Json record = Json::parse(reports[0])["module_call_method_data"];
    EXPECT_EQ(Json::parse(reports[0])["module_name"], 3);
    // The params are, in order, URL, method, request body, error text and response code, and there
    // is no sixth.
    EXPECT_EQ(record["method_params0"], server.HttpUrl("/fail"));
    EXPECT_EQ(record["method_params1"], "POST");
    EXPECT_EQ(record["method_params2"], R"({"t":1})");
    EXPECT_EQ(record["method_params3"], done->error());
    EXPECT_EQ(record["method_params4"], 500);
    EXPECT_FALSE(record.contains("method_params5"));
    EXPECT_NE(log.All().find("AddApiError : " + server.HttpUrl("/fail")), std::string::npos) << log.All();
}

TEST_F(OstraWebRequestTest, ARefusedConnectionIsReportedWithCodeZero) {
    // Nothing listens on this port, so the connection fails before any HTTP answer exists and the
    // response code stays 0.
    OstraWebRequest request = OstraWebRequest::Get(
        "http://127.0.0.1:" + std::to_string(WebRequestTesting::ClosedLoopbackPort()) + "/x");
    SendAndWait(request);
    EXPECT_TRUE(request.isNetworkError());
    const auto reports = helper->RequestsOf("addApiError");
    ASSERT_EQ(reports.size(), 1u);
    const Json record = Json::parse(reports[0])["module_call_method_data"];
    EXPECT_EQ(record["method_params1"], "GET");
    EXPECT_EQ(record["method_params2"], "");
    EXPECT_EQ(record["method_params4"], 0);
}

TEST_F(OstraWebRequestTest, ASuccessfulRequestReportsNothing) {
    OstraWebRequest request = OstraWebRequest::Post(
        server.HttpUrl("/ok"), std::vector<Ostra::WebForm::Field>{{"a b", "1&2"}, {"c", "答"}});
    Engine::WebRequest* done = SendAndWait(request);
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(request.isHttpError() || request.isNetworkError());
    // Names and values are escaped separately: a space becomes a plus sign, an ampersand inside a
    // value %26, and other characters their UTF-8 bytes. The only bare ampersand left is the one
    // between the two fields.
    EXPECT_EQ(done->text(), "a+b=1%262&c=%E7%AD%94");  // the form body, echoed
    EXPECT_TRUE(helper->RequestsOf("addApiError").empty());
}

TEST_F(OstraWebRequestTest, AWrapperWithoutARequestReadsAsFailedAndCannotBeSent) {
    // With no request inside, both error flags read true and the numbers read 0, so code that
    // checks for errors first takes its failure path.
    OstraWebRequest empty(std::unique_ptr<Engine::WebRequest>{});
    EXPECT_EQ(empty.timeout(), 0.0);
    EXPECT_EQ(empty.responseCode(), 0);
    EXPECT_TRUE(empty.isHttpError());
    EXPECT_TRUE(empty.isNetworkError());
    EXPECT_EQ(empty.uploadHandler(), nullptr);
    Engine::Task<Engine::WebRequest*> task = empty.SendWebRequest();
    // Complete without a single frame. Sending does not throw by itself; the logic_error is kept
    // in the task and comes out when Result is read.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.Result(), std::logic_error);
}

TEST_F(OstraWebRequestTest, MultipartSectionsAreFramedByTheBoundaryAndForgedPartsAreRefused) {
    // A section is name, data, file name and content type. When the last two are empty, their
    // parts of the header are left out.
    const Ostra::MultipartBody body = Ostra::MultipartBody::Encode(
        {{"field", "value", "", ""}, {"file", "PNG", "a.png", "image/png"}}, "BOUNDARY");
    EXPECT_EQ(body.contentType, "multipart/form-data; boundary=BOUNDARY");
    EXPECT_EQ(body.body,
              "--BOUNDARY\r\nContent-Disposition: form-data; name=\"field\"\r\n\r\nvalue\r\n"
              "--BOUNDARY\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.png\"\r\n"
              "Content-Type: image/png\r\n\r\nPNG\r\n--BOUNDARY--\r\n");
    // A quote and line break in a name would end the header early and start another one, so the
    // name is refused and not escaped.
    EXPECT_THROW(Ostra::MultipartBody::Encode({{"a\"\r\nX-Evil: 1", "v", "", ""}}), std::invalid_argument);
    // The data contains the delimiter line for boundary "B", which a receiver would take for the
    // end of the part.
    EXPECT_THROW(Ostra::MultipartBody::Encode({{"a", "x\r\n--B\r\n", "", ""}}, "B"), std::invalid_argument);
    const Ostra::MultipartBody random = Ostra::MultipartBody::Encode({{"a", "v", "", ""}});
    // Without a given boundary one of 40 characters is generated, so only its length can be
    // checked.
    EXPECT_EQ(random.contentType.size(), std::string("multipart/form-data; boundary=").size() + 40);
}

}  // namespace
