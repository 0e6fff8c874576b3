#pragma once
// JSON into plain records and back. A record lists its fields once:
//
//   struct Entry {
//       std::string slotid;
//       std::int64_t updatetime = 0;
//       bool active = false;
//       static constexpr auto jsonFields() {
//           return std::tuple{eng::jsonField("slotid", &Entry::slotid),
//                             eng::jsonField("updatetime", &Entry::updatetime),
//                             eng::jsonField("active", &Entry::active)};
//       }
//   };
//   auto r = eng::readJson<Entry>(text);   // r.ok(), r.value, r.error
//
// Reading: unknown keys are ignored; a missing key or null leaves the field as
// the record's default; a wrong type, a number out of the field's range or
// invalid text is an error naming where it happened. Nothing throws.
// Field types: bool, integers, floating point, std::string, std::vector and
// std::optional of those, and nested records.
#include <concepts>
#include <functional>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace eng {

template <class Record, class Member>
struct JsonField {
    const char* name;
    Member Record::*member;
};

template <class Record, class Member>
constexpr JsonField<Record, Member> jsonField(const char* name, Member Record::*member) {
    return {name, member};
}

template <class T>
concept JsonRecord = requires { T::jsonFields(); };

template <class T>
struct JsonResult {
    T value{};
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

namespace json_detail {

// A read-only position in a parsed document. The library's value type stays
// inside Json.cpp.
class Node {
public:
    enum class Kind { Missing, Null, Bool, Integer, Unsigned, Float, String, Array, Object };
    Node() = default;
    Kind kind() const;
    Node member(std::string_view key) const;  // Missing when absent or not an object
    std::size_t size() const;                 // array length
    Node at(std::size_t i) const;
    bool boolean() const;
    std::int64_t integer() const;
    std::uint64_t unsignedInteger() const;
    double number() const;  // any numeric kind
    const std::string& string() const;

private:
    friend class Document;
    explicit Node(const void* v) : value_(v) {}
    const void* value_ = nullptr;
};

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    bool parse(std::string_view text, std::string& error);
    Node root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A writable position in a document being built.
class Builder {
public:
    static Builder root(void* value) { return Builder(value); }
    Builder member(const char* key);  // makes this an object
    Builder append();                 // makes this an array
    void makeArray();
    void makeObject();
    void set(bool v);
    void set(std::int64_t v);
    void set(std::uint64_t v);
    void set(double v);
    void set(const std::string& v);
    void setNull();

private:
    explicit Builder(void* v) : value_(v) {}
    void* value_;
};

// Where in the document a value sits, for error messages; built lazily.
struct Path {
    const Path* parent = nullptr;
    const char* key = nullptr;
    std::size_t index = 0;
    std::string text() const;
};

std::string kindName(Node::Kind k);
std::string typeError(const Path& path, const char* expected, Node::Kind got);
std::string rangeError(const Path& path);
std::string writeDocument(const std::function<void(Builder)>& fill, int indent);

template <class T>
bool readValue(const Node& node, T& out, const Path& path, std::string& error);

template <class Record>
bool readRecord(const Node& node, Record& out, const Path& path, std::string& error) {
    if (node.kind() != Node::Kind::Object) {
        error = typeError(path, "object", node.kind());
        return false;
    }
    return std::apply(
        [&](const auto&... field) {
            return ([&] {
                const Node child = node.member(field.name);
                const auto k = child.kind();
                if (k == Node::Kind::Missing || k == Node::Kind::Null) return true;
                const Path here{&path, field.name, 0};
                return readValue(child, out.*(field.member), here, error);
            }() && ...);
        },
        Record::jsonFields());
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
bool readValue(const Node& node, T& out, const Path& path, std::string& error) {
    using K = Node::Kind;
    const K k = node.kind();
    if constexpr (std::is_same_v<T, bool>) {
        if (k != K::Bool) return error = typeError(path, "boolean", k), false;
        out = node.boolean();
    } else if constexpr (std::is_integral_v<T>) {
        if (k == K::Integer) {
            const std::int64_t v = node.integer();
            if constexpr (std::is_signed_v<T>) {
                if (v < std::int64_t(std::numeric_limits<T>::min()) || v > std::int64_t(std::numeric_limits<T>::max()))
                    return error = rangeError(path), false;
            } else {
                if (v < 0 || std::uint64_t(v) > std::uint64_t(std::numeric_limits<T>::max())) return error = rangeError(path), false;
            }
            out = T(v);
        } else if (k == K::Unsigned) {
            const std::uint64_t v = node.unsignedInteger();
            if (v > std::uint64_t(std::numeric_limits<T>::max())) return error = rangeError(path), false;
            out = T(v);
        } else {
            return error = typeError(path, "integer", k), false;
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (k != K::Integer && k != K::Unsigned && k != K::Float) return error = typeError(path, "number", k), false;
        // 1e400 parses as infinity and 1e39 overflows a float: neither could be written back.
        const double v = node.number();
        if (!(v >= -double(std::numeric_limits<T>::max()) && v <= double(std::numeric_limits<T>::max())))
            return error = rangeError(path), false;
        out = T(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (k != K::String) return error = typeError(path, "string", k), false;
        out = node.string();
    } else if constexpr (IsVector<T>::value) {
        if (k != K::Array) return error = typeError(path, "array", k), false;
        out.clear();
        out.resize(node.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            const Path here{&path, nullptr, i};
            if (!readValue(node.at(i), out[i], here, error)) return false;
        }
    } else if constexpr (IsOptional<T>::value) {
        out.emplace();
        return readValue(node, *out, path, error);
    } else if constexpr (JsonRecord<T>) {
        return readRecord(node, out, path, error);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be read from JSON");
    }
    return true;
}

template <class T>
void writeValue(Builder b, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        b.set(v);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        b.set(std::int64_t(v));
    } else if constexpr (std::is_integral_v<T>) {
        b.set(std::uint64_t(v));
    } else if constexpr (std::is_floating_point_v<T>) {
        b.set(double(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        b.set(v);
    } else if constexpr (IsVector<T>::value) {
        b.makeArray();
        for (const auto& item : v) writeValue(b.append(), item);
    } else if constexpr (IsOptional<T>::value) {
        if (v) writeValue(b, *v);
        else b.setNull();
    } else if constexpr (JsonRecord<T>) {
        b.makeObject();
        std::apply([&](const auto&... field) { (writeValue(b.member(field.name), v.*(field.member)), ...); }, T::jsonFields());
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be written as JSON");
    }
}

}  // namespace json_detail

// Nested JSON deeper than this is refused before any record is read.
inline constexpr int kMaxJsonDepth = 64;

template <JsonRecord T>
JsonResult<T> readJson(std::string_view text) {
    JsonResult<T> r;
    json_detail::Document doc;
    if (!doc.parse(text, r.error)) return r;
    const json_detail::Path top;
    if (!json_detail::readRecord(doc.root(), r.value, top, r.error)) r.value = T{};
    return r;
}

// Compact by default; indent >= 0 pretty-prints. Bytes that are not UTF-8 in
// strings are replaced, so writing never fails.
template <JsonRecord T>
std::string writeJson(const T& record, int indent = -1) {
    return json_detail::writeDocument([&](json_detail::Builder b) { json_detail::writeValue(b, record); }, indent);
}

}  // namespace eng
