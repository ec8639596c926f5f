// Checks of the web platform's own code that the desktop does not have: the
// XML reader and the number conversions. Run under node by ./web --check:
//
//   node mipo_web_tests.js            the cases below; "N passed, N failed"
//   node mipo_web_tests.js --dump F   F's elements and attributes, one line each,
//                                     compared with Python's reading of the same file
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

// Counted by check() alone; main() prints both and derives the exit code from `failed`.
int passed = 0, failed = 0;

// A failure is printed and counted but does not stop the run, so one broken case does not hide the
// ones after it.
void check(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

// Prints the descendants of `n`, parent before children, and not `n` itself. `<a y="2"
// x="1"><b/></a>` gives "0 a x=1 y=2" and then "1 b". Text content is not printed.
void dump(const pugi::detail::Node& n, int depth) {
    for (auto& c : n.children) {
        std::vector<std::string> attrs;
        for (auto& a : c->attrs) attrs.push_back(a.name + "=" + a.value);
        // Sorted so that the output does not depend on the order in which the file lists its
        // attributes.
        std::sort(attrs.begin(), attrs.end());
        std::string line = std::to_string(depth) + " " + c->name;
        for (auto& a : attrs) line += " " + a;
        std::printf("%s\n", line.c_str());
        dump(*c, depth + 1);
    }
}

// Reads one document that uses most of the supported syntax, then a table of malformed ones, then
// one nested too deep.
void xmlCases() {
    pugi::xml_document doc;
    const char* text = "<?xml version=\"1.0\"?>\n<!-- a comment -->\n<!DOCTYPE levels>\n"
                       "<levels a='1'>\n  <level class=\"A\" name=\"&lt;一&gt; &amp; &quot;x&quot; &#20108;&#x4E09;\" n=\"7\"/>\n"
                       "  <level class='B' f=\"2.5\"><![CDATA[<raw>]]></level>\n  <other/>\n</levels>";
    auto r = doc.load_string(text);
    check(static_cast<bool>(r), std::string("a well-formed document loads: ") + r.description());
    auto levels = doc.child("levels");
    check(static_cast<bool>(levels) && std::string(levels.attribute("a").value()) == "1", "single-quoted attribute");
    // Collected through the named range, which has to pass over <other/> and end cleanly after the
    // last match.
    std::vector<std::string> classes;
    for (auto n : levels.children("level")) classes.push_back(n.attribute("class").value());
    check(classes == std::vector<std::string>{"A", "B"}, "children by name skip other elements");
    auto a = levels.child("level");
    // Covers three ways of writing a character: 一 as raw UTF-8, 二 as decimal 20108 and 三 as
    // hexadecimal 4E09.
    check(std::string(a.attribute("name").value()) == "<一> & \"x\" 二三", "entities and character references decode");
    // -3 is used as the default because 0 could also come from a failed conversion.
    check(a.attribute("n").as_int() == 7 && a.attribute("missing").as_int(-3) == -3, "as_int and its default");
    check(!a.attribute("missing") && std::string(a.attribute("missing").value()).empty(), "a missing attribute is empty");
    // Steps the iterator by hand; the increment must land on the second <level>, whose class is B.
    auto second = levels.children("level").begin();
    ++second;
    auto b = *second;
    // The brackets in the CDATA section must arrive as text and not open an element named raw.
    check(b.attribute("f").as_double() == 2.5 && std::string(b.text().get()) == "<raw>", "as_double and CDATA text");
    check(!doc.child("nothing").child("deeper").attribute("x"), "walking a missing path stays empty");

    // Malformed input fails with a reason, never a partial tree.
    struct Bad {
        const char* xml;
        // Compared exactly with the parser's message, so rewording a fail() text in the reader
        // means changing it here too.
        const char* why;
    } bad[] = {
        {"", "no document element"},
        {"<a><b></a>", "end tag does not match its start tag"},
        {"<a x=\"1></a>", "'<' inside an attribute value"},
        {"<a x=1/>", "expected a quoted attribute value"},
        {"<a>&bogus;</a>", "unknown entity"},
        {"<a>&#0;</a>", "bad character reference"},
        {"<a><!-- open", "unterminated comment"},
        {"<a>", "unterminated element"},
        {"</a>", "unexpected end tag"},
    };
    for (auto& c : bad) {
        pugi::xml_document d;
        auto res = d.load_string(c.xml);
        // Three things must hold: the load fails, the reason is the expected one, and no element
        // "a" can be reached, even where the parser had already read its start tag.
        check(!res && std::string(res.description()) == c.why && !d.child("a"),
              std::string("malformed \"") + c.xml + "\" fails as: " + c.why + " (got: " + res.description() + ")");
    }
    std::string deep;
    // 2000 open tags go well past the reader's limit of 1024; parsing stops at the 1026th.
    for (int i = 0; i < 2000; ++i) deep += "<a>";
    pugi::xml_document d;
    check(!d.load_buffer(deep.data(), deep.size()), "nesting past the depth limit fails instead of exhausting the stack");
}

// Pins down the to_chars and from_chars behaviour of the standard library this build uses: exact
// round trips, exponent format, the buffer limit, and where reading stops.
void numberCases() {
    // The shortest text that reads back as the same double.
    const double values[] = {0.1, 1.0 / 3, 123456789.125, 5e-324, 1.7976931348623157e308, 2.5, 1e21, 9007199254740993.0};
    // The list includes the smallest subnormal, 5e-324, and the largest finite double.
    // 9007199254740993 is 2^53 + 1, which no double holds, so the literal is already rounded
    // before the test starts.
    for (double v : values) {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
        // to_chars writes no terminating zero, so the text is bounded by the returned pointer.
        std::string t(buf, res.ptr);
        double back = 0;
        std::from_chars(buf, res.ptr, back);
        check(res.ec == std::errc{} && back == v, "to_chars round trip of " + t);
    }
    char small[4];
    // "1e-01" needs five characters and the buffer has four.
    check(std::to_chars(small, small + sizeof small, 0.1, std::chars_format::scientific).ec == std::errc::value_too_large,
          "to_chars reports a buffer too small");
    char one[16];
    // Scientific format writes at least two exponent digits, hence "1e-01" and not "1e-1".
    check(std::string(one, std::to_chars(one, one + sizeof one, 0.1, std::chars_format::scientific).ptr) == "1e-01",
          "to_chars writes 0.1 as the desktop library does");
    struct Read {
        const char* text;
        bool ok;
        double value;
        // Characters consumed: "0x10" stops at the 'x' after 1, and "1.5abc" after 3. Like
        // `value`, it is compared only for rows that are expected to succeed.
        std::size_t used;
    } reads[] = {
        {"42", true, 42, 2},   {"-2.5e3", true, -2500, 6}, {"+1", false, 0, 0}, {" 1", false, 0, 0},
        {"0x10", true, 0, 1},  {"1.5abc", true, 1.5, 3},   {"abc", false, 0, 0}, {"1e999", false, 0, 5},
    };
    for (auto& r : reads) {
        // No row expects -7, so a call that reports success without storing a value is noticed.
        double v = -7;
        auto res = std::from_chars(r.text, r.text + std::strlen(r.text), v);
        bool ok = res.ec == std::errc{};
        check(ok == r.ok && (!ok || (v == r.value && static_cast<std::size_t>(res.ptr - r.text) == r.used)),
              std::string("from_chars \"") + r.text + "\"");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--dump") {
        // Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields no
        // bytes and ends as the "no document element" error with exit code 1.
        std::ifstream in(argv[2], std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        pugi::xml_document doc;
        auto r = doc.load_buffer(bytes.data(), bytes.size());
        if (!r) {
            std::printf("ERROR %s\n", r.description());
            return 1;
        }
        dump(*doc.internal_object(), 0);
        return 0;
    }
    xmlCases();
    numberCases();
    std::printf("%d passed, %d failed\n", passed, failed);
    // Any failed check makes the exit code 1, so a calling script can tell without reading the
    // output.
    return failed ? 1 : 0;
}
