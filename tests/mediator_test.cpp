// The mediator's registry and delivery order, seen by probe colleagues: no window and no display needed.

#include "chat/kollege.h"
#include "chat/plaudertor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

    // A colleague belongs to one mediator at a time, however it came to be registered.
    plaudertor.anmelden(kollege_1);
    EXPECT_TRUE(anderer.kollegen().empty());
    EXPECT_EQ(kollege_1.aktplaudertor(), &plaudertor);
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

TEST_F(MediatorTest, SendingWithoutAMediatorReachesNobody) {
    kollege_3.verbinden(&plaudertor);
    kollege_1.senden("nie verbunden");
    kollege_2.verbinden(&plaudertor);
    kollege_2.verbinden(nullptr);
    kollege_2.senden("nicht mehr verbunden");
    EXPECT_TRUE(kollege_3.received.empty());
    EXPECT_TRUE(kollege_1.received.empty());
    EXPECT_TRUE(kollege_2.received.empty());
}

// Colleagues a to f that write their letter into one log as a line reaches them, so that the log shows who
// got it and in which order. a, b and c are logged in, in that order; the others are not. The first time a
// line reaches a, a does what the case asks, as a colleague that reacts to what it hears may.
struct RUNDE {
    using REAKTION = void (*)(RUNDE&);

    explicit RUNDE(REAKTION reaktion) {
        bool reagiert = false;
        a = std::make_unique<SONDE>([this, reaktion, reagiert](const std::string&) mutable {
            log += 'a';
            if (!reagiert) {
                reagiert = true;
                reaktion(*this);
            }
        });
        b = schreiber('b');
        c = schreiber('c');
        d = schreiber('d');
        e = schreiber('e');
        f = schreiber('f');
        for (SONDE* kollege : {a.get(), b.get(), c.get()}) {
            kollege->verbinden(&plaudertor);
        }
    }

    std::unique_ptr<SONDE> schreiber(char buchstabe) {
        return std::make_unique<SONDE>([this, buchstabe](const std::string&) { log += buchstabe; });
    }

    PLAUDERTOR plaudertor;
    PLAUDERTOR anderer;
    std::string log;
    std::unique_ptr<SONDE> a, b, c, d, e, f;
};

// Whoever logs in or out on receipt changes who gets the next line, never who gets the one being delivered:
// it goes to everyone registered when it was sent, each once, in that order. Only a colleague that has left
// the mediator altogether before its turn, for another mediator or by being destroyed, is passed over.
TEST(DeliveryTest, ALineReachesTheRegistryAsItWasWhenSent) {
    const struct {
        const char* name;
        RUNDE::REAKTION reaktion;
        const char* diese_zeile;
        const char* naechste_zeile;
    } faelle[] = {
        {"a logs itself out", [](RUNDE& r) { r.plaudertor.abmelden(*r.a); }, "abc", "bc"},
        {"a logs itself in again", [](RUNDE& r) { r.a->verbinden(&r.plaudertor); }, "abc", "bca"},
        {"a logs b out", [](RUNDE& r) { r.plaudertor.abmelden(*r.b); }, "abc", "ac"},
        {"a logs b in again", [](RUNDE& r) { r.b->verbinden(&r.plaudertor); }, "abc", "acb"},
        {"a logs d in", [](RUNDE& r) { r.d->verbinden(&r.plaudertor); }, "abc", "abcd"},
        // Enough newcomers that the registry has to grow while it is being delivered to.
        {"a logs d, e and f in",
         [](RUNDE& r) {
             for (SONDE* kollege : {r.d.get(), r.e.get(), r.f.get()}) {
                 kollege->verbinden(&r.plaudertor);
             }
         },
         "abc", "abcdef"},
        {"a answers at once", [](RUNDE& r) { r.a->senden("antwort"); }, "aabcbc", "abc"},
        {"a connects b to another mediator", [](RUNDE& r) { r.b->verbinden(&r.anderer); }, "ac", "ac"},
        {"a destroys b", [](RUNDE& r) { r.b.reset(); }, "ac", "ac"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        RUNDE r(fall.reaktion);
        r.plaudertor.verteilen("eins");
        EXPECT_EQ(r.log, fall.diese_zeile);
        r.log.clear();
        r.plaudertor.verteilen("zwei");
        EXPECT_EQ(r.log, fall.naechste_zeile);
    }
}

// However a colleague came to the mediator, it leaves when destroyed: the registry keeps no pointer to it.
TEST(LifetimeTest, ADestroyedColleagueLeavesItsMediator) {
    const struct {
        const char* name;
        void (*ankommen)(PLAUDERTOR&, KOLLEGE&);
    } faelle[] = {
        {"connected", [](PLAUDERTOR& p, KOLLEGE& k) { k.verbinden(&p); }},
        {"registered by the mediator", [](PLAUDERTOR& p, KOLLEGE& k) { p.anmelden(k); }},
        {"connected, then logged out",
         [](PLAUDERTOR& p, KOLLEGE& k) {
             k.verbinden(&p);
             p.abmelden(k);
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        PLAUDERTOR plaudertor;
        SONDE bleibt;
        bleibt.verbinden(&plaudertor);
        auto geht = std::make_unique<SONDE>();
        fall.ankommen(plaudertor, *geht);
        geht.reset();

        EXPECT_EQ(plaudertor.kollegen(), std::vector<KOLLEGE*>{&bleibt});
        plaudertor.verteilen("danach");
        EXPECT_EQ(bleibt.received, std::vector<std::string>{"danach"});
    }
}

// The mediator may go first: its colleagues, logged in or not, are then connected to none, send to nobody,
// and may join another mediator.
TEST(LifetimeTest, ColleaguesOutlivingTheirMediatorAreConnectedToNone) {
    PLAUDERTOR anderer;
    SONDE drinnen;
    SONDE draussen;
    auto plaudertor = std::make_unique<PLAUDERTOR>();
    drinnen.verbinden(plaudertor.get());
    draussen.verbinden(plaudertor.get());
    plaudertor->abmelden(draussen);
    plaudertor.reset();

    for (SONDE* kollege : {&drinnen, &draussen}) {
        ASSERT_EQ(kollege->aktplaudertor(), nullptr);
        kollege->senden("ins Leere");
        kollege->verbinden(&anderer);
    }
    drinnen.senden("wieder da");
    EXPECT_EQ(anderer.kollegen(), (std::vector<KOLLEGE*>{&drinnen, &draussen}));
    EXPECT_EQ(drinnen.received, std::vector<std::string>{"wieder da"});
    EXPECT_EQ(draussen.received, std::vector<std::string>{"wieder da"});
}

} // namespace
