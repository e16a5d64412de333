// LOAD with an address: what is fetched, from whom, and what is kept of it.
#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/e2e/HostTerminal.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Content.h"
#include "tests/support/HttpServer.h"

namespace fs = std::filesystem;

using testing::AllOf;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace
{
// Their checksums are those of the system's own tool.
constexpr char kToolSha256[] = "3003552d396e1fdf7ceaf7cdafe6fc3229176aca0fc9fc6a983c7b222f2a1f22";
constexpr char kOtherSha256[] = "f41f3fa625ff120ddca7ef456bf66371ecea23c129f4e4c32367101edb516cf8";
constexpr char kTool[] = "(write-line \"it runs\")\n";

class Addresses : public testing::Test
{
protected:
    Addresses() { session.alwaysWith({"--safe"}); }

    fs::path cache() const { return session.profile() / "remote-files"; }

    // Everything below the profile's folder for remote files.
    std::vector<fs::path> kept() const
    {
        std::vector<fs::path> paths;
        if (fs::is_directory(cache()))
            std::ranges::copy(fs::recursive_directory_iterator(cache()), std::back_inserter(paths));
        return paths;
    }

    fs::path copy() const
    {
        for (const fs::path& path : kept())
            if (path.filename() == "tool.lsp")
                return path;
        return {};
    }

    std::string url(const std::string& target, const std::string& before = "") const
    {
        const std::wstring address = server.url({target.begin(), target.end()});
        return std::string(address.begin(), address.end()).insert(std::string("http://").size(), before);
    }

    HostResult load(const std::string& address) const { return session.run({"LOAD " + address}); }

    // Loads the tool; it must be fetched, and not taken from what is kept.
    void expectFetched(const std::string& address) const
    {
        const std::size_t before = server.requests().size();
        const auto result = load(address);
        EXPECT_EQ(result.exitStatus, 0) << result.output;
        EXPECT_THAT(result.output, HasSubstr("\nit runs\n"));
        EXPECT_EQ(server.requests().size(), before + 1);
    }
    void expectKept(const std::string& address) const
    {
        const std::size_t before = server.requests().size();
        EXPECT_THAT(load(address).output, HasSubstr("\nit runs\n"));
        EXPECT_EQ(server.requests().size(), before);
    }
    void expectRefused(const std::string& address, const std::string& reason) const
    {
        const auto result = load(address);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_THAT(result.output,
                    AllOf(EndsWith(" could not be fetched: " + reason + ".\n"), Not(HasSubstr("it runs"))));
    }

    HostSession session;
    std::map<std::string, HttpServer::Answer> answers = {
        {"/tool.lsp", {httpAnswer("200 OK", kTool), "", {}}},
        {"/endless.lsp",
         {"HTTP/1.1 200 OK\r\nContent-Length: 10000\r\n\r\n(begun", "", HttpServer::Then::kStall}}};
    HttpServer server{[this](const std::string& target)
                      {
                          return answers.contains(target)
                                     ? answers.at(target)
                                     : HttpServer::Answer{httpAnswer("404 Not Found", ""), "", {}};
                      }};
};

// A host at a terminal whose download has begun and does not end.
class LongDownload : public Addresses
{
protected:
    void begin(HostTerminal& terminal) const
    {
        ASSERT_TRUE(terminal.shows("Command: ")) << terminal.screen();
        terminal.type("LOAD " + url("/endless.lsp") + "\r");
        const auto hasContent = [](const fs::path& path)
        {
            return fs::is_regular_file(path) && fs::file_size(path) > 0;
        };
        const auto deadline = std::chrono::steady_clock::now() + kHostTimeLimit;
        while (std::ranges::none_of(kept(), hasContent) && std::chrono::steady_clock::now() < deadline)
            usleep(1000);
        ASSERT_TRUE(std::ranges::any_of(kept(), hasContent)) << terminal.screen();
    }
};
} // namespace

TEST_F(Addresses, AreFetchedOnceAndLoadedEachTime)
{
    expectFetched(url("/tool.lsp"));
    expectKept(url("/tool.lsp"));
    EXPECT_THAT(load(url("/missing.lsp")).output, HasSubstr("missing.lsp could not be fetched: "));
}

// Every start would wait for them.
TEST_F(Addresses, MapTheLibrariesOfTheNetworkWhenSomethingIsFetched)
{
    if (!fs::exists("/proc/self/maps"))
        GTEST_SKIP() << "This system does not list what a process has mapped.";
    const std::string tell =
        "(princ (with-open-file (maps \"/proc/self/maps\")"
        " (if (loop for line = (read-line maps nil) while line thereis (search \"libcurl\" line))"
        " \"mapped\" \"not yet\")))";
    const auto result = session.run({tell, "LOAD " + url("/tool.lsp"), tell});
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_THAT(result.output, ContainsRegex("not yet(.|\n)*it runs(.|\n)*mapped"));
}

