// Damaged bundle files: a wrong type, a number out of range, nesting or sizes
// that would exhaust the machine. Each is refused or left out with a log line
// naming the file and the field; nothing throws and nothing hangs.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/assets/Bundle.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

using namespace engine;

// Adds a log capture to the engine fixture, so a test can check both that bad data was refused and
// that the message names the file and field at fault.
class DamagedBundle : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The sink captures `this`, so TearDown has to remove it before the fixture is destroyed.
        // Setting it after the base SetUp keeps engine start-up lines out of `logs`.
        setLogSink([this](const std::string& l) { logs.push_back(l); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        EngineFixture::TearDown();
    }
    bool logged(const std::string& part) const {
        for (auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> logs;
};

TEST_F(DamagedBundle, WholeDescriptionsThatAreRefused) {
    // In order: a format of the wrong type, a null format, symbols as a list, and brackets nested
    // 100000 deep, then 200 deep inside an otherwise valid description.
    const std::vector<std::string> refused = {
        R"({"format": 1, "symbols": {}})",
        R"({"format": null, "symbols": {}})",
        R"({"format": "mipo-bundle", "symbols": [1, 2]})",
        std::string(100000, '[') + std::string(100000, ']'),
        R"({"format": "mipo-bundle", "symbols": {"a": )" + std::string(200, '[') + std::string(200, ']') + "}}",
    };
    for (const auto& text : refused) {
        // A new bundle for each text, so nothing carries over from the one before.
        Bundle b("B");
        std::string error;
        EXPECT_FALSE(b.setDescription(text, error)) << text.substr(0, 60);
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(DamagedBundle, FieldsOfTheWrongTypeOrRangeFallBackAndAreNamed) {
    Bundle b("B");
    std::string error;
    // The description as a whole is accepted; each fault costs only its own field, label or
    // symbol.
    ASSERT_TRUE(b.setDescription(R"({"format": "mipo-bundle", "symbols": {
        "spr_kind": {"kind": 7},
        "spr_a": {"kind": "sprite", "children": [
            {"quad": {"width": "wide", "height": 1e300}, "name": 5, "x": 1e300, "alpha": "x", "visible": "yes"},
            {"text": {"font": 3, "size": null, "bold": "no", "text": ["t"]}}]},
        "s9_box": {"kind": "nineslice", "texture": 12, "grid": ["a", "b", "c", "d"]},
        "mc_long": {"kind": "movieclip", "frameCount": 2e9, "loop": "sometimes",
                    "labels": [["a", 4e10], ["b", -3]], "frames": [[[0, "x", null]]], "elements": [{"quad": {}}]}
    }})", error)) << error;
    // A symbol without a usable kind cannot be built, so here the whole symbol is left out.
    EXPECT_FALSE(b.has("spr_kind"));
    EXPECT_TRUE(logged("B.bytes: symbol spr_kind: field \"kind\" is not a text"));

    auto a = std::dynamic_pointer_cast<Container>(b.create("spr_a"));
    ASSERT_NE(a, nullptr);
    // Both children survive their bad fields, which fall back to defaults: x of 1e300 becomes 0
    // and alpha "x" becomes 1.
    ASSERT_EQ(a->numChildren(), 2);
    EXPECT_DOUBLE_EQ(a->childAt(0)->x(), 0);
    EXPECT_DOUBLE_EQ(a->childAt(0)->alpha(), 1);
    for (const char* field : {"\"width\"", "\"height\"", "\"name\"", "\"x\"", "\"alpha\"", "\"visible\"", "\"font\"",
                              "\"bold\"", "\"text\""})
        EXPECT_TRUE(logged(std::string("symbol spr_a: field ") + field)) << field;

    auto clip = b.createMovieClip("mc_long");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->totalFrames(), 1);  // the 2e9 frames are refused
    EXPECT_TRUE(clip->loop());
    EXPECT_TRUE(logged("symbol mc_long: field \"frameCount\" is out of range"));
    EXPECT_TRUE(logged("symbol mc_long: field \"loop\""));
    // Frames 4e10 and -3 are both outside the clip; one matching line is enough for this check.
    EXPECT_TRUE(logged("label frame is out of range"));
}

// Symbols that each hold the next one twice would build 2^32 objects.
TEST_F(DamagedBundle, ExponentialSymbolsStopAtTheObjectBudget) {
    std::string syms;
    // Each level doubles the count: three levels would give 8 quads, and 32 give 2^32. The text
    // itself stays small, so its size gives no warning.
    for (int i = 0; i < 32; ++i)
        syms += "\"spr_" + std::to_string(i) + "\": {\"kind\": \"sprite\", \"children\": [{\"symbol\": \"spr_" +
                std::to_string(i + 1) + "\"}, {\"symbol\": \"spr_" + std::to_string(i + 1) + "\"}]},";
    // Every entry from the loop ends in a comma, so this one, without a comma, has to come last.
    // It is also the leaf that ends the chain.
    syms += "\"spr_32\": {\"kind\": \"sprite\", \"children\": [{\"quad\": {}}]}";
    Bundle b("B");
    std::string error;
    ASSERT_TRUE(b.setDescription("{\"format\": \"mipo-bundle\", \"symbols\": {" + syms + "}}", error));
    auto top = b.create("spr_0");
    // Going over the budget cuts the build short but still returns an object.
    EXPECT_NE(top, nullptr);
    EXPECT_TRUE(logged("would build more than"));
}

TEST_F(DamagedBundle, AtlasRegionsOutOfRangeAreLeftOut) {
    Bundle b("B");
    std::string error;
    // "nan" and "inf" are spellings strtod accepts as numbers. A nan also compares false with
    // everything, so a plain "too small or too large" test would let it through.
    ASSERT_TRUE(b.setAtlas(R"(<TextureAtlas scale="nan">
        <SubTexture name="img_ok" x="0" y="0" width="10" height="10"/>
        <SubTexture name="img_nan" x="0" y="0" width="nan" height="10"/>
        <SubTexture name="img_inf" x="0" y="0" width="10" height="inf"/>
        <SubTexture name="img_far" x="0" y="0" width="10" height="10" frameX="-1e300"/>
    </TextureAtlas>)", nullptr, error));
    // The good region is kept although its neighbours and the atlas scale are bad.
    EXPECT_NE(b.texture("img_ok"), nullptr);
    for (const char* n : {"img_nan", "img_inf", "img_far"}) EXPECT_EQ(b.texture(n), nullptr) << n;
    EXPECT_TRUE(logged("B.xml: SubTexture \"img_nan\" field \"width\""));
    EXPECT_TRUE(logged("B.xml: SubTexture \"img_far\" field \"frameX\""));
    EXPECT_TRUE(logged("B.xml: TextureAtlas field \"scale\""));
}

TEST(JsonDepth, CountsBracketsOutsideStrings) {
    // The limit is inclusive: the object and the two arrays make exactly 3, and the brackets
    // inside the string do not count.
    EXPECT_TRUE(jsonDepthWithin(R"({"a": [[1]], "b": "[[[[[[["})", 3));
    // The fourth bracket exceeds the limit even though nothing is ever closed.
    EXPECT_FALSE(jsonDepthWithin("[[[[", 3));
    // The escaped quote does not end the string, so the brackets after it are still text and the
    // depth stays 1.
    EXPECT_TRUE(jsonDepthWithin(R"(["\"[[[["])", 1));
}
