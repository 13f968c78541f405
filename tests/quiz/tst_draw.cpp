// Tests of the draw among entries not yet asked: each entry once, no endless draw, and a pool
// narrowed to some entries.
#include <QtTest>

#include <array>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "draw.h"
#include "townships.h"

// The flags are read and set at every draw, one plain byte each.
static_assert(sizeof(TTownshipsDone::value_type) == 1);
static_assert(!std::is_same_v<TTownshipsDone, std::vector<bool>>);

namespace {

// Draws as many times as there are flags and counts how often each index came up.
template <typename Flags> std::vector<int> TimesEachDrawn(Flags &done) {
    std::vector<int> timesDrawn(done.size(), 0);
    for (std::size_t draw = 0; draw < done.size(); ++draw) {
        const auto index = static_cast<std::size_t>(DrawUnasked(done));
        if (index >= done.size())
            return {};
        ++timesDrawn[index];
    }
    return timesDrawn;
}

} // namespace

class TestDraw : public QObject {
    Q_OBJECT

private slots:
    void init() { SeedProcessRandom(20240601u); }
    void drawsEveryCommuneOnce_data();
    void drawsEveryCommuneOnce();
    void drawsEveryCantonOnce();
    void refusesWhenNothingIsLeft();
    void drawsOnlyTheEntriesKept();
    void asksInTheOrderGiven();
};

void TestDraw::drawsEveryCommuneOnce_data() {
    QTest::addColumn<int>("communes");

    QTest::newRow("one") << 1;
    QTest::newRow("twelve") << 12;
    QTest::newRow("a full table") << 102;
}

void TestDraw::drawsEveryCommuneOnce() {
    QFETCH(int, communes);

    TTownshipsDone done(static_cast<std::size_t>(communes), false);
    QCOMPARE(TimesEachDrawn(done), std::vector<int>(done.size(), 1));
    QCOMPARE(done, TTownshipsDone(done.size(), true));
}

void TestDraw::drawsEveryCantonOnce() {
    std::array<bool, CantonCount> done{};
    QCOMPARE(TimesEachDrawn(done), std::vector<int>(done.size(), 1));
    for (bool asked : done)
        QVERIFY(asked);
}

void TestDraw::refusesWhenNothingIsLeft() {
    std::vector<bool> empty;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, DrawUnasked(empty));
    std::vector<bool> allAsked(5, true);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, DrawUnasked(allAsked));
    QCOMPARE(allAsked, std::vector<bool>(5, true));
}

// A narrowed pool: every entry not kept counts as asked, also one asked before.
void TestDraw::drawsOnlyTheEntriesKept() {
    TTownshipsDone done = {true, false, false, false, false};
    KeepOnly(done, std::vector<std::int32_t>{3, 0});
    QCOMPARE(done, TTownshipsDone({false, true, true, false, true}));
    std::set<std::int32_t> drawn = {DrawUnasked(done), DrawUnasked(done)};
    QCOMPARE(drawn, std::set<std::int32_t>({0, 3}));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, DrawUnasked(done));
}

// Due reviews come in their order, each once, from a pool narrowed to them.
void TestDraw::asksInTheOrderGiven() {
    TTownshipsDone done(6, false);
    const std::vector<std::int32_t> order = {4, 1, 5};
    KeepOnly(done, order);
    QCOMPARE(NextUnasked(done, order), 4);
    QCOMPARE(NextUnasked(done, order), 1);
    QCOMPARE(NextUnasked(done, order), 5);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, NextUnasked(done, order));
    // Without an order, the draw as before.
    TTownshipsDone unordered = {true, false, true};
    QCOMPARE(NextUnasked(unordered, std::vector<std::int32_t>()), 1);
}

QTEST_APPLESS_MAIN(TestDraw)
#include "tst_draw.moc"
