// What was typed at the prompt, in sessions before this one and beside it.
#include <gmock/gmock.h>

#include <csignal>
#include <iterator>

#include <sys/stat.h>

#include "tests/e2e/HostTerminal.h"
#include "tests/support/Content.h"

namespace fs = std::filesystem;

using testing::HasSubstr;
using testing::Not;

namespace
{
constexpr std::string_view kArrowUp = "\x1b[A";

class TypedHistory : public testing::Test
{
protected:
    fs::path file() const { return session.profile() / "history"; }

    std::string content() const { return contentOf(file()); }

    void put(const std::string& content) const { session.folder().write("profile/history", content); }

    static void type(HostTerminal& terminal, const std::string& line)
    {
        terminal.type(line + "\r");
        ASSERT_TRUE(terminal.shows("Command: ")) << terminal.screen();
    }

    // Types a line into a session of its own and ends that.
    void typeOnce(const std::string& line) const
    {
        HostTerminal terminal(session);
        ASSERT_TRUE(terminal.shows("Command: ")) << terminal.screen();
        type(terminal, line);
        terminal.type(kControlD);
        ASSERT_EQ(terminal.waitForEnd(), 0);
    }

    void expectNotUsed(const std::string& reason) const
    {
        HostTerminal terminal(session);
        const std::string sentence = "The history of typed lines, " + file().string() + ", is not used: ";
        ASSERT_TRUE(terminal.shows(sentence + reason + ".")) << terminal.screen();
        ASSERT_TRUE(terminal.shows("Command: ")) << terminal.screen();
        type(terminal, "(+ 30 12)");
        type(terminal, "(+ 30 13)");
        terminal.type(kControlD);
        EXPECT_EQ(terminal.waitForEnd(), 0);
        EXPECT_EQ(
            terminal.screen().find("history of typed", terminal.screen().find(sentence) + sentence.size()),
            std::string::npos)
            << "said once";
    }

    HostSession session;
};
} // namespace

TEST_F(TypedHistory, KeepsEachLineOfASessionThatIsKilled)
{
    {
        HostTerminal terminal(session);
        ASSERT_TRUE(terminal.shows("Command: ")) << terminal.screen();
        terminal.type("(progn (princ \"be\") (princ \"gun\") (loop))\r");
        ASSERT_TRUE(terminal.shows("begun")) << terminal.screen();
        kill(terminal.process(), SIGKILL);
        EXPECT_EQ(terminal.waitForEnd(), -SIGKILL);
    }
    HostTerminal next(session);
    ASSERT_TRUE(next.shows("Command: ")) << next.screen();
    next.type(kArrowUp);
    EXPECT_TRUE(next.shows("(progn (princ")) << next.screen();
}

TEST_F(TypedHistory, HoldsTheLinesOfTwoSessionsAtOnce)
{
    {
        HostTerminal one(session);
        HostTerminal other(session);
        ASSERT_TRUE(one.shows("Command: ") && other.shows("Command: ")) << one.screen() << other.screen();
        type(one, "(list 'first 'one)");
        type(other, "(list 'second 'other)");
        type(one, "(list 'third 'one)");
        other.type(kControlD);
        one.type(kControlD);
        EXPECT_EQ(other.waitForEnd() + one.waitForEnd(), 0);
    }
    HostTerminal next(session);
    ASSERT_TRUE(next.shows("Command: ")) << next.screen();
    // The terminal is sent only what is different from the line before.
    for (const char* line : {"(list 'third 'one)", "second 'other", "first 'one"})
    {
        next.type(kArrowUp);
        EXPECT_TRUE(next.shows(line)) << next.screen();
    }
}

