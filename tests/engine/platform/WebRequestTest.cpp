/*
 * Drives WebRequest end to end over real loopback sockets and file URLs. A test builds a request,
 * sets its options, sends it and then runs frames on its own thread, because a finished transfer
 * is reported from the frame loop; the outcome is read from the request afterwards. Tests that
 * need replies share a fixture with canned routes, while the failure tests use a hung listener, a
 * closed port or a URL that is refused. The frame loop and the transfer pump are process-wide, so
 * work left running by one test would be visible to the next.
 */
#include "engine/platform/WebRequest.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/MainThread.hpp"
#include "engine/platform/CurlPump.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/task/Cancellation.hpp"
#include "engine/task/Task.hpp"

#include "tests/engine/platform/WebRequestTestSupport.hpp"

namespace {

using Engine::WebRequest;
using WebRequestTesting::ClosedLoopbackPort;
using WebRequestTesting::Fixture;
using WebRequestTesting::LoopbackServer;
using WebRequestTesting::ReadFile;
using WebRequestTesting::RunFramesUntil;

// Runs frames on the calling thread until the request finishes or the guard time passes. A failed
// ASSERT_TRUE returns from this helper but not from the test that called it, so the caller's own
// checks still run.
void SendAndWait(WebRequest& request, double guardSeconds = 10.0) {
    request.Send();
    RunFramesUntil([&] { return request.isDone(); }, guardSeconds);
    ASSERT_TRUE(request.isDone()) << request.url() << " did not finish";
}

// GoogleTest builds a new fixture object per test, so each test gets its own server and port.
// Requests declared in a test body are destroyed before the fixture, hence before the server is
// stopped and its thread joined.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server.server();
        // The digits in the path become both the status and the body: /status/404 answers 404 with
        // the text "status 404".
        s.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status " + std::string(req.matches[1]), "text/plain");
        });
        // Copies what the server received into reply headers, so that a test can check what really
        // went over the wire.
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Method", req.method);
            res.set_header("X-Content-Type", req.get_header_value("Content-Type"));
            res.set_header("X-Custom", req.get_header_value("X-Custom"));
            res.set_content(req.body, "application/octet-stream");
        });
        // The remote port is the client's end of the connection, so two replies with the same
        // number came over the same connection.
        s.Get("/port", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::to_string(req.remote_port), "text/plain");
        });
        s.Get("/file/(.+)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(ReadFile(Fixture("media/" + std::string(req.matches[1]))),
                            "application/octet-stream");
        });
        s.Get("/slow-half", [](const httplib::Request&, httplib::Response& res) {
            // Half the body, a pause, then the rest: the client sees partial progress.
            res.set_content_provider(1000, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         const std::string half(500, 'x');
                                         // The provider is called with offset 0, writes 500 bytes,
                                         // and is called again with offset 500; the pause
                                         // therefore falls between the two halves of the declared
                                         // 1000 bytes.
                                         if (offset == 500) {
                                             std::this_thread::sleep_for(std::chrono::milliseconds(400));
                                         }
                                         sink.write(half.data(), half.size());
                                         return true;
                                     });
        });
        // Bodies far larger than any reply: one declares its length, one is chunked.
        s.Get("/huge-declared", [](const httplib::Request&, httplib::Response& res) {
            // The size is 4 GiB, and the size_t operand keeps the shift from overflowing an int.
            // Returning the result of write ends the provider once the client has hung up.
            res.set_content_provider(size_t{4} << 30, "application/octet-stream",
                                     [](size_t, size_t, httplib::DataSink& sink) {
                                         const std::string block(64 * 1024, 'x');
                                         return sink.write(block.data(), block.size());
                                     });
        });
        s.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& res) {
            // No length is announced and the sink is never marked as done, so this body ends when
            // a write fails.
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                const std::string block(64 * 1024, 'x');
                return sink.write(block.data(), block.size());
            });
        });
        s.Get("/redirect-to-http", [this](const httplib::Request&, httplib::Response& res) {
            // The target is built while the request is handled, when the port is already known.
            res.set_redirect(server.HttpUrl("/status/200"));
        });
        // HttpUrl gives a usable address from here on, because Start picks the port and returns
        // once the server is running.
        server.Start();
    }
    LoopbackServer server;
};

