/*
 * Runs the HTTP client against small local servers and checks replies, failures, redirects, time
 * limits and certificates. Send wraps Fetch in Await, which starts the routine and runs frames
 * until its result has arrived. Limits count on the application's clock, and the fixture tells the
 * client through isLeftWaiting when the server is holding a request back on purpose, so an
 * ordinary reply is not timed out by a limit of 1 ms while a held one reaches its 60 s.
 */
#include "engine/platform/web/http.h"

#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "base/text.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/web/web_server.h"

namespace cinder {
namespace {

struct Greeting {
    std::string text;

    static void Fields(auto& field, auto& self) { field("text", self.text); }
};

template <class T>
Routine Keep(RoutineOf<T> routine, std::shared_ptr<std::optional<T>> result) {
    // The optional is shared with Await rather than borrowed from it, so a routine that finishes
    // after Await has given up still writes into something that exists.
    result->emplace(co_await routine);
}

Routine FetchAndForget(HttpRequest request) {
    co_await Fetch(std::move(request));
}

class Http : public EngineTest {
protected:
    Http() {
        // A proxy set in the environment would otherwise be asked for the local servers'
        // addresses; the asterisk exempts all hosts.
        setenv("no_proxy", "*", /*overwrite=*/1);
        Service<HttpClient>().isLeftWaiting = [this](const HttpRequest&) { return server.IsHolding(); };
    }

    template <class T>
    T Await(RoutineOf<T> routine) {
        const auto result = std::make_shared<std::optional<T>>();
        app.Routines().Start(Keep(std::move(routine), result));
        // If the two minutes run out, this expectation fails and the value() below throws on the
        // empty optional, which ends the test instead of returning a made-up result.
        EXPECT_TRUE(RunUntil([&] { return result->has_value(); }, 2min));
        return std::move(*result).value();
    }

    HttpResponse Send(HttpRequest request) { return Await(Fetch(std::move(request))); }

