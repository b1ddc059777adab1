#include "naturalorder.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

namespace {

QLocale collationLocale()
{
    // The C locale names no collation, and Qt then compares code points and ignores numeric mode.
    // English collates in the common Unicode order that the other locales tailor.
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                           : locale;
}

// Sort keys from the collator cost more than reading the folder. Most names are plain ASCII, and
// for them in the locales below the collator's order comes down to a few rules that a key of our
// own reproduces at a fraction of the cost:
//  - first the characters' order: space and punctuation in the order of kPunctuation, then
//    numbers by value (leading zeros ignored), then letters regardless of case;
//  - where that ties, case decides at the first letter that differs, lower case first.
// Names with any other character, and the locales that tailor ASCII ("aa" in Danish, "ch" in
// Czech), keep the collator's own keys.
constexpr char kPunctuation[] = " _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";
constexpr unsigned char kNumberBase = 40;
// Longer numbers are rare enough to leave to the collator.
constexpr int kMaxDigits = 30;
constexpr unsigned char kLetterBase = kNumberBase + kMaxDigits + 10;
constexpr unsigned char kLower = 1;
constexpr unsigned char kUpper = 2;

struct Ranks {
    std::array<unsigned char, 128> rank {};
    constexpr Ranks()
    {
        for (int i = 0; kPunctuation[i]; ++i)
            rank[size_t(kPunctuation[i])] = static_cast<unsigned char>(i + 1);
        for (int c = 'a'; c <= 'z'; ++c) {
            rank[size_t(c)] = static_cast<unsigned char>(kLetterBase + (c - 'a'));
            rank[size_t(c - 'a' + 'A')] = rank[size_t(c)];
        }
    }
};
constexpr Ranks kRanks;
static_assert(sizeof(kPunctuation) - 1 == 33, "every printable ASCII symbol has its place");

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Appends the key of `name` to `keys`, or returns false (with `keys` unchanged) when the name
// needs the collator.
bool appendAsciiKey(QStringView name, std::string &keys)
{
    const size_t start = keys.size();
    const char16_t *s = reinterpret_cast<const char16_t *>(name.utf16());
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = s[i];
        if (isDigit(c)) {
            while (i < n && s[i] == u'0')
                ++i;
            const qsizetype first = i;
            while (i < n && isDigit(s[i]))
                ++i;
            if (i - first > kMaxDigits) {
                keys.resize(start);
                return false;
            }
            keys += char(kNumberBase + (i - first));
            for (qsizetype d = first; d < i; ++d)
                keys += char(s[d]);
            continue;
        }
        if (c >= 128 || kRanks.rank[c] == 0) {
            keys.resize(start);
            return false;
        }
        keys += char(kRanks.rank[c]);
        ++i;
    }
    keys += '\0';
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] >= u'a' && s[i] <= u'z')
            keys += char(kLower);
        else if (s[i] >= u'A' && s[i] <= u'Z')
            keys += char(kUpper);
    }
    return true;
}

// Locales whose collation keeps the common order for ASCII names; the test compares each with
// the collator.
bool usesCommonAsciiOrder(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::English:
    case QLocale::German:
    case QLocale::French:
    case QLocale::Italian:
    case QLocale::Portuguese:
    case QLocale::Dutch:
    case QLocale::Spanish:
        return true;
    default:
        return false;
    }
}

std::vector<int> sortedIndexes(size_t count, auto less)
{
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), less);
    return order;
}

// All keys in one buffer: one allocation instead of one per name.
std::optional<std::vector<int>> asciiOrder(const QStringList &names)
{
    std::string keys;
    keys.reserve(size_t(names.size()) * 48);
    std::vector<size_t> ends;
    ends.reserve(size_t(names.size()));
    for (const QString &name : names) {
        if (!appendAsciiKey(name, keys))
            return std::nullopt;
        ends.push_back(keys.size());
    }
    const auto key = [&](int i) {
        const size_t begin = i == 0 ? 0 : ends[size_t(i) - 1];
        return std::string_view(keys).substr(begin, ends[size_t(i)] - begin);
    };
    return sortedIndexes(ends.size(), [&](int a, int b) {
        const int c = key(a).compare(key(b));
        return c != 0 ? c < 0 : names[a] < names[b];
    });
}

} // namespace

QCollator naturalCollator()
{
    QCollator collator(collationLocale());
    collator.setNumericMode(true);
    return collator;
}

std::vector<int> naturalOrder(const QStringList &names, const std::atomic<bool> &cancel)
{
    if (usesCommonAsciiOrder(collationLocale())) {
        if (std::optional<std::vector<int>> order = asciiOrder(names))
            return cancel.load(std::memory_order_relaxed) ? std::vector<int>() : *order;
    }
    const QCollator collator = naturalCollator();
    // Sort keys are built once per name; comparing strings through the collator in the sort
    // would build them again for every comparison.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(names.size()));
    for (const QString &name : names) {
        if (cancel.load(std::memory_order_relaxed))
            return {};
        keys.push_back(collator.sortKey(name));
    }
    return sortedIndexes(keys.size(), [&](int a, int b) {
        const int c = keys[size_t(a)].compare(keys[size_t(b)]);
        return c != 0 ? c < 0 : names[a] < names[b];
    });
}
