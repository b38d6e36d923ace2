// The internet worker itself, where the script libraries cannot reach: the
// login dialog refused without prompts, the notices of each protocol, the
// session's time-outs and automatic proxy detection. Runs beside
// internet_peers.py, which gives the peers' ports through the environment.
#include "support/internet/CQZWinInetFunctions.h"

#include "platform/afx/CInternetSession.h"
#include "support/internet/CQZWinInetInternetSession.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Env(const char* name)
{
    const char* value = getenv(name);
    return value != nullptr ? value : "";
}

int HttpPort()
{
    // Gives 0 when the variable is unset, but SetUp has failed the test before that matters.
    return atoi(Env("QZ_HTTP_PORT").c_str());
}

std::string HttpBase()
{
    return "http://127.0.0.1:" + Env("QZ_HTTP_PORT");
}

// Every request the peers logged so far.
std::vector<std::string> PeerLog()
{
    // Read anew and whole on each call. The log also holds the requests of earlier tests, so
    // callers note its size first and look at what was added.
    std::vector<std::string> lines;
    std::ifstream log(Env("QZ_PEER_LOG"));
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

// Keeps every report; answers as configured.
class Recorder : public CQZWinInetFunctions
{
public:
    int OnStatus(ULONGLONG total, ULONGLONG done, double, DWORD, const CString&, const CString& message) override
    {
        // The message is copied into a std::string, so reports outlive the call that brought them.
        reports.push_back({total, done, message.GetString()});
        return answer;
    }

    struct Report
    {
        ULONGLONG total, done;
        std::string message;
    };
    std::vector<Report> reports;
    // The engine goes on after 1 and cancels the transfer after 0.
    int answer = 1;

    bool Reported(const std::string& message) const
    {
        for (const Report& report : reports)
            if (report.message == message)
                return true;
        return false;
    }
};

class WinInetFunctionsTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so nothing is sent to port 0.
    void SetUp() override { ASSERT_FALSE(Env("QZ_HTTP_PORT").empty()) << "run through internet_peers.py"; }
};

TEST_F(WinInetFunctionsTest, RefusedLoginDialogEndsWithTheStatus)
{
    Recorder engine;
    // Without this the 401 could bring up a login dialog and the test would wait for a user.
    engine.m_bPromptsAllowed = 0;
    LONGLONG size = 0;
    // 6 is the code that MapHttpStatus gives for 401; the status itself is kept in m_dwHttpStatus.
    EXPECT_EQ(6, engine.HttpGetFileSize((HttpBase() + "/auth").c_str(), size, {}, "", HttpPort(), 20, 0, FALSE));
    EXPECT_EQ(401u, engine.m_dwHttpStatus);
    EXPECT_STREQ("Incorrect HTTP status returned by server: 401", engine.m_strLastError);
}

TEST_F(WinInetFunctionsTest, HandleNoticesOnlyOverFtp)
{
    Recorder http;
    LONGLONG size = 0;
    EXPECT_EQ(0, http.HttpGetFileSize((HttpBase() + "/file10").c_str(), size, {}, "", HttpPort(), 20, 0, FALSE));
    ASSERT_FALSE(http.reports.empty());
    EXPECT_EQ("Initializing...", http.reports.front().message);
    EXPECT_FALSE(http.Reported("Creating handle."));

    // A second recorder, so that the notices of the two protocols cannot mix.
    Recorder ftp;
    EXPECT_EQ(0, ftp.FtpGetFileSize("ftp://127.0.0.1/file20000.bin", size, "anonymous", "zezad@", "",
                                    atoi(Env("QZ_FTP_PORT").c_str()), 20, TRUE));
    EXPECT_EQ(20000, size);
    EXPECT_TRUE(ftp.Reported("Creating handle."));
    EXPECT_FALSE(ftp.Reported("Initializing..."));
}