    WebServer server;
};

TEST_F(Http, SendsHeadersAndFormsInOrderWhileTheClockStandsStill) {
    EXPECT_EQ(Send({.url = server.Address("/echo"), .timeout = 1ms, .headers = {{"X-Proof", "p"}}}).body, "GET|p|");
    // Fields keep their order and a repeated name keeps both its values. The letter я is D1 8F in
    // UTF-8, and a space becomes %20, not a plus.
    EXPECT_EQ(Send({.url = server.Address("/echo"), .form = Form{{"z", "я &"}, {"a", ""}, {"z", "2"}}}).body,
              "POST||z=%D1%8F%20%26&a=&z=2");
    // A form that is present but has no fields still makes the request a POST; without a form it
    // is a GET.
    EXPECT_EQ(Send({.url = server.Address("/echo"), .form = Form()}).body, "POST||");
}

TEST_F(Http, AFormPostGivesTheRecordOrSaysWhyNot) {
    const auto post = [&](std::string status, std::string body) {
        return Await(PostForm<Greeting>(server.Address("/reply"), {{"status", status}, {"body", body}}, 10s));
    };
    EXPECT_EQ(post("200", R"({"text":"Привет"})")->text, "Привет");
    // The status is a success here, so it is the unreadable body alone that turns the reply into
    // an error.
    EXPECT_EQ(post("200", "<html>").error().outcome, HttpOutcome::InvalidReply);

    const HttpResponse refusal = post("403", R"({"text":"Нельзя"})").error();
    EXPECT_EQ(refusal.outcome, HttpOutcome::ErrorStatus);
    EXPECT_EQ(refusal.status, 403);
    EXPECT_EQ(refusal.body, R"({"text":"Нельзя"})");
    EXPECT_FALSE(refusal.IsConnectionError());
}

TEST_F(Http, FailuresToGetAWholeAnswerAreConnectionErrors) {
    // Covers a port where nobody listens, text that is no address, a local file asked for directly
    // and through a redirect, a reply cut short, one longer than its limit of 1000 bytes, and a
    // header value whose line break would start a second header. Whatever had already arrived is
    // not passed on: the body is empty in all these cases.
    const HttpRequest requests[] = {
        {.url = "http://127.0.0.1:1/"},
        {.url = "not an address"},
        {.url = "file:///etc/os-release"},
        {.url = server.Address("/redirect?to=file:///etc/os-release")},
        {.url = server.Address("/cut")},
        {.url = server.Address("/large"), .maxBodySize = 1000},
        {.url = server.Address("/echo"), .headers = {{"X-Proof", "p\r\nX-Other: 1"}}},
    };
    for (const HttpRequest& request : requests) {
        const HttpResponse response = Send(request);
        EXPECT_EQ(response.outcome, HttpOutcome::ConnectionFailed) << request.url;
        EXPECT_EQ(response.body, "");
        EXPECT_NE(response.errorText, "");
    }
}

TEST_F(Http, AFailedNameLookUpIsRecognisable) {
    // No name may be this long, so the resolver fails without asking anybody.
    const HttpResponse response = Send({.url = "http://" + Repeat("a", 64) + ".invalid/"});
    EXPECT_EQ(response.outcome, HttpOutcome::NameNotResolved);
    EXPECT_TRUE(ContainsIgnoreCase(response.errorText, "resolve"));
}

TEST_F(Http, FollowsRedirectsUnlessTheyWouldPassOnHeaders) {
    EXPECT_EQ(Send({.url = server.Address("/redirect?to=/echo")}).body, "GET||");
    // Even within one server a redirect is not followed once the request has a header of its own;
    // the caller gets the 302 itself.
    EXPECT_EQ(Send({.url = server.Address("/redirect?to=/echo"), .headers = {{"X-Proof", "p"}}}).status, 302);
}

TEST_F(Http, ReportsProgressUpToTheLastByte) {
    // Overwritten by each call, so after Send it holds what the last one told.
    std::pair<int64_t, int64_t> last;
    Send({.url = server.Address("/large"), .onProgress = [&](int64_t done, int64_t total) { last = {done, total}; }});
    EXPECT_EQ(last.first, WebServer::kLargeSize);
    EXPECT_EQ(last.second, WebServer::kLargeSize);
}

TEST_F(Http, TimesOutOnTheApplicationsClock) {
    EXPECT_EQ(Send({.url = server.Address("/hold"), .timeout = 60s}).outcome, HttpOutcome::TimedOut);
    EXPECT_NEAR(clock->Elapsed().count(), 60, 0.05);
}

TEST_F(Http, StoppingTheRoutineClosesTheConnection) {
    RoutineHandle routine = app.Routines().Start(FetchAndForget({.url = server.Address("/hold")}));
    ASSERT_TRUE(RunUntil([&] { return server.IsHolding(); }));
    routine.Stop();
    // The application has nothing pending at once, but the server notices the closed connection in
    // its own time. The loop below therefore waits in real time, and would not end if the
    // connection stayed open.
    EXPECT_TRUE(app.Pending().IsIdle());
    while (server.IsHolding()) std::this_thread::sleep_for(1ms);
}

TEST_F(Http, ARefusedCertificateKeepsTheRequestFromBeingSent) {
    const WebServer secure(WebServer::Security::SelfSigned);
    // The form carries something secret, so a refusal that came after sending would be too late;
    // the count of requests at the end shows that none arrived. Having no acceptCertificate and
    // having one that says no come to the same outcome.
    HttpRequest request{.url = secure.Address("/echo"), .form = Form{{"authToken", "secret"}}};
    EXPECT_EQ(Send(request).outcome, HttpOutcome::CertificateRefused);
    request.acceptCertificate = [](const auto&) { return false; };
    EXPECT_EQ(Send(request).outcome, HttpOutcome::CertificateRefused);
    EXPECT_EQ(secure.Requests(), 0);
}

TEST_F(Http, APinnedKeyIsCheckedOnEveryConnection) {
    const WebServer pinned(WebServer::Security::SelfSigned);
    const WebServer other(WebServer::Security::SelfSigned);
    // The client lets prepare complete a request before it goes out, so the check is attached
    // without the sender knowing of it.
    Service<HttpClient>().prepare = [&](HttpRequest& request) {
        request.acceptCertificate = [&](const Result<Certificate>& certificate) {
            EXPECT_EQ(certificate->validFrom, DateTime::FromDate(2026, 1, 1));
            EXPECT_EQ(certificate->validUntil, DateTime::FromDate(2027, 1, 1));
            return certificate->publicKey == pinned.PublicKey();
        };
    };
    // The first connection goes to the pinned server in all three cases, so the outcomes differ by
    // the second one: the same key passes, another server's key is refused, and plain HTTP has no
    // certificate to check and fails.
    const auto redirectedTo = [&](const WebServer& target) {
        return Send({.url = pinned.Address("/redirect?to=" + target.Address("/echo"))}).outcome;
    };
    EXPECT_EQ(redirectedTo(pinned), HttpOutcome::Success);
    EXPECT_EQ(redirectedTo(other), HttpOutcome::CertificateRefused);
    EXPECT_EQ(redirectedTo(server), HttpOutcome::ConnectionFailed) << "plain HTTP is a step down";
    EXPECT_EQ(other.Requests() + server.Requests(), 0);
}

}  // namespace
}  // namespace cinder
