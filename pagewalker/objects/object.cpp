// The values a PDF file is made of.
#include <pagewalker/object.h>

#include <algorithm>
#include <limits>

#include "common/pdf_text_encoding.h"

namespace VELLUM {
namespace {

void sortAndKeepLastOfEachKey(std::vector<DictionaryEntry>& entries) {
    std::ranges::stable_sort(entries, {}, &DictionaryEntry::key);
    const auto sameKey = [](const auto& a, const auto& b) { return a.key == b.key; };
    const auto kept = std::unique(entries.rbegin(), entries.rend(), sameKey);
    entries.erase(entries.begin(), kept.base());
}

}  // namespace

const CObj& CObj::null() {
    static const CObj nullObject;
    return nullObject;
}

CObj CObj::makeBoolean(bool value) {
    return CObj(Value(value));
}
CObj CObj::makeInteger(std::int64_t value) {
    return CObj(Value(value));
}
CObj CObj::makeReal(double value) {
    return CObj(Value(value));
}
CObj CObj::makeName(std::string name) {
    return CObj(Value(std::move(name)));
}
CObj CObj::makeString(CStringType string) {
    return CObj(Value(std::move(string)));
}

CObj CObj::makeArray(std::vector<CObj> items) {
    return CObj(Value(std::make_shared<const std::vector<CObj>>(std::move(items))));
}

CObj CObj::makeDictionary(std::vector<DictionaryEntry> entries) {
    sortAndKeepLastOfEachKey(entries);
    return CObj(Value(std::make_shared<const std::vector<DictionaryEntry>>(std::move(entries))));
}

CObj CObj::makeStream(StoredStream stream) {
    return CObj(Value(std::make_shared<const StoredStream>(std::move(stream))));
}

CObj CObj::makeReference(CObjRef target, const ObjectSource& source) {
    return CObj(Value(Link{target, &source}));
}

bool CObj::boolean(bool fallback) const {
    const bool* value = std::get_if<bool>(&value_);
    return value ? *value : fallback;
}

int CObj::integer(int fallback) const {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(
        std::clamp<std::int64_t>(longInteger(fallback), Limits::min(), Limits::max()));
}

std::int64_t CObj::longInteger(std::int64_t fallback) const {
    constexpr double kLargest = 9e18;
    if (const auto* value = std::get_if<std::int64_t>(&value_)) return *value;
    const auto* real = std::get_if<double>(&value_);
    return real ? static_cast<std::int64_t>(std::clamp(*real, -kLargest, kLargest)) : fallback;
}

double CObj::number(double fallback) const {
    if (const auto* value = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*value);
    const auto* real = std::get_if<double>(&value_);
    return real ? *real : fallback;
}

std::string_view CObj::name() const {
    const auto* name = std::get_if<std::string>(&value_);
    return name ? std::string_view(*name) : std::string_view();
}

std::string_view CObj::string() const {
    const auto* string = std::get_if<CStringType>(&value_);
    return string ? std::string_view(string->bytes) : std::string_view();
}

bool CObj::isHexString() const {
    const auto* string = std::get_if<CStringType>(&value_);
    return string && string->hexadecimal;
}

std::u16string CObj::text() const {
    return tabulon::decodePdfTextString(tabulon::asBytes(string()));
}

const CObj& CObj::operator[](std::size_t index) const {
    const auto elements = items();
    return index < elements.size() ? elements[index].resolved() : null();
}

std::vector<double> CObj::numbers() const {
    std::vector<double> values;
    values.reserve(size());
    for (const CObj& item : items()) {
        const CObj& value = item.resolved();
        if (!value.isNumber()) return {};
        values.push_back(value.number());
    }
    return values;
}

std::span<const CObj> CObj::items() const {
    const auto* array = std::get_if<Array>(&value_);
    return array ? std::span<const CObj>(**array) : std::span<const CObj>();
}

std::span<const CObj> CObj::itemsOrSelf() const {
    return resolved().isArray() ? resolved().items() : std::span(this, 1);
}

std::span<const DictionaryEntry> CObj::entries() const {
    if (const auto* dictionary = std::get_if<Dictionary>(&value_)) return **dictionary;
    const StoredStream* stored = stream();
    return stored ? stored->dictionary.entries() : std::span<const DictionaryEntry>();
}

const CObj& CObj::unresolved(std::string_view key) const {
    const auto all = entries();
    const auto found = std::ranges::lower_bound(
        all, key, {}, [](const DictionaryEntry& entry) { return std::string_view(entry.key); });
    return found != all.end() && found->key == key ? found->value : null();
}

const CObj& CObj::resolved() const {
    const auto* link = std::get_if<Link>(&value_);
    return link ? link->source->object(link->target) : *this;
}

CObjRef CObj::reference() const {
    if (const auto* link = std::get_if<Link>(&value_)) return link->target;
    const StoredStream* stored = stream();
    return stored ? stored->id : CObjRef{};
}

const StoredStream* CObj::stream() const {
    const auto* stored = std::get_if<Stream>(&value_);
    return stored ? stored->get() : nullptr;
}

}  // namespace VELLUM
