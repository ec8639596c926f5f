#pragma once
// The web build's XML reader. The desktop links Debian's pugixml, which has
// no WebAssembly build; this header gives the part of its interface that the
// game uses (load a buffer, walk elements by name, read attributes) over a
// small parser of its own (src/web/platform/XmlReader.cpp).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace pugi {

namespace detail {
struct Attr {
    std::string name, value;
};
struct Node {
    std::string name;
    std::string text;  // the character data directly inside the element
    std::vector<Attr> attrs;
    std::vector<std::unique_ptr<Node>> children;
};
}  // namespace detail

class xml_attribute {
public:
    xml_attribute() = default;
    explicit xml_attribute(const detail::Attr* a) : _a(a) {}
    explicit operator bool() const { return _a != nullptr; }
    bool empty() const { return !_a; }
    const char* name() const { return _a ? _a->name.c_str() : ""; }
    const char* value() const { return _a ? _a->value.c_str() : ""; }
    const char* as_string(const char* def = "") const { return _a ? _a->value.c_str() : def; }
    int as_int(int def = 0) const;
    unsigned as_uint(unsigned def = 0) const { return static_cast<unsigned>(as_int(static_cast<int>(def))); }
    double as_double(double def = 0) const;
    float as_float(float def = 0) const { return static_cast<float>(as_double(def)); }
    bool as_bool(bool def = false) const;

private:
    const detail::Attr* _a = nullptr;
};

class xml_node;

// The element children of a node with one name, in document order.
class xml_named_range {
public:
    class iterator {
    public:
        iterator(const detail::Node* parent, std::size_t i, const char* name) : _p(parent), _i(i), _name(name) { skip(); }
        xml_node operator*() const;
        iterator& operator++() {
            ++_i;
            skip();
            return *this;
        }
        bool operator!=(const iterator& o) const { return _i != o._i; }
        bool operator==(const iterator& o) const { return _i == o._i; }

    private:
        void skip();
        const detail::Node* _p;
        std::size_t _i;
        const char* _name;
    };
    xml_named_range(const detail::Node* parent, const char* name) : _p(parent), _name(name) {}
    iterator begin() const { return {_p, 0, _name}; }
    iterator end() const { return {_p, _p ? _p->children.size() : 0, _name}; }

private:
    const detail::Node* _p;
    const char* _name;
};

class xml_text {
public:
    explicit xml_text(const detail::Node* n) : _n(n) {}
    const char* get() const { return _n ? _n->text.c_str() : ""; }
    const char* as_string(const char* def = "") const { return _n ? _n->text.c_str() : def; }
    explicit operator bool() const { return _n && !_n->text.empty(); }

private:
    const detail::Node* _n;
};

class xml_node {
public:
    xml_node() = default;
    explicit xml_node(const detail::Node* n) : _n(n) {}
    explicit operator bool() const { return _n != nullptr; }
    bool empty() const { return !_n; }
    const char* name() const { return _n ? _n->name.c_str() : ""; }
    xml_node child(const char* name) const;
    xml_node first_child() const;
    xml_attribute attribute(const char* name) const;
    xml_named_range children(const char* name) const { return {_n, name}; }
    xml_text text() const { return xml_text(_n); }
    const char* child_value() const { return _n ? _n->text.c_str() : ""; }
    bool operator==(const xml_node& o) const { return _n == o._n; }
    const detail::Node* internal_object() const { return _n; }

protected:
    const detail::Node* _n = nullptr;
};

struct xml_parse_result {
    bool ok = false;
    std::string error = "no document";
    std::ptrdiff_t offset = 0;
    explicit operator bool() const { return ok; }
    const char* description() const { return ok ? "No error" : error.c_str(); }
};

// Owns the parsed tree; its nodes live as long as the document.
class xml_document : public xml_node {
public:
    xml_document() = default;
    xml_document(const xml_document&) = delete;
    xml_document& operator=(const xml_document&) = delete;
    xml_parse_result load_buffer(const void* data, std::size_t size);
    xml_parse_result load_string(const char* text);

private:
    std::unique_ptr<detail::Node> _root;
};

inline xml_node xml_named_range::iterator::operator*() const { return xml_node(_p->children[_i].get()); }

}  // namespace pugi
