// The key callbacks and the view controls, read from the state and the redisplay requests.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include "draws.h"
#include "gl_double.h"
#include "model.h"
#include "shell/keys.h"
#include "shell/program_state.h"

// The view angles, the trajectory and the recorded GL calls are globals, so each test has to start
// from a reset. After SetUp both ith and iph are 30.
class Keys : public testing::Test
{
  protected:
    void SetUp() override
    {
        set_state(5);
        gl_reset();
        queue_raw({});
    }
    static size_t redraws()
    {
        return gl_calls_named("glutPostRedisplay").size();
    }
};

TEST_F(Keys, ArrowsTurnTheViewOneDegreeAPressWithinTheLimitsAndAlwaysRedraw)
{
    // Presses count from 30: 330 lefts give 30 + 330 = 360, and 75 downs reach 90 after 60, the
    // other 15 changing nothing.
    struct {
        const char *what;
        int key, presses, theta, phi;
    } cases[] = {
        {"left raises phi", GLUT_KEY_LEFT, 1, 30, 31},
        {"right lowers phi", GLUT_KEY_RIGHT, 1, 30, 29},
        {"up lowers theta", GLUT_KEY_UP, 1, 29, 30},
        {"down raises theta", GLUT_KEY_DOWN, 1, 31, 30},
        {"thirty ups reach theta 0", GLUT_KEY_UP, 30, 0, 30},
        {"more ups stay at 0", GLUT_KEY_UP, 45, 0, 30},
        {"sixty downs reach 90 and stay", GLUT_KEY_DOWN, 75, 90, 30},
        {"330 lefts reach 360", GLUT_KEY_LEFT, 330, 30, 360},
        {"and stay", GLUT_KEY_LEFT, 400, 30, 360},
        {"390 rights reach -360", GLUT_KEY_RIGHT, 390, 30, -360},
        {"and stay", GLUT_KEY_RIGHT, 500, 30, -360},
    };
    for (const auto &t : cases) {
        // Without a fresh start per row, the second row would end at phi 30 instead of 29 and
        // count two redraws.
        SetUp();
        for (int i = 0; i < t.presses; i++)
            SpecialInput(t.key, 17, 23);
        EXPECT_EQ(ith, t.theta) << t.what;
        EXPECT_EQ(iph, t.phi) << t.what;
        // Presses at a limit count too: 45 ups move the view 30 times yet request 45 redraws.
        EXPECT_EQ(redraws(), (size_t)t.presses) << t.what;
    }
}

TEST_F(Keys, OtherSpecialKeysDoNothing)
{
    // 99 and 104 lie just outside GLUT's arrow codes, 100 to 103; 113 and 27 are q and Esc in
    // ASCII, which act only through keyboard.
    for (int key : {GLUT_KEY_F1, GLUT_KEY_F12, GLUT_KEY_PAGE_UP, GLUT_KEY_HOME, GLUT_KEY_INSERT, 0,
                    99, 104, 113, 27})
        SpecialInput(key, 0, 0);
    EXPECT_EQ(ith, 30);
    EXPECT_EQ(iph, 30);
    EXPECT_TRUE(gl_calls.empty());
}

TEST_F(Keys, RComputesANewTrajectoryFromTheNextDrawAndRedraws)
{
    for (unsigned char key : {'r', 'R'}) {
        SetUp();
        queue_draws({7});
        // SetUp may leave a nonzero value here, so zeroing it shows that the key rewrote the last
        // point.
        zz[npts - 1] = 0;
        keyboard(key, 0, 0);
        EXPECT_EQ(rand_calls(), 1) << key;
        EXPECT_NE(zz[npts - 1], 0) << key;
        EXPECT_EQ(redraws(), 1u) << key;
        EXPECT_EQ(ith, 30);
        EXPECT_EQ(iph, 30);
    }
}

TEST_F(Keys, OtherKeysDoNothingAndAskForNoRedraw)
{
    // The quitting keys are left out because they would end the test process itself.
    for (int key = 0; key < 256; key++)
        if (key != 27 && key != 'q' && key != 'Q' && key != 'r' && key != 'R')
            keyboard((unsigned char)key, 0, 0);
    EXPECT_EQ(rand_calls(), 0);
    EXPECT_TRUE(gl_calls.empty());
    EXPECT_EQ(ith, 30);
    EXPECT_EQ(iph, 30);
}

// WebAssembly has no second process to die in; the browser tests end the web build with these keys.
#if GTEST_HAS_DEATH_TEST
TEST(KeysDeathTest, EscQAndShiftQEndTheProcessWithStatus0)
{
    // EXPECT_EXIT runs the call in a child process, and the empty pattern accepts any error
    // output.
    for (int key : {27, (int)'q', (int)'Q'})
        EXPECT_EXIT(keyboard((unsigned char)key, 0, 0), testing::ExitedWithCode(0), "") << key;
}
#endif
