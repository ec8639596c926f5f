// A small XML parser for the web build's XML reader interface: elements,
// attributes, character data, the five named entities and numeric character
// references, comments, CDATA, processing instructions and a DOCTYPE skipped.
// Malformed input fails with a description and the offset where it broke.
#include <pugixml.hpp>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace pugi {

namespace {

// element() and content() call each other once per nesting level, so this bounds the stack that
// hostile or broken input can use. The outermost element has depth 0 and the test is `depth >
// MAX_DEPTH`, so 1025 nested elements pass and the next one fails.
constexpr int MAX_DEPTH = 1024;

// Writes one code point as one to four UTF-8 bytes, six low bits per continuation byte. 0x4E09
// takes the three-byte branch and gives E4 B8 89. decode() has already limited cp to 1..0x10FFFF.
void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Recursive descent over a borrowed buffer, which must outlive the parser. The methods share one
// cursor, `_i`; a method that fails returns false at once and callers pass that straight up, so
// the cursor stays near the spot that broke and offset() can report it.
class Parser {
public:
    Parser(const char* s, std::size_t n) : _s(s), _n(n) {}

    bool parse(detail::Node& root) {
        // A UTF-8 byte order mark is stepped over, but offsets still count from the start of the
        // buffer.
        if (_n >= 3 && std::memcmp(_s, "\xEF\xBB\xBF", 3) == 0) _i = 3;
        if (!content(root, 0)) return false;
        if (_i < _n) return fail("unexpected end tag");
        // Top-level comments, declarations and text add no child, so input made up of those, or
        // empty input, ends here as a failure.
        for (auto& c : root.children)
            if (c) return true;
        return fail("no document element");
    }
    const std::string& error() const { return _error; }
    std::size_t offset() const { return _i; }

private:
    // Returns false so a caller can write `return fail(...)`; the first reason is the one kept.
    bool fail(const char* why) {
        if (_error.empty()) _error = why;
        return false;
    }
    bool starts(const char* p) const {
        std::size_t k = std::strlen(p);
        return _i + k <= _n && std::memcmp(_s + _i, p, k) == 0;
    }
    // Moves the cursor just past the next `end`. When there is none the cursor stays put, so an
    // unterminated comment is reported where it opens: offset 3 for "<a><!-- open".
    bool skipPast(const char* end) {
        const char* hit = nullptr;
        std::size_t k = std::strlen(end);
        for (std::size_t j = _i; j + k <= _n; ++j)
            if (std::memcmp(_s + j, end, k) == 0) {
                hit = _s + j;
                break;
            }
        if (!hit) return false;
        _i = static_cast<std::size_t>(hit - _s) + k;
        return true;
    }
    static bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    // A name is any run of bytes without these delimiters, not the XML name grammar, so multi-byte
    // UTF-8 names pass unchanged.
    static bool nameChar(char c) {
        return !space(c) && c != '/' && c != '>' && c != '=' && c != '<' && c != '"' && c != '\'' && c != '\0';
    }
    void skipSpace() {
        while (_i < _n && space(_s[_i])) ++_i;
    }
    bool name(std::string& out) {
        std::size_t b = _i;
        while (_i < _n && nameChar(_s[_i])) ++_i;
        out.assign(_s + b, _i - b);
        return !out.empty() || fail("expected a name");
    }
    // Character data up to `stop` with its references decoded.
    bool decode(std::string& out, char stop) {
        // Ends on `stop` without consuming it, or at the end of input, and returns true for both.
        // A caller that needs the closing character has to check `_i < _n` itself.
        while (_i < _n && _s[_i] != stop) {
            char c = _s[_i];
            // In element text `stop` is '<', so the loop ends before one is seen here. In an
            // attribute value a '<' is an error, which catches a missing quote early: `<a
            // x="1></a>` fails at the "</a>".
            if (stop == '<' || c != '<') {
                if (c != '&') {
                    out += c;
                    ++_i;
                    continue;
                }
            } else {
                return fail("'<' inside an attribute value");
            }
            // The search for ';' gives up 12 bytes after the '&', so a stray ampersand does not
            // scan the rest of the file. That leaves room for 11 characters, enough for
            // "#x10FFFF".
            std::size_t semi = _i;
            while (semi < _n && semi - _i < 12 && _s[semi] != ';') ++semi;
            if (semi >= _n || _s[semi] != ';') return fail("unterminated character reference");
            std::string ref(_s + _i + 1, semi - _i - 1);
            // The decoded character goes straight to the output and is not scanned again, so
            // "&amp;lt;" yields the text "&lt;".
            if (ref == "amp") out += '&';
            else if (ref == "lt") out += '<';
            else if (ref == "gt") out += '>';
            else if (ref == "quot") out += '"';
            else if (ref == "apos") out += '\'';
            else if (ref.size() > 1 && ref[0] == '#') {
                bool hex = ref[1] == 'x' || ref[1] == 'X';
                const char* digits = ref.c_str() + (hex ? 2 : 1);
                char* end = nullptr;
                errno = 0;
                // `*end` rejects trailing junk such as "&#12a;", and the empty test rejects
                // "&#x;". errno is cleared first because strtoul sets it only on overflow, which
                // ten decimal digits can reach where long has 32 bits.
                unsigned long cp = std::strtoul(digits, &end, hex ? 16 : 10);
                if (!*digits || *end || errno || cp == 0 || cp > 0x10FFFF) return fail("bad character reference");
                appendUtf8(out, cp);
            } else {
                return fail("unknown entity");
            }
            // The cursor moves only once the reference is accepted, so a bad one is reported at
            // its '&'.
            _i = semi + 1;
        }
        return true;
    }
    // Expects the cursor on '<'. The node is built apart and joins its parent only when its tag is
    // closed, by "/>" or by a matching end tag.
    bool element(detail::Node& parent, int depth) {
        if (depth > MAX_DEPTH) return fail("elements nested too deep");
        ++_i;  // '<'
        auto node = std::make_unique<detail::Node>();
        if (!name(node->name)) return false;
        for (;;) {
            skipSpace();
            if (_i >= _n) return fail("unterminated start tag");
            if (_s[_i] == '/') {
                if (!starts("/>")) return fail("expected '/>'");
                _i += 2;
                parent.children.push_back(std::move(node));
                return true;
            }
            if (_s[_i] == '>') {
                ++_i;
                break;
            }
            detail::Attr a;
            if (!name(a.name)) return false;
            skipSpace();
            if (_i >= _n || _s[_i] != '=') return fail("expected '=' after an attribute name");
            ++_i;
            skipSpace();
            if (_i >= _n || (_s[_i] != '"' && _s[_i] != '\'')) return fail("expected a quoted attribute value");
            char q = _s[_i++];
            if (!decode(a.value, q)) return false;
            // decode() also succeeds when the input runs out, so the closing quote has to be
            // confirmed before it is stepped over.
            if (_i >= _n) return fail("unterminated attribute value");
            ++_i;
            node->attrs.push_back(std::move(a));
        }
        if (!content(*node, depth + 1)) return false;
        // content() stops at "</".
        if (!starts("</")) return fail("missing end tag");
        _i += 2;
        std::string end;
        if (!name(end)) return false;
        if (end != node->name) return fail("end tag does not match its start tag");
        skipSpace();
        if (_i >= _n || _s[_i] != '>') return fail("unterminated end tag");
        ++_i;
        parent.children.push_back(std::move(node));
        return true;
    }
    // Reads everything between two tags, or the whole document at depth 0. Inside an element it
    // succeeds on reaching "</", which is left for element() to consume and match.
    bool content(detail::Node& node, int depth) {
        while (_i < _n) {
            if (starts("</")) return depth > 0 || fail("unexpected end tag");
            // The order of these tests matters: "<!" would also match a comment or CDATA and end
            // it at its first '>', and the plain '<' test would match all of them.
            if (starts("<!--")) {
                if (!skipPast("-->")) return fail("unterminated comment");
            } else if (starts("<![CDATA[")) {
                // 9 is the length of "<![CDATA[" and 3 that of "]]>". For "<![CDATA[<raw>]]>" at
                // offset 0, b is 9 and the cursor ends at 17, so 5 bytes are copied, undecoded.
                std::size_t b = _i + 9;
                if (!skipPast("]]>")) return fail("unterminated CDATA section");
                node.text.append(_s + b, _i - 3 - b);
            } else if (starts("<?")) {
                if (!skipPast("?>")) return fail("unterminated processing instruction");
            } else if (starts("<!")) {
                if (!skipPast(">")) return fail("unterminated declaration");
            } else if (_s[_i] == '<') {
                if (!element(node, depth)) return false;
            } else {
                // Pieces of text around child elements are joined: "<a>x<b/>y</a>" gives "xy".
                // Top-level text is dropped, but still decoded, so a bad reference there fails the
                // document.
                std::string text;
                if (!decode(text, '<')) return false;
                if (depth > 0) node.text += text;
            }
        }
        // Running out of input is the normal end only at depth 0; deeper, an element is still
        // open.
        return depth == 0 || fail("unterminated element");
    }