// One row: the status to ask the server for, and how the request must classify it.
struct StatusCase {
    int status;
    WebRequest::Result result;
    bool httpError;
};

// An error status is still a complete exchange: for 404 the result is ProtocolError and
// isHttpError holds, but isNetworkError does not, and the body stays readable.
TEST_F(WebRequestTest, GetReportsStatusBodyAndHttpErrorsFromTheServer) {
    const StatusCase cases[] = {
        {200, WebRequest::Result::Success, false},
        {404, WebRequest::Result::ProtocolError, true},
        {500, WebRequest::Result::ProtocolError, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        WebRequest request = WebRequest::Get(server.HttpUrl("/status/" + std::to_string(c.status)));
        SendAndWait(request);
        EXPECT_EQ(request.result(), c.result);
        EXPECT_EQ(request.responseCode(), c.status);
        EXPECT_EQ(request.isHttpError(), c.httpError);
        EXPECT_FALSE(request.isNetworkError());
        EXPECT_EQ(request.text(), "status " + std::to_string(c.status));
        // The server sends the name as "Content-Type", so the lower-case lookup also checks that
        // header names ignore case.
        EXPECT_EQ(request.GetResponseHeader("content-type"), "text/plain");
        if (c.httpError) {
            EXPECT_NE(request.error().find(std::to_string(c.status)), std::string::npos) << request.error();
        } else {
            EXPECT_EQ(request.error(), "");
        }
    }
}

// The two paths differ in what the client can know: the declared length is in the headers, while a
// chunked body has to be counted as it arrives. Both must end with the same error.
TEST_F(WebRequestTest, AResponseBodyPastTheLimitStopsTheTransferWithAClearError) {
    // 1 << 20 is 1048576, the number expected in the error text below.
    constexpr uint64_t kLimit = 1 << 20;
    for (const char* path : {"/huge-declared", "/huge-chunked"}) {
        SCOPED_TRACE(path);
        WebRequest request = WebRequest::Get(server.HttpUrl(path));
        request.SetMaxResponseBytes(kLimit);
        request.SetTimeout(5);
        SendAndWait(request);
        EXPECT_EQ(request.result(), WebRequest::Result::DataProcessingError);
        EXPECT_EQ(request.error(), "Response larger than 1048576 bytes");
        EXPECT_TRUE(request.data().empty());
        // Data already on its way may be counted past the limit, so up to twice the limit (2097152
        // bytes) is tolerated; reading on through the endless body would exceed that.
        EXPECT_LE(request.downloadedBytes(), 2 * kLimit) << "read on after the limit";
    }
    // A body within the limit is unaffected.
    WebRequest small = WebRequest::Get(server.HttpUrl("/status/200"));
    // "status 200" is exactly 10 bytes long, so a body that just reaches the limit must still
    // pass.
    small.SetMaxResponseBytes(10);
    SendAndWait(small);
    EXPECT_EQ(small.result(), WebRequest::Result::Success) << small.error();
    EXPECT_EQ(small.text(), "status 200");
}

// A folder of its own for the download-file tests, removed afterwards.
class DownloadFolder {
public:
    // The process id keeps test processes that run at the same time apart. Removing the folder
    // first clears leftovers of an earlier run that had the same id, which would upset FileCount.
    DownloadFolder()
        : m_path(std::filesystem::temp_directory_path() / ("mq-download-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~DownloadFolder() { std::filesystem::remove_all(m_path); }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }
    // Counts the direct entries of the folder, whatever their names; the empty braces make the end
    // iterator.
    size_t FileCount() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_path), {}));
    }

