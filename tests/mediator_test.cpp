// The mediator's registry and delivery, observed in the colleagues' real list boxes.

#include "chat/kollege1.h"
#include "chat/kollege2.h"
#include "chat/kollege3.h"
#include "chat/plaudertor.h"
#include "wel/wel_frame_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A colleague that runs a probe whenever it receives, to see what the others hold at that moment.
class SONDE : public KOLLEGE {
public:
    explicit SONDE(std::function<void(const std::string&)> probe) : probe_(std::move(probe)) {}
    void empfangen(const std::string& text) override { probe_(text); }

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

std::vector<std::string> lines(const WEL_SINGLE_SELECTION_LIST_BOX& list) {
    std::vector<std::string> result;
    for (int i = 0; i < list.count(); ++i) {
        result.push_back(list.i_th_text(i));
    }
    return result;
}

class MediatorTest : public ::testing::Test {
protected:
    WEL_FRAME_WINDOW fenster{"test"};
    PLAUDERTOR plaudertor;
    KOLLEGE1 kollege_1{fenster, 30, 270, 180, 100, -1};
    KOLLEGE2 kollege_2{fenster, 260, 270, 180, 100, -1};
    KOLLEGE3 kollege_3{fenster, 490, 270, 180, 100, -1};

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

TEST_F(MediatorTest, DeliversInRegistrationOrderToRegisteredListsOnly) {
    std::vector<std::pair<int, int>> seen;
    std::vector<const std::string*> handed;
    SONDE sonde([&](const std::string& text) {
        seen.emplace_back(kollege_3.liste_3().count(), kollege_1.liste_1().count());
        handed.push_back(&text);
    });
    SONDE zweite_sonde([&](const std::string& text) { handed.push_back(&text); });
    kollege_3.verbinden(&plaudertor);
    sonde.verbinden(&plaudertor);
    kollege_1.verbinden(&plaudertor);
    zweite_sonde.verbinden(&plaudertor);

    kollege_1.senden("hallo");

    // Between 3 and 1: list 3 already holds the line, list 1 not yet.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}}));
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0], handed[1]) << "every colleague is handed the same string";
    EXPECT_EQ(lines(kollege_3.liste_3()), std::vector<std::string>{"hallo"});
    EXPECT_EQ(lines(kollege_1.liste_1()), std::vector<std::string>{"hallo"});
    EXPECT_EQ(kollege_2.liste_2().count(), 0);
}

TEST_F(MediatorTest, AnEmptyRegistryDeliversNothing) {
    plaudertor.verteilen("niemand da");
    kollege_1.verbinden(&plaudertor);
    plaudertor.abmelden(kollege_1);
    // Still connected though unregistered: its own message reaches nobody, itself included.
    kollege_1.senden("ins Leere");
    EXPECT_EQ(kollege_1.liste_1().count(), 0);
    EXPECT_EQ(kollege_1.aktplaudertor(), &plaudertor);
}

TEST_F(MediatorTest, EveryReceivedLineIsScrolledIntoView) {
    kollege_2.verbinden(&plaudertor);
    const int shown = kollege_2.liste_2().visible_lines();
    for (int i = 0; i < shown + 5; ++i) {
        kollege_2.senden("Zeile " + std::to_string(i));
        const auto& liste = kollege_2.liste_2();
        ASSERT_LE(liste.top_index(), i);
        ASSERT_GT(liste.top_index() + shown, i) << "line " << i << " is out of view";
    }
    EXPECT_EQ(kollege_2.liste_2().top_index(), 5) << "the newest line sits at the bottom";
    EXPECT_EQ(kollege_2.liste_2().i_th_text(0), "Zeile 0") << "earlier lines stay";
}

} // namespace