TEST_F(TypedHistory, IsReadableByThePersonAlone)
{
    typeOnce("VERSION");
    struct stat status = {};
    ASSERT_EQ(stat(file().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(TypedHistory, BringsBackWhatAnOlderVersionHasKept)
{
    put("_HiStOrY_V2_\n(list\\040'\\303\\274bung\\04017)\\012\nVERSION\\012\n");
    HostTerminal terminal(session);
    ASSERT_TRUE(terminal.shows("Command: ")) << terminal.screen();
    terminal.type(kArrowUp);
    EXPECT_TRUE(terminal.shows("VERSION")) << terminal.screen();
    terminal.type(kArrowUp);
    EXPECT_TRUE(terminal.shows("(list 'übung 17)")) << terminal.screen();
}

TEST_F(TypedHistory, KeepsABackslashThatWasTyped)
{
    typeOnce(R"(REGISTRY GET Software\101 \\name)");
    HostTerminal terminal(session);
    ASSERT_TRUE(terminal.shows("Command: ")) << terminal.screen();
    terminal.type(kArrowUp);
    EXPECT_TRUE(terminal.shows(R"(REGISTRY GET Software\101 \\name)")) << terminal.screen();
}

TEST_F(TypedHistory, EndsAHalfLineOfAKilledSession)
{
    put("_HiStOrY_V2_\nVERSION\nHEL");
    typeOnce("APPS");
    EXPECT_EQ(content(), "_HiStOrY_V2_\nVERSION\nHEL\nAPPS\n");
}

TEST_F(TypedHistory, KeepsALineThatIsCalledLikeItsFormat)
{
    put("_HiStOrY_V2_\nVERSION\n_HiStOrY_V2_\n");
    HostTerminal terminal(session);
    ASSERT_TRUE(terminal.shows("Command: ")) << terminal.screen();
    terminal.type(kArrowUp);
    EXPECT_TRUE(terminal.shows("_HiStOrY_V2_")) << terminal.screen();
    terminal.type(kArrowUp);
    EXPECT_TRUE(terminal.shows("VERSION")) << terminal.screen();
}

TEST_F(TypedHistory, IsShortenedToItsLastLines)
{
    std::string lines = "_HiStOrY_V2_\n";
    for (int number = 0; number < 2001; ++number)
        lines += "VERSION\\040" + std::to_string(number) + "\n";
    put(lines);
    typeOnce("APPS");
    const std::string kept = content();
    EXPECT_EQ(std::ranges::count(kept, '\n'), 1 + 1000 + 1);
    EXPECT_TRUE(kept.starts_with("_HiStOrY_V2_\nVERSION\\0401001\n")) << kept.substr(0, 100);
    EXPECT_TRUE(kept.ends_with("VERSION\\0402000\nAPPS\n"));
    EXPECT_EQ(std::distance(fs::directory_iterator(session.profile()), fs::directory_iterator()),
              std::ranges::count_if(fs::directory_iterator(session.profile()), fs::directory_iterator(),
                                    [](const auto& entry)
                                    { return !entry.path().filename().string().starts_with("history."); }))
        << "no temporary file stays";
}

TEST_F(TypedHistory, ThatIsAPipeIsNeitherReadNorWritten)
{
    fs::create_directories(session.profile());
    ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
    expectNotUsed("it is not an ordinary file");
    EXPECT_TRUE(fs::is_fifo(file()));
}

TEST_F(TypedHistory, ThatIsAFolderIsNeitherReadNorWritten)
{
    fs::create_directories(file());
    expectNotUsed("it is a folder, not a file");
    EXPECT_TRUE(fs::is_empty(file()));
}

TEST_F(TypedHistory, OfNoSensibleSizeIsNeitherReadNorWritten)
{
    put("");
    fs::resize_file(file(), (16u << 20) + 1);
    expectNotUsed("it is larger than 16 MB");
    EXPECT_EQ(fs::file_size(file()), (16u << 20) + 1);
}

TEST_F(TypedHistory, HoldsNoPasswordOfAnAddress)
{
    typeOnce("LOAD http://anna:geheim@127.0.0.1:1/tool.lsp");
    EXPECT_EQ(content(), "_HiStOrY_V2_\nLOAD\\040http://127.0.0.1:1/tool.lsp\n");
}