TEST_F(WinInetFunctionsTest, StopAtInitializingCancelsWith12017)
{
    Recorder engine;
    engine.answer = 0;
    // The file has 10 bytes, so a 5 found afterwards means the cancelled call did not write the
    // size.
    LONGLONG size = 5;
    const size_t before = PeerLog().size();
    EXPECT_EQ(9, engine.HttpGetFileSize((HttpBase() + "/file10").c_str(), size, {}, "", HttpPort(), 20, 0, FALSE));
    EXPECT_EQ(DWORD(ERROR_INTERNET_OPERATION_CANCELLED), engine.m_dwLastError);
    EXPECT_EQ(5, size);
    EXPECT_EQ(before, PeerLog().size()) << "nothing was sent";
    // Once cancelled, the object stays cancelled.
    engine.answer = 1;
    // Allowing the transfer again does not help: a new one needs a new object.
    EXPECT_EQ(9, engine.HttpGetFileSize((HttpBase() + "/file10").c_str(), size, {}, "", HttpPort(), 20, 0, FALSE));
}

TEST_F(WinInetFunctionsTest, SessionTimeOutsFollowTheArgument)
{
    Recorder engine;
    // The argument is in seconds and WinInet's option in milliseconds, hence 20 and 20000. 0 must
    // leave the system's own time-out, whose value is not fixed here; it just has to differ from
    // 20000.
    for (int timeout : {0, 20}) {
        BOOL failed = TRUE;
        // The caller owns the session; the unique_ptr deletes it at the end of each turn.
        std::unique_ptr<CQZWinInetInternetSession> session(
            engine.CreateSession(failed, "Quorvela 8.0", 2, timeout, ""));
        ASSERT_TRUE(session);
        EXPECT_FALSE(failed);
        DWORD value = 0, length = sizeof(value);
        ASSERT_TRUE(::InternetQueryOptionA(*session, INTERNET_OPTION_CONNECT_TIMEOUT, &value, &length));
        if (timeout == 0)
            EXPECT_NE(20000u, value);
        else
            EXPECT_EQ(20000u, value);
        // Done while the session still exists, so its closing reports nothing through the
        // callback.
        session->EnableStatusCallback(FALSE);
    }
}

TEST_F(WinInetFunctionsTest, ErrorTexts)
{
    EXPECT_NE("", std::string(GetInternetErrorText(ERROR_INTERNET_CANNOT_CONNECT)));
    // A number without a known text gives an empty string, not a made-up message.
    EXPECT_EQ("", std::string(GetInternetErrorText(0x2FFFFFFF)));
}

// The peers' TLS server has a self-signed certificate: refused unless the
// caller lets certificates of unknown authorities pass.
TEST_F(WinInetFunctionsTest, SelfSignedCertificate)
{
    const CString url = ("https://127.0.0.1:" + Env("QZ_HTTPS_PORT") + "/file10").c_str();
    const int port = atoi(Env("QZ_HTTPS_PORT").c_str());
    Recorder refusing;
    refusing.m_bPromptsAllowed = 0;
    LONGLONG size = 0;
    // The engine's code 3 covers the failure in general; the certificate as its cause is seen in
    // m_dwLastError alone.
    EXPECT_EQ(3, refusing.HttpGetFileSize(url, size, {}, "", port, 20, 0, TRUE));
    EXPECT_EQ(DWORD(ERROR_INTERNET_INVALID_CA), refusing.m_dwLastError);

    Recorder accepting;
    // Prompts stay off here too, so the success comes from the flag below and not from an answered
    // dialog.
    accepting.m_bPromptsAllowed = 0;
    accepting.m_bIgnoreInvalidCertificate = 1;
    EXPECT_EQ(0, accepting.HttpGetFileSize(url, size, {}, "", port, 20, 0, TRUE));
    EXPECT_EQ(10, size);
}