private:
    std::filesystem::path m_path;
};

TEST_F(WebRequestTest, ADownloadFileGetsTheWholeBodyInsteadOfMemory) {
    DownloadFolder folder;
    const std::string file = folder / "clip.part";
    WebRequest request = WebRequest::Get(server.HttpUrl("/slow-half"));
    request.SetDownloadFile(file);
    request.Send();
    // Half the body is on the disk while the rest is still on its way.
    RunFramesUntil([&] { return request.downloadedBytes() >= 500 || request.isDone(); });
    ASSERT_FALSE(request.isDone());
    EXPECT_TRUE(std::filesystem::exists(file));
    RunFramesUntil([&] { return request.isDone(); });
    EXPECT_EQ(request.result(), WebRequest::Result::Success) << request.error();
    EXPECT_EQ(ReadFile(file), std::string(1000, 'x'));
    // The body went to the file, so data() stays empty, while downloadedBytes still counts the
    // full 1000.
    EXPECT_TRUE(request.data().empty());
    EXPECT_EQ(request.downloadedBytes(), 1000u);
}

TEST_F(WebRequestTest, AFailedDownloadLeavesNoFileAndSaysWhy) {
    DownloadFolder folder;
    struct Case {
        std::string url;
        std::string file;
        // A limit of 0 must not act as "zero bytes allowed": the first row has a 10-byte body and
        // still has to report 404, not a size error.
        uint64_t limit;
        std::string error;  // a part of the error text
    };
    // The rows fail at different stages: an error status, the size limit with and without a
    // declared length, a refused connection, and a target folder that does not exist.
    const Case cases[] = {
        {server.HttpUrl("/status/404"), folder / "missing.part", 0, "404"},
        {server.HttpUrl("/huge-chunked"), folder / "huge.part", 1 << 20,
         "Response larger than 1048576 bytes"},
        {server.HttpUrl("/huge-declared"), folder / "declared.part", 1 << 20,
         "Response larger than 1048576 bytes"},
        {"http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/", folder / "refused.part", 0, ""},
        {server.HttpUrl("/status/200"), folder / "no-such-folder/x.part", 0, "Cannot write "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        WebRequest request = WebRequest::Get(c.url);
        request.SetDownloadFile(c.file);
        request.SetMaxResponseBytes(c.limit);
        request.SetTimeout(5);
        SendAndWait(request);
        EXPECT_NE(request.result(), WebRequest::Result::Success);
        EXPECT_NE(request.error().find(c.error), std::string::npos) << request.error();
        EXPECT_FALSE(std::filesystem::exists(c.file));
    }
    // An abort removes what had arrived.
    WebRequest aborted = WebRequest::Get(server.HttpUrl("/slow-half"));
    aborted.SetDownloadFile(folder / "aborted.part");
    aborted.Send();
    // At least 500 bytes must have arrived first, or the abort would have nothing to remove.
    RunFramesUntil([&] { return aborted.downloadedBytes() >= 500; });
    // No frame runs between the abort and the next check, so Abort itself has to delete the
    // partial file.
    aborted.Abort();
    EXPECT_FALSE(std::filesystem::exists(folder / "aborted.part"));
    // Counting entries, rather than looking for known names, also catches a temporary file left
    // under another name by one of the cases above.
    EXPECT_EQ(folder.FileCount(), 0u);
    // A texture request and a download file exclude each other, and the setter reports this before
    // anything is sent.
    EXPECT_THROW(WebRequest::GetTexture(server.HttpUrl("/x.png")).SetDownloadFile(folder / "x"),
                 std::logic_error);
}

TEST_F(WebRequestTest, PostSendsItsHeadersAndBodyAndReadsTheReplyAsBytes) {
    // Line breaks, quotes and the three UTF-8 bytes of U+4E2D would reveal newline conversion or
    // re-encoding on the way there or back.
    const std::string body = "{\n  \"t\": 1,\n  \"sign\": \"\xE4\xB8\xAD\"\n}";
    WebRequest request = WebRequest::Post(server.HttpUrl("/echo"), body, "application/json");
    request.SetRequestHeader("X-Custom", "value 1");
    request.SetTimeout(3);
    SendAndWait(request);
    ASSERT_EQ(request.result(), WebRequest::Result::Success) << request.error();
    EXPECT_EQ(request.GetResponseHeader("X-Method"), "POST");
    EXPECT_EQ(request.GetResponseHeader("X-Content-Type"), "application/json");
    EXPECT_EQ(request.GetResponseHeader("X-Custom"), "value 1");
    EXPECT_EQ(request.text(), body);
    EXPECT_EQ(request.data(), std::vector<uint8_t>(body.begin(), body.end()));
    EXPECT_EQ(request.downloadedBytes(), body.size());
    EXPECT_FLOAT_EQ(request.uploadProgress(), 1.0f);
}

TEST_F(WebRequestTest, CompressedRepliesAreOnlyAskedForByTheCallerAndArriveDecoded) {
    // X-Asked returns the Accept-Encoding that the server saw. The body is long, repetitive text,
    // which httplib compresses when the client accepts gzip.
    server.server().Get("/long", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("X-Asked", req.get_header_value("Accept-Encoding"));
        res.set_content(std::string(5000, 'a'), "text/plain");
    });
    WebRequest plain = WebRequest::Get(server.HttpUrl("/long"));
    SendAndWait(plain);
    EXPECT_EQ(plain.GetResponseHeader("X-Asked"), "");
    EXPECT_EQ(plain.GetResponseHeader("Content-Encoding"), "");

    WebRequest gzip = WebRequest::Get(server.HttpUrl("/long"));
    gzip.SetRequestHeader("Accept-Encoding", "gzip");
    SendAndWait(gzip);
    EXPECT_EQ(gzip.GetResponseHeader("X-Asked"), "gzip");
    // The reply header still says gzip although text() is already decoded, so a caller must not
    // take the header as a reason to decode again.
    EXPECT_EQ(gzip.GetResponseHeader("Content-Encoding"), "gzip");
    EXPECT_EQ(gzip.text(), std::string(5000, 'a'));
}

