#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace eng::json_detail {
namespace {
using Json = nlohmann::json;

const Json* asJson(const void* v) { return static_cast<const Json*>(v); }
Json* asJson(void* v) { return static_cast<Json*>(v); }

// Deepest nesting of arrays and objects, counted outside strings, in one pass.
// The parser stops at its first error, and on every prefix it accepts this
// count is exact, so nothing deeper than the limit is ever built. (The
// parser's own depth callback was tried first: its library scans the parent
// array at every object's end, which made a feed of many records quadratic.)
bool nestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}
}  // namespace

struct Document::Impl {
    Json value;
};

Document::Document() : impl_(std::make_unique<Impl>()) {}
Document::~Document() = default;

bool Document::parse(std::string_view text, std::string& error) {
    impl_->value = nullptr;
    if (nestedDeeperThan(text, kMaxJsonDepth)) {
        error = "invalid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    try {
        impl_->value = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& e) {
        error = std::string("invalid JSON: ") + e.what();
    } catch (const std::exception& e) {
        error = std::string("JSON could not be read: ") + e.what();
    }
    impl_->value = nullptr;
    return false;
}

Node Document::root() const { return Node(&impl_->value); }

Node::Kind Node::kind() const {
    if (!value_) return Kind::Missing;
    switch (asJson(value_)->type()) {
        case Json::value_t::null: return Kind::Null;
        case Json::value_t::boolean: return Kind::Bool;
        case Json::value_t::number_integer: return Kind::Integer;
        case Json::value_t::number_unsigned: return Kind::Unsigned;
        case Json::value_t::number_float: return Kind::Float;
        case Json::value_t::string: return Kind::String;
        case Json::value_t::array: return Kind::Array;
        case Json::value_t::object: return Kind::Object;
        default: return Kind::Missing;  // binary and discarded never come out of the text parser
    }
}

Node Node::member(std::string_view key) const {
    if (!value_ || !asJson(value_)->is_object()) return Node();
    const auto& obj = asJson(value_)->get_ref<const Json::object_t&>();
    const auto it = obj.find(std::string(key));
    return it == obj.end() ? Node() : Node(&it->second);
}

std::size_t Node::size() const { return value_ && asJson(value_)->is_array() ? asJson(value_)->size() : 0; }

Node Node::at(std::size_t i) const {
    if (i >= size()) return Node();
    return Node(&(*asJson(value_))[i]);
}

bool Node::boolean() const { return asJson(value_)->get<bool>(); }
std::int64_t Node::integer() const { return asJson(value_)->get<std::int64_t>(); }
std::uint64_t Node::unsignedInteger() const { return asJson(value_)->get<std::uint64_t>(); }
double Node::number() const { return asJson(value_)->get<double>(); }
const std::string& Node::string() const { return asJson(value_)->get_ref<const std::string&>(); }

Builder Builder::member(const char* key) {
    Json& j = *asJson(value_);
    if (!j.is_object()) j = Json::object();
    return Builder(&j[key]);
}

Builder Builder::append() {
    Json& j = *asJson(value_);
    if (!j.is_array()) j = Json::array();
    j.push_back(nullptr);
    return Builder(&j.back());
}

void Builder::makeArray() { *asJson(value_) = Json::array(); }
void Builder::makeObject() { *asJson(value_) = Json::object(); }
void Builder::set(bool v) { *asJson(value_) = v; }
void Builder::set(std::int64_t v) { *asJson(value_) = v; }
void Builder::set(std::uint64_t v) { *asJson(value_) = v; }
void Builder::set(double v) { *asJson(value_) = v; }
void Builder::set(const std::string& v) { *asJson(value_) = v; }
void Builder::setNull() { *asJson(value_) = nullptr; }

std::string Path::text() const {
    std::vector<const Path*> chain;
    for (const Path* p = this; p && p->parent; p = p->parent) chain.push_back(p);
    if (chain.empty()) return "top level";
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->key) {
            if (!out.empty()) out += '.';
            out += (*it)->key;
        } else {
            out += '[';
            out += std::to_string((*it)->index);
            out += ']';
        }
    }
    return out;
}

std::string kindName(Node::Kind k) {
    switch (k) {
        case Node::Kind::Missing: return "nothing";
        case Node::Kind::Null: return "null";
        case Node::Kind::Bool: return "boolean";
        case Node::Kind::Integer:
        case Node::Kind::Unsigned: return "integer";
        case Node::Kind::Float: return "fraction";
        case Node::Kind::String: return "string";
        case Node::Kind::Array: return "array";
        case Node::Kind::Object: return "object";
    }
    return "unknown";
}

std::string typeError(const Path& path, const char* expected, Node::Kind got) {
    return "wrong JSON type at " + path.text() + ": expected " + expected + ", found " + kindName(got);
}

std::string rangeError(const Path& path) { return "JSON number out of range at " + path.text(); }

std::string writeDocument(const std::function<void(Builder)>& fill, int indent) {
    Json root;
    fill(Builder::root(&root));
    return root.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace eng::json_detail