// Wine's connection settings cannot be aimed at a configuration script, so
// the machine's answer is given here: a dead proxy, the logging proxy, then
// a direct attempt.
class ConfiguredProxies : public Recorder
{
public:
    CString GetProxyForUrl(const CString&) override
    {
        // The joined text is a temporary, but it lives until the returned CString has been built
        // from it.
        return ("PROXY 127.0.0.1:" + Env("QZ_DEAD_PORT") + "; PROXY 127.0.0.1:" + Env("QZ_PROXY_PORT") + "; DIRECT")
            .c_str();
    }
};

TEST_F(WinInetFunctionsTest, ProxyCandidatesAreTriedInOrder)
{
    ConfiguredProxies engine;
    const size_t before = PeerLog().size();
    LONGLONG size = 0;
    EXPECT_EQ(0, engine.HttpGetFileSize((HttpBase() + "/file10").c_str(), size, {}, "", HttpPort(), 5, 0, FALSE));
    EXPECT_EQ(10, size);
    const std::vector<std::string> log = PeerLog();
    // The log just grows, so the lines from the old size onwards are those of this request.
    const std::vector<std::string> seen(log.begin() + static_cast<std::ptrdiff_t>(before), log.end());
    EXPECT_EQ(1, std::count(seen.begin(), seen.end(), "PROXY GET " + HttpBase() + "/file10"))
        << "the proxy is asked for the caller's port";
    EXPECT_EQ(1, std::count(seen.begin(), seen.end(), "GET /file10 UA=Quorvela 8.0"))
        << "the proxy's request only: no direct attempt follows a success";
    // Each attempt reports this notice once. The dead proxy and the logging proxy make two; a
    // third would mean that DIRECT was tried as well.
    int initializing = 0;
    for (const auto& report : engine.reports)
        initializing += report.message == "Initializing...";
    EXPECT_EQ(2, initializing) << "one attempt per candidate until one succeeds";
}

TEST_F(WinInetFunctionsTest, WithoutConfigurationTheUrlIsTheAnswer)
{
    Recorder engine;
    // An answer without a keyword is what ParseProxyResult takes as the URL to use, so the address
    // passes through unchanged. The machine running the test must have no proxy configuration.
    EXPECT_STREQ("http://127.0.0.1:1/x", engine.GetProxyForUrl("http://127.0.0.1:1/x"));
}

// The script of the peers run by the system's auto-proxy library, and its
// temporary copy gone afterwards.
TEST_F(WinInetFunctionsTest, ConfigurationScriptIsRunAndRemoved)
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    // Counts the files that match QZWIN* in the temporary folder. The test compares counts from
    // before and after, so leftovers of other runs do no harm.
    const auto scripts = [&] {
        int count = 0;
        WIN32_FIND_DATAA found;
        HANDLE find = ::FindFirstFileA((std::string(temp) + "QZWIN*").c_str(), &found);
        // FindFirstFile has already delivered the first match, so it is counted before the next
        // one is asked for. With no match the handle is invalid, the loop is passed over and there
        // is nothing to close.
        for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = ::FindNextFileA(find, &found))
            ++count;
        if (find != INVALID_HANDLE_VALUE)
            ::FindClose(find);
        return count;
    };
    const int before = scripts();
    const std::string expected =
        "PROXY 127.0.0.1:" + Env("QZ_DEAD_PORT") + "; PROXY 127.0.0.1:" + Env("QZ_PROXY_PORT") + "; DIRECT";
    // The script's answer comes back whole, with its semicolons; splitting it is the work of
    // SplitProxyCandidates.
    EXPECT_EQ(expected, std::string(EvaluateProxyScript((HttpBase() + "/proxy.pac").c_str(),
                                                        (HttpBase() + "/file10").c_str(), "127.0.0.1")));
    EXPECT_EQ(before, scripts());
    // A script that cannot be fetched gives an empty answer and not an error text.
    EXPECT_EQ("", std::string(EvaluateProxyScript((HttpBase() + "/404").c_str(), "http://h/", "h")));
}

}  // namespace
