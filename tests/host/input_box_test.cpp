// The input box: one pending box; confirm, cancel, replace.
#include "host_fixture.h"

namespace {

// File-wide record shared by Callback and the tests. Callback fills in calls, text and userData,
// while a test sets accept and openNext before confirming to decide what Callback does.
struct Answer {
    int calls = 0;
    std::string text;
    void* userData = nullptr;
    bool accept = true;
    bool openNext = false;
};
Answer answer;
char nextTitle[] = "Next";

// Copies str into a std::string, so the later check does not depend on how long the host keeps its
// buffer. With openNext set it opens a second box while the first is still being confirmed.
bool Callback(void*, char* str, void* usrdata) {
    ++answer.calls;
    answer.text = str;
    answer.userData = usrdata;
    if (answer.openNext) oapiOpenInputBox(nextTitle, Callback);
    return answer.accept;
}

class InputBoxTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The record is global, so without this reset the counts and flags of one test would carry
        // into the next.
        answer = Answer();
    }
    void Open(char* title, void* user = nullptr) { oapiOpenInputBox(title, Callback, nullptr, 20, user); }
    char coast[32] = "Coast Time Value (s)";
    char burn[32] = "Burn Time Value (s)";
};

TEST_F(InputBoxTest, ConfirmHandsTheTextToTheCallbackAndCloses) {
    struct Case {
        bool accept;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accept);
        answer = Answer();
        // Set after the reset above, which puts accept back to true; the reset also keeps calls at
        // 1 for each case.
        answer.accept = c.accept;
        int user = 0;
        Open(coast, &user);
        EXPECT_TRUE(host::InputBoxOpen());
        EXPECT_EQ(host::InputBoxTitle(), "Coast Time Value (s)");
        EXPECT_EQ(host::InputBoxVisibleLength(), 20);
        EXPECT_EQ(host::InputBoxInitialText(), "");
        EXPECT_EQ(host::ConfirmInputBox("1e3"), c.accept);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.text, "1e3");
        EXPECT_EQ(answer.userData, &user);
        EXPECT_FALSE(host::InputBoxOpen());   // closed whatever the answer
    }
}

TEST_F(InputBoxTest, CancelCallsNothingAndConfirmWithoutABoxIsRefused) {
    Open(coast);
    host::CancelInputBox();
    EXPECT_FALSE(host::InputBoxOpen());
    EXPECT_FALSE(host::ConfirmInputBox("5"));
    EXPECT_EQ(answer.calls, 0);
    EXPECT_EQ(host::InputBoxTitle(), "");
}

TEST_F(InputBoxTest, ANewBoxReplacesAnUnansweredOne) {
    int first = 1, second = 2;
    Record();
    Open(coast, &first);
    Open(burn, &second);
    EXPECT_EQ(host::InputBoxTitle(), "Burn Time Value (s)");
    EXPECT_TRUE(host::ConfirmInputBox("7"));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.userData, &second);
    // Counted after the confirmation: two openings give two events, and neither the replacement
    // nor the confirmation adds one.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, host::HostEvent::InputBoxOpened);
    EXPECT_EQ(events[0].text, "Coast Time Value (s)");
    EXPECT_EQ(events[1].text, "Burn Time Value (s)");
}

TEST_F(InputBoxTest, ABoxOpenedByTheCallbackStaysOpen) {
    answer.openNext = true;
    Open(coast);
    EXPECT_TRUE(host::ConfirmInputBox(""));
    EXPECT_TRUE(host::InputBoxOpen());
    // The title shows that closing the confirmed box did not take the new one with it.
    EXPECT_EQ(host::InputBoxTitle(), "Next");
}

TEST_F(InputBoxTest, NullTitleTextAndCallbackAreSafe) {
    char initial[] = "42";
    oapiOpenInputBox(nullptr, nullptr, initial, 10);
    EXPECT_TRUE(host::InputBoxOpen());
    EXPECT_EQ(host::InputBoxTitle(), "");
    EXPECT_EQ(host::InputBoxInitialText(), "42");
    // With no callback there is nobody to accept the text, so the answer is false, yet the box
    // still closes.
    EXPECT_FALSE(host::ConfirmInputBox("1"));
    EXPECT_FALSE(host::InputBoxOpen());
}

}  // namespace
