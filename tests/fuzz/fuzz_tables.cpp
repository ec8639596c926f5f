// A level's sound and hint tables (sound.xml, tips.xml): every row and id looked up.
#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "game/LevelTables.h"

// Asks the sound and hint look-ups for the ids the document itself holds, at most 256 rows a
// table, and then for a sound id of -1 and for no hint id at all.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > fuzz::INPUT_LIMIT) return 0;
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    int rows = 0;
    for (auto item : doc.child("sound").children("item")) {
        if (++rows > 256) break;
        // A missing or non-numeric id reads as 0, so 0 is asked then.
        mipo::tables::soundEntry(&doc, item.attribute("id").as_int());
    }
    mipo::tables::soundEntry(&doc, -1);
    mipo::tables::commonSounds(&doc);
    rows = 0;
    for (auto item : doc.child("tips").children("item")) {
        if (++rows > 256) break;
        std::string id = item.attribute("id").value();
        mipo::tables::hintText(&doc, id);
        mipo::tables::hintIsRight(&doc, id);
    }
    mipo::tables::hintText(&doc, std::nullopt);
    return 0;
}
