// The call-request parser on arbitrary text (the input as UTF-8).
//
// Property: it agrees with a plain reading of its rule, done here on standard strings: p1 = the
// first "<string>", p2 = the first "</number>" from p1 on; the text between them, with every
// "<string>" removed, split at "</string><number>"; a report when the first field is "state" and a
// second field exists, whose text is the state. A state field that is a plain number reads as it.

#include "fuzzcheck.h"

#include "callrequest.h"

#include <optional>
#include <string>
#include <vector>

namespace {

std::u16string removeAll(const std::u16string &text, const std::u16string &what)
{
    std::u16string out;
    size_t from = 0;
    for (size_t at; (at = text.find(what, from)) != std::u16string::npos; from = at + what.size())
        out += text.substr(from, at - from);
    return out + text.substr(from);
}

std::vector<std::u16string> splitAt(const std::u16string &text, const std::u16string &separator)
{
    std::vector<std::u16string> fields;
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::u16string::npos; from = at + separator.size())
        fields.push_back(text.substr(from, at - from));
    fields.push_back(text.substr(from));
    return fields;
}

std::optional<std::u16string> plainStateReport(const std::u16string &request)
{
    const size_t p1 = request.find(u"<string>");
    if (p1 == std::u16string::npos)
        return std::nullopt;
    const size_t p2 = request.find(u"</number>", p1);
    if (p2 == std::u16string::npos)
        return std::nullopt;
    const std::vector<std::u16string> fields =
        splitAt(removeAll(request.substr(p1, p2 - p1), u"<string>"), u"</string><number>");
    if (fields.size() < 2 || fields[0] != u"state")
        return std::nullopt;
    return fields[1];
}

bool isPlainNumber(const QString &field)
{
    if (field.isEmpty() || field.size() > 9)
        return false;
    for (QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString request = QString::fromUtf8(fuzzBytes(data, size));
    const std::optional<QString> got = parseStateReport(request);
    const std::optional<std::u16string> expected = plainStateReport(request.toStdU16String());
    FUZZ_CHECK(got.has_value() == expected.has_value());
    if (!got)
        return 0;
    FUZZ_CHECK(got->toStdU16String() == *expected);

    const std::optional<double> value = stateValue(*got);
    if (isPlainNumber(*got))
        FUZZ_CHECK(value && *value == got->toDouble());
    return 0;
}