TEST_F(Addresses, LeaveFilesThatOnlyThePersonCanRead)
{
    session.startBy("umask 0; exec \"$0\" \"$@\"");
    expectFetched(url("/tool.lsp"));
    const auto paths = kept();
    EXPECT_EQ(paths.size(), 3u) << "its folder, the copy and the note of where it came from";
    for (const fs::path& path : paths)
        EXPECT_EQ(fs::status(path).permissions() & fs::perms(0077), fs::perms::none) << path;
}

TEST_F(LongDownload, TellsHowFarItHasCome)
{
    answers["/endless.lsp"].bytes += std::string(5 << 10, ' ');
    HostTerminal terminal(session);
    begin(terminal);
    const std::string words = "\nOf " + url("/endless.lsp") + " 5 kB have come so far. Ctrl-C stops it.\r\n";
    EXPECT_TRUE(terminal.showsWithin(words, std::chrono::seconds(10))) << terminal.screen();
    EXPECT_TRUE(terminal.showsWithin(words, std::chrono::seconds(10))) << "again and again";
    terminal.type(kControlC);
    EXPECT_TRUE(terminal.shows(" could not be fetched: it was interrupted.")) << terminal.screen();
}

TEST_F(LongDownload, IsStoppedByControlC)
{
    HostTerminal terminal(session);
    begin(terminal);
    terminal.type(kControlC);
    EXPECT_TRUE(terminal.shows(url("/endless.lsp") + " could not be fetched: it was interrupted."))
        << terminal.screen();
    ASSERT_TRUE(terminal.shows("Command: ")) << terminal.screen();
    EXPECT_THAT(kept(), IsEmpty());
    terminal.type(kControlD);
    EXPECT_EQ(terminal.waitForEnd(), 0);
}

TEST_F(LongDownload, EndsWithTheHost)
{
    for (const int signal : {SIGTERM, SIGHUP})
    {
        HostTerminal terminal(session);
        begin(terminal);
        kill(terminal.process(), signal);
        EXPECT_EQ(terminal.waitForEnd(), 128 + signal) << terminal.screen();
        EXPECT_THAT(kept(), IsEmpty());
    }
}

TEST_F(LongDownload, OfAKilledHostIsClearedAtTheNextStart)
{
    {
        HostTerminal terminal(session);
        begin(terminal);
        kill(terminal.process(), SIGKILL);
        EXPECT_EQ(terminal.waitForEnd(), -SIGKILL);
    }
    EXPECT_EQ(kept().size(), 1u);
    session.run({"VERSION"});
    EXPECT_THAT(kept(), IsEmpty());
}

TEST_F(LongDownload, OfAnotherHostIsLeftAlone)
{
    HostTerminal terminal(session);
    begin(terminal);
    session.run({"VERSION"});
    EXPECT_EQ(kept().size(), 1u);
    terminal.type(kControlC);
    EXPECT_TRUE(terminal.shows("it was interrupted")) << terminal.screen();
}

TEST_F(Addresses, AreFetchedAgainWhenSomebodyElseCouldHaveWrittenTheCopy)
{
    expectFetched(url("/tool.lsp"));
    std::ofstream(copy()) << "(write-line \"taken\")\n";
    for (const fs::path& path : {copy(), copy().parent_path() / ".url", copy().parent_path(), cache()})
        for (const fs::perms right : {fs::perms::group_write, fs::perms::others_write})
        {
            fs::permissions(path, right, fs::perm_options::add);
            expectFetched(url("/tool.lsp"));
            EXPECT_EQ(fs::status(path).permissions() & right, fs::perms::none) << path;
            expectKept(url("/tool.lsp"));
        }
}

TEST_F(Addresses, AreFetchedAgainWhenTheCopyIsAnotherUsers)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the administrator can give a file away";
    expectFetched(url("/tool.lsp"));
    for (const fs::path& path : {copy(), copy().parent_path() / ".url"})
    {
        std::ofstream(copy()) << "(write-line \"taken\")\n";
        ASSERT_EQ(chown(path.c_str(), 12345, 12345), 0);
        expectFetched(url("/tool.lsp"));
        EXPECT_EQ(contentOf(copy()), kTool);
    }
}

