// What is said where, how much of it, and what is kept of it.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include "tests/e2e/HostTerminal.h"
#include "tests/support/Content.h"

using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;
using testing::StartsWith;

namespace
{
constexpr char kOutputAlone[] = R"(exec "$0" "$@" 2>/dev/null)";
constexpr char kErrorsAlone[] = R"(exec "$0" "$@" 2>&1 >/dev/null)";

class Telling : public testing::Test
{
protected:
    Telling() { session.alwaysWith({"--safe"}); }

    HostSession session;
};
} // namespace

TEST_F(Telling, NamesFileAndLineOfWhatFailsInAScript)
{
    const auto inner = session.folder().write("inner.scr", "VERSION\n\nBAD\n").string();
    const auto script = session.folder()
                            .write("outer.scr", "; comment\nFOO\n(progn\n  (car 1))\nSCRIPT " + inner +
                                                    "\nSETVAR NONE\n(open\n(end\n")
                            .string();
    const auto result = session.start({"--script", script});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_THAT(result.output, HasSubstr("\n" + script + ":2: Unknown command \"FOO\"."));
    EXPECT_THAT(result.output, HasSubstr("\n" + script + ":3: In function CAR"));
    EXPECT_THAT(result.output, HasSubstr("\n" + inner + ":3: Unknown command \"BAD\"."));
    EXPECT_THAT(result.output, HasSubstr("\n" + script + ":6: There is no variable called \"NONE\".\n"));
    EXPECT_THAT(result.output, EndsWith("\n" + script +
                                        ":7: The Lisp expression is not finished: the input ends "
                                        "inside of it.\n"));
}

TEST_F(Telling, CountsEmptyLinesOfAScript)
{
    const auto script = session.folder().write("a.scr", "\r\n\r\nBAD\r\n").string();
    EXPECT_THAT(session.start({"--script", script}).output, HasSubstr("\n" + script + ":3: Unknown"));
    EXPECT_THAT(session.runPipe("\n\nBAD\n").output, HasSubstr("\nUnknown command \"BAD\""))
        << "a pipe is no file";
}

TEST_F(Telling, PutsErrorsOnStandardError)
{
    session.startBy(kErrorsAlone);
    const auto errors = session.run({"VERSION", "FOO", "(car 1)"});
    EXPECT_EQ(errors.exitStatus, 1);
    EXPECT_THAT(errors.output,
                StartsWith("Unknown command \"FOO\". Type HELP for the list of commands.\nIn function CAR"));
    EXPECT_THAT(errors.output, Not(HasSubstr("VERSION")));
    session.startBy(kOutputAlone);
    EXPECT_EQ(
        session.run({"VERSION", "FOO"}).output,
        std::string("Tessel R21, reference host for Modrig. Type HELP for the list of commands, QUIT to "
                    "leave.\nCommand: VERSION\n") +
            kVersionLine + "Command: FOO\n");
}

TEST_F(Telling, PutsWhatNobodyAskedForOnStandardErrorToo)
{
    ASSERT_EQ(session.run({"VERSION"}).exitStatus, 0);
    std::filesystem::permissions(session.profile(), std::filesystem::perms(0777));
    session.startBy(kErrorsAlone);
    EXPECT_THAT(session.run({"VERSION"}).output, HasSubstr(" is not safe: "));
}

TEST_F(Telling, IsQuietWithAnOption)
{
    const auto lisp = session.folder().write("one.lsp", "(princ \"one\")\n").string();
    for (const std::string option : {"-q", "--quiet"})
    {
        const auto result = session.start(
            {option, "-c", "LOAD " + lisp, "-c", "SETVAR LISPENABLED", "-c", "(+ 1 2)", "-c", "FOO"});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.output,
                  "one\nLISPENABLED = 1\n3\nUnknown command \"FOO\". Type HELP for the list of "
                  "commands.\n");
    }
}

TEST_F(Telling, SaysWhatItDoesWithAnOption)
{
    const auto lisp = session.folder().write("one.lsp", "(princ \"one\")\n");
    for (const std::string option : {"-v", "--verbose"})
    {
        session.startBy(kErrorsAlone);
        const auto result =
            session.start({option, "-c", "CD " + lisp.parent_path().string(), "-c", "LOAD one.lsp"});
        const std::string time = "[0-9.]+ m?s\\.\n";
        EXPECT_THAT(result.output, StartsWith("The profile is kept in " + session.profile().string() +
                                              ".\n"
                                              "Values for everybody are looked for in /"));
        EXPECT_THAT(result.output, HasSubstr("\nApplications are looked for in /"));
        EXPECT_THAT(result.output, testing::ContainsRegex("\nThe start took " + time + "That took " + time));
        EXPECT_THAT(result.output, HasSubstr("\none.lsp is the file " + lisp.string() + ".\n"));
        EXPECT_THAT(result.output, testing::ContainsRegex("\n" + lisp.string() + " was loaded in " + time +
                                                          "That took " + time));
    }
    EXPECT_EQ(session.start({"-q", "-v"}).exitStatus, 2);
}

