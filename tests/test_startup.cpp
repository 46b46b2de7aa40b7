// The parameter check, the parameter line, the prompt's bounded read, Init and the reshape mapping.
#include <GL/glut.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

#include "draws.h"
#include "gl_double.h"
#include "shell/program_state.h"
#include "shell/startup.h"
#include "stdin_text.h"

TEST(ParameterCheck, AcceptsExactlyTheFiniteValuesFrom1999To2001)
{
    const std::string long_word = "5." + std::string(36, '0') + "e5"; // 40 characters: 500000
    struct {
        std::string text;
        int accepted;
        double c;
    } cases[] = {
        {"1.998", 0, 1.998}, {"1.999", 1, 1.999}, {"2", 1, 2},         {"20", 1, 20},
        {"20.01", 1, 20.01}, {"20.02", 0, 20.02}, {"7abc", 1, 7},      {"abc", 0, 0},
        {"", 0, 0},          {"-5", 0, -5},       {long_word, 0, 5e5},
    };
    for (const auto &t : cases) {
        int ok = -1;
        take_c(t.text.c_str(), &ok);
        EXPECT_EQ(ok, t.accepted) << "'" << t.text << "'";
        EXPECT_EQ(c0, t.c) << "'" << t.text << "'";
    }
}

// glibc reads these words as NaN and infinity, which fail the range test; the Windows C library
// reads no number in them, 0, which fails it too.
TEST(ParameterCheck, RefusesNanAndInfinity)
{
    for (const char *text : {"nan", "NaN", "-nan", "inf", "-inf", "infinity"}) {
        int ok = -1;
        take_c(text, &ok);
        EXPECT_EQ(ok, 0) << text;
        EXPECT_TRUE(!std::isfinite(c0) || c0 == 0) << text;
    }
}

static std::string params_for(double c)
{
    FILE *f = tmpfile();
    char buf[64] = "";
    a0 = 0.2;
    b0 = 0.2;
    c0 = c;
    print_params(f);
    rewind(f);
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    return std::string(buf, n);
}

TEST(ParameterLine, PrintsCWithTwoDecimalsInAFieldOfFive)
{
    EXPECT_EQ(params_for(5.7), "a=0.20 b=0.20 c= 5.70\n");
    EXPECT_EQ(params_for(12.5), "a=0.20 b=0.20 c=12.50\n");
    EXPECT_EQ(params_for(2), "a=0.20 b=0.20 c= 2.00\n");
    EXPECT_EQ(params_for(20.01), "a=0.20 b=0.20 c=20.01\n");
}

// Runs inputs with standard input read from text; returns the word and what was printed.
static std::string read_word(const std::string &text, char *word)
{
    std::string in_path = stdin_from(text);
    testing::internal::CaptureStdout();
    inputs("prompt> ", word);
    std::string out = testing::internal::GetCapturedStdout();
    remove(in_path.c_str());
    return out;
}

TEST(Prompt, ReadsOneWordAfterPrintingThePromptWithoutALineBreak)
{
    char word[16];
    EXPECT_EQ(read_word("  5.7  and more\n", word), "prompt> ");
    EXPECT_STREQ(word, "5.7");
}