// The second request is sent after the first has finished, since two running at once would need
// two connections. The first object is still alive by then, so a finished request must not hold on
// to its connection.
TEST_F(WebRequestTest, SequentialRequestsReuseOneKeepAliveConnection) {
    WebRequest first = WebRequest::Get(server.HttpUrl("/port"));
    SendAndWait(first);
    WebRequest second = WebRequest::Get(server.HttpUrl("/port"));
    SendAndWait(second);
    ASSERT_EQ(first.result(), WebRequest::Result::Success);
    ASSERT_EQ(second.result(), WebRequest::Result::Success);
    EXPECT_EQ(first.text(), second.text()) << "the second request opened a new connection";
}

TEST_F(WebRequestTest, DownloadProgressRisesWithTheBodyAndEndsAtOne) {
    WebRequest request = WebRequest::Get(server.HttpUrl("/slow-half"));
    EXPECT_FLOAT_EQ(request.downloadProgress(), 0.0f);
    request.Send();
    float halfway = 0;
    // The maximum is taken while the request is unfinished, so the final 1.0 cannot hide the
    // partial value. With 500 of 1000 bytes received, that value is 0.5.
    RunFramesUntil([&] {
        if (!request.isDone()) {
            halfway = std::max(halfway, request.downloadProgress());
        }
        return request.isDone();
    });
    ASSERT_EQ(request.result(), WebRequest::Result::Success) << request.error();
    EXPECT_FLOAT_EQ(halfway, 0.5f);
    EXPECT_FLOAT_EQ(request.downloadProgress(), 1.0f);
    EXPECT_EQ(request.downloadedBytes(), 1000u);
}