    const char* _s;
    std::size_t _n;
    std::size_t _i = 0;
    std::string _error;
};

}  // namespace

// The default serves only a missing or empty attribute; text that is not a number gives 0.
int xml_attribute::as_int(int def) const {
    if (!_a || _a->value.empty()) return def;
    const char* s = _a->value.c_str();
    while (*s == ' ' || *s == '\t') ++s;
    // The base is chosen here rather than by strtoll's base 0, which would read a leading zero as
    // octal: "010" is 10, "0x10" is 16 and "-0x10" is -16.
    bool hex = (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) ||
               (s[0] == '-' && s[1] == '0' && (s[2] == 'x' || s[2] == 'X'));
    long long v = std::strtoll(s, nullptr, hex ? 16 : 10);
    // Values beyond int are clamped, not wrapped. strtoll itself saturates on overflow, so even
    // longer numbers end at the same limits.
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

double xml_attribute::as_double(double def) const {
    if (!_a || _a->value.empty()) return def;
    return std::strtod(_a->value.c_str(), nullptr);
}

// The first character alone decides: "1", "true" and "Yes" are true, while "0", "on" or a leading
// space are false.
bool xml_attribute::as_bool(bool def) const {
    if (!_a || _a->value.empty()) return def;
    char c = _a->value[0];
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

// Tests the child at `_i` first, so a match there stays put and the index must be moved on before
// looking for the next. With no match left, `_i` ends at the number of children.
void xml_named_range::iterator::skip() {
    if (!_p) return;
    while (_i < _p->children.size() && _p->children[_i]->name != _name) ++_i;
}

// An empty handle gives an empty handle back, so lookups can be chained without checking each
// step. The result points into the tree and does not own it.
xml_node xml_node::child(const char* name) const {
    if (!_n) return {};
    for (auto& c : _n->children)
        if (c->name == name) return xml_node(c.get());
    return {};
}

xml_node xml_node::first_child() const {
    if (!_n || _n->children.empty()) return {};
    return xml_node(_n->children.front().get());
}

xml_attribute xml_node::attribute(const char* name) const {
    if (!_n) return {};
    for (auto& a : _n->attrs)
        if (a.name == name) return xml_attribute(&a);
    return {};
}

// Parses into a new tree and installs it only on success. The nodes hold their own strings, so the
// buffer may be freed afterwards.
xml_parse_result xml_document::load_buffer(const void* data, std::size_t size) {
    auto root = std::make_unique<detail::Node>();
    Parser p(static_cast<const char*>(data), size);
    xml_parse_result r;
    if (!p.parse(*root)) {
        r.error = p.error();
        r.offset = static_cast<std::ptrdiff_t>(p.offset());
        // A failed load also drops the document loaded before; `_n` is cleared with it so it does
        // not point at a freed node.
        _root.reset();
        _n = nullptr;
        return r;
    }
    _root = std::move(root);
    // Taken from `_root` after the move, since the local `root` is null by then.
    _n = _root.get();
    r.ok = true;
    r.error.clear();
    return r;
}

xml_parse_result xml_document::load_string(const char* text) { return load_buffer(text, std::strlen(text)); }

}  // namespace pugi