TEST(Prompt, CutsALongWordToFifteenCharactersAndNeverWritesPastSixteenBytes)
{
    // A guard band after the 16 bytes shows any write beyond them.
    char buf[32];
    memset(buf, '#', sizeof buf);
    const std::string long_word = "5." + std::string(36, '0') + "e5";
    read_word(long_word + "\n", buf);
    EXPECT_STREQ(buf, "5.0000000000000");
    for (size_t i = 16; i < sizeof buf; i++)
        EXPECT_EQ(buf[i], '#') << "byte " << i;
    int ok;
    take_c(buf, &ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(c0, 5);
}

TEST(Prompt, EndOfInputBeforeAnyWordGivesAnEmptyWordThatIsRefused)
{
    for (const char *text : {"", "   \n\t "}) {
        char word[16];
        memset(word, 'x', sizeof word);
        read_word(text, word);
        EXPECT_STREQ(word, "") << "input '" << text << "'";
        int ok = -1;
        take_c(word, &ok);
        EXPECT_EQ(ok, 0);
    }
}

TEST(Init, ShowsBlackMapsTheFrameComputesTheFirstTrajectoryAndPrintsHelp)
{
    gl_reset();
    a0 = b0 = 0.2;
    c0 = 5;
    for (int k = 0; k < npts; k++)
        xx[k] = yy[k] = zz[k] = 0;
    queue_draws({123});
    testing::internal::CaptureStdout();
    Init();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Arrow keys to rotate.\nR key to redraw.\n");
    EXPECT_EQ(rand_calls(), 1);
    EXPECT_NE(zz[npts - 1], 0) << "the store holds a trajectory";
    // The clear reaches the window (the flush) before the first pass, so that the driver reads
    // the window's size afresh for it.
    ASSERT_EQ(gl_calls.size(), 4u);
    EXPECT_EQ(gl_calls[0].fn, "glClearColor");
    EXPECT_EQ(gl_calls[0].args(), (std::vector<double>{0, 0, 0, 1}));
    EXPECT_EQ(gl_calls[1].fn, "glClear");
    EXPECT_EQ(gl_calls[1].args(), (std::vector<double>{GL_COLOR_BUFFER_BIT}));
    EXPECT_EQ(gl_calls[2].fn, "glFlush");
    EXPECT_EQ(gl_calls[3].fn, "glOrtho");
    EXPECT_EQ(gl_calls[3].args(), (std::vector<double>{0, 800, 600, 0, -1, 1}));
}

// A context whose GL_VERSION is missing or empty has no renderer: the viewer would show a black
// window that answers every key. It is refused in one line; any version string is accepted.
TEST(Renderer, AContextWithoutAVersionIsRefusedInOneLine)
{
    const std::string refusal = "roessler: the window's OpenGL context has no renderer (an empty "
                                "GL_VERSION), so nothing could be drawn; indirect GLX gives such "
                                "a context\n";
    struct {
        const char *version;
        int ok;
    } cases[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", 1},
        {"1.4", 1},
        {"", 0},
        {nullptr, 0},
    };
    const char *kept = gl_version;
    for (const auto &t : cases) {
        gl_reset();
        gl_version = t.version;
        int ok = -1;
        testing::internal::CaptureStderr();
        check_renderer(&ok);
        std::string err = testing::internal::GetCapturedStderr();
        const char *what = t.version ? t.version : "(null)";
        EXPECT_EQ(ok, t.ok) << what;
        EXPECT_EQ(err, t.ok ? "" : refusal) << what;
        ASSERT_EQ(gl_calls_named("glGetString").size(), 1u) << what;
        EXPECT_EQ(gl_calls_named("glGetString")[0].args(), (std::vector<double>{GL_VERSION}));
    }
    gl_version = kept;
}

TEST(StartState, SetsTheParametersTheOriginPixelAndTheStartView)
{
    a0 = b0 = -1;
    ixc = iyc = ith = iph = -1;
    start_state();
    EXPECT_EQ(a0, 0.2);
    EXPECT_EQ(b0, 0.2);
    EXPECT_EQ(ixc, 400);
    EXPECT_EQ(iyc, 450);
    EXPECT_EQ(ith, 30);
    EXPECT_EQ(iph, 30);
}

// info_option with standard output sent to path; returns what it said of the answer.
static std::pair<int, int> answer_into(const char *arg, const char *path)
{
    int answered = -1, written = -1;
    fflush(stdout);
    int saved = dup(1);
    FILE *f = freopen(path, "w", stdout);
    EXPECT_NE(f, nullptr);
    info_option(arg, "More here.", &answered, &written);
    fflush(stdout);
    clearerr(stdout);
    dup2(saved, 1);
    close(saved);
    return {answered, written};
}

TEST(InfoOptions, AnswerOnlyTheExactOptionsAndTellWhenTheAnswerWasNotWritten)
{
    struct {
        const char *arg, *path;
        int answered, written;
    } cases[] = {
        {"--version", "/dev/null", 1, 1}, {"--help", "/dev/null", 1, 1},
        {"-h", "/dev/null", 1, 1},        {"--version", "/dev/full", 1, 0},
        {"--help", "/dev/full", 1, 0},    {"--helpx", "/dev/null", 0, 1},
        {"5.7", "/dev/full", 0, 1},
    };
    // The web build's in-memory file system has no /dev/full; the rows that need one wait for a
    // system that has it.
    bool have_full = access("/dev/full", F_OK) == 0;
    for (const auto &t : cases) {
        if (!have_full && strcmp(t.path, "/dev/full") == 0)
            continue;
        auto [answered, written] = answer_into(t.arg, t.path);
        EXPECT_EQ(answered, t.answered) << t.arg << " > " << t.path;
        EXPECT_EQ(written, t.written) << t.arg << " > " << t.path;
    }
}

TEST(InfoOptions, TheHelpEndsWithWhereThePlatformKeepsTheRest)
{
    // In the working folder, which every platform has (Windows has no /tmp).
    const char *path = "roessler-help.txt";
    answer_into("--help", path);
    std::ifstream in(path);
    std::string help((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unlink(path);
    const std::string end = "Esc, q or Q quits. More here.\n";
    ASSERT_GE(help.size(), end.size());
    EXPECT_EQ(help.substr(help.size() - end.size()), end);
}

TEST(Resize, MapsOneDrawingUnitToOnePixelWithOriginAtTheTopLeftPixelCentre)
{
    for (auto [w, h] : {std::pair{800, 600}, {1000, 800}, {1, 1}}) {
        gl_reset();
        resize(w, h);
        ASSERT_EQ(gl_calls.size(), 3u);
        EXPECT_EQ(gl_calls[0].fn, "glViewport");
        EXPECT_EQ(gl_calls[0].args(), (std::vector<double>{0, 0, (double)w, (double)h}));
        EXPECT_EQ(gl_calls[1].fn, "glLoadIdentity");
        EXPECT_EQ(gl_calls[2].fn, "glOrtho");
        EXPECT_EQ(gl_calls[2].args(), (std::vector<double>{-0.5, w - 0.5, h - 0.5, -0.5, -1, 1}));
    }
}

TEST(Resize, AsksAWindowLargerThanTheRendererCanDrawBackToTheLargestAndKeepsTheMapping)
{
    struct {
        int w, h, want_w, want_h;
    } cases[] = {{16385, 600, 16384, 600}, {800, 32767, 800, 16384}, {32767, 32767, 16384, 16384}};
    for (const auto &t : cases) {
        gl_reset();
        resize(t.w, t.h);
        ASSERT_EQ(gl_calls.size(), 1u) << t.w << "x" << t.h;
        EXPECT_EQ(gl_calls[0].fn, "glutReshapeWindow");
        EXPECT_EQ(gl_calls[0].args(), (std::vector<double>{(double)t.want_w, (double)t.want_h}));
    }
    gl_reset();
    resize(16384, 16384);
    EXPECT_EQ(gl_calls_named("glutReshapeWindow").size(), 0u) << "the largest is drawn";
    EXPECT_EQ(gl_calls_named("glViewport").size(), 1u);
}
