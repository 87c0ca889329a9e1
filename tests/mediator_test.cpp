// The mediator's registry and delivery order, seen by probe colleagues: no window and no display needed.

#include "chat/kollege.h"
#include "chat/plaudertor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A colleague that keeps what it receives and runs a probe at that moment, to see what the others hold.
class SONDE : public KOLLEGE {
public:
    explicit SONDE(std::function<void(const std::string&)> probe = {}) : probe_(std::move(probe)) {}
    void empfangen(const std::string& text) override {
        received.push_back(text);
        if (probe_) {
            probe_(text);
        }
    }

    std::vector<std::string> received;

private:
    std::function<void(const std::string&)> probe_;
};

// Sending and distributing fill the colleagues' lists, so neither is open to a colleague or mediator that
// may not change.
template <class T>
concept CAN_SEND = requires(T& kollege) {
    kollege.senden(std::string());
};
template <class T>
concept CAN_DISTRIBUTE = requires(T& plaudertor) {
    plaudertor.verteilen(std::string());
};
static_assert(CAN_SEND<KOLLEGE> && !CAN_SEND<const KOLLEGE>);
static_assert(CAN_DISTRIBUTE<PLAUDERTOR> && !CAN_DISTRIBUTE<const PLAUDERTOR>);

class MediatorTest : public ::testing::Test {
protected:
    PLAUDERTOR plaudertor;
    SONDE kollege_1;
    SONDE kollege_2;
    SONDE kollege_3;

    std::vector<KOLLEGE*> registry() const { return plaudertor.kollegen(); }
};

TEST_F(MediatorTest, RegistryKeepsEachColleagueOnceInArrivalOrder) {
    plaudertor.anmelden(kollege_2);
    plaudertor.anmelden(kollege_1);
    plaudertor.anmelden(kollege_2);
    EXPECT_EQ(registry(), (std::vector<KOLLEGE*>{&kollege_2, &kollege_1}));

    plaudertor.abmelden(kollege_3);
    EXPECT_EQ(registry(), (std::vector<KOLLEGE*>{&kollege_2, &kollege_1}));

    plaudertor.abmelden(kollege_2);
    EXPECT_EQ(registry(), (std::vector<KOLLEGE*>{&kollege_1}));
}

TEST_F(MediatorTest, ConnectingAgainMovesTheColleagueToTheEnd) {
    kollege_1.verbinden(&plaudertor);
    kollege_2.verbinden(&plaudertor);
    kollege_1.verbinden(&plaudertor);
    EXPECT_EQ(registry(), (std::vector<KOLLEGE*>{&kollege_2, &kollege_1}));
    EXPECT_EQ(kollege_1.aktplaudertor(), &plaudertor);

    kollege_2.verbinden(nullptr);
    EXPECT_EQ(registry(), (std::vector<KOLLEGE*>{&kollege_1}));
    EXPECT_EQ(kollege_2.aktplaudertor(), nullptr);
}

TEST_F(MediatorTest, ConnectingToAnotherMediatorLeavesTheFirst) {
    PLAUDERTOR anderer;
    kollege_1.verbinden(&plaudertor);
    kollege_1.verbinden(&anderer);
    EXPECT_TRUE(registry().empty());
    EXPECT_EQ(anderer.kollegen(), (std::vector<KOLLEGE*>{&kollege_1}));
}

TEST_F(MediatorTest, DeliversInRegistrationOrderToRegisteredColleaguesOnly) {
    std::vector<std::pair<std::size_t, std::size_t>> seen;
    std::vector<const std::string*> handed;
    SONDE sonde([&](const std::string& text) {
        seen.emplace_back(kollege_3.received.size(), kollege_1.received.size());
        handed.push_back(&text);
    });
    SONDE zweite_sonde([&](const std::string& text) { handed.push_back(&text); });
    kollege_3.verbinden(&plaudertor);
    sonde.verbinden(&plaudertor);
    kollege_1.verbinden(&plaudertor);
    zweite_sonde.verbinden(&plaudertor);

    kollege_1.senden("hallo");

    // Between 3 and 1: colleague 3 already has the line, colleague 1 not yet.
    EXPECT_EQ(seen, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 0}}));
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0], handed[1]) << "every colleague is handed the same string";
    EXPECT_EQ(kollege_3.received, std::vector<std::string>{"hallo"});
    EXPECT_EQ(kollege_1.received, std::vector<std::string>{"hallo"});
    EXPECT_TRUE(kollege_2.received.empty());
}

TEST_F(MediatorTest, AnEmptyRegistryDeliversNothing) {
    plaudertor.verteilen("niemand da");
    kollege_1.verbinden(&plaudertor);
    plaudertor.abmelden(kollege_1);
    // Still connected though unregistered: its own message reaches nobody, itself included.
    kollege_1.senden("ins Leere");
    EXPECT_TRUE(kollege_1.received.empty());
    EXPECT_EQ(kollege_1.aktplaudertor(), &plaudertor);
}

} // namespace
