// Table test of how text from the data file is shown in messages.
#include <QtTest>

#include <string>

#include "showntext.h"

using namespace std::string_literals;

class TestShownText : public QObject {
    Q_OBJECT

private slots:
    void shownText_data();
    void shownText();
};

void TestShownText::shownText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("shown");

    const QByteArray kept[] = {
        "Wolz", "  <br>", "Lëtzebuerg", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC2\xA0", "a\\0"};
    for (const QByteArray &text : kept)
        QTest::newRow("kept: " + text.toPercentEncoding()) << text << text;
    QTest::newRow("NUL") << QByteArray::fromStdString("R\xC3\xA9i\0den"s)
                         << QByteArray("R\xC3\xA9i\\0den");
    QTest::newRow("tab, line feed, carriage return")
        << QByteArray("a\tb\nc\rd") << QByteArray("a\\tb\\nc\\rd");
    QTest::newRow("other C0 and DEL")
        << QByteArray("\x01\x1B\x7F") << QByteArray("\\x01\\x1B\\x7F");
    QTest::newRow("C1 control") << QByteArray("a\xC2\x85z") << QByteArray("a\\u0085z");
    QTest::newRow("line and paragraph separators")
        << QByteArray("\xE2\x80\xA8\xE2\x80\xA9") << QByteArray("\\u2028\\u2029");
    QTest::newRow("Latin-1 byte") << QByteArray("R\xE9iden") << QByteArray("R\\xE9iden");
    QTest::newRow("lead byte cut short") << QByteArray("\xE2\x82") << QByteArray("\\xE2\\x82");
    QTest::newRow("stray continuation byte") << QByteArray("\x80z") << QByteArray("\\x80z");
    QTest::newRow("overlong blank") << QByteArray("\xC0\xA0") << QByteArray("\\xC0\\xA0");
    QTest::newRow("overlong 3-byte") << QByteArray("\xE0\x80\xAF") << QByteArray("\\xE0\\x80\\xAF");
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("\\xED\\xA0\\x80");
    QTest::newRow("above U+10FFFF")
        << QByteArray("\xF4\x90\x80\x80") << QByteArray("\\xF4\\x90\\x80\\x80");
}

void TestShownText::shownText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(ShownText(bytes.toStdString())), shown);
}

QTEST_APPLESS_MAIN(TestShownText)
#include "tst_showntext.moc"