TEST_F(WebRequestTest, TextureDownloadDecodesPngAndJpegIntoRgbaPixels) {
    for (const char* name : {"pattern.png", "pattern.jpg"}) {
        SCOPED_TRACE(name);
        WebRequest request = WebRequest::GetTexture(server.HttpUrl(std::string("/file/") + name));
        SendAndWait(request);
        ASSERT_EQ(request.result(), WebRequest::Result::Success) << request.error();
        auto image = request.texture();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), 16);
        EXPECT_EQ(image->height(), 8);
        // Left half red, right half blue; JPEG is lossy, so compare channels loosely.
        const Engine::Pixel left = image->GetPixel(2, 4);
        const Engine::Pixel right = image->GetPixel(13, 4);
        EXPECT_GT(left.r, 230);
        EXPECT_LT(left.b, 30);
        EXPECT_LT(right.r, 30);
        EXPECT_GT(right.b, 230);
        // JPEG has no alpha channel, so the decoder must fill in full opacity for that file.
        EXPECT_EQ(left.a, 255);
    }
}

// The server answers 200 with plain text, so the transfer itself works and just the decoding
// fails. Such a failure counts as a network error too, which lets callers catch it with the same
// check.
TEST_F(WebRequestTest, TextureDownloadOfSomethingElseIsADecodeErrorNotASuccess) {
    WebRequest request = WebRequest::GetTexture(server.HttpUrl("/status/200"));
    SendAndWait(request);
    EXPECT_EQ(request.result(), WebRequest::Result::DataProcessingError);
    EXPECT_TRUE(request.isNetworkError());
    EXPECT_EQ(request.texture(), nullptr);
    EXPECT_NE(request.error().find("decode"), std::string::npos) << request.error();
}

TEST_F(WebRequestTest, RedirectToPlainHttpIsNotFollowed) {
    WebRequest request = WebRequest::Get(server.HttpUrl("/redirect-to-http"));
    SendAndWait(request);
    EXPECT_TRUE(request.isNetworkError()) << request.error();
    // The redirect target would answer "status 200", so that text would show that the redirect had
    // been followed.
    EXPECT_NE(request.text(), "status 200");
}

TEST_F(WebRequestTest, CompletionHandlersRunOnceOnTheMainThread) {
    WebRequest request = WebRequest::Get(server.HttpUrl("/status/200"));
    int calls = 0;
    bool doneInHandler = false;
    // The state is recorded inside the handler, because checking it after the wait would not show
    // that isDone was already true when the handler ran.
    auto connection = request.OnCompleted([&] {
        ++calls;
        doneInHandler = request.isDone() && Engine::MainThread::IsMainThread();
    });
    SendAndWait(request);
    // The condition is never true, so this runs about 50 ms of further frames in which a second
    // call would show up.
    RunFramesUntil([] { return false; }, 0.05);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(doneInHandler);
}

TEST_F(WebRequestTest, AbortAndDestructionCompleteARunningRequestAtOnce) {
    // The kernel completes the connection but no reply ever comes, so the requests below are still
    // running when they are aborted or destroyed.
    WebRequestTesting::SilentListener hung;
    const std::string url = "http://127.0.0.1:" + std::to_string(hung.port()) + "/";
    WebRequest aborted = WebRequest::Get(url);
    int abortedCalls = 0;
    auto c1 = aborted.OnCompleted([&] { ++abortedCalls; });
    aborted.Send();
    Engine::FrameLoop::Instance().RunFrame();
    aborted.Abort();
    // No frame has run since Abort, so completion by abort is immediate, unlike a normal
    // completion.
    EXPECT_TRUE(aborted.isDone());
    EXPECT_TRUE(aborted.isNetworkError());
    EXPECT_EQ(aborted.error(), "Request aborted");

    int destroyedCalls = 0;
    {
        // The block ends while the transfer is running. Being declared later, c2 is destroyed
        // before the request, and the handler is still expected to run once. The counter lives
        // outside the block because the handler writes to it during destruction.
        WebRequest dropped = WebRequest::Get(url);
        auto c2 = dropped.OnCompleted([&] { ++destroyedCalls; });
        dropped.Send();
        Engine::FrameLoop::Instance().RunFrame();
    }
    RunFramesUntil([] { return false; }, 0.05);
    EXPECT_EQ(abortedCalls, 1);
    EXPECT_EQ(destroyedCalls, 1);
}

