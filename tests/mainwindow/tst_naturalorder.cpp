/*
 * Checks naturalOrder, which returns the indexes of a list of names in sorted order. It is tested
 * against hand-written English examples and, for many locales, against sorting the same names with
 * naturalCollator() directly. Seeded random name lists keep the locale comparisons repeatable, and
 * cleanup puts the default locale back to C after each test. A cancel flag that is already set
 * must make naturalOrder return an empty result.
 */
#include "naturalorder.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <algorithm>

namespace {

// Never set; passed wherever a sort must run to the end.
const std::atomic<bool> noCancel {false};

QStringList inNaturalOrder(const QStringList &names)
{
    QStringList sorted;
    // naturalOrder returns positions in names, which are mapped back to the strings.
    for (int i : naturalOrder(names, noCancel))
        sorted << names.at(i);
    return sorted;
}

// What the user's collation itself says, comparison by comparison.
QStringList inCollatorOrder(QStringList names)
{
    const QCollator collator = naturalCollator();
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        const int c = collator.compare(a, b);
        // Names the collator calls equal are ordered by QString's UTF-16 comparison, so the
        // reference order is total and the same on every run.
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

// Distinct names, as a folder holds them, made of the characters that collations treat
// differently: both cases, letters some languages join ("aa", "ch", "cs", "ij", "ll"), the
// Turkish dotted and dotless i, punctuation, and runs of digits with leading zeros.
QStringList randomNames(const QString &alphabet, int count, quint32 seed)
{
    // A fixed seed gives the same names on every run, so a failing row can be reproduced.
    QRandomGenerator random(seed);
    static const QStringList pieces = {"aa", "ch", "cs", "ij", "ll", "dz", "th", "ly", "0", "00", "7",
                                       "10", "099", "1234567890"};
    QSet<QString> names;
    // The set drops duplicates, so the loop runs until count distinct names exist. values()
    // returns them in no useful order, so the input is not already sorted.
    while (names.size() < count) {
        QString name;
        // Between 1 and 7 parts. About one part in four is a multi-character piece and the rest
        // are single characters from the alphabet.
        const int length = random.bounded(1, 8);
        for (int i = 0; i < length; ++i) {
            if (random.bounded(4) == 0)
                name += pieces.at(random.bounded(pieces.size()));
            else
                name += alphabet.at(random.bounded(alphabet.size()));
        }
        names.insert(name);
    }
    return names.values();
}

const QString kAsciiAlphabet = QStringLiteral("aAbBcChHiIjJlLsSvVwWyYzZ 09_-.,()[]~$&'+");

} // namespace

// Natural order: the order a file manager shows a folder in, for any name and locale.
class tst_NaturalOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Resetting the locale here stops one row's locale from leaking into the next test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void englishOrder_data();
    void englishOrder();
    void sameAsCollator_data();
    void sameAsCollator();
    void cancelled();
};

void tst_NaturalOrder::englishOrder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("numbers by value") << QStringList{"clip 2", "clip 9", "clip 10", "clip 100"};
    QTest::newRow("leading zeros, then code points")
        << QStringList{"clip 0", "clip 00", "clip 01", "clip 1", "clip 2"};
    QTest::newRow("case after letters, lower first")
        << QStringList{"abc", "aBc", "Abc", "ABC", "abd", "Abd"};
    QTest::newRow("space and punctuation, digits, letters")
        << QStringList{"a b", "a_b", "a-b", "a.b", "a(b", "a$b", "a0b", "a9b", "a10b", "aab", "ab"};
    QTest::newRow("shorter first") << QStringList{"a", "a a", "a0", "aa", "aa.flv", "aaa"};
    QTest::newRow("accents weigh less than letters and numbers")
        << QStringList{"café 1.flv", "cafe 2.flv", "café 10.flv", "cafes.flv"};
}

void tst_NaturalOrder::englishOrder()
{
    QFETCH(QStringList, names);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStringList shuffled = names;
    // Scrambles the sorted list without randomness: a,b,c,d becomes d,c,b,a and then, rotated by
    // half, b,a,d,c.
    std::reverse(shuffled.begin(), shuffled.end());
    std::rotate(shuffled.begin(), shuffled.begin() + shuffled.size() / 2, shuffled.end());
    QCOMPARE(inNaturalOrder(shuffled), names);
}

void tst_NaturalOrder::sameAsCollator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("names");
    const QStringList locales = {"C", "en_US", "en_GB", "de_DE", "fr_FR", "it_IT", "pt_BR", "nl_NL",
                                 "es_ES", "da_DK", "cs_CZ", "hu_HU", "lt_LT", "tr_TR", "sv_SE",
                                 "et_EE", "pl_PL", "ja_JP"};
    // The seed rises with each row, so every row gets different names.
    quint32 seed = 1;
    for (const QString &locale : locales) {
        QTest::addRow("%s, ASCII names", qPrintable(locale))
            << locale << randomNames(kAsciiAlphabet, 3000, seed++);
        QTest::addRow("%s, some not ASCII", qPrintable(locale))
            << locale << randomNames(kAsciiAlphabet + QStringLiteral("éÉıİäöü日本\t"), 1000, seed++);
    }
    QTest::newRow("en_US, numbers longer than any integer")
        << "en_US" << QStringList{"a" + QString(40, '9'), "a" + QString(41, '1'), "a1", "a-", "b"};
}

void tst_NaturalOrder::sameAsCollator()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, names);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(inNaturalOrder(names), inCollatorOrder(names));
}

void tst_NaturalOrder::cancelled()
{
    // The flag is set before the call, so both lists, one ASCII and one with an accented letter,
    // must give an empty result.
    const std::atomic<bool> cancel {true};
    for (const QStringList &names : {QStringList{"b", "a"}, QStringList{"é", "a"}})
        QVERIFY(naturalOrder(names, cancel).empty());
}

QTEST_GUILESS_MAIN(tst_NaturalOrder)
#include "tst_naturalorder.moc"