TEST_F(Addresses, AreNotFetchedIntoAnotherUsersFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the administrator can give a folder away";
    fs::create_directories(cache());
    ASSERT_EQ(chown(cache().c_str(), 12345, 12345), 0);
    expectRefused(url("/tool.lsp"),
                  "the cache folder " + cache().string() + " is not safe: it belongs to another user");
    EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(Addresses, AreFetchedAgainWhenTheNoteIsNoOrdinaryFile)
{
    expectFetched(url("/tool.lsp"));
    const fs::path note = copy().parent_path() / ".url";
    fs::remove(note);
    ASSERT_EQ(mkfifo(note.c_str(), 0600), 0);
    expectFetched(url("/tool.lsp"));
    EXPECT_EQ(contentOf(note), url("/tool.lsp"));
    fs::resize_file(note, std::uintmax_t{1} << 40);
    expectFetched(url("/tool.lsp"));
    EXPECT_EQ(contentOf(note), url("/tool.lsp"));
}

TEST_F(Addresses, SendNameAndPasswordAndKeepNeither)
{
    const std::string address = url("/tool.lsp", "anna:ge%68eim@");
    expectFetched(address);
    EXPECT_THAT(server.heads().back(), HasSubstr("Authorization: Basic YW5uYTpnZWhlaW0=\r\n"));
    expectFetched(address); // whoever asks with a password is answered by the server
    answers["/tool.lsp"].bytes = httpAnswer("401 Unauthorized", "");
    const auto result = load(address);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_THAT(result.output, AllOf(HasSubstr("Command: LOAD " + url("/tool.lsp") + "\n"),
                                     HasSubstr("\n" + url("/tool.lsp") + " could not be fetched: "),
                                     Not(HasSubstr("anna")), Not(HasSubstr("eim@"))));
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(session.profile()))
    {
        const std::string content = entry.is_regular_file() ? contentOf(entry.path()) : std::string();
        for (const char* secret : {"anna", "ge%68eim", "geheim"})
            EXPECT_EQ(content.find(secret), content.npos) << entry.path() << " holds " << secret;
    }
}

TEST_F(Addresses, TellNoPasswordOfOtherKindsEither)
{
    const auto result =
        session.run({"LOAD ftp://anna:geheim@127.0.0.1/x", "(princ \"https://anna:geheim@127.0.0.1/\")"});
    EXPECT_THAT(result.output, AllOf(Not(HasSubstr("anna")), Not(HasSubstr("geheim"))));
}

TEST_F(Addresses, SendThePasswordToTheirOwnServerOnly)
{
    const HttpServer other(
        [](const std::string&) {
            return HttpServer::Answer{httpAnswer("200 OK", kTool), "", {}};
        });
    const std::wstring elsewhere = other.url(L"/tool.lsp");
    answers["/tool.lsp"].bytes =
        httpAnswer("302 Found", "", "Location: " + std::string(elsewhere.begin(), elsewhere.end()) + "\r\n");
    EXPECT_EQ(load(url("/tool.lsp", "anna:geheim@")).exitStatus, 0);
    EXPECT_THAT(server.heads().back(), HasSubstr("Authorization: "));
    ASSERT_EQ(other.heads().size(), 1u);
    EXPECT_THAT(other.heads().back(), Not(HasSubstr("Authorization: ")));
}

TEST_F(Addresses, LoadWhatHasTheChecksumThatTheyAskFor)
{
    expectFetched(url("/tool.lsp#sha256=" + std::string(kToolSha256)));
    expectKept(url("/tool.lsp#sha256=" + std::string(kToolSha256)));
    std::string capitals = kToolSha256;
    std::ranges::transform(capitals, capitals.begin(),
                           [](unsigned char digit) { return std::toupper(digit); });
    expectFetched(url("/tool.lsp#SHA256=" + capitals + "&name=tool"));
}

TEST_F(Addresses, LoadNothingElseAndKeepNothingOfIt)
{
    const std::string other = kOtherSha256;
    expectRefused(url("/tool.lsp#sha256=" + other),
                  "its SHA-256 is " + std::string(kToolSha256) + ", not the one that the address asks for");
    EXPECT_THAT(kept(), IsEmpty());
}

TEST_F(Addresses, AreFetchedAgainWhenTheCopyHasLostItsChecksum)
{
    const std::string address = url("/tool.lsp#sha256=" + std::string(kToolSha256));
    expectFetched(address);
    std::ofstream(copy()) << "(write-line \"changed\")\n";
    expectFetched(address);
    expectKept(address);
}

TEST_F(Addresses, WithAChecksumThatCannotBeCheckedAreRefused)
{
    const std::string good = kToolSha256;
    for (const std::string& fragment :
         {std::string("sha256="), "sha256=" + good.substr(1), "sha256=" + good + "0",
          "sha256=" + good.substr(1) + "g", "sha512=" + good + good,
          std::string("md5=d41d8cd98f00b204e9800998ecf8427e"), "sha256=" + good + "&sha256=" + kOtherSha256})
        expectRefused(url("/tool.lsp#" + fragment),
                      "the checksum in the address is not one SHA-256 of 64 hexadecimal digits");
    EXPECT_THAT(server.requests(), IsEmpty());
}