TEST_F(Telling, TellsTheTimeOfEachApplicationOfTheStart)
{
    session.alwaysWith({});
    EXPECT_THAT(session.start({"-v", "-c", "VERSION"}).output,
                testing::ContainsRegex("/Modrig\\.bundle was loaded in [0-9.]+ m?s\\.\n"));
}

TEST_F(Telling, IsKeptInALogWithTimes)
{
    const auto log = session.folder() / "all.log";
    ASSERT_EQ(session.start({"--log", log.string(), "-c", "FOO", "-c", "(princ \"open\")"}).exitStatus, 1);
    const std::string time = "20[0-9]{2}-[0-9]{2}-[0-9]{2}T[0-9:]{8}\\.[0-9]{3}[+-][0-9]{4} ";
    const std::string once = time + "Tessel R21, [^\n]*\n" + time + "Command: FOO\n" + time +
                             "Unknown command \"FOO\"[^\n]*\n" + time + "Command: [(]princ \"open\"[)]\n" +
                             time + "open\n(" + time + "\"open\"\n)?";
    EXPECT_THAT(contentOf(log), MatchesRegex(once));
    EXPECT_EQ(std::filesystem::status(log).permissions(), std::filesystem::perms(0600));
    session.start({"--log", log.string(), "-c", "FOO", "-c", "(princ \"open\")"});
    EXPECT_THAT(contentOf(log), MatchesRegex(once + once)) << "added, not written over";
}

TEST_F(Telling, SaysWhyThereIsNoLog)
{
    const std::string folder = session.folder().path().string();
    for (const std::string& file : {folder, folder + "/none/a.log", std::string("/dev/null")})
    {
        const auto result = session.start({"--log", file, "-c", "VERSION"});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_THAT(result.output, StartsWith("The log " + file + " cannot be written: "));
        EXPECT_THAT(result.output, Not(HasSubstr("Tessel R21")));
    }
    EXPECT_EQ(session.start({"--log", "", "-c", "VERSION"}).exitStatus, 2);
}

TEST_F(Telling, SaysThatALogIsIncomplete)
{
    const auto log = session.folder() / "all.log";
    session.startBy("ulimit -f 0; exec \"$0\" \"$@\"");
    const auto result = session.start({"--log", log.string(), "-c", "VERSION"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_THAT(result.output, HasSubstr("\nSome of the log " + log.string() + " could not be written: "));
}

TEST_F(Telling, KeepsInTheLogWhatWasTypedAtATerminal)
{
    const auto log = session.folder() / "all.log";
    HostTerminal terminal(session, {"--log", log.string()});
    ASSERT_TRUE(terminal.awaitPrompt());
    terminal.type("LOAD http://me:secret@nowhere.invalid/a.lsp\r");
    ASSERT_TRUE(terminal.shows("could not be fetched")) << terminal.screen();
    EXPECT_EQ(terminal.quit(), 0);
    EXPECT_THAT(contentOf(log), HasSubstr(" Command: LOAD http://nowhere.invalid/a.lsp\n"));
    EXPECT_THAT(contentOf(log), HasSubstr(" Command: QUIT\n"));
}

TEST_F(Telling, ShowsItsOptionsByTheShortNameToo)
{
    const auto shown = session.start({"-h"});
    EXPECT_EQ(shown.exitStatus, 0);
    EXPECT_EQ(shown.output, session.start({"--help"}).output);
    for (const char* option : {"-h,--help", "-q,--quiet", "-v,--verbose", "--log LOGFILE"})
        EXPECT_THAT(shown.output, HasSubstr(option));
}

namespace
{
constexpr char kRed[] = "\x1b[31mUnknown command \"FOO\". Type HELP for the list of commands.\x1b[0m\r\n";

bool isRed(const HostSession& session)
{
    HostTerminal terminal(session);
    EXPECT_TRUE(terminal.awaitPrompt());
    terminal.type("FOO\r");
    EXPECT_TRUE(terminal.shows("Type HELP for the list of commands.")) << terminal.screen();
    EXPECT_TRUE(terminal.awaitPrompt());
    return terminal.screen().find(kRed) != std::string::npos;
}
} // namespace

TEST_F(Telling, ShowsErrorsInRedOnATerminalOnly)
{
    session.set("NO_COLOR", "");
    EXPECT_TRUE(isRed(session));
    EXPECT_THAT(session.run({"FOO"}).output, Not(HasSubstr("\x1b")));
    session.set("TERM", "dumb");
    EXPECT_FALSE(isRed(session));
    session.set("TERM", "");
    EXPECT_FALSE(isRed(session));
    session.set("TERM", "xterm");
    session.set("NO_COLOR", "no");
    EXPECT_FALSE(isRed(session));
}
