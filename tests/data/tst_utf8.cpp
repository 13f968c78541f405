// Tests of how the data file's bytes divide into characters.
#include <QtTest>

#include <string>
#include <vector>

#include "utf8.h"

namespace {

// The lengths of the characters that the text divides into from its start.
std::vector<std::size_t> CharacterLengths(std::string_view text) {
    std::vector<std::size_t> lengths;
    while (!text.empty()) {
        lengths.push_back(Utf8CharacterLength(text));
        text.remove_prefix(lengths.back());
    }
    return lengths;
}

QByteArray Hex(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size())).toHex(' ');
}

} // namespace

class TestUtf8 : public QObject {
    Q_OBJECT

private slots:
    void characterLengths_data();
    void characterLengths();
    void lastCharacterAgreesWithTheCutFromTheStart();
    void codePoints_data();
    void codePoints();
};

void TestUtf8::characterLengths_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("lengths");

    QTest::newRow("ASCII") << QByteArray("ab") << QList<int>{1, 1};
    QTest::newRow("2, 3 and 4 bytes")
        << QByteArray("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80") << QList<int>{2, 3, 4};
    QTest::newRow("lead byte cut short") << QByteArray("\xE2\x82z") << QList<int>{1, 1, 1};
    QTest::newRow("lead byte at the end") << QByteArray("a\xC3") << QList<int>{1, 1};
    QTest::newRow("stray continuation bytes") << QByteArray("\x80\xBF") << QList<int>{1, 1};
    QTest::newRow("a character, then a stray continuation byte")
        << QByteArray("\xC3\xA9\xA9") << QList<int>{2, 1};
    // The counting takes the sequence's form only; whether it is valid does not matter.
    QTest::newRow("overlong") << QByteArray("\xC0\xA0") << QList<int>{2};
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QList<int>{3};
    QTest::newRow("lead bytes F5 to F7") << QByteArray("\xF7\xBF\xBF\xBF") << QList<int>{4};
    QTest::newRow("F8 and FF lead nothing") << QByteArray("\xF8\x80\xFF") << QList<int>{1, 1, 1};
}

void TestUtf8::characterLengths() {
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, lengths);
    QList<int> found;
    for (const std::size_t length : CharacterLengths(text.toStdString()))
        found << static_cast<int>(length);
    QCOMPARE(found, lengths);
}

// Every text of up to five bytes drawn from bytes of each kind.
void TestUtf8::lastCharacterAgreesWithTheCutFromTheStart() {
    const std::string kinds = "A\x80\xA9\xBF\xC3\xE2\xF0\xF7\xF8";
    std::vector<std::string> texts = {""};
    for (std::size_t size = 1; size <= 5; ++size) {
        std::vector<std::string> longer;
        for (const std::string &text : texts)
            for (const char byte : kinds)
                longer.push_back(text + byte);
        for (const std::string &text : longer)
            QVERIFY2(Utf8LastCharacterLength(text) == CharacterLengths(text).back(),
                     Hex(text).constData());
        texts = longer;
    }
}

void TestUtf8::codePoints_data() {
    QTest::addColumn<QByteArray>("character");
    QTest::addColumn<int>("codePoint"); // -1: no valid UTF-8

    QTest::newRow("NUL") << QByteArray(1, '\0') << 0;
    QTest::newRow("DEL") << QByteArray("\x7F") << 0x7F;
    QTest::newRow("lowest 2-byte") << QByteArray("\xC2\x80") << 0x80;
    QTest::newRow("é") << QByteArray("\xC3\xA9") << 0xE9;
    QTest::newRow("lowest 3-byte") << QByteArray("\xE0\xA0\x80") << 0x800;
    QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF") << 0xFEFF;
    QTest::newRow("lowest 4-byte") << QByteArray("\xF0\x90\x80\x80") << 0x10000;
    QTest::newRow("highest") << QByteArray("\xF4\x8F\xBF\xBF") << 0x10FFFF;
    QTest::newRow("lone byte above 0x7F") << QByteArray("\xE9") << -1;
    QTest::newRow("overlong 2-byte") << QByteArray("\xC1\xBF") << -1;
    QTest::newRow("overlong 3-byte") << QByteArray("\xE0\x9F\xBF") << -1;
    QTest::newRow("overlong 4-byte") << QByteArray("\xF0\x8F\xBF\xBF") << -1;
    QTest::newRow("surrogate") << QByteArray("\xED\xBF\xBF") << -1;
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << -1;
    QTest::newRow("lead byte F7") << QByteArray("\xF7\xBF\xBF\xBF") << -1;
}

void TestUtf8::codePoints() {
    QFETCH(QByteArray, character);
    QFETCH(int, codePoint);
    const std::optional<char32_t> decoded = Utf8CodePoint(character.toStdString());
    QCOMPARE(decoded ? static_cast<int>(*decoded) : -1, codePoint);
}

QTEST_APPLESS_MAIN(TestUtf8)
#include "tst_utf8.moc"