// How a game flow uses it: await the send, then read the outcome from the request.
Engine::Task<std::string> FetchText(std::string url, Engine::CancellationToken token = {}) {
    // The request is a local of the coroutine, so it stays alive while the await is suspended.
    // Taking the URL by value keeps it independent of the caller's string.
    WebRequest request = WebRequest::Get(std::move(url));
    request.SetTimeout(5);
    co_await request.SendWebRequest(token);
    // Both checks are needed: a 404 is not a network error, and a refused connection is not an
    // HTTP error. Neither throws from the await.
    if (request.isNetworkError() || request.isHttpError()) {
        co_return "error: " + request.error();
    }
    co_return request.text();
}

TEST_F(WebRequestTest, AwaitedRequestsResumeWithTheirResultsAndErrorsAreNotThrown) {
    auto ok = FetchText(server.HttpUrl("/status/200"));
    auto notFound = FetchText(server.HttpUrl("/status/404"));
    // Both tasks exist before the first frame runs, so the same frames have to serve the two
    // requests.
    RunFramesUntil([&] { return ok.IsCompleted() && notFound.IsCompleted(); });
    ASSERT_TRUE(ok.IsCompleted() && notFound.IsCompleted());
    EXPECT_EQ(ok.Result(), "status 200");
    // rfind with position 0 can match at the very start alone, which makes this a "starts with"
    // test.
    EXPECT_EQ(notFound.Result().rfind("error: ", 0), 0u) << notFound.Result();
}

TEST_F(WebRequestTest, CancellingTheTokenAbortsTheAwaitedRequest) {
    WebRequestTesting::SilentListener hung;
    Engine::CancellationTokenSource cancel;
    auto task = FetchText("http://127.0.0.1:" + std::to_string(hung.port()) + "/", cancel.Token());
    // These frames give the request time to get under way, so that the cancellation hits a running
    // transfer.
    RunFramesUntil([] { return false; }, 0.05);
    EXPECT_FALSE(task.IsCompleted());
    cancel.Cancel();
    // The 2-second guard is shorter than the 5-second time-out set in FetchText, so a task that
    // completes here was ended by the cancellation and not by the time-out.
    RunFramesUntil([&] { return task.IsCompleted(); }, 2.0);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
    // The pump is shared by the whole process, so zero also requires that earlier tests left no
    // transfer behind.
    EXPECT_EQ(Engine::detail::CurlPump::Instance().ActiveCount(), 0u) << "the transfer kept running";
}

TEST(WebRequestFailures, StalledServerFailsAtTheTimeOutWhileFramesKeepRunning) {
    WebRequestTesting::SilentListener hung;
    WebRequest request = WebRequest::Post("http://127.0.0.1:" + std::to_string(hung.port()) + "/api", "{}",
                                          "application/json");
    request.SetTimeout(1.0);
    const auto start = std::chrono::steady_clock::now();
    request.Send();
    double longestFrame = 0;
    const int frames = RunFramesUntil([&] { return request.isDone(); }, 10.0, &longestFrame);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(request.result(), WebRequest::Result::ConnectionError);
    EXPECT_TRUE(request.isNetworkError());
    EXPECT_FALSE(request.isHttpError());
    // The code stays 0 because no status line ever arrived.
    EXPECT_EQ(request.responseCode(), 0);
    EXPECT_NE(request.error().find("timed out"), std::string::npos) << request.error();
    // The 50 ms below the 1-second time-out allow for timer differences; the upper bound leaves a
    // loaded machine some room.
    EXPECT_GE(elapsed, 0.95);
    EXPECT_LT(elapsed, 2.0);
    // RunFramesUntil sleeps 500 microseconds after a frame, so one second holds at most about 2000
    // frames. Requiring more than 100 tolerates slow machines but not a loop that waits for the
    // request.
    EXPECT_GT(frames, 100) << "frames stopped while the request waited";
    EXPECT_LT(longestFrame, 0.25) << "a frame blocked on the request";
}

