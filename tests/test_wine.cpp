// roessler.exe, the Windows build, run under wine on the test X display as a Windows user meets
// it: what it prints, the window, the first picture for a fixed draw against the same prediction
// as on Linux, keys, and the ways out; and the exe's icon and version, and the zip, as Explorer
// shows them. roessler_fixed.exe is the test-only build with its draws
// fixed; WINEPREFIX names a prefix made ready beforehand (scripts/windows).
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include "e2e.h"
#include "shell/window.h"

const ViewerKind viewer_kind = {{"wine", WINDOWS_BUILD "/roessler.exe"},
                                std::string("--name '^") + window_title + "$'",
                                {"wine", WINDOWS_BUILD "/roessler_fixed.exe"},
                                {},
                                // Its programs keep this test's display; the next test's
                                // wine starts only once this server has gone.
                                "wineserver -k; wineserver -w"};

// The console's text as a Windows program writes it, with CR LF at each line's end, read with LF.
static std::string lines(std::string text)
{
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

// Wine's own complaints go to standard error too; the viewer's output is all on standard output.
TEST(Windows, AnswersVersionAndHelpAndRefusesABadC)
{
    struct {
        std::vector<std::string> args;
        std::string first_line;
        int status;
    } cases[] = {
        {{"--version"}, "roessler " ROESSLER_VERSION, 0},
        {{"--help"}, "Usage: roessler [c] [toolkit options]", 0},
        {{"30"}, "c must be 2<c<20 !", 1},
    };
    for (const auto &t : cases) {
        Ended e = run_viewer(t.args, "", {}, 60);
        std::string out = lines(e.out);
        EXPECT_EQ(out.substr(0, out.find('\n')), t.first_line) << t.args[0];
        EXPECT_EQ(e.status, t.status) << t.args[0];
    }
}

TEST(Windows, TakesCFromThePromptOpensAn800x600WindowAndQuitsOnQ)
{
    Viewer v = start_viewer({}, "5.7\n");
    ASSERT_TRUE(find_window(v, 60)) << "no window";
    read_output(v, "R key to redraw.", 60);
    EXPECT_EQ(lines(v.out),
              "Input parameter c (2<c<20): a=0.20 b=0.20 c= 5.70\nArrow keys to rotate.\n"
              "R key to redraw.\n");
    auto info = window_info(v.window);
    EXPECT_EQ(info["Width"] + "x" + info["Height"], "800x600");
    EXPECT_NE(shell("xwininfo -id " + v.window).find(std::string("\"") + window_title + "\""),
              std::string::npos);
    press(v, {"q"});
    EXPECT_EQ(wait_viewer(v, 60).status, 0);
}

TEST(Windows, DrawsThePredictedPicturesAndEndsOnAWindowManagersClose)
{
    std::string log = pass_log_path();
    Viewer v = start_fixed("5.7", {4321, 27000}, log);
    ASSERT_TRUE(find_window(v, 60)) << "no window";
    Image want = predict(5.7, {4321}, 30, 30);
    EXPECT_EQ(picture_diff(await_picture(v.window, want), want), "");
    press(v, {"Left", "Left", "Left", "Down", "Down"});
    want = predict(5.7, {4321}, 32, 33);
    EXPECT_EQ(picture_diff(await_picture(v.window, want), want), "");
    press(v, {"r"});
    want = predict(5.7, {4321, 27000}, 32, 33);
    EXPECT_EQ(picture_diff(await_picture(v.window, want), want), "");
    close_window(v.window);
    EXPECT_EQ(wait_viewer(v, 60).status, 0);
    unlink(log.c_str());
}

TEST(Windows, HelpPointsToTheReadmeBesideTheExe)
{
    std::string out = lines(run_viewer({"--help"}, "", {}, 60).out);
    EXPECT_NE(out.find("Esc, q or Q quits. More in README.txt beside roessler.exe.\n"),
              std::string::npos)
        << out;
}

// freeglut on Windows once read DISPLAY, which wine sets, as the name of a display device, and
// warned at every start; the project's patch to it leaves the variable to X.
TEST(Windows, ANormalStartSaysNothingOnStandardError)
{
    Viewer v = start_viewer({"5"}, "", {{"DISPLAY", getenv("DISPLAY")}});
    ASSERT_TRUE(find_window(v, 60)) << "no window";
    press(v, {"q"});
    Ended e = wait_viewer(v, 60);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.err, "");
}

TEST(Windows, TheExeCarriesItsIconAndVersion)
{
    const std::string exe = WINDOWS_BUILD "/roessler.exe";
    std::string icons = shell("wrestool -x -t 14 " + exe + " >/dev/null && wrestool -x -t 14 " +
                              exe + " | icotool -l - 2>&1");
    for (int size : {ROESSLER_WINDOWS_ICON_SIZES}) // packaging/icons.cmake
        EXPECT_NE(
            icons.find("--width=" + std::to_string(size) + " --height=" + std::to_string(size)),
            std::string::npos)
            << size << ": " << icons;
    // The version's strings are UTF-16; without their zero bytes they read as ASCII.
    std::string version = shell("wrestool -x -R -t 16 " + exe + " | tr -d '\\000'");
    for (const char *part :
         {"ProductName", "roessler", "FileDescription", "Roessler attractor viewer",
          "ProductVersion", ROESSLER_VERSION, "LegalCopyright", "MIT licence"})
        EXPECT_NE(version.find(part), std::string::npos) << part;
}

