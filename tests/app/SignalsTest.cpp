// SIGTERM and SIGINT stop the frame loop as closing the window does, at the
// next frame; before a signal nothing stops, and afterwards the process's
// old handlers are back.
#include <gtest/gtest.h>
#include <signal.h>

#include "app/Signals.h"
#include "engine/scene/Runtime.h"

TEST(Signals, TermAndInterruptEndTheGameAtTheNextFrame) {
    for (int sig : {SIGTERM, SIGINT}) {
        eng::Runtime rt;
        Signals signals(rt);
        rt.step(0.02f);
        EXPECT_FALSE(rt.quitRequested()) << strsignal(sig) << ": quit without a signal";
        ASSERT_EQ(raise(sig), 0);
        EXPECT_FALSE(rt.quitRequested()) << strsignal(sig) << ": acted on inside the handler";
        rt.step(0.02f);
        EXPECT_TRUE(rt.quitRequested()) << strsignal(sig);
    }
}

TEST(Signals, TheHandlersThatWereThereComeBack) {
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    {
        eng::Runtime rt;
        Signals signals(rt);
        struct sigaction during {};
        sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}