TEST(WebRequestFailures, RefusedConnectionIsANetworkError) {
    // The port was bound and then released, so nothing accepts the connection and it fails before
    // any HTTP is exchanged.
    WebRequest request = WebRequest::Get("http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/");
    SendAndWait(request);
    EXPECT_EQ(request.result(), WebRequest::Result::ConnectionError);
    EXPECT_TRUE(request.isNetworkError());
    EXPECT_EQ(request.responseCode(), 0);
    EXPECT_FALSE(request.error().empty());
}

TEST(WebRequestFailures, PlainHttpToAnOutsideHostIsRefusedWithoutConnecting) {
    for (const char* url :
         {"http://example.invalid/api", "http://10.255.255.1:81/", "http://127.0.0.1.nip.io/"}) {
        SCOPED_TRACE(url);
        WebRequest request = WebRequest::Get(url);
        request.Send();
        EXPECT_FALSE(request.isDone()) << "completion is always delivered by a frame";
        // A single frame has to be enough, which leaves no time for a name lookup or a connection
        // attempt.
        Engine::FrameLoop::Instance().RunFrame();
        ASSERT_TRUE(request.isDone()) << "a refused URL must not wait for a connection";
        EXPECT_TRUE(request.isNetworkError());
        EXPECT_NE(request.error().find("http://"), std::string::npos) << request.error();
    }
}

TEST(WebRequestFailures, HeadersThatWouldForgeOtherHeadersAreRejected) {
    WebRequest request = WebRequest::Get("https://127.0.0.1/");
    // The line break inside the value would start a second header on the wire. A space in a name
    // and an empty name are not valid header names either. The setter throws, so nothing is sent.
    EXPECT_THROW(request.SetRequestHeader("X-A", "1\r\nX-B: 2"), std::invalid_argument);
    EXPECT_THROW(request.SetRequestHeader("X A", "1"), std::invalid_argument);
    EXPECT_THROW(request.SetRequestHeader("", "1"), std::invalid_argument);
    // The constructor's second argument gets a similar check, as spaces and a line break there
    // could alter the request line.
    EXPECT_THROW(WebRequest("https://127.0.0.1/", "GET /x HTTP/1.1\r\n"), std::invalid_argument);
}

TEST(WebRequestFiles, FileUrlReadsALocalFileAndAMissingFileIsAnError) {
    const auto dir = std::filesystem::temp_directory_path() / ("mq-webrequest-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The real name contains a space while the URL below spells it %20, so the path must be
    // percent-decoded before the file is opened.
    const auto path = dir / "cfg file.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the request reads it.
    std::ofstream(path) << "{\"a\": 1}";

    WebRequest read = WebRequest::Get("file://" + (dir / "cfg%20file.json").string());
    SendAndWait(read);
    EXPECT_EQ(read.result(), WebRequest::Result::Success) << read.error();
    EXPECT_EQ(read.text(), "{\"a\": 1}");
    EXPECT_FLOAT_EQ(read.downloadProgress(), 1.0f);

    WebRequest missing = WebRequest::Get("file://" + (dir / "missing.json").string());
    SendAndWait(missing);
    EXPECT_TRUE(missing.isNetworkError());
    EXPECT_FALSE(missing.error().empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