TEST(Windows, TheZipHoldsTheExeAReadmeForWindowsAndTheLicence)
{
    const std::string zip = WINDOWS_BUILD "/roessler-" ROESSLER_VERSION "-windows-x86_64.zip";
    const std::string dir = "roessler-" ROESSLER_VERSION "-windows-x86_64/";
    EXPECT_EQ(shell("unzip -Z1 " + zip),
              dir + "roessler.exe\n" + dir + "README.txt\n" + dir + "LICENSE.txt\n");
    std::string readme = shell("unzip -p " + zip + " " + dir + "README.txt");
    // Notepad's line ends, every one: CRLF, and no LF alone.
    for (const char *text : {"README.txt", "LICENSE.txt"}) {
        std::string bytes = shell("unzip -p " + zip + " " + dir + text);
        size_t lines = std::count(bytes.begin(), bytes.end(), '\n');
        size_t crlf = 0;
        for (size_t at = bytes.find("\r\n"); at != std::string::npos;
             at = bytes.find("\r\n", at + 2))
            crlf++;
        EXPECT_GT(lines, 10u) << text;
        EXPECT_EQ(crlf, lines) << text;
        EXPECT_EQ(bytes.back(), '\n') << text;
    }
    for (const char *part : {"roessler.exe 5.7", "Input parameter c (2<c<20):", "Esc, q, Q",
                             "Exit status", "MIT licence"})
        EXPECT_NE(readme.find(part), std::string::npos) << part;
    for (const char *linux_only : {"scripts/", "apt-get", "docs/", "man roessler", "]("})
        EXPECT_EQ(readme.find(linux_only), std::string::npos) << linux_only;
}

// Started as Explorer starts it, on a console of its own (wineconsole's, an X window named after
// the exe), an end with a failure status stays on screen until Enter, and a success does not; on
// a console that another process shares too (cmd's, as a console the user opened is), nothing
// waits. The statuses are the same either way.
TEST(Windows, AConsoleOfItsOwnStaysAfterAFailureUntilEnter)
{
    const std::string exe = WINDOWS_BUILD "/roessler.exe";
    struct {
        std::vector<std::string> args;
        int status;
        bool waits;
    } cases[] = {
        {{"30"}, 1, true},                    // a refused c
        {{"5", "-geometry", "abc"}, 1, true}, // an error
        {{"--version"}, 0, false},
    };
    const std::string console =
        "xdotool search --onlyvisible --name 'roessler\\.exe$' | head -1 | tr -d '\\n'";
    for (const auto &t : cases) {
        const std::string what = t.args.back();
        std::vector<std::string> args = {exe};
        args.insert(args.end(), t.args.begin(), t.args.end());
        Viewer v = spawn({"wine", "wineconsole"}, args);
        if (t.waits) {
            std::string window;
            for (int i = 0; i < 600 && window.empty(); i++, pause_ms(100))
                window = shell(console);
            ASSERT_FALSE(window.empty()) << what << ": no console";
            // Still there a second later: the console closes with the process.
            pause_ms(1000);
            EXPECT_EQ(shell(console), window) << what << ": the console did not wait";
            shell("xdotool key --window " + window + " Return");
        }
        EXPECT_EQ(wait_viewer(v).status, t.status) << what;
    }
    std::string path = "Z:" + exe;
    std::replace(path.begin(), path.end(), '/', '\\');
    Viewer shared = spawn({"wine", "wineconsole", "cmd", "/c"}, {path + " 30"});
    EXPECT_EQ(wait_viewer(shared).status, 1) << "on cmd's console";
}

// Started as services, scheduled tasks and other programs start it (CreateProcess, through the
// test's own launcher), or on a pseudo-terminal as automation starts it, nobody may be there to
// see its console: a refusal ends at once with its status and never asks for Enter. Only a
// console of its own that shows (CREATE_NEW_CONSOLE, as Explorer gives it) waits.
TEST(Windows, NothingWaitsWhereNobodyMaySeeTheConsole)
{
    std::string exe = "Z:" WINDOWS_BUILD "/roessler.exe";
    std::replace(exe.begin(), exe.end(), '/', '\\');
    struct {
        const char *way;
        std::string ends;
    } cases[] = {
        {"no-window", "status 1"},      // CREATE_NO_WINDOW: a console nobody sees
        {"detached", "status 1"},       // DETACHED_PROCESS: no console at all
        {"hidden-console", "status 1"}, // a console of its own, its window hidden
        {"redirected", "status 1"},     // a console of its own, the handles elsewhere
        {"new-console", "still running"},
    };
    for (const auto &t : cases) {
        // 60 s only catches a wait; a shown console's wait is still there after 20.
        const char *seconds = t.ends == "still running" ? "20" : "60";
        Viewer v = spawn({"wine", WINDOWS_BUILD "/launch.exe"}, {t.way, seconds, exe, "30"});
        Ended e = wait_viewer(v, 180);
        EXPECT_EQ(lines(e.out), t.ends + "\n") << t.way;
        EXPECT_EQ(e.status, 0) << t.way << ": " << e.err;
    }
    int status = -1;
    std::string out = shell("cd " WINDOWS_BUILD " && timeout 120 script -qec 'wine roessler.exe 30' "
                            "/dev/null </dev/null",
                            &status);
    EXPECT_EQ(status, 1) << "under a pseudo-terminal: " << out;
    EXPECT_EQ(out.find("Press Enter"), std::string::npos) << out;
}
